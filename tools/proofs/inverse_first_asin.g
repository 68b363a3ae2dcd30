# asin's first stage without an offset (asin_to_nearest for 2^-26 <= |x|
# <= 3/4, that is expand() with offset = nullptr and t_lo = 0 on asin_about,
# src/math/inverse_circular/inverse_circular.cpp) and its rounding test,
# round_with_margin(theta.hi, theta.lo, inverse_circular_first_error
# theta.hi), for every row of the table at once: each quantity is taken
# divided by Y = asin(t), within the bounds inverse_first_rows.py proves
# for the table's largest ratio.  The result's sign is a bit, so t > 0.
# No multiply_add: one model holds for both kernel sets.
#
# The code, divided by Y (u = 2^-53, every t a rounding, |t| <= u; no
# value underflows, t >= 2^-26, t^8 >= 2^-208):
#   h = t - c exact (Sterbenz), h2 = h^2 (1 + t1), h4 = h2^2 (1 + t2);
#   higher's Estrin's scheme, each product and sum rounded (t3 .. t14),
#   times h2 (t15): X3 below, the terms xk = higher[k - 2] h^k / Y;
#   split(t) = t_head + t_rest exact, linear_hi = slope_hi (t_head - c)
#   and linear_lo = slope_hi t_rest exact (26-bit factors; lh + ll =
#   slope_hi h / Y);
#   sum = fast_two_sum(value_hi, linear_hi) exact (value_hi >= |linear_hi|,
#   inverse_first_rows.py checks it; row 0 has value_hi = 0): sum.hi =
#   value_hi + linear_hi - sum.lo, sum.lo = sg (vh + lh), |sg| <= u;
#   lo = ((X1 + X2) (1 + t19) + X3) (1 + t20), X1 = (sum.lo + value_lo)
#   (1 + t16), X2 = (linear_lo + slope_lo h (1 + t17)) (1 + t18).
# The truth, divided by Y: 1 = T, T = vh + vl + eF + lh + ll + sloh + eS +
# sum of xk + ea + tr (the table's value, slope and coefficients and their
# errors eF, eS, ea, the series' truncation tr).
# The test (rounding_test.h): margin = 2^-63 hi exactly (a power of two),
# hi > 0, and margin (1 - u) >= |V - Y| + u |lo| is Z >= 0 below.

u = 0x1p-53;
M = 0x1p-63;  # proves: inverse_circular_first_error

vl = lam * vh;
sl = sg * (vh + lh);
X1 = (sl + vl) * (1 + t16);
X2 = (ll + sloh * (1 + t17)) * (1 + t18);
X3 = (1 + t1) * (1 + t15) * (1 + t14)
     * (((x2 + x3 * (1 + t3)) * (1 + t4) + (1 + t1) * (x4 + x5 * (1 + t5)) * (1 + t6) * (1 + t10)) * (1 + t11)
        + (1 + t1) * (1 + t1) * (1 + t2) * ((x6 + x7 * (1 + t7)) * (1 + t8) + (1 + t1) * x8 * (1 + t9)) * (1 + t12) * (1 + t13));
loY = ((X1 + X2) * (1 + t19) + X3) * (1 + t20);
hiY = vh + lh - sl;
T = vh + vl + eF + lh + ll + sloh + eS + (x2 + x3 + x4 + x5 + x6 + x7 + x8) + ea + tr;
E = hiY + loY - T;
Z = M * (1 - u) * hiY - sE * E - u * sL * loY;

