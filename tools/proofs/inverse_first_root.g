# asin's and acos's first stage beyond |x| = 3/4 (root_expand and
# half_versine_root, src/math/inverse_circular/inverse_circular.cpp:
# asin = pi/2 - 2 asin(r), acos = 2 asin(r) or pi - 2 asin(r), r =
# sqrt(w), w = (1 - |x|) / 2, asin(r) = r g(w)) and the rounding test
# round_with_margin(theta.hi, theta.lo, inverse_circular_first_error
# theta.hi), for every row of asin_root_about at once.  No multiply_add:
# one model for both kernel sets.
#
# Units: r-parts over r, g-parts over g = g(w) (inverse_first_rows.py's
# bounds for the table: the largest over its rows), the rest over the
# result Y = k + m r g.  w is exact (1 - |x| by Sterbenz, then a halving,
# w >= 2^-54), so w / r^2 = 1.  p = m r g / Y: 1 for acos's k = 0, m = 2;
# |p| <= 2 asin(r) / asin(3/4) < 0.86 for asin (Y >= asin(3/4) > 0.848)
# and below 1/3 for pi - 2 asin(r).  kh = k.hi / Y <= (pi/2) / asin(3/4) <
# 1.86, kl = lk kh, |lk| <= u, |k - kh - kl| <= 2^-106 k.
#
# half_versine_root: s = fl(sqrt(w)) = r (1 + ts), tail / r = tn = -ts +
# et (inverse_root_tail.g); split(s) = s_head + s_rest exactly, rh =
# s_head / r = 1 + ts - rl, rl = s_rest / r.
# root_expand: h = w - c exact (Sterbenz; c = 0 gives h = w), h2 =
# h^2 (1 + t2), rest = fl(value_rest + fl(fl(slope h) + fl(h2 fl(fl(b0 +
# fl(h b1)) + fl(h2 fl(b2 + fl(h b3))))))), Rg = rest / g (qk = b[k - 2]
# h^k / g); m_head = m value_head and leading = s_head m_head exact (26
# bits each); head = fast_two_sum(k.hi, leading) exact (k.hi >= 0.73 >=
# |leading|), or (leading, 0) for k = 0: hi = head.hi = kh + p rh gh - hl,
# hl = sh (kh + p rh gh), |sh| <= u; known = fl(fl(head.lo + k.lo) + m
# fl(fl(s_rest value_head) + fl(s rest))) (the first product exact too,
# kept as a rounding); lo = fl(known + fl(fl(m_head + m rest) root.lo)).
# The truth: g = value_head + value_rest + eV + slope h + sum qk + eq + tr
# (the table's value and coefficients' errors, the truncation), so Tg = gh
# + Rt = 1, and T = kh + kl + eK + p Tg = 1.

u = 0x1p-53;
M = 0x1p-63;  # proves: inverse_circular_first_error

rh = 1 + ts - rl;
tn = -ts + et;
Pn = (1 + t2) * (1 + t9) * ((q2 + q3 * (1 + t3)) * (1 + t4) + (1 + t2) * (q4 + q5 * (1 + t5)) * (1 + t6) * (1 + t7)) * (1 + t8);
Rg = (vr + (shh * (1 + t1) + Pn) * (1 + t10)) * (1 + t11);
SQ = q2 + q3 + q4 + q5;
Rt = vr + eV + shh + SQ + eq + tr;
Tg = gh + Rt;
kl = lk * kh;
hl = sh * (kh + p * rh * gh);
hiY = kh + p * rh * gh - hl;
known = ((hl + kl) * (1 + t12) + p * (rl * gh * (1 + t13) + (1 + ts) * Rg * (1 + t14)) * (1 + t15)) * (1 + t16);
LastT = p * (gh + Rg) * (1 + t17) * tn * (1 + t18);
loY = (known + LastT) * (1 + t19);
T = kh + kl + eK + p * Tg;
E = hiY + loY - T;
Z = M * (1 - u) * hiY - sE * E - u * sL * loY;
Ke = hl + kl + p * (rl * gh + (1 + ts) * Rg);
Le = Ke + p * tn * (gh + Rg);

