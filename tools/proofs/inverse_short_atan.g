# atan's short path (src/math/inverse_circular/inverse_circular.cpp:
# odd_series with atan_series, and the rounding test in atan_to_nearest,
# round_with_margin(x, correction, atan_short_margin |cube|)), for 2^-27 <
# |x| <= 2^-3, on both kernel sets: multiply_add is one rounding with FMA
# (pf below) and a rounded product then a rounded sum without (pp).  The
# margin must hold atan(x) and the test's rounding of lo -+ margin:
#   margin (1 - u) >= |atan(x) - (x + corr)| + u |corr|   (rounding_test.h),
# margin = fl(1.5 2^-52 |cube|) >= 1.5 2^-52 |cube| (1 - u).
# Every operation of odd_series is odd or even in x and rounding to
# nearest is symmetric, so x > 0 is taken; no value underflows (|x|^3 >=
# 2^-81, s^4 >= 2^-216).
#
# The truth: atan(x) = x + x^3 (P(s) + d), s = fl(x^2), |d| <= bound
# (inverse_short_series.py, which includes P's distance between x^2 and
# s).  cube = fl(x s) = x^3 (1 + ts) (1 + tx), so x^3 = cube w with w =
# 1 / ((1 + ts) (1 + tx)), |w - 1| <= 2u + 4u^2; corr = cube p (1 + tc).
# Divided by cube > 0, the margin's condition holds when |G| <= 1.5 2^-52
# (1 - u)^2:
#   G = (P(s) + d) w - p (1 + tc) + sg u p (1 + tc),  |sg| <= 1
# (sg takes the sign of corr in u |corr|).

@rnd = float<ieee_64, ne>;

u = 0x1p-53;
M = 0x1.8p-52;  # proves: atan_short_margin

c0 = -0x1.5555555555555p-2;  # code: atan_series[0]
c1 = 0x1.999999999999ap-3;  # code: atan_series[1]
c2 = -0x1.2492492492492p-3;  # code: atan_series[2]
c3 = 0x1.c71c71c71c71cp-4;  # code: atan_series[3]
c4 = -0x1.745d1745d1746p-4;  # code: atan_series[4]
c5 = 0x1.3b13b13b13b14p-4;  # code: atan_series[5]
c6 = -0x1.1111111111111p-4;  # code: atan_series[6]
c7 = 0x1.e1e1e1e1e1e1ep-5;  # code: atan_series[7]
c8 = -0x1.af286bca1af28p-5;  # code: atan_series[8]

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

Gf = (P + d) * w - pf * (1 + tc) + sg * u * pf * (1 + tc);
Gp = (P + d) * w - pp * (1 + tc) + sg * u * pp * (1 + tc);

{
  s in [0x1p-54, 0x1p-6]
  /\ |d| <= 0x1.9p-56  # assumes: atan_short_series
  /\ w - 1 in [-0x1.0000000000001p-52, 0x1.0000000000001p-52]
  /\ |tc| <= 0x1p-53 /\ |sg| <= 1
  ->
  |Gf| <= 0x1.7fffffffffffep-52 /\ |Gp| <= 0x1.7fffffffffffep-52  # M (1 - 2^-52)
}

# G against its parts: P's evaluation error, d, w's and tc's rounding, u |corr|.
Gf -> (P - pf) + d + (P + d) * (w - 1) - pf * tc + sg * u * pf * (1 + tc);
Gp -> (P - pp) + d + (P + d) * (w - 1) - pp * tc + sg * u * pp * (1 + tc);
