# acos's short path (src/math/inverse_circular/inverse_circular.cpp:
# odd_series with asin_series, then in acos_to_nearest head =
# fast_two_sum(half_pi.hi, -x), lo = head.lo + (half_pi.lo - correction)
# and round_with_margin(head.hi, lo, acos_short_margin |cube| +
# acos_short_absolute_margin)), for 2^-56 <= |x| <= 2^-3, either sign, on
# both kernel sets: multiply_add is one rounding with FMA (pf below) and a
# rounded product then a rounded sum without (pp).  The margin must hold
# acos(x) and the test's rounding of lo -+ margin (rounding_test.h):
#   margin (1 - u) >= |acos(x) - (head.hi + lo)| + u |lo|,
# margin = fl(2^-52 |cube| + 2^-103) >= (2^-52 |cube| + 2^-103) (1 - u)
# (the product is exact: a power of two times a normal number).  No value
# underflows (|x|^3 >= 2^-168, s^4 >= 2^-448).
#
# The truth: acos(x) = H + L + eH - x - x^3 (P(s) + d), H + L = half_pi,
# |eH| <= 2^-107 (the nearest double-double to pi/2: half an ulp of L),
# s = fl(x^2), |d| <= bound (inverse_short_series.py).  cube = fl(x s) =
# x^3 / w, |w - 1| <= 2u + 4u^2, and corr = cube p (1 + tc), as in
# inverse_short_asin.g.  head.hi + t = H - x exactly (fast_two_sum: H >
# |x|), head.hi in [1, 2), so |t| <= 2^-53; m = fl(L - corr) = (L - corr)
# (1 + t1), lo = fl(t + m) = (t + m) (1 + t2).  Then
#   acos(x) - (head.hi + lo) = eH - x^3 (P + d) + corr - t t2
#                              - (L - corr) (t1 + t2 + t1 t2),
#   u |lo| <= u (|t| + L (1 + t1) + |corr| (1 + t1)) (1 + t2),
# whose parts in cube (R, divided by cube, signs sr) and the rest (Ga, ta =
# |t|, sign sa) must be below 2^-52 (1 - u)^2 and 2^-103 (1 - u)^2.

@rnd = float<ieee_64, ne>;

u = 0x1p-53;
M = 0x1p-52;  # proves: acos_short_margin
A = 0x1p-103;  # proves: acos_short_absolute_margin
L = 0x1.1a62633145c07p-54;  # pi/2's low word (half_pi.lo, atan_tables.h)

c0 = 0x1.5555555555555p-3;  # code: asin_series[0]
c1 = 0x1.3333333333333p-4;  # code: asin_series[1]
c2 = 0x1.6db6db6db6db7p-5;  # code: asin_series[2]
c3 = 0x1.f1c71c71c71c7p-6;  # code: asin_series[3]
c4 = 0x1.6e8ba2e8ba2e9p-6;  # code: asin_series[4]
c5 = 0x1.1c4ec4ec4ec4fp-6;  # code: asin_series[5]
c6 = 0x1.c99999999999ap-7;  # code: asin_series[6]
c7 = 0x1.7a87878787878p-7;  # code: asin_series[7]
c8 = 0x1.3fde50d79435ep-7;  # code: asin_series[8]

# odd_series, its lines: s2, s4, Estrin's high and low, q, p.
s2 = rnd(s * s);
s4 = rnd(s2 * s2);
# With FMA: multiply_add(a, b, c) = rnd(a b + c).
fh = rnd(s2 * rnd(s * c8 + c7) + rnd(s * c6 + c5));
fl = rnd(s2 * rnd(s * c4 + c3) + rnd(s * c2 + c1));
fq = rnd(s4 * fh + fl);
pf = rnd(s * fq + c0);
# Without: rnd(rnd(a b) + c).
ph = rnd(rnd(s2 * rnd(rnd(s * c8) + c7)) + rnd(rnd(s * c6) + c5));
pl = rnd(rnd(s2 * rnd(rnd(s * c4) + c3)) + rnd(rnd(s * c2) + c1));
pq = rnd(rnd(s4 * ph) + pl);
pp = rnd(rnd(s * pq) + c0);
# P(s), exactly, in the same shape.
P = s * ((s * s) * (s * s) * ((s * s) * (s * c8 + c7) + (s * c6 + c5)) + ((s * s) * (s * c4 + c3) + (s * c2 + c1))) + c0;

# The part relative to cube, and the absolute part.
Rf = pf * (1 + tc) - (P + d) * w + pf * (1 + tc) * (t1 + t2 + t1 * t2) + sr * u * pf * (1 + tc) * (1 + t1) * (1 + t2);
Rp = pp * (1 + tc) - (P + d) * w + pp * (1 + tc) * (t1 + t2 + t1 * t2) + sr * u * pp * (1 + tc) * (1 + t1) * (1 + t2);
Ga = eH - t * t2 - L * (t1 + t2 + t1 * t2) + sa * u * (ta + L * (1 + t1)) * (1 + t2);

{
  s in [0x1p-112, 0x1p-6]
  /\ |d| <= 0x1.7p-57  # assumes: asin_short_series
  /\ w - 1 in [-0x1.0000000000001p-52, 0x1.0000000000001p-52]
  /\ |tc| <= 0x1p-53 /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53
  /\ |t| <= 0x1p-53 /\ ta in [0, 0x1p-53] /\ |eH| <= 0x1p-107
  /\ |sr| <= 1 /\ |sa| <= 1
  ->
  |Rf| <= 0x1.ffffffffffffep-53 /\ |Rp| <= 0x1.ffffffffffffep-53  # M (1 - 2u)
  /\ |Ga| <= 0x1.ffffffffffffep-104  # A (1 - 2u)
}

# R against its parts: P's evaluation error, d, w's and tc's rounding, the
# two sums' roundings, u |lo|'s part.
Rf -> (pf - P) - d - (P + d) * (w - 1) + pf * tc + pf * (1 + tc) * (t1 + t2 + t1 * t2) + sr * u * pf * (1 + tc) * (1 + t1) * (1 + t2);
Rp -> (pp - P) - d - (P + d) * (w - 1) + pp * tc + pp * (1 + tc) * (t1 + t2 + t1 * t2) + sr * u * pp * (1 + tc) * (1 + t1) * (1 + t2);
