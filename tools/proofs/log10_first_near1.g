# log10's first stage at the grid point 1 (e = 0, c = 1: 1 - 2^-10 <= x <
# 1 + 2^-9): log10_first_kernel (src/math/log/log_stages.h) and its
# rounding test round_first (src/math/log/log.cpp) with the margin
# log10_first_error |hi| + log10_first_square_error rr.
# Here r = x - 1 exactly, r.lo = 0, the table's entry is 0 and so is
# e log10(2): base = 0, hi = product_head, lead.lo = 0, and small's first
# part is product_tail (its sums are with zeros, exact).  x = 1 gives
# zeros throughout, exact; the others have |r| >= 2^-53.

@rnd = float<ieee_64, ne>;

p0 = -0x1.bcb7b1526e50ep-3;  # code: log10_series[0]
p1 = 0x1.287a7636f435fp-3;  # code: log10_series[1]
p2 = -0x1.bcb7b1526e50ep-4;  # code: log10_series[2]
p3 = 0x1.63c62775250d8p-4;  # code: log10_series[3]
p4 = -0x1.287a7636f435fp-4;  # code: log10_series[4]
p5 = 0x1.fc3fa615105c7p-5;  # code: log10_series[5]
IH = 0x1.bcb7b14000000p-2;  # code: inverse_ln10_head; 27 bits
IT = 0x1.26e50e32a6ab7p-30;  # code: inverse_ln10_tail
u = 0x1p-53;

rh = rnd(rh_);
# rh_head: r.hi with the low 27 bits of its significand cleared, so
# |r.hi - rh_head| < 2^27 ulp(r.hi) <= 2^-25 |r.hi| (kappa), and
# rh_head IH (26 bits times 27) is exact.
dlow = rh * kappa;
PH = (rh - dlow) * IH;                                   # product_head, exact
# product_tail = fl(fl(dlow IH) + fl(r.hi IT)), its roundings written out
# (theta1..3, each within u; underflow is impossible: every term is 0 or
# at least 2^-140).
PT = (dlow * IH * (1 + t1) + rh * IT * (1 + t2)) * (1 + t3);
rr rnd= rh * rh;
S1 rnd= rr * (p0 + rh * p1);                              # series.lead
S2 rnd= (rr * rr) * ((p2 + rh * p3) + rr * (p4 + rh * p5)); # series.rest, the tail
# small = fl(product_tail + series.lead), written out likewise.
small = (PT + S1) * (1 + t4);
V = PH + small + S2;

a = 0x1p-72;    # proves: log10_first_error
b = 0x1.ap-53;  # proves: log10_first_square_error

R2 = rh * rh;
S1x = R2 * (p0 + rh * p1);
S2x = (R2 * R2) * ((p2 + rh * p3) + R2 * (p4 + rh * p5));
# log10 x = log1p(r) / ln 10 = r (IH + IT + I3) + S1x + S2x + R2 delta
# (log_series.py), |I3| <= 2^-82.8 (IT is 1 / ln 10 - IH rounded).
L = rh * (IH + IT + I3) + S1x + S2x + R2 * delta;

# As in log_first_near1.g: the ends hold every real within |L - V| when
# M (1 - 4.01u) >= |L - V| + u (2 + u) |small| + u |tail|, M = a |hi| +
# b rr.  Split into N1, relative to hi = PH, and N2, relative to r^2, with
# signs s1, s3, s2 in [-1, 1]: |N1| <= K a |hi| and |N2| <= K b rr give
# the test for K = 1 - 2^-50.
N1 = rh * I3 + (dlow * IH + rh * IT - PT) - t4 * PT + s1 * 0x1.0000001p-52 * PT * (1 + t4);
N2 = R2 * delta - (S1 - S1x) - (S2 - S2x) - t4 * S1 + s3 * 0x1.0000001p-52 * S1 * (1 + t4) + s2 * u * S2;
# The allowance for the test's roundings: A = N1 + N2 - (L - V).
A = s1 * 0x1.0000001p-52 * PT * (1 + t4) + s3 * 0x1.0000001p-52 * S1 * (1 + t4) + s2 * u * S2;

{
  |rh| in [0x1p-53, 0x1p-9] /\ |kappa| <= 0x1p-25
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t4| <= 0x1p-53
  /\ |I3| <= 0x1.2p-83  # assumes: inverse_ln10_rest
  /\ |delta| <= 0x1.2p-56  # assumes: log10_series
  /\ s1 in [-1, 1] /\ s2 in [-1, 1] /\ s3 in [-1, 1]
  ->
  L - V + A - (N1 + N2) in [0, 0]
  /\ (N1 / rh) / (a * (PH / rh)) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]
  /\ N2 / (b * rr) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]
}

# Relative to hi by way of r.hi: PH / r.hi = (1 - kappa) IH, so PH <> 0
# and N1 / (a hi) is (N1 / r.hi) / (a (PH / r.hi)).
N1 / rh -> I3 - (kappa * IH * t1 + IT * t2) - (kappa * IH * (1 + t1) + IT * (1 + t2)) * t3 - t4 * (PT / rh) + s1 * 0x1.0000001p-52 * (PT / rh) * (1 + t4) { rh <> 0 };
PT / rh -> (kappa * IH * (1 + t1) + IT * (1 + t2)) * (1 + t3) { rh <> 0 };
PH / rh -> (1 - kappa) * IH { rh <> 0 };
# Relative to r^2.
N2 / (b * rr) -> (N2 / R2) / (b * (rr / R2)) { R2 <> 0, rr <> 0 };
rr / R2 -> 1 + (rr - R2) / R2 { R2 <> 0 };
N2 / R2 -> delta - (S1 - S1x) / R2 - (S2 - S2x) / R2 - t4 * (S1 / R2)
           + s3 * 0x1.0000001p-52 * (S1 / R2) * (1 + t4) + s2 * u * (S2 / R2) { R2 <> 0 };
(S1 - S1x) / R2 -> ((S1 - S1x) / S1x) * (p0 + rh * p1) { R2 <> 0, S1x <> 0 };
(S2 - S2x) / R2 -> ((S2 - S2x) / S2x) * (R2 * ((p2 + rh * p3) + R2 * (p4 + rh * p5))) { R2 <> 0, S2x <> 0 };
S1 / R2 -> (S1 - S1x) / R2 + (p0 + rh * p1) { R2 <> 0 };
S2 / R2 -> (S2 - S2x) / R2 + R2 * ((p2 + rh * p3) + R2 * (p4 + rh * p5)) { R2 <> 0 };
# N1 + N2 is L - V and the allowance: Gappa checks the identity.
L - V + A - (N1 + N2) -> 0;
