# pow's first stage in the FMA kernels for x outside [0x1.6ap-1, 0x1.6ap0)
# (e != 0): log_first_fma_kernel (src/math/log/log_stages.h), hi + small,
# and pow_first_fused's product (src/math/pow/pow.cpp): two_product(y,
# hi) = p + p.lo exactly (fma), z.lo' = fma(y, small, p.lo), one rounding,
# and z = fast_two_sum(p, z.lo'), exact (when the fused exponential
# does not take p + z.lo' as it comes).  The logarithm's model is
# log_first_fma_far.g's, without its rounding test.  Proves |y log x - z|
# <= K (c1 |z.hi| + c2 |y| rr) and <= K (c1 |p| + c2 |y| rr), K = 1 -
# 2^-50 (z = p + z.lo' exactly), for the constants of the portable stage (pow_first_exponential.g takes it from there).
# Everything is divided by y (y <> 0): the product's roundings are
# written out (theta, within u); underflow in them adds at most 2 2^-1075
# to |y log x - z|, which the bound's 2^-100 covers.  Normal x only: e in
# [-1022, 1024].

@rnd = float<ieee_64, ne>;
@integer = fixed<0, ne>;
@head = fixed<-42, ne>;

ln2_hi = 0x1.62e42fefa3800p-1;  # code: ln2_hi; 42 bits
ln2_mid = 0x1.ef35793c76730p-45;  # code: ln2_mid
q0 = -0.5;
q1 = 0x1.5555555555555p-2;  # code: log1p_coefficients[0]
q2 = -0x1p-2;  # code: log1p_coefficients[1]
q3 = 0x1.999999999999ap-3;  # code: log1p_coefficients[2]
q4 = -0x1.5555555555555p-3;  # code: log1p_coefficients[3]
q5 = 0x1.2492492492492p-3;  # code: log1p_coefficients[4]

e = integer(e_);
# The row: -log c = T1 + T2 + (below 2^-97), T1 a multiple of 2^-42.
T1 = head(T1_);
T2 = rnd(T2_);
# r = fma(m, c, -1), exact.
rh = rnd(rh_);

# The logarithm.
W = rnd(e * ln2_hi + T1);          # exact: Gappa proves it below
hi = rnd(W + rh);
ll = W + rh - hi;                  # lead: fast_two_sum, exact (|W| > 0.34 > |r|)
low = rnd(e * ln2_mid + T2);
small0 = rnd(ll + low);
rr = rnd(rh * rh);
P01 = rnd(rh * q1 + q0);
P23 = rnd(rh * q3 + q2);
P45 = rnd(rh * q5 + q4);
Q = rnd(rr * P45 + P23);
R4 = rnd(rr * rr);
A = rr * P01;                      # exact in the fused multiply-add
S1 = (A + small0) * (1 + t1) + eta1;
S2 = R4 * Q;                       # exact in the fused multiply-add
small = (S1 + S2) * (1 + t2) + eta2;
V = hi + small;

# The product, divided by y: p = fl(y hi), p.lo = y hi - p exactly,
# z.lo' = fma(y, small, p.lo), z.hi = fl(p + z.lo').
Pn = hi * (1 + tp);                # p / y
el = hi - Pn;                      # p.lo / y
restn = (small + el) * (1 + t4);   # z.lo' / y
zhn = (Pn + restn) * (1 + tz);     # z.hi / y

c1 = 0x1.9p-76;  # proves: pow_first_relative
c2 = 0x1.ep-52;  # proves: pow_first_square

# Without rounding.
R2 = rh * rh;
S1x = R2 * (rh * q1 + q0);
S2x = (R2 * R2) * (R2 * (rh * q5 + q4) + (rh * q3 + q2));
# log x = e ln2 + (-log c) + log1p(r), ln2 = ln2_hi + ln2_mid + lo3,
# log1p(r) = r + S1x + S2x + R2 delta (log_series.py).
L = e * (ln2_hi + ln2_mid + lo3) + Tlog + (rh + S1x + S2x + R2 * delta);

# (y log x - z) / y = (L - V) - t4 (small + p.lo / y): N1 scales with log
# x, N2 with r^2.
N1a = (e * ln2_hi + T1 - W) + e * lo3 + (Tlog - T1 - T2) + (e * ln2_mid + T2 - low) + (ll + low - small0)
      - small0 * ((1 + t1) * (1 + t2) - 1) - eta1 * (1 + t2) - eta2
      - t4 * (small0 * (1 + t1) * (1 + t2) + eta1 * (1 + t2) + eta2);