{
  vh in [0, 0x1.0001000000000p+1]  # assumes: asin_first_value
  /\ |lh| <= 0x1.0001000000000p+0  # assumes: asin_first_linear
  /\ |sloh| <= 0x1.84d7000000000p-30  # assumes: asin_first_slope_lo
  /\ |ll| <= 0x1.8001000000000p-25  # assumes: asin_first_split
  /\ |x2| <= 0x1.888c000000000p-18  # assumes: asin_first_x2
  /\ |x3| <= 0x1.555c000000000p-21  # assumes: asin_first_x3
  /\ |x4| <= 0x1.085e000000000p-33  # assumes: asin_first_x4
  /\ |x5| <= 0x1.3343000000000p-40  # assumes: asin_first_x5
  /\ |x6| <= 0x1.173f000000000p-48  # assumes: asin_first_x6
  /\ |x7| <= 0x1.b758000000000p-56  # assumes: asin_first_x7
  /\ |x8| <= 0x1.6543000000000p-63  # assumes: asin_first_x8
  /\ |eF| <= 0x1.b17f000000000p-107  # assumes: asin_first_value_err
  /\ |eS| <= 0x1.578f000000000p-84  # assumes: asin_first_slope_err
  /\ |ea| <= 0x1.9808000000000p-72  # assumes: asin_first_higher_err
  /\ |tr| <= 0x1.2be5000000000p-70  # assumes: asin_first_truncation
  /\ T in [1, 1]
  /\ |lam| <= 0x1p-53 /\ |sg| <= 0x1p-53
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t4| <= 0x1p-53
  /\ |t5| <= 0x1p-53 /\ |t6| <= 0x1p-53 /\ |t7| <= 0x1p-53 /\ |t8| <= 0x1p-53
  /\ |t9| <= 0x1p-53 /\ |t10| <= 0x1p-53 /\ |t11| <= 0x1p-53 /\ |t12| <= 0x1p-53
  /\ |t13| <= 0x1p-53 /\ |t14| <= 0x1p-53 /\ |t15| <= 0x1p-53 /\ |t16| <= 0x1p-53
  /\ |t17| <= 0x1p-53 /\ |t18| <= 0x1p-53 /\ |t19| <= 0x1p-53 /\ |t20| <= 0x1p-53
  /\ |sE| <= 1 /\ |sL| <= 1
  ->
  Z >= 0
}

# hi / Y from the truth: hi = V - lo and V / Y = 1 + E.
hiY -> T + E - loY;
# E against its parts: the low word's roundings, the table's errors and
# the truncation (the exact terms cancel).
E -> (loY - (sl + vl + ll + sloh + (x2 + x3 + x4 + x5 + x6 + x7 + x8))) - eF - eS - ea - tr;
loY - (sl + vl + ll + sloh + (x2 + x3 + x4 + x5 + x6 + x7 + x8)) ->
  (X1 - (sl + vl)) * (1 + t19) * (1 + t20) + (X2 - (ll + sloh)) * (1 + t19) * (1 + t20)
  + (sl + vl + ll + sloh) * ((1 + t19) * (1 + t20) - 1)
  + (X3 - (x2 + x3 + x4 + x5 + x6 + x7 + x8)) * (1 + t20) + (x2 + x3 + x4 + x5 + x6 + x7 + x8) * t20;
X3 - (x2 + x3 + x4 + x5 + x6 + x7 + x8) ->
  x2 * ((1 + t1) * (1 + t15) * (1 + t14) * (1 + t4) * (1 + t11) - 1)
  + x3 * ((1 + t1) * (1 + t15) * (1 + t14) * (1 + t3) * (1 + t4) * (1 + t11) - 1)
  + x4 * ((1 + t1) * (1 + t15) * (1 + t14) * (1 + t1) * (1 + t6) * (1 + t10) * (1 + t11) - 1)
  + x5 * ((1 + t1) * (1 + t15) * (1 + t14) * (1 + t1) * (1 + t5) * (1 + t6) * (1 + t10) * (1 + t11) - 1)
  + x6 * ((1 + t1) * (1 + t15) * (1 + t14) * (1 + t1) * (1 + t1) * (1 + t2) * (1 + t8) * (1 + t12) * (1 + t13) - 1)
  + x7 * ((1 + t1) * (1 + t15) * (1 + t14) * (1 + t1) * (1 + t1) * (1 + t2) * (1 + t7) * (1 + t8) * (1 + t12) * (1 + t13) - 1)
  + x8 * ((1 + t1) * (1 + t15) * (1 + t14) * (1 + t1) * (1 + t1) * (1 + t2) * (1 + t1) * (1 + t9) * (1 + t12) * (1 + t13) - 1);
X1 - (sl + vl) -> (sl + vl) * t16;
X2 - (ll + sloh) -> ll * t18 + sloh * ((1 + t17) * (1 + t18) - 1);
