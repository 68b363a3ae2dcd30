# The first stage of tan: its quotient of two short pairs (tan_first in
# src/math/circular/circular_stages.h, from "denominator_sum" to
# "remainder", and lo = remainder * inverse), N / D with N = N.hi + N.lo
# and D = D.hi + D.lo the pairs as reals, for the rows i >= 1 (N / D =
# P/Q or Q/P; circular_first_tan.g combines it with the pairs' errors).
# Proved, with q = N / D and V = t1 + lo the stage's result:
#   V = q (1 + Gq) + b3 K (1 + b4) (1 + b5) inv,  |Gq| <= 2^-69,
# where N.lo = N lam + K, K the part of P's lo that the margin's absolute
# term takes (fl(tail + g)'s tail, |K| <= 2^-19.5, of which n2's rounding
# b3 is the share); also |lo| <= 2^-25.5 |t|, for the test's u |lo|.
# Tightening Gq's bound to 2^-69.5 fails.
#
# Hypotheses.  Scaling N and D by powers of two scales every value alike
# (no value here is below 2^-300, none subnormal but n2 and lo, whose U
# are absolute), and the pairs are positive for i >= 1 (sigma = 1,
# circular_first_tan_pairs.g): N, D in [2^-8, 2], q in [2^-8, 2^8].
# P's lo: |lam| <= 2^-16.2 (|g| <= 2^-16.27 |r*|, |ll + T_lo| <= 2^-52
# against |P| >= 2^-7.4), |K| <= 2^-12 |P|; Q's lo: |lam| <= 2^-19.2
# (|q_lo| < 2^-19.3, |Q| > 0.99), K = 0.
# Exact steps (stated): t1 = t (1 + e1), d1 = s (1 + e2), Veltkamp's splits
# into 26 bits, |e1|, |e2| <= 2^-26, so t1 d1 is exact (52 bits); D.hi -
# d1 and N.hi - t1 d1 are exact by Sterbenz: both pairs are short (|lo| <=
# |X| / 4: |P.lo| < 2^-19.3 against |P| >= T/2 > 2^-7.4, |Q.lo| < 2^-19.3
# against |Q| > 0.99), so D.hi and d1 lie within a factor 5/4 + 2^-25 of D,
# N.hi and t1 d1 of N.  Every other operation rounds, x (1 + b), |b| <=
# u, plus U (below 2^-1074) where the result may be subnormal.

u = 0x1p-53;
cq = 0x1p-69;  # proves: tan_first_quotient_relative

N = q * D;
Nl = N * lam + N * kap;
K = N * kap;
Nh = N - Nl;
# The code's operations.
s = D * (1 + bs);
inv = (1 + bi) / s;
t = N * (1 + bn) * inv * (1 + bt);
t1 = t * (1 + e1);
d1 = s * (1 + e2);
n1 = Nh - t1 * d1;
d2 = (D - d1) * (1 + b1);
p2 = t1 * d2 * (1 + b2);
n2 = (Nl - p2) * (1 + b3) + U1;
rem = (n1 + n2) * (1 + b4);
lo = rem * inv * (1 + b5) + U2;
V = t1 + lo;

Gq = (V - q - b3 * K * (1 + b4) * (1 + b5) * inv) / (q * cq);
Lo = lo / t;

# For the hints below: t = q psi, D inv = (1 + bi) / (1 + bs), and the
# remainder's parts.
psi = (1 + bn) * (1 + bt) * (1 + bi) / (1 + bs);
Dphi = (1 + b4) * (1 + b5) * (1 + bi) / (1 + bs);
q1 = psi * (1 + e1);
del1 = 1 - (1 + bs) * (1 + e2);
beta12 = (1 + b1) * (1 + b2) - 1;
inner = -q1 * del1 * beta12 + b3 * (lam - q1 * del1 * (1 + b1) * (1 + b2));

{
  q in [0x1p-8, 0x1p8] /\ D in [0x1p-8, 2] /\ q * D in [0x1p-8, 2]
  /\ |lam| <= 0x1.bp-17 /\ |kap| <= 0x1p-12
  /\ |bs| <= 0x1p-53 /\ |bi| <= 0x1p-53 /\ |bn| <= 0x1p-53 /\ |bt| <= 0x1p-53
  /\ |b1| <= 0x1p-53 /\ |b2| <= 0x1p-53 /\ |b3| <= 0x1p-53 /\ |b4| <= 0x1p-53 /\ |b5| <= 0x1p-53
  /\ |e1| <= 0x1p-26 /\ |e2| <= 0x1p-26
  /\ |U1| <= 0x1p-1074 /\ |U2| <= 0x1p-1074
  ->
  |Gq| <= 1
  /\ |Lo| <= 0x1.6ap-26  # proves: tan_first_quotient_lo
  /\ |t / q - 1| <= 0x1.04p-51  # proves: tan_first_quotient_ratio
}

# The remainder N - t1 D = D q (1 - q1); n1 + n2 is it less t1 (D - d1)
# beta12, plus n2's rounding; over q, the factors common to every term
# cancelled: algebra, which Gappa checks.
Gq -> ((q1 - 1) * (1 - Dphi) + Dphi * inner + (Dphi * U1 / D + U2) / q) / cq
  { q <> 0, D <> 0, s <> 0, 1 + bs <> 0 };
Lo -> (Dphi / psi) * ((1 - q1) + inner + b3 * kap + U1 / (q * D)) + U2 / (q * psi)
  { q <> 0, D <> 0, s <> 0, 1 + bs <> 0, psi <> 0 };
t / q -> psi { q <> 0, D <> 0, s <> 0, 1 + bs <> 0 };
