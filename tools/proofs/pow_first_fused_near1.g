# pow's first stage in the FMA kernels at c = 1 (e = 0, 1 - 2^-10 <= x <
# 1 + 2^-9): log_first_fma_kernel (src/math/log/log_stages.h), hi +
# small, and pow_first_fused's product (src/math/pow/pow.cpp), as in
# pow_first_fused_far.g.  The logarithm's model is log_first_fma_near1.g's
# without its rounding test: r = x - 1 exactly, w = 0, hi = r, lead.lo =
# 0, low = 0, and small is the series alone.  x = 1 (r = 0) gives hi =
# small = 0 and z = 0, exact; the others have |r| >= 2^-53.  Proves |y log
# x - z| <= K (c1 |z.hi| + c2 |y| rr) and <= K (c1 |p| + c2 |y| rr), K =
# 1 - 2^-50 (z = p + z.lo' exactly).  Everything is
# divided by y (y <> 0); underflow in the product adds at most 2 2^-1075
# to |y log x - z|, which the bound's 2^-100 covers.

@rnd = float<ieee_64, ne>;

q0 = -0.5;
q1 = 0x1.5555555555555p-2;  # code: log1p_coefficients[0]
q2 = -0x1p-2;  # code: log1p_coefficients[1]
q3 = 0x1.999999999999ap-3;  # code: log1p_coefficients[2]
q4 = -0x1.5555555555555p-3;  # code: log1p_coefficients[3]
q5 = 0x1.2492492492492p-3;  # code: log1p_coefficients[4]

rh = rnd(rh_);
# The logarithm: fused_series_plus(r, rr, log_series, 0); small's
# rounding written out (t2), its sum being at least r^2 / 2.1, normal.
rr = rnd(rh * rh);
P01 = rnd(rh * q1 + q0);
P23 = rnd(rh * q3 + q2);
P45 = rnd(rh * q5 + q4);
Q = rnd(rr * P45 + P23);
R4 = rnd(rr * rr);
S1 = rnd(rr * P01);
S2 = R4 * Q;  # exact in the fused multiply-add
small = (S1 + S2) * (1 + t2);

# The product, divided by y (pow_first_fused_far.g).
Pn = rh * (1 + tp);                # p / y
restn = (small + (rh - Pn)) * (1 + t4);   # z.lo' / y
zhn = (Pn + restn) * (1 + tz);     # z.hi / y

c1 = 0x1.9p-76;  # proves: pow_first_relative
c2 = 0x1.ep-52;  # proves: pow_first_square

# Without rounding; L = log1p(r) = log x.
R2 = rh * rh;
S1x = R2 * (rh * q1 + q0);
S2x = (R2 * R2) * (R2 * (rh * q5 + q4) + (rh * q3 + q2));

# (y log x - z) / y = (L - V) - t4 (small - r tp), V = r + small: N1
# scales with r, N2 with r^2.
N1 = rh * tp * t4;
N2 = (L - (rh + S1x + S2x)) - (S1 - S1x) - (S2 - S2x) - (S1 + S2) * t2 - t4 * small;
# zhn = r z1 + zr.
z1 = ((1 + tp) - tp * (1 + t4)) * (1 + tz);
zr = small * (1 + t4) * (1 + tz);

{
  |rh| in [0x1p-53, 0x1p-9]
  # log_series.py: the series' distance from log1p, relative to r^2.
  /\ (rh + S1x + S2x - L) / R2 in [-0x1.ep-56, 0x1.ep-56]  # assumes: log_series
  /\ |t2| <= 0x1p-53 /\ |tp| <= 0x1p-53 /\ |t4| <= 0x1p-53 /\ |tz| <= 0x1p-53
  ->
  L - (Pn + restn) - (N1 + N2) in [0, 0]
  /\ (N1 / rh) / (c1 * (zhn / rh)) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
  /\ (N1 / rh) / (c1 * (Pn / rh)) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
  /\ N2 / (c2 * rr) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
}

L - (Pn + restn) - (N1 + N2) -> 0;
# Relative to z.hi by way of r: zhn / r = z1 + zr / r, near 1.
(N1 / rh) / (c1 * (zhn / rh)) -> (tp * t4) / (c1 * (z1 + zr / rh)) { rh <> 0 };
(N1 / rh) / (c1 * (Pn / rh)) -> (tp * t4) / (c1 * (1 + tp)) { rh <> 0 };
zr / rh -> ((small / R2) * rh) * (1 + t4) * (1 + tz) { rh <> 0, R2 <> 0 };
small / R2 -> ((S1 + S2) / R2) * (1 + t2) { R2 <> 0 };
# Relative to r^2.
N2 / (c2 * rr) -> (N2 / R2) / (c2 * (rr / R2)) { R2 <> 0, rr <> 0 };
rr / R2 -> 1 + (rr - R2) / R2 { R2 <> 0 };
N2 / R2 -> -((rh + S1x + S2x - L) / R2) - (S1 - S1x) / R2 - (S2 - S2x) / R2 - ((S1 + S2) / R2) * t2
           - t4 * (small / R2) { R2 <> 0 };
(S1 + S2) / R2 -> (S1 - S1x) / R2 + (S2 - S2x) / R2 + (rh * q1 + q0) + R2 * (R2 * (rh * q5 + q4) + (rh * q3 + q2)) { R2 <> 0 };
(S1 - S1x) / R2 -> ((S1 - S1x) / S1x) * (rh * q1 + q0) { R2 <> 0, S1x <> 0 };
(S2 - S2x) / R2 -> ((S2 - S2x) / S2x) * (R2 * (R2 * (rh * q5 + q4) + (rh * q3 + q2))) { R2 <> 0, S2x <> 0 };
