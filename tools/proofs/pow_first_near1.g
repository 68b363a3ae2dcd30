# pow's first stage, its logarithm and product, at the grid point 1
# (e = 0, c = 1: 1 - 2^-10 <= x < 1 + 2^-9): log_first_kernel
# (src/math/log/log_stages.h) and y (hi + small + tail) as pow_first
# (src/math/pow/pow.cpp) takes it: z = y_head hi_head + rest (fast_two_sum,
# exact).  Proves |y log x - z| <= K (c1 |z.hi| + c2 |y| rr), K = 1 - 2^-50
# (pow_first_far.g has the method).  Here r = x - 1 exactly, r.lo = 0, hi
# = r.hi, small = series.lead (its sums are with zeros, exact), and x = 1
# never comes (pow's special cases take it); |r| >= 2^-53.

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

# The product, divided by y (pow_first_far.g).
Pn = rh * (1 - ky) * (1 - kh);
kk = ky * (1 + t1) + (1 - ky) * kh * (1 + t2);
p4 = S2 * (1 + t6);
restn = ((rh * kk * (1 + t3) + S1 * (1 + t4)) * (1 + t5) + p4) * (1 + t7);
z1 = ((1 - ky) * (1 - kh) + kk * (1 + t3) * (1 + t5) * (1 + t7)) * (1 + tz);
zr = ((S1 * (1 + t4)) * (1 + t5) + S2 * (1 + t6)) * (1 + t7) * (1 + tz);
zhn = rh * z1 + zr;

c1 = 0x1.9p-76;  # proves: pow_first_relative
c2 = 0x1.ep-52;  # proves: pow_first_square

n1 = -(ky * t1 + (1 - ky) * kh * t2) - kk * t3 - kk * (1 + t3) * t5 - t7 * kk * (1 + t3) * (1 + t5);
N1 = rh * n1;
N2 = R2 * delta - (S1 - S1x) - (S2 - S2x) - S1 * t4 - S1 * (1 + t4) * t5 - S2 * t6
     - t7 * (S1 * (1 + t4) * (1 + t5) + p4);

{
  |rh| in [0x1p-53, 0x1p-9]
  /\ |delta| <= 0x1.ep-56  # assumes: log_series
  /\ |ky| <= 0x1p-25 /\ |kh| <= 0x1p-26
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t4| <= 0x1p-53
  /\ |t5| <= 0x1p-53 /\ |t6| <= 0x1p-53 /\ |t7| <= 0x1p-53 /\ |tz| <= 0x1p-53
  ->
  L - V + (V - Pn - restn) - (N1 + N2) in [0, 0]
  /\ (N1 / rh) / (c1 * (zhn / rh)) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
  /\ N2 / (c2 * rr) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]  # proves: pow_first_bound
}

# N1 + N2 is the whole error: Gappa checks the identity.
L - V + (V - Pn - restn) - (N1 + N2) -> 0;
# Relative to z.hi by way of r.hi: zhn / r.hi = z1 + zr / r.hi, near 1.
(N1 / rh) / (c1 * (zhn / rh)) -> n1 / (c1 * (z1 + zr / rh)) { rh <> 0 };
zr / rh -> (((S1 / R2) * rh * (1 + t4)) * (1 + t5) + (S2 / R2) * rh * (1 + t6)) * (1 + t7) * (1 + tz) { rh <> 0 };
# Relative to r^2.
N2 / (c2 * rr) -> (N2 / R2) / (c2 * (rr / R2)) { R2 <> 0, rr <> 0 };
rr / R2 -> 1 + (rr - R2) / R2 { R2 <> 0 };
N2 / R2 -> delta - (S1 - S1x) / R2 - (S2 - S2x) / R2 - (S1 / R2) * t4 - (S1 / R2) * (1 + t4) * t5 - (S2 / R2) * t6
           - t7 * ((S1 / R2) * (1 + t4) * (1 + t5) + (S2 / R2) * (1 + t6)) { R2 <> 0 };
(S1 - S1x) / R2 -> ((S1 - S1x) / S1x) * (q0 + rh * q1) { R2 <> 0, S1x <> 0 };
(S2 - S2x) / R2 -> ((S2 - S2x) / S2x) * (R2 * ((q2 + rh * q3) + R2 * (q4 + rh * q5))) { R2 <> 0, S2x <> 0 };
S1 / R2 -> (S1 - S1x) / R2 + (q0 + rh * q1) { R2 <> 0 };
S2 / R2 -> (S2 - S2x) / R2 + R2 * ((q2 + rh * q3) + R2 * (q4 + rh * q5)) { R2 <> 0 };
