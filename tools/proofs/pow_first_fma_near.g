# pow's first stage in the FMA kernels, its logarithm and product, for x
# in [sqrt(1/2), sqrt(2)) off the grid point 1 (e = 0, c != 1):
# log_first_kernel (src/math/log/log_stages.h) and y (hi + small + tail)
# as times_logarithm's fused form (src/math/pow/pow.cpp) takes it:
# two_product(y, hi) = p + e exactly (fma), then fma(y, small, e) and
# fma(y, tail, that), each one rounding, and z = fast_two_sum(p, rest),
# exact.  The logarithm's model is that of the portable form's script
# (pow_first_near.g), which has the method; only the product differs.
# Proves |y log x - z| <= K (c1 |z.hi| + c2 |y| rr), K = 1 - 2^-50, for
# the same constants c1, c2 (pow_first_exponential.g takes it from
# there).  Everything is divided by y (y <> 0): the products' roundings
# are written out (theta, within u); underflow in them adds at most 4
# 2^-1075 to |y log x - z|, which the bound's 2^-100 covers.

@rnd = float<ieee_64, ne>;
@integer = fixed<0, ne>;

q0 = -0.5;
q1 = 0x1.5555555555555p-2;  # code: log1p_coefficients[0]
q2 = -0x1p-2;  # code: log1p_coefficients[1]
q3 = 0x1.999999999999ap-3;  # code: log1p_coefficients[2]
q4 = -0x1.5555555555555p-3;  # code: log1p_coefficients[3]
q5 = 0x1.2492492492492p-3;  # code: log1p_coefficients[4]
u = 0x1p-53;

# The table's entry: -log c = T1 + T2 (+ 2^-107), |T1| < 0.35.
T1 = rnd(T1_);
T2 = rnd(T2_);
# reduce: r.hi + r.lo = m c - 1 exactly (two_sum), |r.lo| <= ulp(r.hi) / 2.
rh = rnd(rh_);
rl = rh * rho;

# The code.
hi = rnd(T1 + rh);
ll = T1 + rh - hi;                                      # lead: fast_two_sum, exact
small0 rnd= (ll + T2) + rl * (1 - rh);
rr rnd= rh * rh;
S1 rnd= rr * (q0 + rh * q1);                            # series.lead
S2 rnd= (rr * rr) * ((q2 + rh * q3) + rr * (q4 + rh * q5));  # series.rest, the tail
# small = fl(small0 + series.lead), its rounding written out so that its
# parts can be told apart: |th| <= u, |eta| <= 2^-1075.
small = (small0 + S1) * (1 + th) + eta;
V = hi + small + S2;


# Without rounding.
small0x = (ll + T2) + rl * (1 - rh);
R2 = rh * rh;
S1x = R2 * (q0 + rh * q1);
S2x = (R2 * R2) * ((q2 + rh * q3) + R2 * (q4 + rh * q5));

# log x = -log c + log1p(r.hi + r.lo),
# log1p(r.hi) = r.hi + S1x + S2x + R2 delta (log_series.py), and
# log1p(r.hi + r.lo) - log1p(r.hi) = r.lo / (1 + xi) for a xi between r.hi
# and r.hi + r.lo, = r.lo (1 - r.hi) + r.lo ((r.hi - xi) + xi^2 / (1 + xi)):
# D = r.lo r.hi^2 w1 + r.lo^2 w2 with |w1| <= 1.004, |w2| <= 1.
D = rl * R2 * w1 + rl * rl * w2;
L = Tlog + (rh + S1x + S2x + R2 * delta) + rl * (1 - rh) + D;

# The product, divided by y: p = fl(y hi), e = y hi - p exactly.
Pn = hi * (1 + tp);                                     # p / y
el = hi - Pn;                                           # e / y
restn = (S2 + (small + el) * (1 + t4)) * (1 + t7);      # fma(y, tail, fma(y, small, e)) / y
zhn = (Pn + restn) * (1 + tz);                          # z.hi / y

c1 = 0x1.9p-76;  # proves: pow_first_relative
c2 = 0x1.ep-52;  # proves: pow_first_square

# (y log x - z) / y = (L - V) + (hi + small + S2 - Pn - restn), the second
# the product's roundings; split into N1, which scales with log x, and
# N2, which scales with r^2 (small = (small0 + S1) (1 + th) + eta).
# small0's part of small, and the product's roundings per unit of hi.
sm0 = small0 * (1 + th) + eta;
n1 = tp * t4 + t7 * tp * (1 + t4);
N1a = (Tlog - T1 - T2) + (small0x - small0) - th * small0 - eta
      - sm0 * t4 - t7 * sm0 * (1 + t4);