{
  gh in [0, 0x1.0003p+0]  # assumes: asin_root_head
  /\ |vr| <= 0x1.fd7fp-27  # assumes: asin_root_rest
  /\ |shh| <= 0x1.7846p-15  # assumes: asin_root_slope
  /\ |q2| <= 0x1.7d21p-28  # assumes: asin_root_q2
  /\ |q3| <= 0x1.0117p-40  # assumes: asin_root_q3
  /\ |q4| <= 0x1.8dcbp-53  # assumes: asin_root_q4
  /\ |q5| <= 0x1.4d8ap-65  # assumes: asin_root_q5
  /\ |eV| <= 0x1.f68ep-81  # assumes: asin_root_value_err
  /\ |eq| <= 0x1.fcc3p-69  # assumes: asin_root_coefficient_err
  /\ |tr| <= 0x1.26f1p-77  # assumes: asin_root_truncation
  /\ Tg in [1, 1] /\ T in [1, 1]
  /\ kh in [0, 0x1.dcp+0] /\ |lk| <= 0x1p-53 /\ |eK| <= 0x1p-105 /\ |p| <= 1
  /\ |ts| <= 0x1p-53 /\ |rl| <= 0x1.0000000000001p-26
  /\ |et| <= 0x1.5p-78  # assumes: root_tail_error
  /\ |sh| <= 0x1p-53
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t4| <= 0x1p-53
  /\ |t5| <= 0x1p-53 /\ |t6| <= 0x1p-53 /\ |t7| <= 0x1p-53 /\ |t8| <= 0x1p-53
  /\ |t9| <= 0x1p-53 /\ |t10| <= 0x1p-53 /\ |t11| <= 0x1p-53 /\ |t12| <= 0x1p-53
  /\ |t13| <= 0x1p-53 /\ |t14| <= 0x1p-53 /\ |t15| <= 0x1p-53 /\ |t16| <= 0x1p-53
  /\ |t17| <= 0x1p-53 /\ |t18| <= 0x1p-53 /\ |t19| <= 0x1p-53
  /\ |sE| <= 1 /\ |sL| <= 1
  ->
  Z >= 0
}

hiY -> T + E - loY;
# E against its parts: the low word's roundings, rest's, the tail's error
# against -ts, the table's errors.
E -> (loY - Le) + p * (1 + ts) * (Rg - Rt) + p * ((tn + ts) * (gh + Rg) - ts * (Rg - Rt)) - eK;
loY - Le -> (known - Ke) * (1 + t19) + Ke * t19 + (LastT - p * tn * (gh + Rg)) * (1 + t19) + p * tn * (gh + Rg) * t19;
known - Ke -> (hl + kl) * ((1 + t12) * (1 + t16) - 1)
              + p * (rl * gh * ((1 + t13) * (1 + t15) * (1 + t16) - 1) + (1 + ts) * Rg * ((1 + t14) * (1 + t15) * (1 + t16) - 1));
LastT - p * tn * (gh + Rg) -> p * (gh + Rg) * tn * ((1 + t17) * (1 + t18) - 1);
Rg - Rt -> (Rg - (vr + shh + SQ)) - eV - eq - tr;
Rg - (vr + shh + SQ) -> vr * t11 + shh * ((1 + t1) * (1 + t10) * (1 + t11) - 1) + (Pn - SQ) * (1 + t10) * (1 + t11)
                        + SQ * ((1 + t10) * (1 + t11) - 1);
Pn - SQ -> q2 * ((1 + t2) * (1 + t9) * (1 + t4) * (1 + t8) - 1) + q3 * ((1 + t2) * (1 + t9) * (1 + t3) * (1 + t4) * (1 + t8) - 1)
           + q4 * ((1 + t2) * (1 + t9) * (1 + t2) * (1 + t6) * (1 + t7) * (1 + t8) - 1)
           + q5 * ((1 + t2) * (1 + t9) * (1 + t2) * (1 + t5) * (1 + t6) * (1 + t7) * (1 + t8) - 1);
tn + ts -> et;
