# log10's first stage for x in [sqrt(1/2), sqrt(2)) off the grid point 1
# (e = 0, c != 1): log10_first_kernel (src/math/log/log_stages.h) after
# reduce, and its rounding test round_first (src/math/log/log.cpp) with
# the margin log10_first_error |hi| + log10_first_square_error rr.  With
# e = 0, base = (T3, 0) and small's sums with e's terms are exact.  The
# terms as in log_first_near.g, with the table's -log10 c and r.hi / ln 10
# as in log10_first_near1.g.

@rnd = float<ieee_64, ne>;

IHI = 0x1.bcb7b1526e50ep-2;  # code: inverse_ln10_hi
IH = 0x1.bcb7b14000000p-2;  # code: inverse_ln10_head; 27 bits
IT = 0x1.26e50e32a6ab7p-30;  # code: inverse_ln10_tail
p0 = -0x1.bcb7b1526e50ep-3;  # code: log10_series[0]
p1 = 0x1.287a7636f435fp-3;  # code: log10_series[1]
p2 = -0x1.bcb7b1526e50ep-4;  # code: log10_series[2]
p3 = 0x1.63c62775250d8p-4;  # code: log10_series[3]
p4 = -0x1.287a7636f435fp-4;  # code: log10_series[4]
p5 = 0x1.fc3fa615105c7p-5;  # code: log10_series[5]
u = 0x1p-53;

# The table's entry: -log10 c = T3 + T4 (+ 2^-108), |T3| < 0.151.
T3 = rnd(T3_);
T4 = rnd(T4_);
# reduce: r.hi + r.lo = m c - 1 exactly, |r.lo| <= ulp(r.hi) / 2.
rh = rnd(rh_);
rl = rh * rho;
# rh_head (log10_first_near1.g): |r.hi - rh_head| <= 2^-25 |r.hi|, and
# rh_head IH is exact.
dlow = rh * kappa;
PH = (rh - dlow) * IH;                                  # product_head, exact
PT = (dlow * IH * (1 + t1) + rh * IT * (1 + t2)) * (1 + t3) + eta2;  # product_tail

# The code.
hi = rnd(T3 + PH);
ll = T3 + PH - hi;                                      # lead: fast_two_sum, exact
small0 rnd= (ll + T4) + (PT + (rl * (1 - rh)) * IHI);
rr rnd= rh * rh;
S1 rnd= rr * (p0 + rh * p1);                            # series.lead
S2 rnd= (rr * rr) * ((p2 + rh * p3) + rr * (p4 + rh * p5));  # series.rest, the tail
# small = fl(small0 + series.lead), written out: |th| <= u, |eta| <= 2^-1075.
small = (small0 + S1) * (1 + th) + eta;
V = hi + small + S2;

a = 0x1p-72;    # proves: log10_first_error
b = 0x1.ap-53;  # proves: log10_first_square_error

# Without rounding.
PTx = dlow * IH + rh * IT;
small0x = (ll + T4) + (PTx + (rl * (1 - rh)) * IHI);
R2 = rh * rh;
S1x = R2 * (p0 + rh * p1);
S2x = (R2 * R2) * ((p2 + rh * p3) + R2 * (p4 + rh * p5));

# log10 x = -log10 c + log1p(r.hi + r.lo) / ln 10, with
# 1 / ln 10 = Iex = IH + IT + I3,
# (log1p(r.hi) - r.hi) / ln 10 = S1x + S2x + R2 delta (log_series.py), and
# log1p(r.hi + r.lo) - log1p(r.hi) = r.lo (1 - r.hi) + D, D = r.lo r.hi^2 w1
# + r.lo^2 w2 (log_first_far.g).
Iex = IH + IT + I3;
D = rl * R2 * w1 + rl * rl * w2;
L = Tlog + rh * Iex + (S1x + S2x + R2 * delta) + (rl * (1 - rh) + D) * Iex;

# L - V = N1 + N2, the test's
# roundings split alike (log_first_far.g): |N1| <= K a |hi| and |N2| <=
# K b rr make the test sound, K = 1 - 2^-50.
N1 = (Tlog - T3 - T4) + (small0x - small0) + rh * I3 + rl * (1 - rh) * (Iex - IHI)
     - th * small0 - eta + s1 * 0x1.0000001p-52 * (small0 * (1 + th) + eta);
