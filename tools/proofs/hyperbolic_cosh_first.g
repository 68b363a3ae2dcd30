# cosh's first stage for a < 38: half_exponentials and
# sinh_cosh_first_pair (src/math/hyperbolic/hyperbolic_kernel.h) and the
# test in cosh_first (src/math/hyperbolic/hyperbolic.cpp),
# round_with_margin(v.hi, v.lo, s.hi c), s = P.hi + M.hi.
# P = 2^(m-1) 2^(j/256) and M = 2^(-m'-1) 2^(j'/256) (the rows of exp's
# table, scaled exactly) give cosh a = P e^rho + M e^-rho, rho = r.hi +
# r.lo + dr.  The proof is at P.hi's scale (the rows' powers of two are
# exact, the same one for both, and no result is subnormal): P.hi in
# [1, 2), M.hi = lambda P.hi with lambda = e^(-2(a - rho)) (1 +- 2^-106)
# in (0, 1], their low parts below 2^-53 of them.
# Every binary64 operation is rounded to nearest; vr = fl(d.hi r.hi) is
# written d.hi r.hi (1 + theta), |theta| <= 2^-53 (d.hi may be 0, at
# k = 0; the product is not subnormal).  The proof has two parts: the
# code's value V = v.hi + v.lo against A = A_p + A_m, the method's value
# in exact arithmetic (the rows as stored times the series at +-r.hi and
# 1 +- r.lo); and each term A_p, A_m within E = half_terms of its exact
# value, relative (hyperbolic_first_terms.g), which for their sum Y =
# cosh a gives (Y - A) / A within E (a sum of two positive terms has at
# most the larger of their relative errors).
# The test decides when fl(s.hi c) (1 - 2^-53) >= |Y - V| + 2^-53 |v.lo|
# (rounding_test.h), |G| <= 1 below with a sign s in [-1, 1].  The FMA
# kernels compute these as written (no multiply_add; fast_two_sum exact).

@rnd = float<ieee_64, ne>;

# The rows at P.hi's scale.
th = rnd(th_);
tl = rnd(tl_);
mh = rnd(mh_);
ml = rnd(ml_);
# The reduction (hyperbolic_reduction.g).
rh = rnd(rh_);
rl = rnd(rl_);

C6 = 0x1.5555555555555p-3;    # 1.0 / 6 rounded to nearest
C24 = 0x1.5555555555555p-5;   # 1.0 / 24
C120 = 0x1.1111111111111p-7;  # 1.0 / 120
c = 0x1.88p-63;  # proves: sinh_cosh_first_margin

# half_exponentials: the sums and differences (fast_two_sum: exact).
# s.hi and d.hi rounded, written (th +- mh) (1 + theta_s), (1 + theta_d)
# (d.hi is 0 at k = 0).
sh = (th + mh) * (1 + ts);
sl = th + mh - sh;
dh = (th - mh) * (1 + td);
dl = th - mh - dh;
slo = rnd(tl + ml);
dlo = rnd(tl - ml);
z = rnd(rh * rh);
# sinh_cosh_first_pair(sum, sum_lo, difference, difference_lo).
vr = dh * rh * (1 + theta);
LH = rnd(sh + vr);
LL = sh + vr - LH;                    # fast_two_sum (|sh| >= 1 > |vr|): exact
smallest rnd= (sl + slo) + ((dl + dlo) * rh + dh * rl);
series rnd= (vr * z) * (C6 + z * C120) + (sh * z) * (0.5 + z * C24);
ss = rnd(smallest + series);
lo = rnd(LL + ss);
V = LH + lo;
m = rnd(sh * c);

# The same in exact arithmetic.
zx = rh * rh;
K = C6 + zx * C120;
ev = zx * (0.5 + zx * C24);
od = rh * zx * K;
S = th + tl + mh + ml;
D = th + tl - (mh + ml);
smallest_x = (sl + (tl + ml)) + ((dl + (tl - ml)) * rh + dh * rl);
series_x = (vr * zx) * K + (sh * zx) * (0.5 + zx * C24);
Vx = sh + vr + smallest_x + series_x;
# The method's value: P (1 + r.hi + ev + od) (1 + r.lo) + M (1 - r.hi + ev - od) (1 - r.lo).
Ap = (th + tl) * (1 + rh + ev + od) * (1 + rl);
Am = (mh + ml) * (1 - rh + ev - od) * (1 - rl);
A = Ap + Am;

