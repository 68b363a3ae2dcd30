# e^a and e^-a for sinh's, cosh's and tanh's second stages and
# sinh_cosh_large: exp_pair and times_one_plus
# (src/math/hyperbolic/hyperbolic_kernel.h), for 0 <= a < 711.  Each of
# plus and minus is a table row T = 2^(j/256) (or 2^(j'/256), j' = -k mod
# 256) times 1 +- r + rest, scaled after by a power of two exactly (the
# scaled_double_double's exponent, or plus_value() and minus_value() for a
# < 44, where neither result leaves the normal range), so the proof is at
# the scale of the row, T in [1, 2).  The goal is the relative error the
# rounding tests take, exp(+-a) = V (1 + e), |e| <= exp_pair_error.
# The FMA kernels compute exp_pair as written: it has no multiply_add, and
# the Dekker product of times_one_plus is written out (the build forbids
# contraction), so this holds for both sets.

@rnd = float<ieee_64, ne>;

# The reduction (hyperbolic_reduction.g).
rh = rnd(rh_);
rl = rnd(rl_);
# The rows (exp_table.py; hi rounded to nearest, lo the nearest of the rest).
th = rnd(th_);
tl = rnd(tl_);
mh = rnd(mh_);
ml = rnd(ml_);

C6 = 0x1.5555555555555p-3;    # 1.0 / 6 rounded to nearest
C24 = 0x1.5555555555555p-5;   # 1.0 / 24
C120 = 0x1.1111111111111p-7;  # 1.0 / 120
C720 = 0x1.6c16c16c16c17p-10; # 1.0 / 720

# The code, every binary64 operation rounded to nearest.
z rnd= rh * rh;
even rnd= z * (0.5 + z * (C24 + z * C720)) + rh * rl;
odd rnd= rh * z * (C6 + z * C120);
# e^a: times_one_plus(T, r.hi, ..., r.lo + (odd + even)).
rest_p rnd= rl + (odd + even);
prod_p = rnd(th * rh);
pl_p = th * rh - prod_p;             # Dekker's product of the halves: exact
lead_p = rnd(th + prod_p);
ll_p = th + prod_p - lead_p;         # fast_two_sum (th >= 1 > |prod_p|): exact
small_p rnd= ((pl_p + tl) + tl * rh) + th * rest_p;
lo_p = rnd(ll_p + small_p);
V_p = lead_p + lo_p;                 # fast_two_sum: exact
# e^-a: times_one_plus(T', -r.hi, ..., even - (r.lo + odd)).
rest_m rnd= even - (rl + odd);
prod_m = rnd(-(mh * rh));
pl_m = -(mh * rh) - prod_m;
lead_m = rnd(mh + prod_m);
ll_m = mh + prod_m - lead_m;
small_m rnd= ((pl_m + ml) + ml * (-rh)) + mh * rest_m;
lo_m = rnd(ll_m + small_m);
V_m = lead_m + lo_m;

# The same without rounding, and the values the method approximates: the
# row times the series at +-r.hi (its terms in r.lo but r.hi r.lo left
# out), times 1 +- r.lo.
zx = rh * rh;
Ex_ = zx * (0.5 + zx * (C24 + zx * C720));
Ox_ = rh * zx * (C6 + zx * C120);
Mp = ((th + tl) * (1 + rh + Ex_ + Ox_)) * (1 + rl);
Mm = ((mh + ml) * (1 - rh + Ex_ - Ox_)) * (1 - rl);

# The exact results at the same scale: exp(+-a) / 2^e = T_exact
# exp(+-r.hi) exp(+-r.lo) exp(+-dr).
Xp = (Tp * Ep) * Elp;
E_p = Xp * Edp;
Xm = (Tm * Em) * Elm;
E_m = Xm * Edm;

{
  # hyperbolic_reduction.g: |r.hi| <= 0x1.62e44p-10, |r.lo| <= 0x1.4p-61,
  # the reduction's error |dr| <= 2^-79, so that |exp(+-dr) - 1| <=
  # |dr| (1 + |dr|) <= 0x1.01p-79.
  rh in [-0x1.62e44p-10, 0x1.62e44p-10]  # assumes: pair_r_hi
  /\ |rl| <= 0x1.4p-61  # assumes: pair_r_lo
  /\ |Edp - 1| <= 0x1.01p-79 /\ |Edm - 1| <= 0x1.01p-79  # assumes: pair_reduction
  # The rows (exp_table.py): hi in [1, 2), |lo| <= 2^-53, within 2^-107 of 2^(j/256).
  /\ th in [1, 0x1.fffffffffffffp0] /\ |tl| <= 0x1p-53
  /\ Tp in [1, 2] /\ (th + tl - Tp) / Tp in [-0x1p-107, 0x1p-107]
  /\ mh in [1, 0x1.fffffffffffffp0] /\ |ml| <= 0x1p-53
  /\ Tm in [1, 2] /\ (mh + ml - Tm) / Tm in [-0x1p-107, 0x1p-107]
  # hyperbolic_exp_series.sollya: the series' relative distance from exp
  # at r.hi and at -r.hi (the interval is symmetric).
  /\ (1 + rh + Ex_ + Ox_ - Ep) / Ep in [-0x1.1p-79, 0x1.1p-79]  # assumes: pair_series
  /\ (1 - rh + Ex_ - Ox_ - Em) / Em in [-0x1.1p-79, 0x1.1p-79]  # assumes: pair_series
  /\ Ep in [0x1.fe9p-1, 0x1.017p0] /\ Em in [0x1.fe9p-1, 0x1.017p0]
  # exp(+-r.lo) = 1 +- r.lo + r.lo^2/2 (1 + ...): within 2^-120.
  /\ (1 + rl - Elp) / Elp in [-0x1p-120, 0x1p-120] /\ (1 - rl - Elm) / Elm in [-0x1p-120, 0x1p-120]
  /\ |Elp - 1| <= 0x1p-60 /\ |Elm - 1| <= 0x1p-60
  ->
  (E_p - V_p) / V_p in [-0x1p-69, 0x1p-69]  # proves: exp_pair_error
  /\ (E_m - V_m) / V_m in [-0x1p-69, 0x1p-69]
  /\ V_p in [0x1.fe9p-1, 0x1.0172p1] /\ V_m in [0x1.fe9p-1, 0x1.0172p1]
}

