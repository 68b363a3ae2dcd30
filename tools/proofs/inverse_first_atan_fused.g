# atan's first stage without an offset in the FMA kernels (expand()'s
# fused branch with offset = nullptr and t_lo = 0 on atan_about,
# src/math/inverse_circular/inverse_circular.cpp) and its rounding test,
# round_with_margin(theta.hi, theta.lo, inverse_circular_first_error
# theta.hi), for every row at once; each multiply_add is one rounding.
# Units, table bounds and the truth as in inverse_first_atan.g (the
# portable kernels' model).
#
# The code, divided by Y: h = t - c exact, h2 = h^2 (1 + t1), h4 = h2^2
# (1 + t2); higher = fma(h4, fma(h2, a6, fma(h, a5, a4)), fma(h2, fma(h,
# a3, a2), fma(h, a1, a0))), roundings t3, t5, t6, t7, t8, t11, and h2
# higher enters the last fused sum (X3); linear = two_product(slope_hi,
# h) exact: lhf + llf = lh + ll = slope_hi h / Y, lhf = (lh + ll) (1 +
# tq); sum = fast_two_sum(value_hi, linear.hi) exact (row 0 has value_hi
# = 0; elsewhere inverse_first_rows.py checks value_hi >= |slope_hi| H >=
# |slope_hi h|, and rounding is monotone): sum.lo = sl = sg (vh + lhf); X1 =
# fl(sum.lo + value_lo), X2 = fma(slope_lo, h, linear.lo) = (llf + sloh)
# (1 + t18); lo = fma(h2, higher, fl(X1 + X2)).

u = 0x1p-53;
M = 0x1p-63;  # proves: inverse_circular_first_error

lhf = (lh + ll) * (1 + tq);
llf = -(lh + ll) * tq;

vl = lam * vh;
sl = sg * (vh + lhf);
X1 = (sl + vl) * (1 + t16);
X2 = (llf + sloh) * (1 + t18);
X3 = (1 + t1) * ((1 + t1) * (1 + t1) * (1 + t2) * ((1 + t1) * x8 + (x6 + x7) * (1 + t7)) * (1 + t8)
                 + ((1 + t1) * (x4 + x5) * (1 + t5) + (x2 + x3) * (1 + t3)) * (1 + t6)) * (1 + t11);
loY = ((X1 + X2) * (1 + t19) + X3) * (1 + t20);
hiY = vh + lhf - sl;
T = vh + vl + eF + lh + ll + sloh + eS + (x2 + x3 + x4 + x5 + x6 + x7 + x8) + ea + tr;
E = hiY + loY - T;
Z = M * (1 - u) * hiY - sE * E - u * sL * loY;

{
  vh in [0, 0x1.fffe1p+0]  # assumes: atan_first_value
  /\ |lh| <= 0x1.00006p+0  # assumes: atan_first_linear
  /\ |sloh| <= 0x1.fff9p-29  # assumes: atan_first_slope_lo
  /\ |ll| <= 0x1.7ffbp-25  # assumes: atan_first_split
  /\ |x2| <= 0x1.fff1p-16  # assumes: atan_first_x2
  /\ |x3| <= 0x1.5556p-18  # assumes: atan_first_x3
  /\ |x4| <= 0x1.ffd9p-32  # assumes: atan_first_x4
  /\ |x5| <= 0x1.999bp-35  # assumes: atan_first_x5
  /\ |x6| <= 0x1.ffb7p-48  # assumes: atan_first_x6
  /\ |x7| <= 0x1.2493p-51  # assumes: atan_first_x7
  /\ |x8| <= 0x1.ff89p-64  # assumes: atan_first_x8
  /\ |eF| <= 0x1.a9a7p-108  # assumes: atan_first_value_err
  /\ |eS| <= 0x1.fff9p-85  # assumes: atan_first_slope_err
  /\ |ea| <= 0x1.c024p-70  # assumes: atan_first_higher_err
  /\ |tr| <= 0x1.c8e6p-68  # assumes: atan_first_truncation
  /\ T in [1, 1]
  /\ |lam| <= 0x1p-53 /\ |sg| <= 0x1p-53
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t5| <= 0x1p-53
  /\ |t6| <= 0x1p-53 /\ |t7| <= 0x1p-53 /\ |t8| <= 0x1p-53 /\ |t11| <= 0x1p-53
  /\ |t16| <= 0x1p-53 /\ |t18| <= 0x1p-53 /\ |t19| <= 0x1p-53 /\ |t20| <= 0x1p-53
  /\ |tq| <= 0x1p-53
  /\ |sE| <= 1 /\ |sL| <= 1
  ->
  Z >= 0
}

# hi / Y from the truth: hi = V - lo and V / Y = 1 + E.
hiY -> T + E - loY;
# E against its parts: the low word's roundings, the table's errors and
# the truncation (the exact terms cancel).
E -> (loY - (sl + vl + llf + sloh + (x2 + x3 + x4 + x5 + x6 + x7 + x8))) - eF - eS - ea - tr;
loY - (sl + vl + llf + sloh + (x2 + x3 + x4 + x5 + x6 + x7 + x8)) ->
  (X1 - (sl + vl)) * (1 + t19) * (1 + t20) + (X2 - (llf + sloh)) * (1 + t19) * (1 + t20)
  + (sl + vl + llf + sloh) * ((1 + t19) * (1 + t20) - 1)
  + (X3 - (x2 + x3 + x4 + x5 + x6 + x7 + x8)) * (1 + t20) + (x2 + x3 + x4 + x5 + x6 + x7 + x8) * t20;
X3 - (x2 + x3 + x4 + x5 + x6 + x7 + x8) ->
  (x2 + x3) * ((1 + t1) * (1 + t3) * (1 + t6) * (1 + t11) - 1)
  + (x4 + x5) * ((1 + t1) * (1 + t1) * (1 + t5) * (1 + t6) * (1 + t11) - 1)
  + (x6 + x7) * ((1 + t1) * (1 + t1) * (1 + t1) * (1 + t2) * (1 + t7) * (1 + t8) * (1 + t11) - 1)
  + x8 * ((1 + t1) * (1 + t1) * (1 + t1) * (1 + t1) * (1 + t2) * (1 + t8) * (1 + t11) - 1);
X1 - (sl + vl) -> (sl + vl) * t16;
X2 - (llf + sloh) -> (llf + sloh) * t18;
