# atan's first stage with an offset: atan_to_nearest for 1 < |x| < 2^56
# (pi/2 - atan(t), t = 1 / |x| from reciprocal) and atan2_to_nearest (t
# the smaller of |y|, |x| over the larger from quotient; 0 + t, pi - t,
# pi/2 - t, pi/2 + t), that is expand() with an offset {k, m} and no
# offset_values on atan_about (src/math/inverse_circular/inverse_circular.cpp),
# and the rounding test round_with_margin(theta.hi, theta.lo,
# inverse_circular_first_error theta.hi), for every row at once.  No
# multiply_add: one model holds for both kernel sets.
#
# Units.  The f-parts (the table's terms at t_hi, as in
# inverse_first_atan.g, with the bounds of inverse_first_rows.py) are
# divided by f(t_hi); the offset's by the result Y = k + m atan(t*), t* the
# exact argument.  p = m f(t_hi) / Y: within 2^-51 of 1 for atan2's first
# quadrant (k = 0, Y = f(t*)), and |p| <= 1 elsewhere (Y >= pi/4 >= f, or
# pi - f >= 3 f).  The
# offset k = kh + kl (pi/2, pi or 0), each the nearest double-double to
# its constant, |k - kh - kl| <= 2^-106 k; kh / Y <= 2 (pi/2 over pi/4;
# pi over 3 pi / 4), kl = lk kh, |lk| <= u.  t* = (t_hi + t_lo) (1 +
# eta), |eta| <= 4.5u^2 (reciprocal's and quotient's tails within 2u^2 +
# u^3, inverse_quotient.g, doubled at most by the next line); atan(t
# (1 + e)) = atan(t) (1 + e'), |e'| <= |e| (1 + |e|), since t / (1 + t^2)
# <= atan(t).
#
# The code: base = fast_two_sum(k.hi, m value_hi) exact (k.hi >= |m
# value_hi| or k = 0: then base = (m value_hi, 0)); head =
# fast_two_sum(base.hi, (m slope_hi) (t_head - c)) exact (m slope_hi and
# the product exact; base.hi >= |m linear_hi| or base.hi = 0), so hi =
# head.hi = kh + p vh - bl + p lh - hl, bl = sb (kh + p vh), hl = sh (kh +
# p vh - bl + p lh), |sb|, |sh| <= u; slope_at_t = fl(slope_hi + fl(2
# higher[0] h)) (2 higher[0] exact), small = fl(fl(linear_lo + fl(slope_lo
# h)) + fl(slope_at_t t_lo)); known = fl(fl(head.lo + fl(base.lo + k.lo))
# + m fl(value_lo + small)); lo = fl(known + fl(m h2) higher) (m h2
# exact).  The truth: Tf0 = vh + vl + eF + lh + ll + sloh + eS + sum xk +
# ea + tr = 1 (f(t_hi) / f(t_hi)), f(t_hi + t_lo) / f(t_hi) = Tf0 + w + w2
# + gp (t_lo slope_hi, t_lo 2 higher[0] h and the rest, over f(t_hi)),
# and T = kh + kl + eK + p (1 + eta) (Tf0 + w + w2 + gp) = 1.

u = 0x1p-53;
M = 0x1p-63;  # proves: inverse_circular_first_error

vl = lam * vh;
kl = lk * kh;
bl = sb * (kh + p * vh);
hl = sh * (kh + p * vh - bl + p * lh);
X2 = (ll + sloh * (1 + t17)) * (1 + t18);
SW = (w + w2 * (1 + t21)) * (1 + t22) * (1 + t23);
small = (X2 + SW) * (1 + t24);
known = ((hl + (bl + kl) * (1 + t26)) * (1 + t27) + p * (vl + small) * (1 + t28)) * (1 + t29);
X3 = (1 + t1) * (1 + t15) * (1 + t14)
     * (((x2 + x3 * (1 + t3)) * (1 + t4) + (1 + t1) * (x4 + x5 * (1 + t5)) * (1 + t6) * (1 + t10)) * (1 + t11)
        + (1 + t1) * (1 + t1) * (1 + t2) * ((x6 + x7 * (1 + t7)) * (1 + t8) + (1 + t1) * x8 * (1 + t9)) * (1 + t12) * (1 + t13));
loY = (known + p * X3) * (1 + t30);
hiY = kh + p * vh - bl + p * lh - hl;
SX = x2 + x3 + x4 + x5 + x6 + x7 + x8;
Tf0 = vh + vl + eF + lh + ll + sloh + eS + SX + ea + tr;
T = kh + kl + eK + p * (1 + eta) * (Tf0 + w + w2 + gp);
E = hiY + loY - T;
Z = M * (1 - u) * hiY - sE * E - u * sL * loY;
Se = ll + sloh + w + w2;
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
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t4| <= 0x1p-53
  /\ |t5| <= 0x1p-53 /\ |t6| <= 0x1p-53 /\ |t7| <= 0x1p-53 /\ |t8| <= 0x1p-53
  /\ |t9| <= 0x1p-53 /\ |t10| <= 0x1p-53 /\ |t11| <= 0x1p-53 /\ |t12| <= 0x1p-53
  /\ |t13| <= 0x1p-53 /\ |t14| <= 0x1p-53 /\ |t15| <= 0x1p-53 /\ |t17| <= 0x1p-53
  /\ |t18| <= 0x1p-53 /\ |t21| <= 0x1p-53 /\ |t22| <= 0x1p-53 /\ |t23| <= 0x1p-53
  /\ |t24| <= 0x1p-53 /\ |t26| <= 0x1p-53 /\ |t27| <= 0x1p-53 /\ |t28| <= 0x1p-53
  /\ |t29| <= 0x1p-53 /\ |t30| <= 0x1p-53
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
small - Se -> (X2 - (ll + sloh)) * (1 + t24) + (ll + sloh) * t24 + (SW - (w + w2)) * (1 + t24) + (w + w2) * t24;
SW - (w + w2) -> w * ((1 + t22) * (1 + t23) - 1) + w2 * ((1 + t21) * (1 + t22) * (1 + t23) - 1);
X2 - (ll + sloh) -> ll * t18 + sloh * ((1 + t17) * (1 + t18) - 1);
X3 - SX ->
  x2 * ((1 + t1) * (1 + t15) * (1 + t14) * (1 + t4) * (1 + t11) - 1)
  + x3 * ((1 + t1) * (1 + t15) * (1 + t14) * (1 + t3) * (1 + t4) * (1 + t11) - 1)
  + x4 * ((1 + t1) * (1 + t15) * (1 + t14) * (1 + t1) * (1 + t6) * (1 + t10) * (1 + t11) - 1)
  + x5 * ((1 + t1) * (1 + t15) * (1 + t14) * (1 + t1) * (1 + t5) * (1 + t6) * (1 + t10) * (1 + t11) - 1)
  + x6 * ((1 + t1) * (1 + t15) * (1 + t14) * (1 + t1) * (1 + t1) * (1 + t2) * (1 + t8) * (1 + t12) * (1 + t13) - 1)
  + x7 * ((1 + t1) * (1 + t15) * (1 + t14) * (1 + t1) * (1 + t1) * (1 + t2) * (1 + t7) * (1 + t8) * (1 + t12) * (1 + t13) - 1)
  + x8 * ((1 + t1) * (1 + t15) * (1 + t14) * (1 + t1) * (1 + t1) * (1 + t2) * (1 + t1) * (1 + t9) * (1 + t12) * (1 + t13) - 1);
