# The arguments t of atan_reduced in the second stage
# (src/math/inverse_circular/inverse_circular.cpp), their error relative to
# the exact one, for inverse_second_stage.g: asin_second and acos_second
# take t = divide(x, root) or divide(root, x), root = square_root(
# one_minus_square(x)); atan_second and atan2_second take reciprocal's and
# quotient's q + tail (inverse_quotient.g), or x itself.
# The operations' bounds are those of Joldes, Muller and Popescu (2017) as
# double_double.h states them: one_minus_square within e1, |e1| <= 2u^2
# (DWPlusFP below 1/2; from 1/2 on 1 - x and two_sum exact and DWTimesFP1's
# 1.5u^2 + 4u^3), square_root within e2, |e2| <= 5u^2, divide within e3,
# |e3| <= 15u^2 + 56u^3.  So root = sqrt(1 - x^2) (1 + r1) (1 + e2), 1 + r1
# = sqrt(1 + e1), |r1| = |e1| / (1 + sqrt(1 + e1)) <= u^2 (1 + u^2), and t
# is the exact quotient times root's factor or its inverse, times 1 + e3.

u = 0x1p-53;
f = (1 + r1) * (1 + e2);
up = f * (1 + e3) - 1;
down = (1 + e3) / f - 1;

{
  |r1| <= 0x1.0000000000001p-106 /\ |e2| <= 0x1.4p-104 /\ |e3| <= 0x1.e000000000004p-103
  /\ |q| <= 0x1.0000000000001p-105  # assumes: quotient_tail_error
  ->
  |up| <= 0x1.6p-102 /\ |down| <= 0x1.6p-102 /\ |q| <= 0x1.6p-102  # proves: second_argument_error
}

# Each factor's distance from 1, taken apart.
up -> (f - 1) * (1 + e3) + e3;
down -> (e3 - (f - 1)) / f { f <> 0 };
f - 1 -> r1 * (1 + e2) + e2;
