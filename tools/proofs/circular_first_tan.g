# The first stage of tan at the rows i >= 1: tan_first's result against
# tan, and its margin (src/math/circular/circular_stages.h, "margin"),
# with the rounding test round_with_margin (circular.cpp, tan), from the
# pairs' errors (circular_first_tan_pairs.g) and the quotient's
# (circular_first_tan_quotient.g).  In both orders, P/Q (m <= 64 or m >=
# 192) and Q/P: V = t1 + lo against q* = N*/D*, the exact value (negated
# for m >= 128: a sign bit, not modelled).  Proved:
#   |V - q*| + u |lo| <= c |t| + 2 A (1 + |t|) |inv|,
# c = tan_first_error, A = p.absolute, inv = fl(1 / fl(D)): the relative
# part within 0.81 c (2^-65.81), the absolute within 0.68 of its term.
# The code's margin is that sum with its five roundings, each of at most
# u of a positive sum, times 1 + 2^-17: margin (1 - u) >= the sum (1 +
# 2^-17) (1 - u)^6 > the sum, which is the test's condition
# (rounding_test.h).
# Tightening c to 0x1.2p-66 (2^-65.83) fails.
#
# Hypotheses.  sigma = 1 (circular_first_tan_pairs.g: the other sign is
# the same computation on -r), so P* = T + tau, Q* = 1 - T tau, with T =
# tan(i pi/256) in [tan(pi/256), 1] and |tau| <= tan(pi/512 (1 + 2^-23))
# < 0x1.923p-8 <= T/2: tau = T x, |x| <= 1/2; q* and t are positive.  The
# pairs (circular_first_tan_pairs.g) are P = P* + T g1 + tau g2 + A aP and
# Q = Q* + T tau g3 + A aQ, r* (their parts' basis) replaced by tau: |r*|
# <= |tan r*| <= |tau| + 1.0002 k |dp - step_3 tt| <= |tau| + A/5 (k |dp -
# step_3 tt| <= k 2^-108.5, k 2^-92.6 in the form below 2^15, and A >=
# 2^-85 + k 2^-106, or k 2^-90: the code's A is that sum times 1 + 2^-49,
# rounded twice), so r* G = tau g + A g' with |g|, |g'| <= |G|; and
# 2^-85 G_abs + k 2^-106 G_k (2^-90) <= A max(G_abs, G_k), so |aP|, |aQ|
# <= 0.8125 + 2^-66/5 < 0.82.  The quotient (circular_first_tan_quotient.g):
# V = q (1 + gq) + A kA inv, q = N / D, t = q (1 + et), |lo| <= 2^-25.5
# |t|; kA = b3 K (1 + b4) (1 + b5) / A, where K, P's lo's tail (zero for
# N = Q), is at most k |step_3| (1 + u) <= 2^49.96 A (k short_step_2 (1 +
# u) in the form below 2^15, the same): |kA| <= 2^-3.03 (1 + 3u).  inv =
# (1 + ei) / D, |ei| <= 2u (1 + u).

u = 0x1p-53;
c = 0x1.6ap-66;  # proves: tan_first_error

# The pairs' errors, relative to P* and Q*: eP = ePr + A aP / P*, eQ = eQr
# + A aQ / Q*, with ePr = (T g1 + tau g2) / P* and eQr = T tau g3 / Q*,
# bounded first (from T and x), then taken as variables (from P* and Q*).
tau = T * x;
ePr_ = (g1 + x * g2) / (1 + x);
eQr_ = T * tau * g3 / (1 - T * tau);
eP = ePr + A * aP / Ps;
eQ = eQr + A * aQ / Qs;

# P/Q.  N = P, D = Q.
qs = Ps / Qs;
D = Qs * (1 + eQ);
q = qs * (1 + eP) / (1 + eQ);
t = q * (1 + et);
inv = (1 + ei) / D;
V = q * (1 + gq) + A * kA * inv;
Ya = (aP - qs * aQ) / D + kA * inv;
Gr = ((V - qs) - A * Ya + sl * u * 0x1.6ap-26 * t) / (c * t);
Ga = Ya / (2 * (1 + t) * inv);

