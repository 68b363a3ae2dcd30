# The second stage of asin, acos, atan and atan2 and its rounding test
# (src/math/inverse_circular/inverse_circular.cpp: atan_second,
# atan2_second, asin_second and acos_second, each
# round_with_margin(theta.hi, theta.lo, inverse_circular_second_error
# theta.hi)): from atan_reduced's parts (inverse_atan_reduced.g) to a
# bound relative to the exact result, through each caller's argument and
# offsets.  Every step is a relative bound; the kernel sets differ in none
# of these lines (no multiply_add; two_product exact in both).
#
# atan_reduced, relative to Y = atan(t) at the t it is given: |V - Y| <=
# ka A + kr |rc| with A = atan(c) <= Y + |atan R| <= Y + |R| and |rc| <=
# (1 + 2^-100) |R| <= (1 + 2^-17) Y: for i = 0, R = t and atan(t) >= t (1
# - t^2 / 3), t < 2^-9; for i >= 1, t >= 2^-9 (1 - 2^-52), where |R| <=
# |t - c| / (1 + t c) falls and atan(t) grows with t away from c, so the
# ratio is largest at i = 1, t = 2^-9: (1 - 2^-17) / (1 - 2^-18 / 3) <
# 1.  So A <= (2 + 2^-17) Y.
# The argument t, within et of the caller's exact one (relative; atan(t
# (1 + e)) is within |e| (1 + |e|) atan(t) of atan(t) for t >= 0, as t / (1
# + t^2) <= atan(t)): atan's a <= 1 exactly (et = 0); reciprocal(a) within
# 2u^2 + u^3 (its remainder 1 - q a exact, one rounding of its product by
# q, q within u of 1 / a); atan2's quotient within 2u^2 + u^3 likewise;
# asin's and acos's sqrt(1 - a^2) / a or a / sqrt(1 - a^2):
# one_minus_square within 2u^2 (DWPlusFP; DWTimesFP1's 1.5u^2 + 4u^3 from
# 1/2 on, 1 - a and two_sum exact), halved by the root, square_root's
# 5u^2, divide's 15u^2 + 56u^3 (Joldes, Muller and Popescu 2017, as in
# double_double.h): below 22u^2 in every caller (inverse_second_arguments.g).
# The offsets: at most two adds (atan2 and acos: pi/2 - theta, then pi -
# that), each within AccurateDWPlusDW's 3u^2 + 13u^3, relative, with
# pi/2's and pi's double-doubles within 2^-107 and 2^-106 (half an ulp of
# their low words).  Each add's result is at least pi/4 and at least the
# angle it subtracts (pi/2 - a with a <= pi/4; pi - b with b <= pi/2), so
# the errors before it keep at most their relative size, and the
# constants' add at most 3 2^-107 / (pi/4) < 2^-105.
# The (1 + 2^-60) takes the products of the small relative errors.
#
# The test: theta is normalized (|lo| <= u hi, every branch ends in
# fast_two_sum or add), hi > 0, and the margin 2^-69 hi is exact (hi >=
# 2^-61, a power of two times it), so rounding_test.h's condition margin
# (1 - u) >= |theta - y| + u |lo| holds when, with |theta - y| <= e y and
# y <= hi (1 + u) / (1 - e),
#   e (1 + u) / (1 - e) + u^2 <= 2^-69 (1 - u).

M = 0x1p-69;  # proves: inverse_circular_second_error
u = 0x1p-53;

e = (ka * (2 + 0x1p-17) + kr * (1 + 0x1p-17) + et * (1 + 0x1p-60) + 2 * ad + kk) * (1 + 0x1p-60);
G = e * (1 + u) / (1 - e) + u * u;

{
  ka in [0, 0x1.01p-104]  # assumes: atan_reduced_table_part
  /\ kr in [0, 0x1.2dp-70]  # assumes: atan_reduced_series_part
  /\ et in [0, 0x1.6p-102]  # assumes: second_argument_error
  /\ ad in [0, 0x1.8000000000004p-105]  # 3u^2 + 13u^3
  /\ kk in [0, 0x1p-105]
  ->
  G <= 0x1.fffffffffffffp-70  # M (1 - u)
}
