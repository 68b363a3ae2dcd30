# acos's first stage up to |x| = 3/4 in the FMA kernels (expand()'s fused
# branch on asin_about with the offset {pi/2, -+1}, offset_values =
# acos_at_plus or acos_at_minus and t_lo = 0,
# src/math/inverse_circular/inverse_circular.cpp) and its rounding test
# round_with_margin(theta.hi, theta.lo, inverse_circular_first_error
# theta.hi), for every row at once; each multiply_add is one rounding.
# Units, table bounds and the truth as in inverse_first_acos.g (the
# portable kernels' model).
#
# The code: higher and h2 as in inverse_first_asin_fused.g; linear =
# two_product(slope_hi, h) exact, lhf + llf = lh + ll, lhf = (lh + ll) (1
# + tq); head = fast_two_sum(base.hi, m linear.hi) exact, hi = bh + p lhf
# - hl; linear_lo = fma(slope_lo, h, linear.lo) = X2; known =
# fl(fl(head.lo + base.lo) + m linear_lo) (the portable model's t24, the
# rounding of its sum with an exact zero, is kept: here it is 0); lo =
# fma(m h2, higher, known).

u = 0x1p-53;
M = 0x1p-63;  # proves: inverse_circular_first_error

lhf = (lh + ll) * (1 + tq);
llf = -(lh + ll) * tq;

bl = lb * bh;
hl = sh * (bh + p * lhf);
X2 = (llf + sloh) * (1 + t18);
known = ((hl + bl) * (1 + t27) + p * X2 * (1 + t24) * (1 + t28)) * (1 + t29);
X3 = (1 + t1) * ((1 + t1) * (1 + t1) * (1 + t2) * ((1 + t1) * x8 + (x6 + x7) * (1 + t7)) * (1 + t8)
                 + ((1 + t1) * (x4 + x5) * (1 + t5) + (x2 + x3) * (1 + t3)) * (1 + t6)) * (1 + t11);
loY = (known + p * X3) * (1 + t30);
hiY = bh + p * lhf - hl;
SX = x2 + x3 + x4 + x5 + x6 + x7 + x8;
T = bh + bl + eB + p * (lh + ll + sloh + eS + SX + ea + tr);
E = hiY + loY - T;
Z = M * (1 - u) * hiY - sE * E - u * sL * loY;
Ke = hl + bl + p * (llf + sloh);

{
  |lh| <= 0x1.0001000000000p+0  # assumes: asin_first_linear
  /\ |sloh| <= 0x1.84d7000000000p-30  # assumes: asin_first_slope_lo
  /\ |ll| <= 0x1.8001000000000p-25  # assumes: asin_first_split
  /\ |x2| <= 0x1.888c000000000p-18  # assumes: asin_first_x2
  /\ |x3| <= 0x1.555c000000000p-21  # assumes: asin_first_x3
  /\ |x4| <= 0x1.085e000000000p-33  # assumes: asin_first_x4
  /\ |x5| <= 0x1.3343000000000p-40  # assumes: asin_first_x5
  /\ |x6| <= 0x1.173f000000000p-48  # assumes: asin_first_x6
  /\ |x7| <= 0x1.b758000000000p-56  # assumes: asin_first_x7
  /\ |x8| <= 0x1.6543000000000p-63  # assumes: asin_first_x8
  /\ |eS| <= 0x1.578f000000000p-84  # assumes: asin_first_slope_err
  /\ |ea| <= 0x1.9808000000000p-72  # assumes: asin_first_higher_err
  /\ |tr| <= 0x1.2be5000000000p-70  # assumes: asin_first_truncation
  /\ bh in [0, 0x1.02p+0]  # assumes: acos_first_base
  /\ |eB| <= 0x1p-105  # assumes: acos_first_base_err
  /\ |p| <= 0x1.2dp+0  # assumes: acos_first_factor
  /\ T in [1, 1]
  /\ |lb| <= 0x1p-53 /\ |sh| <= 0x1p-53
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t5| <= 0x1p-53
  /\ |t6| <= 0x1p-53 /\ |t7| <= 0x1p-53 /\ |t8| <= 0x1p-53 /\ |t11| <= 0x1p-53
  /\ |t18| <= 0x1p-53 /\ |t24| <= 0x1p-53 /\ |t27| <= 0x1p-53 /\ |t28| <= 0x1p-53
  /\ |t29| <= 0x1p-53 /\ |t30| <= 0x1p-53 /\ |tq| <= 0x1p-53
  /\ |sE| <= 1 /\ |sL| <= 1
  ->
  Z >= 0
}

hiY -> T + E - loY;
E -> (loY - (Ke + p * SX)) - eB - p * (eS + ea + tr);
loY - (Ke + p * SX) -> (known - Ke) * (1 + t30) + Ke * t30 + p * (X3 - SX) * (1 + t30) + p * SX * t30;
known - Ke -> (hl + bl) * ((1 + t27) * (1 + t29) - 1) + p * (llf + sloh) * ((1 + t24) * (1 + t28) * (1 + t29) - 1)
              + p * (X2 - (llf + sloh)) * (1 + t24) * (1 + t28) * (1 + t29);
X2 - (llf + sloh) -> (llf + sloh) * t18;
X3 - SX ->
  (x2 + x3) * ((1 + t1) * (1 + t3) * (1 + t6) * (1 + t11) - 1)
  + (x4 + x5) * ((1 + t1) * (1 + t1) * (1 + t5) * (1 + t6) * (1 + t11) - 1)
  + (x6 + x7) * ((1 + t1) * (1 + t1) * (1 + t1) * (1 + t2) * (1 + t7) * (1 + t8) * (1 + t11) - 1)
  + x8 * ((1 + t1) * (1 + t1) * (1 + t1) * (1 + t1) * (1 + t2) * (1 + t8) * (1 + t11) - 1);
