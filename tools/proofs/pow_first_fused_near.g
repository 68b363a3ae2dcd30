# pow's first stage in the FMA kernels for x in [0x1.6ap-1, 0x1.6ap0) off
# the cells of c = 1 (e = 0, c != 1): log_first_fma_kernel
# (src/math/log/log_stages.h), hi + small, and pow_first_fused's product
# (src/math/pow/pow.cpp), as in pow_first_fused_far.g.  The logarithm's
# model is log_first_fma_near.g's, without its rounding test: with e = 0,
# w = fma(0, ln2_hi, T1) = T1 and low = fma(0, ln2_mid, T2) = T2, exact.
# Proves |y log x - z| <= K (c1 |z.hi| + c2 |y| rr) and <= K (c1 |p| +
# c2 |y| rr), K = 1 - 2^-50 (z = p + z.lo' exactly).
# Everything is divided by y (y <> 0); underflow in the product adds at
# most 2 2^-1075 to |y log x - z|, which the bound's 2^-100 covers.

@rnd = float<ieee_64, ne>;
@head = fixed<-42, ne>;

q0 = -0.5;
q1 = 0x1.5555555555555p-2;  # code: log1p_coefficients[0]
q2 = -0x1p-2;  # code: log1p_coefficients[1]
q3 = 0x1.999999999999ap-3;  # code: log1p_coefficients[2]
q4 = -0x1.5555555555555p-3;  # code: log1p_coefficients[3]
q5 = 0x1.2492492492492p-3;  # code: log1p_coefficients[4]

# The row: -log c = T1 + T2 + (below 2^-97), T1 a multiple of 2^-42.
T1 = head(T1_);
T2 = rnd(T2_);
# r = fma(m, c, -1), exact.
rh = rnd(rh_);

# The logarithm.
hi = rnd(T1 + rh);
ll = T1 + rh - hi;                 # lead: fast_two_sum, exact
small0 = rnd(ll + T2);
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

# The product, divided by y (pow_first_fused_far.g).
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
# log x = -log c + log1p(r), log1p(r) = r + S1x + S2x + R2 delta (log_series.py).
L = Tlog + (rh + S1x + S2x + R2 * delta);

# (y log x - z) / y = (L - V) - t4 (small + p.lo / y), V = hi + small:
# N1 scales with -log c, N2 with r^2.
N1a = (Tlog - T1 - T2) + (ll + T2 - small0) - small0 * ((1 + t1) * (1 + t2) - 1) - eta1 * (1 + t2) - eta2
      - t4 * (small0 * (1 + t1) * (1 + t2) + eta1 * (1 + t2) + eta2);
N1 = N1a + t4 * tp * hi;
N2 = R2 * delta + (S1x - A) - A * ((1 + t1) * (1 + t2) - 1) + (S2x - S2) - S2 * t2
     - t4 * (A * (1 + t1) * (1 + t2) + S2 * (1 + t2));
# zhn = hi z1 + zr.
z1 = ((1 + tp) - tp * (1 + t4)) * (1 + tz);
zr = small * (1 + t4) * (1 + tz);

{
  # log_fma_table.py: c != 1 has 10 bits, |log c| >= 2^-10.01.
  |T1| in [0x1.fep-11, 0.35] /\ |T2| <= 0x1p-43 /\ |Tlog - T1 - T2| <= 0x1p-97
  # |r| < 0.5034 |T1| (log_fma_table.py checks every cell) and |r| < 2^-9.43;
  # m c is a multiple of 2^-62, so r = 0 or |r| >= 2^-62.
  /\ rh / T1 in [-0.5035, 0.5035] /\ |rh| in [0x1p-62, 0x1.7dp-10]
  /\ |delta| <= 0x1.ep-56  # assumes: log_series
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |eta1| <= 0x1p-1075 /\ |eta2| <= 0x1p-1075
  /\ |tp| <= 0x1p-53 /\ |t4| <= 0x1p-53 /\ |tz| <= 0x1p-53
  ->
  L - (Pn + restn) - (N1 + N2) in [0, 0]
  /\ (N1 / T1) / (c1 * (zhn / T1)) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
  /\ (N1 / T1) / (c1 * (Pn / T1)) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
  /\ N2 / (c2 * rr) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
}

L - (Pn + restn) - (N1 + N2) -> 0;
# Relative to z.hi by way of T1: hi / T1 = 1 + r / T1 - ll / T1 lies in
# [0.49, 1.51], and zhn / T1 = (hi / T1) z1 + zr / T1.
(N1 / T1) / (c1 * (zhn / T1)) -> ((N1 / T1) / (hi / T1)) / (c1 * (z1 + (zr / T1) / (hi / T1))) { T1 <> 0, hi / T1 <> 0 };
(N1 / T1) / (c1 * (Pn / T1)) -> ((N1 / T1) / (hi / T1)) / (c1 * (1 + tp)) { T1 <> 0, hi / T1 <> 0 };
(N1 / T1) / (hi / T1) -> (N1a / T1) / (hi / T1) + t4 * tp { T1 <> 0, hi / T1 <> 0 };
N1a / T1 -> (Tlog - T1 - T2) / T1 + (ll + T2 - small0) / T1 - (small0 / T1) * ((1 + t1) * (1 + t2) - 1)
            - eta1 / T1 * (1 + t2) - eta2 / T1
            - t4 * ((small0 / T1) * (1 + t1) * (1 + t2) + eta1 / T1 * (1 + t2) + eta2 / T1) { T1 <> 0 };
zr / T1 -> (small / T1) * (1 + t4) * (1 + tz) { T1 <> 0 };
small / T1 -> ((small0 / T1) * (1 + t1) + A / T1 * (1 + t1) + eta1 / T1 + S2 / T1) * (1 + t2) + eta2 / T1 { T1 <> 0 };
hi / T1 -> 1 + rh / T1 - ll / T1 { T1 <> 0 };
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
