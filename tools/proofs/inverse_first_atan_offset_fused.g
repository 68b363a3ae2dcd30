# atan's and atan2's first stage with an offset in the FMA kernels
# (expand()'s fused branch with an offset {k, m} and no offset_values on
# atan_about, src/math/inverse_circular/inverse_circular.cpp) and the
# rounding test round_with_margin(theta.hi, theta.lo,
# inverse_circular_first_error theta.hi), for every row at once; each
# multiply_add is one rounding.  Units, table bounds, the offset and the
# truth as in inverse_first_atan_offset.g (the portable kernels' model).
#
# The code: higher and h2 as in inverse_first_atan_fused.g; linear =
# two_product(slope_hi, h) exact, lhf + llf = lh + ll, lhf = (lh + ll) (1
# + tq); base = fast_two_sum(k.hi, m value_hi) and head =
# fast_two_sum(base.hi, m linear.hi) exact, hi = kh + p vh - bl + p lhf -
# hl; linear_lo = fma(slope_lo, h, linear.lo) = (llf + sloh) (1 + t18);
# small = fl(linear_lo + fl(slope_at_t t_lo)), slope_at_t as in the
# portable model; known = fl(fl(head.lo + fl(base.lo + k.lo)) + m
# fl(value_lo + small)); lo = fma(m h2, higher, known) (m h2 exact).

u = 0x1p-53;
M = 0x1p-63;  # proves: inverse_circular_first_error

lhf = (lh + ll) * (1 + tq);
llf = -(lh + ll) * tq;

vl = lam * vh;
kl = lk * kh;
bl = sb * (kh + p * vh);
hl = sh * (kh + p * vh - bl + p * lhf);
X2 = (llf + sloh) * (1 + t18);
SW = (w + w2 * (1 + t21)) * (1 + t22) * (1 + t23);
small = (X2 + SW) * (1 + t24);
known = ((hl + (bl + kl) * (1 + t26)) * (1 + t27) + p * (vl + small) * (1 + t28)) * (1 + t29);
X3 = (1 + t1) * ((1 + t1) * (1 + t1) * (1 + t2) * ((1 + t1) * x8 + (x6 + x7) * (1 + t7)) * (1 + t8)
                 + ((1 + t1) * (x4 + x5) * (1 + t5) + (x2 + x3) * (1 + t3)) * (1 + t6)) * (1 + t11);
loY = (known + p * X3) * (1 + t30);
hiY = kh + p * vh - bl + p * lhf - hl;
SX = x2 + x3 + x4 + x5 + x6 + x7 + x8;
Tf0 = vh + vl + eF + lh + ll + sloh + eS + SX + ea + tr;
T = kh + kl + eK + p * (1 + eta) * (Tf0 + w + w2 + gp);
E = hiY + loY - T;
Z = M * (1 - u) * hiY - sE * E - u * sL * loY;
Se = llf + sloh + w + w2;
Ke = hl + bl + kl + p * (vl + Se);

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
  /\ |w| <= 0x1.7ffbp-52  # assumes: atan_first_lo_linear
  /\ |w2| <= 0x1.76f9p-62  # assumes: atan_first_lo_curve
  /\ |gp| <= 0x1.8003p-68  # assumes: atan_first_lo_gap
  /\ Tf0 in [1, 1] /\ T in [1, 1]
  /\ kh in [0, 2] /\ |lk| <= 0x1p-53 /\ |eK| <= 0x1p-105 /\ |p| <= 0x1.0000000000004p+0
  /\ |eta| <= 0x1.2p-104  # assumes: quotient_tail_error
  /\ |lam| <= 0x1p-53 /\ |sb| <= 0x1p-53 /\ |sh| <= 0x1p-53
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t5| <= 0x1p-53
  /\ |t6| <= 0x1p-53 /\ |t7| <= 0x1p-53 /\ |t8| <= 0x1p-53 /\ |t11| <= 0x1p-53
  /\ |t18| <= 0x1p-53 /\ |t21| <= 0x1p-53 /\ |t22| <= 0x1p-53 /\ |t23| <= 0x1p-53
  /\ |t24| <= 0x1p-53 /\ |t26| <= 0x1p-53 /\ |t27| <= 0x1p-53 /\ |t28| <= 0x1p-53
  /\ |t29| <= 0x1p-53 /\ |t30| <= 0x1p-53 /\ |tq| <= 0x1p-53
  /\ |sE| <= 1 /\ |sL| <= 1
  ->
  Z >= 0
}

hiY -> T + E - loY;
# E against its parts (the exact terms cancel, Tf0 = 1).
E -> (loY - (Ke + p * SX)) - eK - p * (eF + eS + ea + tr + gp) - p * eta * (Tf0 + w + w2 + gp);
loY - (Ke + p * SX) -> (known - Ke) * (1 + t30) + Ke * t30 + p * (X3 - SX) * (1 + t30) + p * SX * t30;
known - Ke -> (hl + bl + kl) * ((1 + t27) * (1 + t29) - 1) + (bl + kl) * t26 * (1 + t27) * (1 + t29)
              + p * (vl + Se) * ((1 + t28) * (1 + t29) - 1) + p * (small - Se) * (1 + t28) * (1 + t29);
small - Se -> (X2 - (llf + sloh)) * (1 + t24) + (llf + sloh) * t24 + (SW - (w + w2)) * (1 + t24) + (w + w2) * t24;
SW - (w + w2) -> w * ((1 + t22) * (1 + t23) - 1) + w2 * ((1 + t21) * (1 + t22) * (1 + t23) - 1);
X2 - (llf + sloh) -> (llf + sloh) * t18;
X3 - SX ->
  (x2 + x3) * ((1 + t1) * (1 + t3) * (1 + t6) * (1 + t11) - 1)
  + (x4 + x5) * ((1 + t1) * (1 + t1) * (1 + t5) * (1 + t6) * (1 + t11) - 1)
  + (x6 + x7) * ((1 + t1) * (1 + t1) * (1 + t1) * (1 + t2) * (1 + t7) * (1 + t8) * (1 + t11) - 1)
  + x8 * ((1 + t1) * (1 + t1) * (1 + t1) * (1 + t1) * (1 + t2) * (1 + t8) * (1 + t11) - 1);
