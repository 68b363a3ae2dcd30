# sinh's first stage for 1/8 <= a < 38: half_exponentials and
# sinh_cosh_first_pair (src/math/hyperbolic/hyperbolic_kernel.h) with the
# sums exchanged (w = P - M, v = P + M), and the test in sinh_first
# (src/math/hyperbolic/hyperbolic.cpp), round_with_margin(v.hi, v.lo,
# s.hi c), s = P.hi + M.hi, as for cosh (hyperbolic_cosh_first.g, whose
# notation this follows): sinh a = P e^rho - M e^-rho.  A = A_p - A_m,
# each term within E = half_terms of its exact value
# (hyperbolic_first_terms.g), so that |Y - A| <= E (A_p + A_m).  From
# a >= 1/8, a - rho >= 1/8 - 0x1.62e44p-10 and M.hi / P.hi <=
# e^(-2 (a - rho)) (1 + 2^-52) < 0x1.91p-1: d.hi >= 0.12 s.hi > |vr|, so
# the first fast_two_sum is exact.  vr = fl(s.hi r.hi) is written
# s.hi r.hi (1 + theta), |theta| <= 2^-53 (r.hi may be 0).  The FMA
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
# sinh_cosh_first_pair(difference, difference_lo, sum, sum_lo).
vr = sh * rh * (1 + theta);
LH = rnd(dh + vr);
LL = dh + vr - LH;                    # fast_two_sum (d.hi > |vr|): exact
smallest rnd= (dl + dlo) + ((sl + slo) * rh + sh * rl);
series rnd= (vr * z) * (C6 + z * C120) + (dh * z) * (0.5 + z * C24);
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
smallest_x = (dl + (tl - ml)) + ((sl + (tl + ml)) * rh + sh * rl);
series_x = (vr * zx) * K + (dh * zx) * (0.5 + zx * C24);
Vx = dh + vr + smallest_x + series_x;
# The method's value: P (1 + r.hi + ev + od) (1 + r.lo) + M (1 - r.hi + ev - od) (1 - r.lo).
Ap = (th + tl) * (1 + rh + ev + od) * (1 + rl);
Am = (mh + ml) * (1 - rh + ev - od) * (1 - rl);
A = Ap - Am;
Ac = Ap + Am;

G = ((Y - V) + s * 0x1p-53 * lo) / (m * (1 - 0x1p-53));

{
  th in [1, 0x1.fffffffffffffp0] /\ tl / th in [-0x1p-53, 0x1p-53]
  /\ mh / th in [0x1p-112, 0x1.91p-1] /\ ml / mh in [-0x1p-53, 0x1p-53]
  # hyperbolic_reduction.g: |r.hi| <= 0x1.62e44p-10, |r.lo| <= 0x1.4p-61.
  /\ rh in [-0x1.62e44p-10, 0x1.62e44p-10]  # assumes: pair_r_hi
  /\ |rl| <= 0x1.4p-61  # assumes: pair_r_lo
  /\ |theta| <= 0x1p-53 /\ |ts| <= 0x1p-53 /\ |td| <= 0x1p-53 /\ s in [-1, 1]
  # hyperbolic_first_terms.g: each term's relative error; so the
  # difference's, in units of the sum.
  /\ (Y - A) / Ac in [-0x1.45p-67, 0x1.45p-67]  # assumes: half_terms
  ->
  G in [-1, 1]
  /\ (Y - V) / sh in [-0x1.84p-63, 0x1.84p-63]  # proves: sinh_cosh_first_error
}

# The error in units of s.hi: the method's (the lemma), the terms the
# code leaves out (A - Vx), and its roundings (V - Vx).
(Y - V) / sh -> ((Y - A) / Ac) * (Ac / sh) + (A - Vx) / sh - (V - Vx) / sh { sh <> 0, Ac <> 0 };
Ac / sh -> (S / sh) * (1 + ev) + (D / sh) * (rh + od) + rl * ((D / sh) * (1 + ev) + (S / sh) * (rh + od)) { sh <> 0 };
A - Vx -> (D - dh) * ev + (S - sh) * od - sh * rh * theta * (1 + zx * K) + rl * (S - sh) + rl * (S * ev + D * (rh + od));
(A - Vx) / sh -> ((D - dh) / sh) * ev + ((S - sh) / sh) * od - rh * theta * (1 + zx * K) + rl * ((S - sh) / sh) + rl * ((S / sh) * ev + (D / sh) * (rh + od)) { sh <> 0 };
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
