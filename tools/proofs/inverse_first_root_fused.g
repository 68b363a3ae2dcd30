# asin's and acos's first stage beyond |x| = 3/4 in the FMA kernels
# (root_expand's and half_versine_root's fused branches,
# src/math/inverse_circular/inverse_circular.cpp) and the rounding test
# round_with_margin(theta.hi, theta.lo, inverse_circular_first_error
# theta.hi), for every row of asin_root_about at once; each multiply_add
# is one rounding.  The portable kernels' model is inverse_first_root.g,
# whose units and table bounds this script keeps.
#
# half_versine_root: s = fl(sqrt(w)) = r (1 + ts), tail / r = tn = -ts +
# et (inverse_root_tail_fused.g).
# root_expand: h = w - c exact, h2 = h^2 (1 + t2), higher = fma(h2,
# fma(h, b3, b2), fma(h, b1, b0)), rest = fl(value_rest + fma(h2, higher,
# fl(slope h))), Rg = rest / g (qk = b[k - 2] h^k / g); product =
# two_product(s, m_head), an exact pair (m_head = m value_head and m_rest
# = m rest exact, m a power of two): leading.hi = m s value_head (1 + tp),
# leading.lo = -m s value_head tp; head = fast_two_sum(k.hi, leading.hi)
# exact (k.hi >= 0.73 >= |leading.hi|): hi = kh + p (1 + ts) gh (1 + tp) -
# hl, hl = sh (kh + leading.hi), |sh| <= u; small = fl(fma(fl(m_head +
# m_rest), root.lo, fma(s, m_rest, k.lo)) + leading.lo); lo =
# fl(head.lo + small).  w = fma(-1/2, a, 1/2) is exact as 1 - a and its
# halving are (a/2 exact, Sterbenz).  For k = 0 hi = leading.hi and lo = small: the
# same with sh = 0 and t19 = 0.  The truth as in inverse_first_root.g: Tg
# = gh + Rt = 1, T = kh + kl + eK + p Tg = 1.

u = 0x1p-53;
M = 0x1p-63;  # proves: inverse_circular_first_error

tn = -ts + et;
Pn = (1 + t2) * ((q2 + q3) * (1 + t3) + (1 + t2) * (q4 + q5) * (1 + t5)) * (1 + t6);
Rg = (vr + (shh * (1 + t1) + Pn) * (1 + t10)) * (1 + t11);
SQ = q2 + q3 + q4 + q5;
Rt = vr + eV + shh + SQ + eq + tr;
Tg = gh + Rt;
kl = lk * kh;
lead = p * (1 + ts) * gh * (1 + tp);
hl = sh * (kh + lead);
hiY = kh + lead - hl;
X = (kl + p * (1 + ts) * Rg) * (1 + t14);
LastT = p * (gh + Rg) * (1 + t17) * tn;
F = (LastT + X) * (1 + t12);
LL = -p * (1 + ts) * gh * tp;
small = (LL + F) * (1 + t16);
loY = (hl + small) * (1 + t19);
T = kh + kl + eK + p * Tg;
E = hiY + loY - T;
Z = M * (1 - u) * hiY - sE * E - u * sL * loY;
Ke = hl + kl + p * (1 + ts) * (Rg - gh * tp);
Le = Ke + p * tn * (gh + Rg);
Xe = kl + p * (1 + ts) * Rg;
Lt = p * tn * (gh + Rg);
Fe = Xe + Lt;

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
  /\ |ts| <= 0x1p-53 /\ |tp| <= 0x1p-53
  /\ |et| <= 0x1.3p-104  # assumes: root_tail_fused_error
  /\ |sh| <= 0x1p-53
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t5| <= 0x1p-53
  /\ |t6| <= 0x1p-53 /\ |t10| <= 0x1p-53 /\ |t11| <= 0x1p-53 /\ |t12| <= 0x1p-53
  /\ |t14| <= 0x1p-53 /\ |t16| <= 0x1p-53 /\ |t17| <= 0x1p-53 /\ |t19| <= 0x1p-53
  /\ |sE| <= 1 /\ |sL| <= 1
  ->
  Z >= 0
}

hiY -> T + E - loY;
# E against its parts: the low word's roundings, rest's, the tail's error
# against -ts, the table's errors.
E -> (loY - Le) + p * (1 + ts) * (Rg - Rt) + p * ((tn + ts) * (gh + Rg) - ts * (Rg - Rt)) - eK;
loY - Le -> (small - (LL + Fe)) * (1 + t19) + Le * t19;
small - (LL + Fe) -> (F - Fe) * (1 + t16) + (LL + Fe) * t16;
F - Fe -> (X - Xe) * (1 + t12) + Xe * t12 + (LastT - Lt) * (1 + t12) + Lt * t12;
X - Xe -> Xe * t14;
LastT - Lt -> Lt * t17;
Rg - Rt -> (Rg - (vr + shh + SQ)) - eV - eq - tr;
Rg - (vr + shh + SQ) -> vr * t11 + shh * ((1 + t1) * (1 + t10) * (1 + t11) - 1) + (Pn - SQ) * (1 + t10) * (1 + t11)
                        + SQ * ((1 + t10) * (1 + t11) - 1);
Pn - SQ -> (q2 + q3) * ((1 + t2) * (1 + t3) * (1 + t6) - 1) + (q4 + q5) * ((1 + t2) * (1 + t2) * (1 + t5) * (1 + t6) - 1);
tn + ts -> et;
