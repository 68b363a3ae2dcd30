# sinh's first stage below 1/8: sinh_first_small
# (src/math/hyperbolic/hyperbolic.cpp), for 2^-26 <= a < 1/8: z = a a,
# p = P(z) by Horner's scheme, t = (a z) p, and the test
# round_with_margin(a, t, t c) with the code's c.  sinh a = a + S, S the
# part beyond a, and the test decides when its margin fl(t c) covers
# |S - t| and the rounding of t +- margin (rounding_test.h):
# fl(t c) (1 - 2^-53) >= |S - t| + 2^-53 t.  With a sign s in [-1, 1]
# that is |G| <= 1 for G below.  No result is subnormal (t > 2^-81).

@rnd = float<ieee_64, ne>;

a = rnd(a_);
# 1.0 / 6, 1.0 / 120, ... rounded to nearest, as the compiler rounds them.
C0 = 0x1.5555555555555p-3;
C1 = 0x1.1111111111111p-7;
C2 = 0x1.a01a01a01a01ap-13;
C3 = 0x1.71de3a556c734p-19;
C4 = 0x1.ae64567f544e4p-26;
c = 0x1.9p-51;  # proves: small_margin_of_t

# The code, every binary64 operation rounded to nearest.
z rnd= a * a;
p rnd= C0 + z * (C1 + z * (C2 + z * (C3 + z * C4)));
az rnd= a * z;
t rnd= az * p;
m rnd= t * c;

# The same without rounding: t's value in exact arithmetic.
aa = a * a;
Px = C0 + aa * (C1 + aa * (C2 + aa * (C3 + aa * C4)));
tx = (a * aa) * Px;

G = ((S - t) + s * 0x1p-53 * t) / (m * (1 - 0x1p-53));

{
  a in [0x1p-26, 0.125] /\ s in [-1, 1]
  # S = sinh a - a lies in [a^3/6, a^3/6 (1 + a^2/10)] (the series' terms
  # are positive); hyperbolic_small_series.sollya: tx's distance from it.
  /\ S in [0x1p-81, 0x1p-11]
  /\ (tx - S) / S in [-0x1.05p-54, 0x1.05p-54]  # assumes: sinh_small_series
  ->
  G in [-1, 1]
}

# p's error, absolute, relative to Px (in [1/6, 0.17]).
(p - Px) / Px -> (p - Px) * (1 / Px) { Px <> 0 };
# G in units of t: the series' error, the roundings, the test's own
# rounding, over the margin's ratio to t.
G -> (((S - tx) / tx) * (tx / t) - (t - tx) / t + s * 0x1p-53) / ((m / t) * (1 - 0x1p-53)) { t <> 0, tx <> 0, m <> 0 };
m / t -> c * (1 + (m - t * c) / (t * c)) { t <> 0 };
(S - tx) / tx -> -((tx - S) / S) / (1 + (tx - S) / S) { S <> 0, tx <> 0 };
tx / t -> 1 / (1 + (t - tx) / tx) { t <> 0, tx <> 0 };
(t - tx) / t -> ((t - tx) / tx) / (1 + (t - tx) / tx) { t <> 0, tx <> 0 };
