# atan_reduced (src/math/inverse_circular/inverse_circular.cpp), the core
# of the second stage of asin, acos, atan and atan2: atan(t) for a
# double-double t = t.hi + t.lo in [0, 1] (|t.lo| <= ulp(t.hi) / 2), as
# atan(c) + atan(r), c = i/256 within 2^-9 of t.hi (i = 0: c = 0, r = t),
# r = (t - c) / (1 + t c).  It has no multiply_add, and two_product is
# exact in both kernel sets, so one model holds for both.
#
# Proved: |V - Y| <= KA A + KR |rc|, Y = atan(t) = A + atan(R) the exact
# value at the t given, A = atan(c), R = (t - c) / (1 + t c) exact, rc =
# r.hi + r.lo the computed quotient, V = hi + lo the result; GA and GR
# below are the parts of V - Y per unit of A and of rc.
# inverse_second_stage.g turns them into a bound relative to Y.
#
# The reduction (hypotheses from double_double.h's bounds, Joldes, Muller
# and Popescu 2017): numerator = fast_two_sum(t.hi - c, t.lo), exact (t.hi
# - c is exact by Sterbenz and a multiple of ulp(t.hi), so zero or at
# least |t.lo|); the denominator 1 + t c: two_product(c, t.hi) exact,
# fast_two_sum(1, p.hi) exact (p.hi < 2: the same binade as 1 or below),
# then add(., p.lo + c t.lo): the two roundings of p.lo + c t.lo are u of
# at most 2u c t, and DWPlusFP's 2u^2, so within ed, |ed| <= 3u^2 (c t
# <= 1 + t c); divide (DWDivDW2) within 15u^2 + 56u^3.  So rc = R (1 +
# ediv) / (1 + ed), R = rc / oe with oe = (1 + ediv) / (1 + ed), and rc is
# normalized (divide ends in fast_two_sum): r.hi = rc (1 - b), r.lo = rc
# b, |b| <= u / (1 - u).  |rc| <= 0x1.00001p-9: |t - c| <= 2^-9 + 2^-52
# over 1 + t c >= 1.  Everything the code does with r is odd in r and
# rounding is symmetric, so rc > 0 is taken; rc >= 2^-120 (t.hi - c = 0
# or at least ulp(t.hi) >= 2^-62, t.lo of the callers at least 2^-115 or
# 0; for i = 0, t >= 2^-60), so z = rc^2 >= 2^-240 and no product
# underflows, but r.lo s (r.lo may be as small as a subnormal): its
# absolute 2^-1075 is uf, below 2^-955 per unit of rc.
#
# The polynomial, per unit of rc: s = fl(r.hi^2) = z (1 - b)^2 (1 + t0),
# q from s as the code writes it (rounded by Gappa), tail = fl(fl(r.lo -
# fl(r.lo s)) + fl(r.hi q)) with its roundings t1 .. t4; atan(R) = Pol(R)
# (1 + ep), |ep| <= inverse_atan_series.sollya's bound.
# The sum: base = atan_of_step[i] = A (1 + eA) - lam A + lam A, base.hi =
# A (1 + eA - lam), base.lo = lam A, |eA| <= 2^-106 (the nearest
# double-double, within half an ulp of base.lo), |lam| <= u (1 + u);
# sum = two_sum(base.hi, r.hi) exact, sum.lo = sg (sum.hi) with
# sum.hi = base.hi + r.hi - sum.lo, |sg| <= u; g = fl(base.lo + tail) =
# (base.lo + tail) (1 + t5), f = fl(sum.lo + g) = (sum.lo + g) (1 + t6),
# and the last fast_two_sum exact (|sum.hi| >= |f|): V = sum.hi + f.

@rnd = float<ieee_64, ne>;

u = 0x1p-53;
third = 0x1.5555555555555p-2;  # 1.0 / 3
fifth = 0x1.999999999999ap-3;  # 1.0 / 5
seventh = 0x1.2492492492492p-3;  # 1.0 / 7
ninth = 0x1.c71c71c71c71cp-4;  # 1.0 / 9

