# The first stage of tan at the row i = 0 (m = 0 or 128: k a multiple of
# 128), where P = y + w (p_lead = fast_two_sum(0, y) = (y, 0), p_lo = w)
# need not be a short pair: where r* cancels against k step_3, w (its
# tail) can exceed P.  Q = 1 exactly there (T_hi = T_upper = T_rest = 0),
# so tan_first's quotient (src/math/circular/circular_stages.h, from
# "denominator_sum" to the margin) is, as P/Q (m = 0): t = fl(y + w), t1 =
# its 26 bits, d1 = 1, d2 = 0, lo = fl(fl(y - t1) + w); and as Q/P (m =
# 128): s = fl(y + w), t = inv = fl(1 / s), d1 = s's 26 bits, d2 =
# fl(fl(y - d1) + w), lo = fl(fl(fl(1 - t1 d1) - fl(t1 d2)) inv).  Proved,
# as circular_first_tan.g for the rows i >= 1:
#   |V - q*| + u |lo| <= c |t| + 2 A (1 + |t|) |inv|,
# q* = tau (P/Q) or 1 / tau (Q/P), the relative part within 0.79 c
# (2^-65.85: g2 and the rounding of n1 on w's share of g; tightening c to
# 0x1.1p-66 fails), the absolute within 0.6 of its term.
#
# Where the test can decide.  The margin is at least 2 A (1 + |t|) |inv|
# (its roundings are covered by its factor 1 + 2^-17).  Where the margin
# is 2^-20 |t| or more, the ends hi + fl(lo -+ margin) are at least 1.9
# margin apart, far above an ulp of |t| + |lo| + margin, and the test
# fails: no claim is needed there (|lo| is at most 2^-25 |t| plus the
# roundings on w, 2u |w| (P/Q) or 2u |w| |t|^2 (Q/P), with |w| <= |g| +
# 2^49.97 A: below 2^-25 |t| + margin / 8).  Elsewhere 2 A (1 + |t|) |inv| <
# 2^-20 |t|, so A < 2^-21 |t| (P/Q: inv = 1; Q/P: t = inv, A t < 2^-21 and
# |t| <= (1 + 2^-51) / |P|), and with |P| <= |tau| (1 + 2^-65) + 0.82 A,
# A <= 2^-20.99 |tau| = al |tau|; then |tau| >= 2^-64 (A >= 2^-85).
# Hypotheses, as circular_first_tan.g: tau > 0 (negating r* negates y,
# tail, w and tau alike, and Q = 1 either way), P = tau (1 + g2) + A aP
# (circular_first_tan_pairs.g with T = 0, r* replaced by tau); w =
# fl(tail + g) = tau nu2 + A nu3, |nu2| <= 2^-16.24 (|g| <= 2^-16.27 |r*|,
# its rounding), |nu3| <= 2^49.97 (|tail| <= k |step_3| (1 + u) <= 2^49.96
# A, k short_step_2 in the form below 2^15).  t1 = t (1 + e1) and d1 = s
# (1 + e2) are Veltkamp's splits, |e1|, |e2| <= 2^-26, t1 d1 exact (52
# bits), and 1 - t1 d1 exact by Sterbenz (t1 d1 is within 2^-24.9 of 1);
# y - t1 and y - d1 are rounded (for a short pair they would be exact).
# Every other operation rounds, x (1 + b), |b| <= u, plus U where the
# result may be subnormal (a bound for each: lo, fl(y - t1) + w).

u = 0x1p-53;
c = 0x1.6ap-66;  # proves: tan_first_error

A = tau * al;
pi_ = 1 + g2 + al * aP;
P = tau * pi_;
w = tau * nu2 + A * nu3;
y = P - w;

# P/Q.  N = (y, w), D = 1.
t = P * (1 + bn);
t1 = t * (1 + e1);
n1 = (y - t1) * (1 + b1);
lo = (n1 + w) * (1 + b4) + U1;
V = t1 + lo;
beta = (1 + b1) * (1 + b4) - 1;
Ya = aP + nu3 * (b4 - beta);
Gr = ((V - tau) - A * Ya + sl * u * lo) / (c * t);
Ga = Ya / (2 * (1 + t));

