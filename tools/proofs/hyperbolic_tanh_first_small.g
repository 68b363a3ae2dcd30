# tanh's first stage below 1/8: tanh_first_small
# (src/math/hyperbolic/hyperbolic.cpp), for 2^-27 <= a < 1/8: z = a a,
# z2 = z z, the tail by Estrin's scheme, p = -1/3 + z tail, t = (a z) p,
# and the test round_with_margin(a, t, -t c) with the code's c.  tanh a =
# a + S, S < 0 the part beyond a, and the test decides when
# fl(-t c) (1 - 2^-53) >= |S - t| + 2^-53 |t| (rounding_test.h), that is
# |G| <= 1 for G below with a sign s in [-1, 1].  No result is subnormal
# (|t| > 2^-84).

@rnd = float<ieee_64, ne>;

a = rnd(a_);
C0 = -0x1.5555555555555p-2;  # -1.0 / 3 rounded to nearest
T0 = 0x1.1111111111111p-3;  # code: tanh_series[0]
T1 = -0x1.ba1ba1ba1ba1cp-5;  # code: tanh_series[1]
T2 = 0x1.664f4882c10fap-6;  # code: tanh_series[2]
T3 = -0x1.226e355e6c23dp-7;  # code: tanh_series[3]
T4 = 0x1.d6d3d0e157de0p-9;  # code: tanh_series[4]
T5 = -0x1.7da36452b75e3p-10;  # code: tanh_series[5]
T6 = 0x1.3558248036744p-11;  # code: tanh_series[6]
c = 0x1.9p-51;  # proves: small_margin_of_t

# The code, every binary64 operation rounded to nearest.
z rnd= a * a;
z2 rnd= z * z;
tail rnd= (T0 + T1 * z) + z2 * ((T2 + T3 * z) + z2 * ((T4 + T5 * z) + z2 * T6));
p rnd= C0 + z * tail;
az rnd= a * z;
t rnd= az * p;
m rnd= -t * c;

# The same without rounding.
aa = a * a;
aa2 = aa * aa;
tailx = (T0 + T1 * aa) + aa2 * ((T2 + T3 * aa) + aa2 * ((T4 + T5 * aa) + aa2 * T6));
Px = C0 + aa * tailx;
tx = (a * aa) * Px;

G = ((S - t) + s * 0x1p-53 * t) / (m * (1 - 0x1p-53));

{
  a in [0x1p-27, 0.125] /\ s in [-1, 1]
  # S = tanh a - a lies in [-a^3/3, -a^3/3 (1 - 2 a^2/5)] (an alternating
  # series with falling terms); hyperbolic_small_series.sollya: tx's
  # distance from it.
  /\ S in [-0x1p-10, -0x1p-83]
  /\ (tx - S) / S in [-0x1.0dp-54, 0x1.0dp-54]  # assumes: tanh_small_series
  ->
  G in [-1, 1]
}

# p's error, absolute, relative to Px (in [-1/3, -0.33]).
(p - Px) / Px -> (p - Px) * (1 / Px) { Px <> 0 };
# G in units of t, as in hyperbolic_sinh_first_small.g.
G -> (((S - tx) / tx) * (tx / t) - (t - tx) / t + s * 0x1p-53) / ((m / t) * (1 - 0x1p-53)) { t <> 0, tx <> 0, m <> 0 };
m / t -> -c * (1 + (m - (-t * c)) / (-t * c)) { t <> 0 };
(S - tx) / tx -> -((tx - S) / S) / (1 + (tx - S) / S) { S <> 0, tx <> 0 };
tx / t -> 1 / (1 + (t - tx) / tx) { t <> 0, tx <> 0 };
(t - tx) / t -> ((t - tx) / tx) / (1 + (t - tx) / tx) { t <> 0, tx <> 0 };