G = ((Y - V) + s * 0x1p-53 * lo) / (m * (1 - 0x1p-53));

{
  th in [1, 0x1.fffffffffffffp0] /\ tl / th in [-0x1p-53, 0x1p-53]
  /\ mh / th in [0x1p-112, 1] /\ ml / mh in [-0x1p-53, 0x1p-53]
  # hyperbolic_reduction.g: |r.hi| <= 0x1.62e44p-10, |r.lo| <= 0x1.4p-61.
  /\ rh in [-0x1.62e44p-10, 0x1.62e44p-10]  # assumes: pair_r_hi
  /\ |rl| <= 0x1.4p-61  # assumes: pair_r_lo
  /\ |theta| <= 0x1p-53 /\ |ts| <= 0x1p-53 /\ |td| <= 0x1p-53 /\ s in [-1, 1]
  # hyperbolic_first_terms.g: each term's relative error; so the sum's.
  /\ (Y - A) / A in [-0x1.45p-67, 0x1.45p-67]  # assumes: half_terms
  ->
  G in [-1, 1]
  /\ (Y - V) / sh in [-0x1.84p-63, 0x1.84p-63]  # proves: sinh_cosh_first_error
}

# The error in units of s.hi: the method's (the lemma), the terms the
# code leaves out (A - Vx), and its roundings (V - Vx).
(Y - V) / sh -> ((Y - A) / A) * (A / sh) + (A - Vx) / sh - (V - Vx) / sh { sh <> 0, A <> 0 };
A / sh -> (S / sh) * (1 + ev) + (D / sh) * (rh + od) + rl * ((D / sh) * (1 + ev) + (S / sh) * (rh + od)) { sh <> 0 };
A - Vx -> (S - sh) * ev + (D - dh) * od - dh * rh * theta * (1 + zx * K) + rl * (D - dh) + rl * (D * ev + S * (rh + od));
(A - Vx) / sh -> ((S - sh) / sh) * ev + ((D - dh) / sh) * od - (dh / sh) * rh * theta * (1 + zx * K) + rl * ((D - dh) / sh) + rl * ((D / sh) * ev + (S / sh) * (rh + od)) { sh <> 0 };
V - Vx -> (lo - (LL + ss)) + (ss - (smallest + series)) + (smallest - smallest_x) + (series - series_x);
(V - Vx) / sh -> (V - Vx) * (1 / sh) { sh <> 0 };
# s.hi and d.hi against the rows: th (1 + lambda), th (1 - lambda), rounded.
S / sh -> 1 + (sl + tl + ml) / sh { sh <> 0 };
D / sh -> dh / sh + (dl + tl - ml) / sh { sh <> 0 };
(D - dh) / sh -> (dl + tl - ml) / sh { sh <> 0 };
(S - sh) / sh -> (sl + tl + ml) / sh { sh <> 0 };
dh / sh -> ((1 - mh / th) / (1 + mh / th)) * ((1 + td) / (1 + ts)) { th <> 0, th + mh <> 0, 1 + ts <> 0 };
sl -> -(th + mh) * ts;
dl -> -(th - mh) * td;
tl -> th * (tl / th) { th <> 0 };
ml -> mh * (ml / mh) { mh <> 0 };
mh -> th * (mh / th) { th <> 0 };
G -> ((Y - V) / sh + s * 0x1p-53 * (lo / sh)) / ((m / sh) * (1 - 0x1p-53)) { sh <> 0, m <> 0 };
m / sh -> c * (1 + (m - sh * c) / (sh * c)) { sh <> 0 };
lo / sh -> lo * (1 / sh) { sh <> 0 };
