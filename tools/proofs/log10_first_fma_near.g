# log10's first stage in the FMA kernels for x in [0x1.6ap-1, 0x1.6ap0)
# off the cells of c = 1 (e = 0, c != 1): log10_first_fma_kernel
# (src/math/log/log_stages.h) and its rounding test round_first
# (src/math/log/log.cpp, the fused form) with the margin
# log10_first_fma_error |hi| + log10_first_fma_square_error rr.  With e =
# 0, w = T1 and low = T2, exact.  Each fused multiply-add is one rounding,
# two_product exact; the two sums that may come out small are written out
# as x (1 + t) + eta, |t| <= 2^-53, |eta| <= 2^-1075.

@rnd = float<ieee_64, ne>;
@head = fixed<-43, ne>;

q0 = -0x1.bcb7b1526e50ep-3;  # code: log10_series[0]
q1 = 0x1.287a7636f435fp-3;  # code: log10_series[1]
q2 = -0x1.bcb7b1526e50ep-4;  # code: log10_series[2]
q3 = 0x1.63c62775250d8p-4;  # code: log10_series[3]
q4 = -0x1.287a7636f435fp-4;  # code: log10_series[4]
q5 = 0x1.fc3fa615105c7p-5;  # code: log10_series[5]
Lh = 0x1.bcb7b1526e50ep-2;  # code: inverse_ln10_hi
Ll = 0x1.95355baaafad3p-57;  # code: inverse_ln10_lo
u = 0x1p-53;

# The row: -log10 c = T1 + T2 + (below 2^-98), T1 a multiple of 2^-43.
T1 = head(T1_);
T2 = rnd(T2_);
# r = fma(m, c, -1), exact.
rh = rnd(rh_);

# The code.
p = rnd(rh * Lh);
pl = rh * Lh - p;                  # two_product, exact
hi = rnd(T1 + p);
ll = T1 + p - hi;                  # lead: fast_two_sum, exact (|p| < 0.5035 |T1|)
PL = rnd(rh * Ll + pl);            # product_low
sA = rnd(ll + T2);
small0 = rnd(sA + PL);
rr = rnd(rh * rh);
P01 = rnd(rh * q1 + q0);
P23 = rnd(rh * q3 + q2);
P45 = rnd(rh * q5 + q4);
Q = rnd(rr * P45 + P23);
R4 = rnd(rr * rr);
A = rr * P01;                      # exact in the fused multiply-add
S1 = (A + small0) * (1 + t1) + eta1;
S2 = R4 * Q;                       # exact in the fused multiply-add
small = (S1 + S2) * (1 + t2) + eta2;
V = hi + small;

a = 0x1p-82;  # proves: log10_first_fma_error
b = 0x1.4p-53;  # proves: log10_first_fma_square_error

# Without rounding.
R2 = rh * rh;
S1x = R2 * (rh * q1 + q0);
S2x = (R2 * R2) * (R2 * (rh * q5 + q4) + (rh * q3 + q2));
# log10 x = -log10 c + log1p(r) / ln 10 (log_series.py), 1 / ln 10 = Lh + Ll + I5.
L = Tlog + (rh * (Lh + Ll + I5) + S1x + S2x + R2 * delta);

# As in log_first_fma_near.g.
N1 = (Tlog - T1 - T2) + rh * I5 + (rh * Ll + pl - PL) + (ll + T2 - sA) + (sA + PL - small0)
     - small0 * ((1 + t1) * (1 + t2) - 1) - eta1 * (1 + t2) - eta2
     + s1 * u * (small0 * (1 + t1) * (1 + t2) + eta1 * (1 + t2) + eta2);
N2 = R2 * delta + (S1x - A) - A * ((1 + t1) * (1 + t2) - 1) + (S2x - S2) - S2 * t2
     + s1 * u * (A * (1 + t1) * (1 + t2) + S2 * (1 + t2));

{
  # log_fma_table.py: c != 1 has 10 bits, |log c| >= 2^-10.01, so |log10 c| >= 2^-11.21.
  |T1| in [0x1.b9p-12, 0.16] /\ |T2| <= 0x1p-44 /\ |Tlog - T1 - T2| <= 0x1p-98
  # |r| < 0.5034 ln 10 |T1| (log_fma_table.py checks every cell) and |r| < 2^-9.43;
  # r = 0 or |r| >= 2^-62.
  /\ rh / T1 in [-1.1593, 1.1593] /\ |rh| in [0x1p-62, 0x1.7dp-10]
  /\ |I5| <= 0x1p-109  # assumes: inverse_ln10_pair_rest
  /\ |delta| <= 0x1.2p-56  # assumes: log10_series
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |eta1| <= 0x1p-1075 /\ |eta2| <= 0x1p-1075
  /\ s1 in [-1, 1]
  ->
  L - V + s1 * u * small - (N1 + N2) in [0, 0]
  /\ (N1 / T1) / (a * (hi / T1)) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]
  /\ N2 / (b * rr) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]
}

L - V + s1 * u * small - (N1 + N2) -> 0;
# Relative to T1: hi / T1 = 1 + p / T1 - ll / T1 lies in [0.49, 1.51].
N1 / T1 -> (Tlog - T1 - T2) / T1 + (rh / T1) * I5 + (rh * Ll + pl - PL) / T1 + (ll + T2 - sA) / T1
           + (sA + PL - small0) / T1
           - (small0 / T1) * ((1 + t1) * (1 + t2) - 1) - eta1 / T1 * (1 + t2) - eta2 / T1
          + s1 * u * ((small0 / T1) * (1 + t1) * (1 + t2) + eta1 / T1 * (1 + t2) + eta2 / T1) { T1 <> 0 };
hi / T1 -> 1 + (rh / T1) * Lh - pl / T1 - ll / T1 { T1 <> 0 };
# Relative to r^2 (r <> 0).
N2 / (b * rr) -> (N2 / R2) / (b * (rr / R2)) { R2 <> 0, rr <> 0 };
rr / R2 -> 1 + (rr - R2) / R2 { R2 <> 0 };
N2 / R2 -> delta + (S1x - A) / R2 - (A / R2) * ((1 + t1) * (1 + t2) - 1) + (S2x - S2) / R2 - (S2 / R2) * t2
           + s1 * u * ((A / R2) * (1 + t1) * (1 + t2) + (S2 / R2) * (1 + t2)) { R2 <> 0 };
(S1x - A) / R2 -> -((A - S1x) / S1x) * (rh * q1 + q0) { R2 <> 0, S1x <> 0 };
A / R2 -> (rr / R2) * P01 { R2 <> 0 };
(S2x - S2) / R2 -> -((S2 - S2x) / S2x) * (R2 * (R2 * (rh * q5 + q4) + (rh * q3 + q2))) { R2 <> 0, S2x <> 0 };
S2 / R2 -> (S2 - S2x) / R2 + R2 * (R2 * (rh * q5 + q4) + (rh * q3 + q2)) { R2 <> 0 };
(S2 - S2x) / R2 -> -((S2x - S2) / R2) { R2 <> 0 };
