# log10's first stage in the FMA kernels at c = 1 (e = 0, 1 - 2^-10 <= x
# < 1 + 2^-9): log10_first_fma_kernel (src/math/log/log_stages.h) and its
# rounding test round_first (src/math/log/log.cpp, the fused form) with
# the margin log10_first_fma_error |hi| + log10_first_fma_square_error rr.
# Here r = x - 1 exactly and w = low = 0: hi = p, lead.lo = 0, and small0
# = product_low, its rounding written out.  Each fused multiply-add is one rounding, two_product
# exact; the two sums that may come out small are written out as x (1 +
# t) + eta, |t| <= 2^-53, |eta| <= 2^-1075.  x = 1 gives 0, exact.

@rnd = float<ieee_64, ne>;

q0 = -0x1.bcb7b1526e50ep-3;  # code: log10_series[0]
q1 = 0x1.287a7636f435fp-3;  # code: log10_series[1]
q2 = -0x1.bcb7b1526e50ep-4;  # code: log10_series[2]
q3 = 0x1.63c62775250d8p-4;  # code: log10_series[3]
q4 = -0x1.287a7636f435fp-4;  # code: log10_series[4]
q5 = 0x1.fc3fa615105c7p-5;  # code: log10_series[5]
Lh = 0x1.bcb7b1526e50ep-2;  # code: inverse_ln10_hi
Ll = 0x1.95355baaafad3p-57;  # code: inverse_ln10_lo
u = 0x1p-53;

rh = rnd(rh_);

# The code.
p = rnd(rh * Lh);
pl = rh * Lh - p;                  # two_product, exact
small0 = (rh * Ll + pl) * (1 + t0) + eta0;  # product_low, and the sums with zeros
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
V = p + small;

a = 0x1p-82;  # proves: log10_first_fma_error
b = 0x1.4p-53;  # proves: log10_first_fma_square_error

# Without rounding.
R2 = rh * rh;
S1x = R2 * (rh * q1 + q0);
S2x = (R2 * R2) * (R2 * (rh * q5 + q4) + (rh * q3 + q2));
# log10 x = log1p(r) / ln 10 (log_series.py), 1 / ln 10 = Lh + Ll + I5.
L = rh * (Lh + Ll + I5) + S1x + S2x + R2 * delta;

# As in log_first_fma_near.g, N1 scaling with r.
N1 = rh * I5 - t0 * (rh * Ll + pl) - eta0
     - small0 * ((1 + t1) * (1 + t2) - 1) - eta1 * (1 + t2) - eta2
     + s1 * u * (small0 * (1 + t1) * (1 + t2) + eta1 * (1 + t2) + eta2);
N2 = R2 * delta + (S1x - A) - A * ((1 + t1) * (1 + t2) - 1) + (S2x - S2) - S2 * t2
     + s1 * u * (A * (1 + t1) * (1 + t2) + S2 * (1 + t2));

{
  |rh| in [0x1p-53, 0x1p-9] /\ |t0| <= 0x1p-53 /\ |eta0| <= 0x1p-1075
  /\ |I5| <= 0x1p-109  # assumes: inverse_ln10_pair_rest
  /\ |delta| <= 0x1.2p-56  # assumes: log10_series
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |eta1| <= 0x1p-1075 /\ |eta2| <= 0x1p-1075
  /\ s1 in [-1, 1]
  ->
  L - V + s1 * u * small - (N1 + N2) in [0, 0]
  /\ (N1 / rh) / (a * (p / rh)) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]
  /\ N2 / (b * rr) in [-0x1.ffffffffffffcp-1, 0x1.ffffffffffffcp-1]
}

L - V + s1 * u * small - (N1 + N2) -> 0;
# Relative to r: hi / r = Lh (1 + the rounding of p).
N1 / rh -> I5 - t0 * (Ll + pl / rh) - eta0 / rh
           - (small0 / rh) * ((1 + t1) * (1 + t2) - 1) - eta1 / rh * (1 + t2) - eta2 / rh
          + s1 * u * ((small0 / rh) * (1 + t1) * (1 + t2) + eta1 / rh * (1 + t2) + eta2 / rh) { rh <> 0 };
p / rh -> Lh - pl / rh { rh <> 0 };
pl / rh -> -((p - rh * Lh) / (rh * Lh)) * Lh { rh <> 0, rh * Lh <> 0 };
small0 / rh -> (Ll + pl / rh) * (1 + t0) + eta0 / rh { rh <> 0 };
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
