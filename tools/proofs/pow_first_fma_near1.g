# pow's first stage in the FMA kernels, its logarithm and product, at
# the grid point 1 (e = 0, c = 1: 1 - 2^-10 <= x < 1 + 2^-9):
# log_first_kernel (src/math/log/log_stages.h) and y (hi + small + tail)
# as times_logarithm's fused form (src/math/pow/pow.cpp) takes it:
# two_product(y, hi) = p + e exactly (fma), then fma(y, small, e) and
# fma(y, tail, that), each one rounding, and z = fast_two_sum(p, rest),
# exact.  The logarithm's model is that of the portable form's script
# (pow_first_near1.g: hi = r.hi, small = series.lead, x = 1 never
# comes), which has the method; only the product differs.  Proves |y log
# x - z| <= K (c1 |z.hi| + c2 |y| rr), K = 1 - 2^-50, for the same
# constants c1, c2 (pow_first_exponential.g takes it from there).
# Everything is divided by y (y <> 0): the products' roundings are
# written out (theta, within u); underflow in them adds at most 4
# 2^-1075 to |y log x - z|, which the bound's 2^-100 covers.

@rnd = float<ieee_64, ne>;

q0 = -0.5;
q1 = 0x1.5555555555555p-2;  # code: log1p_coefficients[0]
q2 = -0x1p-2;  # code: log1p_coefficients[1]
q3 = 0x1.999999999999ap-3;  # code: log1p_coefficients[2]
q4 = -0x1.5555555555555p-3;  # code: log1p_coefficients[3]
q5 = 0x1.2492492492492p-3;  # code: log1p_coefficients[4]

rh = rnd(rh_);
rr rnd= rh * rh;
S1 rnd= rr * (q0 + rh * q1);                              # series.lead = small
S2 rnd= (rr * rr) * ((q2 + rh * q3) + rr * (q4 + rh * q5)); # series.rest, the tail
V = rh + S1 + S2;

R2 = rh * rh;
S1x = R2 * (q0 + rh * q1);
S2x = (R2 * R2) * ((q2 + rh * q3) + R2 * (q4 + rh * q5));
# log x = log1p(r) = r + S1x + S2x + r^2 delta (log_series.py).
L = rh + S1x + S2x + R2 * delta;

# The product, divided by y: p = fl(y r.hi), e = y r.hi - p exactly.
Pn = rh * (1 + tp);
restn = (S2 + (S1 + (rh - Pn)) * (1 + t4)) * (1 + t7);
z1 = ((1 + tp) - tp * (1 + t4) * (1 + t7)) * (1 + tz);
zr = (S1 * (1 + t4) + S2) * (1 + t7) * (1 + tz);
zhn = rh * z1 + zr;

c1 = 0x1.9p-76;  # proves: pow_first_relative
c2 = 0x1.ep-52;  # proves: pow_first_square

n1 = tp * t4 + t7 * tp * (1 + t4);
N1 = rh * n1;
N2 = R2 * delta - (S1 - S1x) - (S2 - S2x) - S1 * t4 - t7 * (S1 * (1 + t4) + S2);

{
  |rh| in [0x1p-53, 0x1p-9]
  /\ |delta| <= 0x1.ep-56  # assumes: log_series
  /\ |tp| <= 0x1p-53 /\ |t4| <= 0x1p-53 /\ |t7| <= 0x1p-53 /\ |tz| <= 0x1p-53
  ->
  L - V + (V - Pn - restn) - (N1 + N2) in [0, 0]
  /\ (N1 / rh) / (c1 * (zhn / rh)) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
  /\ N2 / (c2 * rr) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
}

# N1 + N2 is the whole error: Gappa checks the identity.
L - V + (V - Pn - restn) - (N1 + N2) -> 0;
# Relative to z.hi by way of r.hi: zhn / r.hi = z1 + zr / r.hi, near 1.
(N1 / rh) / (c1 * (zhn / rh)) -> n1 / (c1 * (z1 + zr / rh)) { rh <> 0 };
zr / rh -> ((S1 / R2) * rh * (1 + t4) + (S2 / R2) * rh) * (1 + t7) * (1 + tz) { rh <> 0 };
# Relative to r^2.
N2 / (c2 * rr) -> (N2 / R2) / (c2 * (rr / R2)) { R2 <> 0, rr <> 0 };
rr / R2 -> 1 + (rr - R2) / R2 { R2 <> 0 };
N2 / R2 -> delta - (S1 - S1x) / R2 - (S2 - S2x) / R2 - (S1 / R2) * t4
           - t7 * ((S1 / R2) * (1 + t4) + S2 / R2) { R2 <> 0 };
(S1 - S1x) / R2 -> ((S1 - S1x) / S1x) * (q0 + rh * q1) { R2 <> 0, S1x <> 0 };
(S2 - S2x) / R2 -> ((S2 - S2x) / S2x) * (R2 * ((q2 + rh * q3) + R2 * (q4 + rh * q5))) { R2 <> 0, S2x <> 0 };
S1 / R2 -> (S1 - S1x) / R2 + (q0 + rh * q1) { R2 <> 0 };
S2 / R2 -> (S2 - S2x) / R2 + R2 * ((q2 + rh * q3) + R2 * (q4 + rh * q5)) { R2 <> 0 };
