# log's first stage for x outside [sqrt(1/2), sqrt(2)) (e != 0):
# log_first_kernel (src/math/log/log_stages.h) after reduce, and its
# rounding test round_first (src/math/log/log.cpp) with the margin
# log_first_error |hi| + log_first_square_error rr.  Normal x only (the
# subnormals take the second stage): e in [-1022, 1024].

@rnd = float<ieee_64, ne>;
@integer = fixed<0, ne>;

ln2_hi = 0x1.62e42fefa3800p-1;  # code: ln2_hi; 42 bits
ln2_mid = 0x1.ef35793c76730p-45;  # code: ln2_mid
q0 = -0.5;
q1 = 0x1.5555555555555p-2;  # code: log1p_coefficients[0]
q2 = -0x1p-2;  # code: log1p_coefficients[1]
q3 = 0x1.999999999999ap-3;  # code: log1p_coefficients[2]
q4 = -0x1.5555555555555p-3;  # code: log1p_coefficients[3]
q5 = 0x1.2492492492492p-3;  # code: log1p_coefficients[4]
u = 0x1p-53;

e = integer(e_);
# The table's entry: -log c = T1 + T2 (+ 2^-107), |T1| < 0.35.
T1 = rnd(T1_);
T2 = rnd(T2_);
# reduce: r.hi + r.lo = m c - 1 exactly (two_sum), |r.lo| <= ulp(r.hi) / 2.
rh = rnd(rh_);
rl = rh * rho;

# The code.
E1 = rnd(e * ln2_hi);
bh = rnd(E1 + T1);
bl = E1 + T1 - bh;                                      # base: fast_two_sum, exact
hi = rnd(bh + rh);
ll = bh + rh - hi;                                      # lead: fast_two_sum, exact
small0 rnd= ((ll + bl) + (T2 + e * ln2_mid)) + rl * (1 - rh);
rr rnd= rh * rh;
S1 rnd= rr * (q0 + rh * q1);                            # series.lead
S2 rnd= (rr * rr) * ((q2 + rh * q3) + rr * (q4 + rh * q5));  # series.rest, the tail
# small = fl(small0 + series.lead), its rounding written out so that its
# parts can be told apart: |th| <= u, |eta| <= 2^-1075.
small = (small0 + S1) * (1 + th) + eta;
V = hi + small + S2;

a = 0x1p-88;    # proves: log_first_error
b = 0x1.ap-52;  # proves: log_first_square_error

# Without rounding.
small0x = ((ll + bl) + (T2 + e * ln2_mid)) + rl * (1 - rh);
R2 = rh * rh;
S1x = R2 * (q0 + rh * q1);
S2x = (R2 * R2) * ((q2 + rh * q3) + R2 * (q4 + rh * q5));

# log x = e ln2 + (-log c) + log1p(r.hi + r.lo), ln2 = ln2_hi + ln2_mid + lo3,
# log1p(r.hi) = r.hi + S1x + S2x + R2 delta (log_series.py), and
# log1p(r.hi + r.lo) - log1p(r.hi) = r.lo / (1 + xi) for a xi between r.hi
# and r.hi + r.lo, = r.lo (1 - r.hi) + r.lo ((r.hi - xi) + xi^2 / (1 + xi)):
# D = r.lo r.hi^2 w1 + r.lo^2 w2 with |w1| <= 1.004, |w2| <= 1.
D = rl * R2 * w1 + rl * rl * w2;
L = e * (ln2_hi + ln2_mid + lo3) + Tlog + (rh + S1x + S2x + R2 * delta) + rl * (1 - rh) + D;

# L - V, E1 being e ln2_hi exactly (Gappa proves it below):
# N1, the errors that scale with log x, and N2, those that scale with r^2;
# with the test's own roundings (see log_first_near1.g: the ends hold
# every real within |L - V| when M (1 - 4.01u) >= |L - V| + u (2 + u)
# |small| + u |tail|, M = a |hi| + b rr), split alike, by signs s1, s3, s2
# in [-1, 1].  |N1| <= K a |hi| and |N2| <= K b rr give |N1 + N2| <=
# K M: the test is sound for K = 1 - 2^-50.
N1 = (e * ln2_hi - E1) + e * lo3 + (Tlog - T1 - T2) + (small0x - small0) - th * small0 - eta
     + s1 * 0x1.0000001p-52 * (small0 * (1 + th) + eta);