N1 = N1a + t4 * tp * hi;
N2 = R2 * delta + (S1x - A) - A * ((1 + t1) * (1 + t2) - 1) + (S2x - S2) - S2 * t2
     - t4 * (A * (1 + t1) * (1 + t2) + S2 * (1 + t2));
# zhn = hi z1 + zr.
z1 = ((1 + tp) - tp * (1 + t4)) * (1 + tz);
zr = small * (1 + t4) * (1 + tz);

{
  e in [-1022, 1024] /\ |e| in [1, 1024]
  /\ |T1| <= 0.35 /\ |T2| <= 0x1p-43 /\ |Tlog - T1 - T2| <= 0x1p-97
  # log_fma_table.py: |r| < 2^-9; m c is a multiple of 2^-62 (or c = 1 and
  # r = m - 1 a multiple of 2^-53), so r = 0 or |r| >= 2^-62.  (At r = 0
  # every term of N2 has a factor r: N2 = 0, and N1's bound is the whole.)
  /\ |rh| in [0x1p-62, 0x1p-9]
  /\ |lo3| <= 0x1p-102  # assumes: ln2_rest
  /\ |delta| <= 0x1.ep-56  # assumes: log_series
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |eta1| <= 0x1p-1075 /\ |eta2| <= 0x1p-1075
  /\ |tp| <= 0x1p-53 /\ |t4| <= 0x1p-53 /\ |tz| <= 0x1p-53
  ->
  L - (Pn + restn) - (N1 + N2) in [0, 0]
  /\ W - (e * ln2_hi + T1) in [0, 0]
  /\ (N1 / e) / (c1 * (zhn / e)) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
  /\ (N1 / e) / (c1 * (Pn / e)) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
  /\ N2 / (c2 * rr) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
}

L - (Pn + restn) - (N1 + N2) -> 0;
# Relative to z.hi by way of e: hi / e = ln2_hi + (T1 + r - ll) / e lies
# in [0.34, 1.05], and zhn / e = (hi / e) z1 + zr / e.
(N1 / e) / (c1 * (zhn / e)) -> ((N1 / e) / (hi / e)) / (c1 * (z1 + (zr / e) / (hi / e))) { e <> 0, hi / e <> 0 };
(N1 / e) / (c1 * (Pn / e)) -> ((N1 / e) / (hi / e)) / (c1 * (1 + tp)) { e <> 0, hi / e <> 0 };
(N1 / e) / (hi / e) -> (N1a / e) / (hi / e) + t4 * tp { e <> 0, hi / e <> 0 };
N1a / e -> (e * ln2_hi + T1 - W) / e + lo3 + (Tlog - T1 - T2) / e + (e * ln2_mid + T2 - low) / e + (ll + low - small0) / e
           - (small0 / e) * ((1 + t1) * (1 + t2) - 1) - eta1 / e * (1 + t2) - eta2 / e
           - t4 * ((small0 / e) * (1 + t1) * (1 + t2) + eta1 / e * (1 + t2) + eta2 / e) { e <> 0 };
zr / e -> (small / e) * (1 + t4) * (1 + tz) { e <> 0 };
small / e -> ((small0 / e) * (1 + t1) + A / e * (1 + t1) + eta1 / e + S2 / e) * (1 + t2) + eta2 / e { e <> 0 };
hi / e -> ln2_hi + (W - (e * ln2_hi + T1)) / e + (T1 + rh - ll) / e { e <> 0 };
# Relative to r^2 (r <> 0).
N2 / (c2 * rr) -> (N2 / R2) / (c2 * (rr / R2)) { R2 <> 0, rr <> 0 };
rr / R2 -> 1 + (rr - R2) / R2 { R2 <> 0 };
N2 / R2 -> delta + (S1x - A) / R2 - (A / R2) * ((1 + t1) * (1 + t2) - 1) + (S2x - S2) / R2 - (S2 / R2) * t2
           - t4 * ((A / R2) * (1 + t1) * (1 + t2) + (S2 / R2) * (1 + t2)) { R2 <> 0 };
(S1x - A) / R2 -> -((A - S1x) / S1x) * (rh * q1 + q0) { R2 <> 0, S1x <> 0 };
A / R2 -> (rr / R2) * P01 { R2 <> 0 };
(S2x - S2) / R2 -> -((S2 - S2x) / S2x) * (R2 * (R2 * (rh * q5 + q4) + (rh * q3 + q2))) { R2 <> 0, S2x <> 0 };
S2 / R2 -> (S2 - S2x) / R2 + R2 * (R2 * (rh * q5 + q4) + (rh * q3 + q2)) { R2 <> 0 };
(S2 - S2x) / R2 -> -((S2x - S2) / R2) { R2 <> 0 };
$ e in 64;