s = z * (1 - b) * (1 - b) * (1 + t0);
q = rnd(s * rnd(-third + rnd(s * rnd(fifth + rnd(s * rnd(-seventh + rnd(s * ninth)))))));
Qc = -third + s * (fifth + s * (-seventh + s * ninth));
Q = s * (-third + s * (fifth + s * (-seventh + s * ninth)));
# tail / rc
tl = ((b - b * s * (1 + t1) + uf) * (1 + t2) + (1 - b) * q * (1 + t3)) * (1 + t4);
# atan(R) / rc, R = rc (1 + er): Pol(R) / rc = (1 + er) (1 + QR).
R2 = z * (1 + er) * (1 + er);
QR = R2 * (-third + R2 * (fifth + R2 * (-seventh + R2 * ninth)));
Pe = (1 + er) * (1 + QR);
# The divided difference (p(s) - p(R2)) / (s - R2).
D = -third + fifth * (s + R2) - seventh * (s * s + s * R2 + R2 * R2) + ninth * (s * s * s + s * s * R2 + s * R2 * R2 + R2 * R2 * R2);
# The parts of V - Y, with sum.lo = sg (A (1 + eA - lam) + rc (1 - b)).
GA = eA + lam * t5 + sg * (1 + eA - lam) * t6 + lam * (1 + t5) * t6;
GR = ((1 - b) + tl - Pe * (1 + ep)) + tl * (t5 + (1 + t5) * t6) + sg * (1 - b) * t6;

{
  z in [0x1p-240, 0x1.00003p-18]
  /\ |er| <= 0x1.4p-102  # 20u^2
  /\ |b| <= 0x1.0000000000001p-53
  /\ |t0| <= 0x1p-53 /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53
  /\ |t4| <= 0x1p-53 /\ |t5| <= 0x1p-53 /\ |t6| <= 0x1p-53 /\ |uf| <= 0x1p-955
  /\ |ep| <= 0x1.6p-74  # assumes: atan_reduced_series
  /\ |eA| <= 0x1p-106 /\ |lam| <= 0x1.0000000000001p-53 /\ |sg| <= 0x1p-53
  ->
  |GA| <= 0x1.01p-104  # proves: atan_reduced_table_part
  /\ |GR| <= 0x1.2dp-70  # proves: atan_reduced_series_part
}

# GR's first term against its parts: tail's roundings and q's evaluation;
# the algebraic rest (1 - b)(1 + Q) + b (1 - s) - (1 + QR), second order,
# in which r.lo's weight (1 - s) and the polynomial's move from R^2 to s
# cancel to first order in b; the quotient's error; the series'.
(1 - b) + tl - Pe * (1 + ep) -> (tl - (b - b * s + (1 - b) * Q)) + (Q - QR - b * Q - b * s) - er * (1 + QR) - Pe * ep;
tl - (b - b * s + (1 - b) * Q) -> (b - b * s * (1 + t1) + uf) * ((1 + t2) * (1 + t4) - 1) - b * s * t1 + uf
                                  + (1 - b) * q * ((1 + t3) * (1 + t4) - 1) + (1 - b) * (q - Q);
# p(s) - p(R2) = (s - R2) D for p(x) = x (-a + x (b + x (-c + x d))), with
# s - R2 = z (-2b + b^2 + t0 (1 - b)^2 - 2 er - er^2), and 2 z D + s + s
# Qc(s) rewritten as its small parts (3 third = 1 - 2^-54 exactly).
Q - QR - b * Q - b * s -> z * (t0 * (1 - b) * (1 - b) - 2 * er - er * er) * D + z * b * b * D
                          - b * (2 * z * (D + third) + s * (Qc + third) + (s - z) * (1 - third) + z * (1 - 3 * third));
s - z -> z * ((1 - b) * (1 - b) * (1 + t0) - 1);
