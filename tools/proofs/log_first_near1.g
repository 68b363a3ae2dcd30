# log's first stage at the grid point 1 (e = 0, c = 1: 1 - 2^-10 <= x <
# 1 + 2^-9): log_first_kernel (src/math/log/log_stages.h) and its
# rounding test round_first (src/math/log/log.cpp) with the margin
# log_first_error |hi| + log_first_square_error rr.
# Here r = x - 1 exactly, r.lo = 0, the table's entry is 0 and so is
# e ln2: base = 0, hi = r.hi, lead.lo = 0 and the sums of small's first
# part are of zeros, exact; small is the series' lead.  x = 1 (r = 0)
# gives hi = small = tail = 0, exact; the others have |r| >= 2^-53.

@rnd = float<ieee_64, ne>;

rh = rnd(rh_);
q0 = -0.5;
q1 = 0x1.5555555555555p-2;  # code: log1p_coefficients[0]
q2 = -0x1p-2;  # code: log1p_coefficients[1]
q3 = 0x1.999999999999ap-3;  # code: log1p_coefficients[2]
q4 = -0x1.5555555555555p-3;  # code: log1p_coefficients[3]
q5 = 0x1.2492492492492p-3;  # code: log1p_coefficients[4]

# The code: series_times_square, then the sums of log_first_kernel.
rr rnd= rh * rh;
S1 rnd= rr * (q0 + rh * q1);                              # series.lead
S2 rnd= (rr * rr) * ((q2 + rh * q3) + rr * (q4 + rh * q5)); # series.rest, the tail
V = rh + S1 + S2;                                         # hi + small + tail, small = series.lead

a = 0x1p-88;    # proves: log_first_error
b = 0x1.ap-52;  # proves: log_first_square_error
M = a * |rh| + b * rr;

# Without rounding; L = log1p(r) = log x.
R2 = rh * rh;
S1x = R2 * (q0 + rh * q1);
S2x = (R2 * R2) * ((q2 + rh * q3) + R2 * (q4 + rh * q5));

# The test's ends are hi + fl(fl(small +- m) + tail), m = fl(fl(a |hi|) +
# fl(b rr)) >= M (1 - u)^2, u = 2^-53.  fl(fl(small + m) + tail) >= small +
# tail + m (1 - 2u - u^2) - u (2 + u) |small| - u |tail|, so the ends hold
# every real within |L - V| of V when M (1 - 4.01u) >= |L - V| + u (2 + u)
# |small| + u |tail|.  Divided by M, with the absolute values taken by
# signs s1, s2 in [-1, 1], that is |G| <= 1 - 2^-50.
G = ((L - V) + s1 * 0x1.0000001p-52 * S1 + s2 * 0x1p-53 * S2) / M;

{
  |rh| in [0x1p-53, 0x1p-9] /\ s1 in [-1, 1] /\ s2 in [-1, 1]
  # log_series.py: the series' distance from log1p, relative to r^2.
  /\ (rh + S1x + S2x - L) / R2 in [-0x1.ep-56, 0x1.ep-56]  # assumes: log_series
  ->
  G in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]
}

# Everything relative to r^2 (r <> 0): M / r^2 = a / |r| + b (rr = r^2 rounded).
G -> ((L - V) / R2 + s1 * 0x1.0000001p-52 * (S1 / R2) + s2 * 0x1p-53 * (S2 / R2)) / (M / R2) { R2 <> 0, M <> 0 };
M / R2 -> a * |rh| / R2 + b * (rr / R2) { R2 <> 0 };
rr / R2 -> 1 + (rr - R2) / R2 { R2 <> 0 };
(L - V) / R2 -> -((rh + S1x + S2x - L) / R2) - (S1 - S1x) / R2 - (S2 - S2x) / R2 { R2 <> 0 };
(S1 - S1x) / R2 -> ((S1 - S1x) / S1x) * (q0 + rh * q1) { R2 <> 0, S1x <> 0 };
(S2 - S2x) / R2 -> ((S2 - S2x) / S2x) * (R2 * ((q2 + rh * q3) + R2 * (q4 + rh * q5))) { R2 <> 0, S2x <> 0 };
S1 / R2 -> (S1 - S1x) / R2 + (q0 + rh * q1) { R2 <> 0 };
S2 / R2 -> (S2 - S2x) / R2 + R2 * ((q2 + rh * q3) + R2 * (q4 + rh * q5)) { R2 <> 0 };
