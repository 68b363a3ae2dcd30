# The second stage's short reduction of sin, cos and tan: reduce_short
# (src/math/circular/circular_reduction.h), for 0 <= x < 2^22: x = k pi/2
# + r, and the bound it returns,
#   error = fl(fl(fl(k half_pi_error) + fl(summands 2^-103)) + 2^-124),
# summands = fl(|y| + q.hi), holds |r.hi + r.lo - (x - k pi/2)|.
#
# Exact steps (stated, not modelled): k half_pi_1 (31 bits times k <
# 2^22) and y = x - k half_pi_1 (Sterbenz for k >= 1, x for k = 0); k
# half_pi_2 and k half_pi_3 (31 bits each), so q = fast_two_sum(k p2, k
# p3) gives q.hi + q.lo = k (p2 + p3), |q.lo| <= u q.hi; h = two_sum(y,
# -q.hi): h.hi + h.lo = y - q.hi, |h.lo| <= u |h.hi| <= u (1 + u) S with S
# = |y| + q.hi; the final two_sum(h.hi, lo).  So, with pi/2 = p1 + p2 + p3
# + p4 + d,
#   r.hi + r.lo - (x - k pi/2) = lo - (h.lo - q.lo - k p4) + k d,
# and lo = fl(fl(h.lo - q.lo) - fl(k p4)), each rounding x (1 + t), |t| <=
# u, plus U (|U| <= 2^-1073) for subnormal results.  Writing h.lo = S a1,
# q.lo = S b1 (|a1| <= u (1 + u), |b1| <= u), the error is S E_S + E_abs +
# k d, and the bound computed, each of its four roundings taking at most u
# of a positive sum, is at least (1 - u)^3 k half_pi_error + (1 - u)^4 S
# 2^-103 + (1 - u) 2^-124.  half_pi_error is |d| (1 + 2^-20) rounded to
# nearest (tools/tables/trig_tables.py), so (1 - u)^3 half_pi_error >= |d|;
# the goals below are the other two parts.

@rnd = float<ieee_64, ne>;
@integer = fixed<0, ne>;

u = 0x1p-53;
p4 = 0x1.01b839a25204ap-96;  # code: trig_tables::half_pi_4
relative = 0x1p-103;  # proves: cody_waite_relative_error
absolute = 0x1p-124;  # proves: cody_waite_absolute_error

x = rnd(x_);
# nearest_integer: as reduce_by_pi_256's k (circular_first_reduction.g).
k = integer(rnd(x * 0x1.45f306dc9c883p-1));  # code: trig_tables::two_over_pi_double
a = S * (a1 - b1) * (1 + t1);
b = k * p4 * (1 + t2);
lo = (a - b) * (1 + t3) + U;
# lo - (h.lo - q.lo - k p4) = S E_S + E_abs: Gappa checks the hint at the
# end, an identity.
E_S = (a1 - b1) * ((1 + t1) * (1 + t3) - 1);
E_abs = k * p4 * (1 - (1 + t2) * (1 + t3)) + U;

{
  x in [0, 0x1p22] /\ S in [0, 0x1p23]
  /\ |a1| <= 0x1.0000000000001p-53 /\ |b1| <= 0x1p-53
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |U| <= 0x1p-1073
  ->
  k in [0, 0x1.46f4p21]
  /\ E_S / relative in [-0x1.ffffffffffffp-1, 0x1.ffffffffffffp-1]
  /\ E_abs / absolute in [-0x1.ffffffffffffp-1, 0x1.ffffffffffffp-1]
  /\ lo - (S * a1 - S * b1 - k * p4) - (S * E_S + E_abs) in [0, 0]
}

lo - (S * a1 - S * b1 - k * p4) - (S * E_S + E_abs) -> 0;