N2 = R2 * delta - (S1 - S1x) - (S2 - S2x) - th * S1 + D * Iex
     + s3 * 0x1.0000001p-52 * (S1 * (1 + th)) + s2 * u * S2;
# The allowance for the test's roundings: A = N1 + N2 - (L - V).
A = s1 * 0x1.0000001p-52 * (small0 * (1 + th) + eta) + s3 * 0x1.0000001p-52 * (S1 * (1 + th)) + s2 * u * S2;

{
  # log_table.py: c != 1 has 10 bits, |log10 c| >= 2^-10.21; |T4| <= ulp(T3) / 2.
  |T3| in [0x1.ap-11, 0.151] /\ |T4 / T3| <= 0x1p-53 /\ (Tlog - T3 - T4) / T3 in [-0x1p-105, 0x1p-105]
  # |r| < 0.5034 |log c| = 0.5034 ln 10 |log10 c|, so |r.hi| <= 1.1595 |T3|.
  /\ rh / T3 in [-1.1595, 1.1595]
  # log_table.py: |m c - 1| < 2^-8.712 < 0x1.39p-9; r.hi = 0 or |r.hi| >= 2^-62.
  /\ |rh| in [0x1p-62, 0x1.39p-9] /\ |rho| <= 0x1p-53 /\ |kappa| <= 0x1p-25
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |eta2| <= 0x1p-1074
  /\ |I3| <= 0x1.2p-83  # assumes: inverse_ln10_rest
  /\ |delta| <= 0x1.2p-56  # assumes: log10_series
  /\ |w1| <= 1.004 /\ |w2| <= 1
  /\ |th| <= 0x1p-53 /\ |eta| <= 0x1p-1075
  /\ s1 in [-1, 1] /\ s2 in [-1, 1] /\ s3 in [-1, 1]
  ->
  L - V + A - (N1 + N2) in [0, 0]
  /\ (N1 / T3) / (a * (hi / T3)) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]
  /\ N2 / (b * rr) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]
}

# Relative to hi, by way of T3: hi / T3 = 1 + PH / T3 - ll / T3 lies in
# [0.49, 1.51] (|PH| <= 0.5035 |T3|), so hi <> 0 and N1 / (a hi) is
# (N1 / T3) / (a (hi / T3)).
N1 / T3 -> (Tlog - T3 - T4) / T3 + (small0x - small0) / T3 + (rh * I3 + rl * (1 - rh) * (Iex - IHI)) / T3
          - th * (small0 / T3) - eta / T3 + s1 * 0x1.0000001p-52 * ((small0 / T3) * (1 + th) + eta / T3) { T3 <> 0 };
hi / T3 -> 1 + PH / T3 - ll / T3 { T3 <> 0 };
PH / T3 -> (rh / T3) * (1 - kappa) * IH { T3 <> 0 };
PT - PTx -> dlow * IH * t1 + rh * IT * t2 + (dlow * IH * (1 + t1) + rh * IT * (1 + t2)) * t3 + eta2;
# Relative to r^2 (r.hi <> 0).
N2 / (b * rr) -> (N2 / R2) / (b * (rr / R2)) { R2 <> 0, rr <> 0 };
rr / R2 -> 1 + (rr - R2) / R2 { R2 <> 0 };
N2 / R2 -> delta - (S1 - S1x) / R2 - (S2 - S2x) / R2 - th * (S1 / R2) + (rho * rh * w1 + rho * rho * w2) * Iex
           + s3 * 0x1.0000001p-52 * ((S1 / R2) * (1 + th)) + s2 * u * (S2 / R2) { R2 <> 0 };
(S1 - S1x) / R2 -> ((S1 - S1x) / S1x) * (p0 + rh * p1) { R2 <> 0, S1x <> 0 };
(S2 - S2x) / R2 -> ((S2 - S2x) / S2x) * (R2 * ((p2 + rh * p3) + R2 * (p4 + rh * p5))) { R2 <> 0, S2x <> 0 };
S1 / R2 -> (S1 - S1x) / R2 + (p0 + rh * p1) { R2 <> 0 };
S2 / R2 -> (S2 - S2x) / R2 + R2 * ((p2 + rh * p3) + R2 * (p4 + rh * p5)) { R2 <> 0 };
$ T3 in 64;
# N1 + N2 is L - V and the allowance: Gappa checks the identity.
L - V + A - (N1 + N2) -> 0;