# Q/P.  N = 1, D = (y, w).  t = fl(1 / fl(P)) = k0 / P, |k0 - 1| <=
# 2u (1 + u); d1 = fl(P)'s 26 bits = P (1 + e3), |e3| <= 2^-26 + u (1 +
# 2^-26).
t2 = k0 / P;
t21 = t2 * (1 + e1);
d1 = P * (1 + e3);
m1 = 1 - t21 * d1;
d2 = ((y - d1) * (1 + b1) + w) * (1 + b2);
p2 = t21 * d2 * (1 + b3);
rem2 = (m1 - p2) * (1 + b4);
lo2 = rem2 * t2 * (1 + b5) + U2;
V2 = t21 + lo2;
Ya2 = -aP / (tau * P) + t21 * b1 * nu3 * (1 + b2) * (1 + b3) * (1 + b4) * (1 + b5) * t2;
Gr2 = ((V2 - 1 / tau) - A * Ya2 + sl * u * lo2) / (c * t2);
Ga2 = Ya2 / (2 * (1 + t2) * t2);

# For the hints below: t21 P = q1, and the remainder's parts.
q1 = k0 * (1 + e1);
beta123 = (1 + b1) * (1 + b2) * (1 + b3) - 1;
f45 = k0 * (1 + b4) * (1 + b5);
lot = (pi_ * (1 - (1 + bn) * (1 + e1)) * (1 + b1) - b1 * (nu2 + al * nu3)) * (1 + b4) + U1 / tau;
rem2n = ((1 - q1) + q1 * e3 * beta123 + q1 * ((nu2 + al * nu3) / pi_) * b1 * (1 + b2) * (1 + b3)) * (1 + b4);

{
  tau in [0x1p-65, 0x1.923p-8] /\ al in [0, 0x1.01p-21]
  /\ |g2| <= 0x1p-66  # assumes: tan_first_p_relative
  /\ |aP| <= 0.82 /\ |nu2| <= 0x1.bp-17 /\ |nu3| <= 0x1.f6p49
  /\ |bn| <= 0x1p-53 /\ |k0 - 1| <= 0x1.01p-52 /\ |e3| <= 0x1.01p-26
  /\ |b1| <= 0x1p-53 /\ |b2| <= 0x1p-53 /\ |b3| <= 0x1p-53 /\ |b4| <= 0x1p-53 /\ |b5| <= 0x1p-53
  /\ |e1| <= 0x1p-26
  /\ |U1| <= 0x1p-1074 /\ |U2| <= 0x1p-1074 /\ |sl| <= 1
  ->
  |Gr| <= 1 /\ |Ga| <= 1 /\ |Gr2| <= 1 /\ |Ga2| <= 1
}

# Each ratio as a sum of terms over t (or 2 (1 + t) inv), tau and the
# factors common to both cancelled: algebra, which Gappa checks.
Gr -> (g2 + pi_ * (1 - (1 + bn) * (1 + e1)) * beta - nu2 * b1 * (1 + b4) + U1 / tau + sl * u * lot) / (c * pi_ * (1 + bn))
  { tau <> 0, pi_ <> 0, 1 + bn <> 0 };
Gr2 -> ((1 - q1) * (f45 - 1) + (q1 * e3 * beta123 + q1 * (nu2 / pi_) * b1 * (1 + b2) * (1 + b3)) * f45 - g2
        + tau * pi_ * U2 + sl * u * (rem2n * k0 * (1 + b5) + tau * pi_ * U2)) / (c * k0)
  { tau <> 0, pi_ <> 0, k0 <> 0 };
Ga2 -> (-aP / (k0 * (tau + k0 / pi_)) + (1 + e1) * (1 - 1 / (1 + t2)) * b1 * nu3 * (1 + b2) * (1 + b3) * (1 + b4) * (1 + b5)) / 2
  { tau <> 0, pi_ <> 0, k0 <> 0, 1 + t2 <> 0 };
