# The two terms of the first stages from half_exponentials
# (src/math/hyperbolic/hyperbolic_kernel.h), for a < 38: e^a / 2 =
# P e^rho and e^-a / 2 = M e^-rho, rho = r.hi + r.lo + dr, P and M the
# rows of exp's table scaled by powers of two (exactly).  The method
# takes them as A_p = P' (1 + r.hi + ev + od) (1 + r.lo) and A_m =
# M' (1 - r.hi + ev - od) (1 - r.lo), P', M' the rows as stored, ev and
# od the series without r^6/720 (hyperbolic_exp_series.sollya).  Proves
# each within half_terms of its value, relative, which
# hyperbolic_cosh_first.g and hyperbolic_sinh_first.g assume (for the
# sum and the difference of the terms, in units of their sum).
# The proof is at the row's scale (the power of two is exact).

@rnd = float<ieee_64, ne>;

th = rnd(th_);
tl = rnd(tl_);
rh = rnd(rh_);
rl = rnd(rl_);
C6 = 0x1.5555555555555p-3;    # 1.0 / 6 rounded to nearest
C24 = 0x1.5555555555555p-5;   # 1.0 / 24
C120 = 0x1.1111111111111p-7;  # 1.0 / 120

zx = rh * rh;
ev = zx * (0.5 + zx * C24);
od = rh * zx * (C6 + zx * C120);
Ap = (th + tl) * (1 + rh + ev + od) * (1 + rl);
Am = (th + tl) * (1 - rh + ev - od) * (1 - rl);
xp = -((th + tl - T) / T) / (1 + (th + tl - T) / T);
yp = -((1 + rh + ev + od - Ep) / Ep) / (1 + (1 + rh + ev + od - Ep) / Ep);
ym = -((1 - rh + ev - od - Em) / Em) / (1 + (1 - rh + ev - od - Em) / Em);
wp = ((Elp - (1 + rl)) / Elp) / (1 - (Elp - (1 + rl)) / Elp);
wm = ((Elm - (1 - rl)) / Elm) / (1 - (Elm - (1 - rl)) / Elm);
# The exact terms: the row's value times e^(+-r.hi) and e^(+-(r.lo + dr)).
Yp = (T * Ep) * Elp;
Ym = (T * Em) * Elm;

{
  # The row (exp_table.py): hi in [1, 2), |lo| <= 2^-53, within 2^-107 of
  # 2^(j/256); a power of two scales it exactly.
  th in [1, 0x1.fffffffffffffp0] /\ tl / th in [-0x1p-53, 0x1p-53]
  /\ T in [1, 2] /\ (th + tl - T) / T in [-0x1p-107, 0x1p-107]
  # hyperbolic_reduction.g: |r.hi| <= 0x1.62e44p-10, |r.lo| <= 0x1.4p-61,
  # |dr| <= 2^-79, so that e^(+-(r.lo + dr)) = 1 +- r.lo + eta with
  # |eta| <= 2^-79 + (2^-60.6)^2 < 0x1.02p-79 (and e^x > 1 - 2^-60).
  /\ rh in [-0x1.62e44p-10, 0x1.62e44p-10]  # assumes: pair_r_hi
  /\ |rl| <= 0x1.4p-61  # assumes: pair_r_lo
  /\ (Elp - (1 + rl)) / Elp in [-0x1.03p-79, 0x1.03p-79]  # assumes: pair_reduction
  /\ (Elm - (1 - rl)) / Elm in [-0x1.03p-79, 0x1.03p-79]  # assumes: pair_reduction
  # hyperbolic_exp_series.sollya: the series without r^6/720, at r.hi and
  # at -r.hi (the interval is symmetric).
  /\ (1 + rh + ev + od - Ep) / Ep in [-0x1.44p-67, 0x1.44p-67]  # assumes: half_series
  /\ (1 - rh + ev - od - Em) / Em in [-0x1.44p-67, 0x1.44p-67]  # assumes: half_series
  /\ Ep in [0x1.fe9p-1, 0x1.017p0] /\ Em in [0x1.fe9p-1, 0x1.017p0]
  /\ |Elp - 1| <= 0x1p-60 /\ |Elm - 1| <= 0x1p-60
  ->
  (Yp - Ap) / Ap in [-0x1.45p-67, 0x1.45p-67]  # proves: half_terms
  /\ (Ym - Am) / Am in [-0x1.45p-67, 0x1.45p-67]
}

# Each ratio of exact to approximate is 1 + x (the row), 1 + y (the
# series), 1 + w (e^(+-(r.lo + dr))): the error is their product less 1,
# written out so that no interval near 1 loses the small parts.
(Yp - Ap) / Ap -> xp + yp + wp + xp * yp + (xp + yp + xp * yp) * wp { Ap <> 0 };
(Ym - Am) / Am -> xp + ym + wm + xp * ym + (xp + ym + xp * ym) * wm { Am <> 0 };
tl -> th * (tl / th) { th <> 0 };
