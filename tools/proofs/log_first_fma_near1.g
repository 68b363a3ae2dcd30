# log's first stage in the FMA kernels at c = 1 (e = 0, 1 - 2^-10 <= x <
# 1 + 2^-9): log_first_fma_kernel (src/math/log/log_stages.h) and its
# rounding test round_first (src/math/log/log.cpp, the fused form) with
# the margin log_first_fma_error |hi| + log_first_fma_square_error rr.
# Here r = x - 1 exactly, the row's -log c is 0 and so is e ln2: w = 0,
# hi = r, lead.lo = 0, low = 0, and small is the series alone.  Each
# fused multiply-add is one rounding.  x = 1 (r = 0) gives hi = small = 0,
# exact; the others have |r| >= 2^-53.

@rnd = float<ieee_64, ne>;

rh = rnd(rh_);
q0 = -0.5;
q1 = 0x1.5555555555555p-2;  # code: log1p_coefficients[0]
q2 = -0x1p-2;  # code: log1p_coefficients[1]
q3 = 0x1.999999999999ap-3;  # code: log1p_coefficients[2]
q4 = -0x1.5555555555555p-3;  # code: log1p_coefficients[3]
q5 = 0x1.2492492492492p-3;  # code: log1p_coefficients[4]

# The code: fused_series_plus(r, rr, log_series, 0).
rr = rnd(rh * rh);
P01 = rnd(rh * q1 + q0);
P23 = rnd(rh * q3 + q2);
P45 = rnd(rh * q5 + q4);
Q = rnd(rr * P45 + P23);
R4 = rnd(rr * rr);
S1 = rnd(rr * P01);
S2 = R4 * Q;  # exact in the fused multiply-add
small = rnd(S1 + S2);
V = rh + small;

a = 0x1p-82;    # proves: log_first_fma_error
b = 0x1.8p-52;  # proves: log_first_fma_square_error
M = a * |rh| + b * rr;

# Without rounding; L = log1p(r) = log x.
R2 = rh * rh;
S1x = R2 * (rh * q1 + q0);
S2x = (R2 * R2) * (R2 * (rh * q5 + q4) + (rh * q3 + q2));

# The test's ends are hi + fl(small +- m), m = fl(fma(a, |hi|, fl(b rr)))
# >= M (1 - u)^2, u = 2^-53: they hold every real within |L - V| of V
# when m (1 - u) >= |L - V| + u |small| (rounding_test.h), so when
# M (1 - 4u) does.  Divided by M, with the absolute value taken by a sign
# s1 in [-1, 1], that is |G| <= 1 - 2^-51.
G = ((L - V) + s1 * 0x1p-53 * small) / M;

{
  |rh| in [0x1p-53, 0x1p-9] /\ s1 in [-1, 1]
  # log_series.py: the series' distance from log1p, relative to r^2.
  /\ (rh + S1x + S2x - L) / R2 in [-0x1.ep-56, 0x1.ep-56]  # assumes: log_series
  ->
  G in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]
}

# Everything relative to r^2 (r <> 0): M / r^2 = a / |r| + b (rr / r^2).
G -> ((L - V) / R2 + s1 * 0x1p-53 * (small / R2)) / (M / R2) { R2 <> 0, M <> 0 };
M / R2 -> a * |rh| / R2 + b * (rr / R2) { R2 <> 0 };
rr / R2 -> 1 + (rr - R2) / R2 { R2 <> 0 };
(L - V) / R2 -> -((rh + S1x + S2x - L) / R2) - (S1 - S1x) / R2 - (S2 - S2x) / R2 - (small - (S1 + S2)) / R2 { R2 <> 0 };
(small - (S1 + S2)) / R2 -> ((small - (S1 + S2)) / (S1 + S2)) * ((S1 + S2) / R2) { R2 <> 0, S1 + S2 <> 0 };
(S1 + S2) / R2 -> (S1 - S1x) / R2 + (S2 - S2x) / R2 + (rh * q1 + q0) + R2 * (R2 * (rh * q5 + q4) + (rh * q3 + q2)) { R2 <> 0 };
(S1 - S1x) / R2 -> ((S1 - S1x) / S1x) * (rh * q1 + q0) { R2 <> 0, S1x <> 0 };
(S2 - S2x) / R2 -> ((S2 - S2x) / S2x) * (R2 * (R2 * (rh * q5 + q4) + (rh * q3 + q2))) { R2 <> 0, S2x <> 0 };