N1 = N1a + hi * n1;
# zhn = hi z1 + zr.
z1 = ((1 + tp) - tp * (1 + t4) * (1 + t7)) * (1 + tz);
zr = (small * (1 + t4) + S2) * (1 + t7) * (1 + tz);
N2 = R2 * delta - (S1 - S1x) - (S2 - S2x) - th * S1 + D
     - S1 * (1 + th) * t4 - t7 * (S1 * (1 + th) * (1 + t4) + S2);

{
  # log_table.py: c != 1 has 10 bits, |log c| >= 2^-10.01; |T2| <= ulp(T1) / 2.
  |T1| in [0x1.fep-11, 0.35] /\ |T2 / T1| <= 0x1p-53 /\ (Tlog - T1 - T2) / T1 in [-0x1p-105, 0x1p-105]
  # |r| < 0.5034 |log c| (log_table.py checks every cell), so |r.hi| <= 0.5035 |T1|.
  /\ rh / T1 in [-0.5035, 0.5035]
  # log_table.py: |m c - 1| < 2^-8.712 < 0x1.39p-9; m c is a multiple of
  # 2^-62 (m of 2^-53, c of 2^-9), so r.hi = 0 or |r.hi| >= 2^-62.
  /\ |rh| in [0x1p-62, 0x1.39p-9] /\ |rho| <= 0x1p-53
  /\ |delta| <= 0x1.ep-56  # assumes: log_series
  /\ |w1| <= 1.004 /\ |w2| <= 1
  /\ |th| <= 0x1p-53 /\ |eta| <= 0x1p-1075
  /\ |tp| <= 0x1p-53 /\ |t4| <= 0x1p-53 /\ |t7| <= 0x1p-53 /\ |tz| <= 0x1p-53
  ->
  L - V + (hi + small + S2 - Pn - restn) - (N1 + N2) in [0, 0]
  /\ (N1 / T1) / (c1 * (zhn / T1)) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
  /\ N2 / (c2 * rr) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
}

# Relative to z.hi by way of T1: hi / T1 = 1 + r.hi / T1 - ll / T1 lies in
# [0.49, 1.51], so hi <> 0; the quotient is divided through by hi / T1,
# which keeps the product's errors, proportional to hi, together with hi.
(N1 / T1) / (c1 * (zhn / T1)) -> ((N1a / T1) / (hi / T1) + n1) / (c1 * (z1 + (zr / T1) / (hi / T1))) { T1 <> 0, hi / T1 <> 0 };
N1a / T1 -> (Tlog - T1 - T2) / T1 + (small0x - small0) / T1 - th * (small0 / T1) - eta / T1
           - (sm0 / T1) * t4 - t7 * (sm0 / T1) * (1 + t4) { T1 <> 0 };
sm0 / T1 -> (small0 / T1) * (1 + th) + eta / T1 { T1 <> 0 };
zr / T1 -> ((small / T1) * (1 + t4) + S2 / T1) * (1 + t7) * (1 + tz) { T1 <> 0 };
small / T1 -> ((small0 / T1) + S1 / T1) * (1 + th) + eta / T1 { T1 <> 0 };
hi / T1 -> 1 + rh / T1 - ll / T1 { T1 <> 0 };
# Relative to r^2 (r.hi <> 0).
N2 / (c2 * rr) -> (N2 / R2) / (c2 * (rr / R2)) { R2 <> 0, rr <> 0 };
rr / R2 -> 1 + (rr - R2) / R2 { R2 <> 0 };
N2 / R2 -> delta - (S1 - S1x) / R2 - (S2 - S2x) / R2 - th * (S1 / R2) + rho * rh * w1 + rho * rho * w2
           - (S1 / R2) * (1 + th) * t4 - t7 * ((S1 / R2) * (1 + th) * (1 + t4) + S2 / R2) { R2 <> 0 };
(S1 - S1x) / R2 -> ((S1 - S1x) / S1x) * (q0 + rh * q1) { R2 <> 0, S1x <> 0 };
(S2 - S2x) / R2 -> ((S2 - S2x) / S2x) * (R2 * ((q2 + rh * q3) + R2 * (q4 + rh * q5))) { R2 <> 0, S2x <> 0 };
S1 / R2 -> (S1 - S1x) / R2 + (q0 + rh * q1) { R2 <> 0 };
S2 / R2 -> (S2 - S2x) / R2 + R2 * ((q2 + rh * q3) + R2 * (q4 + rh * q5)) { R2 <> 0 };
$ T1 in 64;
# N1 + N2 is the whole error: Gappa checks the identity.
L - V + (hi + small + S2 - Pn - restn) - (N1 + N2) -> 0;