# Q/P.  N = Q, D = P.
qs2 = Qs / Ps;
D2 = Ps * (1 + eP);
q2 = qs2 * (1 + eQ) / (1 + eP);
t2 = q2 * (1 + et);
inv2 = (1 + ei) / D2;
V2 = q2 * (1 + gq) + A * kA * inv2;
Ya2 = (aQ - qs2 * aP) / D2 + kA * inv2;
Gr2 = ((V2 - qs2) - A * Ya2 + sl * u * 0x1.6ap-26 * t2) / (c * t2);
Ga2 = Ya2 / (2 * (1 + t2) * inv2);

{
  T in [0x1.92p-7, 1] /\ x in [-0.5, 0.5] /\ |T * x| <= 0x1.923p-8
  /\ |g1| <= 0x1p-102
  /\ |g2| <= 0x1p-66  # assumes: tan_first_p_relative
  /\ |g3| <= 0x1.5p-66  # assumes: tan_first_q_relative
  # P* = T (1 + x) and Q* = 1 - T tau, from T and x above.
  /\ Ps in [0x1.92p-8, 0x1.02p0] /\ Qs in [0x1.f9bp-1, 0x1.01ap0]
  /\ |ePr| <= 0x1.01p-66 /\ |eQr| <= 0x1.4p-73
  /\ A in [0x1p-85, 0x1p-61]
  /\ |aP| <= 0.82 /\ |aQ| <= 0.82
  /\ |gq| <= 0x1p-69  # assumes: tan_first_quotient_relative
  /\ |et| <= 0x1.04p-51  # assumes: tan_first_quotient_ratio
  /\ |sl| <= 1 /\ |ei| <= 0x1.01p-52 /\ |kA| <= 0x1.f7p-4
  ->
  |ePr_| <= 0x1.01p-66 /\ |eQr_| <= 0x1.4p-73
  /\ T * (1 + x) in [0x1.92p-8, 0x1.02p0] /\ 1 - T * tau in [0x1.f9bp-1, 0x1.01ap0]
  /\ |Gr| <= 1 /\ |Ga| <= 1 /\ |Gr2| <= 1 /\ |Ga2| <= 1
}

# Each ratio as a sum of terms over t (or 2 (1 + t) inv), the factors
# common to both cancelled: algebra, which Gappa checks.  q - q* = q* (eN
# - eD) / (1 + eD), whose part in A is A (aN - q* aD) / D.
Gr -> (gq / (1 + et) + (ePr - eQr) / ((1 + eP) * (1 + et)) + sl * u * 0x1.6ap-26) / c
  { Ps <> 0, Qs <> 0, 1 + eP <> 0, 1 + eQ <> 0, 1 + et <> 0, 1 + ei <> 0 };
Gr2 -> (gq / (1 + et) + (eQr - ePr) / ((1 + eQ) * (1 + et)) + sl * u * 0x1.6ap-26) / c
  { Ps <> 0, Qs <> 0, 1 + eP <> 0, 1 + eQ <> 0, 1 + et <> 0, 1 + ei <> 0 };
# And the term in A over 2 (1 + t) inv, with q* / t = (1 + eD) / ((1 +
# eN) (1 + et)) and t / (1 + t) = 1 - 1 / (1 + t).
Ga -> ((aP / (1 + ei) + kA) / (1 + t) - aQ / (1 + ei) * ((1 + eQ) / ((1 + eP) * (1 + et))) * (1 - 1 / (1 + t))) / 2
  { Ps <> 0, Qs <> 0, 1 + eP <> 0, 1 + eQ <> 0, 1 + et <> 0, 1 + ei <> 0, 1 + t <> 0 };
Ga2 -> ((aQ / (1 + ei) + kA) / (1 + t2) - aP / (1 + ei) * ((1 + eP) / ((1 + eQ) * (1 + et))) * (1 - 1 / (1 + t2))) / 2
  { Ps <> 0, Qs <> 0, 1 + eP <> 0, 1 + eQ <> 0, 1 + et <> 0, 1 + ei <> 0, 1 + t2 <> 0 };