N2 = R2 * delta - (S1 - S1x) - (S2 - S2x) - th * S1 + D
     + s3 * 0x1.0000001p-52 * (S1 * (1 + th)) + s2 * u * S2;
# The allowance for the test's roundings: A = N1 + N2 - (L - V).
A = s1 * 0x1.0000001p-52 * (small0 * (1 + th) + eta) + s3 * 0x1.0000001p-52 * (S1 * (1 + th)) + s2 * u * S2;

{
  e in [-1022, 1024] /\ |e| in [1, 1024]
  /\ T1 in [-0.35, 0.35] /\ |T2| <= 0x1p-55 /\ |Tlog - T1 - T2| <= 0x1p-107
  # log_table.py: |m c - 1| < 2^-8.712 < 0x1.39p-9; m c is a multiple of
  # 2^-62 (m of 2^-53, c of 2^-9), so r.hi = 0 or |r.hi| >= 2^-62.
  /\ |rh| in [0x1p-62, 0x1.39p-9] /\ |rho| <= 0x1p-53
  /\ |lo3| <= 0x1p-102  # assumes: ln2_rest
  /\ |delta| <= 0x1.ep-56  # assumes: log_series
  /\ |w1| <= 1.004 /\ |w2| <= 1
  /\ |th| <= 0x1p-53 /\ |eta| <= 0x1p-1075
  /\ s1 in [-1, 1] /\ s2 in [-1, 1] /\ s3 in [-1, 1]
  ->
  L - V + A - (N1 + N2) in [0, 0]
  /\ E1 - e * ln2_hi in [0, 0]
  /\ (N1 / e) / (a * (hi / e)) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]
  /\ N2 / (b * rr) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]
}

# Relative to hi, by way of e: hi / e = ln2_hi + (T1 - bl + r.hi - ll) / e
# lies in [0.34, 1.05], so hi <> 0 and N1 / (a hi) is (N1 / e) / (a (hi / e)).
N1 / e -> (ln2_hi - E1 / e) + lo3 + (Tlog - T1 - T2) / e + (small0x - small0) / e - th * (small0 / e) - eta / e
          + s1 * 0x1.0000001p-52 * ((small0 / e) * (1 + th) + eta / e) { e <> 0 };
hi / e -> E1 / e + (T1 - bl + rh - ll) / e { e <> 0 };
E1 / e -> ln2_hi + (E1 - e * ln2_hi) / e { e <> 0 };
# Relative to r^2 (r.hi <> 0).
N2 / (b * rr) -> (N2 / R2) / (b * (rr / R2)) { R2 <> 0, rr <> 0 };
rr / R2 -> 1 + (rr - R2) / R2 { R2 <> 0 };
N2 / R2 -> delta - (S1 - S1x) / R2 - (S2 - S2x) / R2 - th * (S1 / R2) + rho * rh * w1 + rho * rho * w2
           + s3 * 0x1.0000001p-52 * ((S1 / R2) * (1 + th)) + s2 * u * (S2 / R2) { R2 <> 0 };
(S1 - S1x) / R2 -> ((S1 - S1x) / S1x) * (q0 + rh * q1) { R2 <> 0, S1x <> 0 };
(S2 - S2x) / R2 -> ((S2 - S2x) / S2x) * (R2 * ((q2 + rh * q3) + R2 * (q4 + rh * q5))) { R2 <> 0, S2x <> 0 };
S1 / R2 -> (S1 - S1x) / R2 + (q0 + rh * q1) { R2 <> 0 };
S2 / R2 -> (S2 - S2x) / R2 + R2 * ((q2 + rh * q3) + R2 * (q4 + rh * q5)) { R2 <> 0 };
$ e in 64;
# N1 + N2 is L - V and the allowance: Gappa checks the identity.
L - V + A - (N1 + N2) -> 0;