# The code's roundings: V - Vx is lo's rounding and small's, Vx the exact
# sum of the same terms.
V_p - (th + th * rh + ((tl + tl * rh) + th * rest_p)) -> (lo_p - (ll_p + small_p)) + (small_p - ((pl_p + tl) + tl * rh + th * rest_p));
V_m - (mh - mh * rh + ((ml - ml * rh) + mh * rest_m)) -> (lo_m - (ll_m + small_m)) + (small_m - ((pl_m + ml) + ml * (-rh) + mh * rest_m));
# Relative to the row (the terms scale with it).
(E_p - V_p) / V_p -> ((E_p - Mp) / th + (Mp - V_p) / th) / (V_p / th) { th <> 0, V_p <> 0 };
(E_m - V_m) / V_m -> ((E_m - Mm) / mh + (Mm - V_m) / mh) / (V_m / mh) { mh <> 0, V_m <> 0 };
(E_p - Mp) / th -> -((Mp - E_p) / E_p) * (E_p / th) { th <> 0, E_p <> 0 };
(E_m - Mm) / mh -> -((Mm - E_m) / E_m) * (E_m / mh) { mh <> 0, E_m <> 0 };
(Mp - E_p) / E_p -> ((Mp - Xp) / Xp - (Edp - 1)) / Edp { Xp <> 0, Edp <> 0 };
(Mm - E_m) / E_m -> ((Mm - Xm) / Xm - (Edm - 1)) / Edm { Xm <> 0, Edm <> 0 };
# M - V: the rest's roundings (times the row) and the products left out.
(Mp - V_p) / th -> (Mp - (th + th * rh + ((tl + tl * rh) + th * rest_p))) / th - (V_p - (th + th * rh + ((tl + tl * rh) + th * rest_p))) / th { th <> 0 };
(Mm - V_m) / mh -> (Mm - (mh - mh * rh + ((ml - ml * rh) + mh * rest_m))) / mh - (V_m - (mh - mh * rh + ((ml - ml * rh) + mh * rest_m))) / mh { mh <> 0 };
(Mp - (th + th * rh + ((tl + tl * rh) + th * rest_p))) / th -> ((rl + Ex_ + Ox_ + rh * rl) - rest_p) + (Ex_ + Ox_) * rl + (tl / th) * (rl + Ex_ + Ox_ + rh * rl + (Ex_ + Ox_) * rl) { th <> 0 };
(Mm - (mh - mh * rh + ((ml - ml * rh) + mh * rest_m))) / mh -> ((Ex_ - Ox_ - rl + rh * rl) - rest_m) - (Ex_ - Ox_) * rl + (ml / mh) * (Ex_ - Ox_ - rl + rh * rl - (Ex_ - Ox_) * rl) { mh <> 0 };
(V_p - (th + th * rh + ((tl + tl * rh) + th * rest_p))) / th -> (V_p - (th + th * rh + ((tl + tl * rh) + th * rest_p))) * (1 / th) { th <> 0 };
(V_m - (mh - mh * rh + ((ml - ml * rh) + mh * rest_m))) / mh -> (V_m - (mh - mh * rh + ((ml - ml * rh) + mh * rest_m))) * (1 / mh) { mh <> 0 };
V_p / th -> 1 + rh + (tl / th) * (1 + rh) + rest_p + (V_p - (th + th * rh + ((tl + tl * rh) + th * rest_p))) / th { th <> 0 };
V_m / mh -> 1 - rh + (ml / mh) * (1 - rh) + rest_m + (V_m - (mh - mh * rh + ((ml - ml * rh) + mh * rest_m))) / mh { mh <> 0 };
E_p / th -> (Tp / th) * Ep * Elp * Edp { th <> 0 };
E_m / mh -> (Tm / mh) * Em * Elm * Edm { mh <> 0 };
Tp / th -> (1 + tl / th) / (1 + (th + tl - Tp) / Tp) { th <> 0, Tp <> 0, th + tl <> 0 };
Tm / mh -> (1 + ml / mh) / (1 + (mh + ml - Tm) / Tm) { mh <> 0, Tm <> 0, mh + ml <> 0 };
# rest's error: its terms are even's and odd's roundings and rest's own.
rest_p - (rl + Ex_ + Ox_ + rh * rl) -> (rest_p - (rl + (odd + even))) + (odd - Ox_) + (even - (Ex_ + rh * rl));
rest_m - (Ex_ - Ox_ - rl + rh * rl) -> (rest_m - (even - (rl + odd))) + (even - (Ex_ + rh * rl)) - (odd - Ox_);
