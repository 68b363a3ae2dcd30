# log's second stage at the grid point 1 (e = 0, c = 1: 1 - 2^-10 <= x <
# 1 + 2^-9): log_second_kernel (src/math/log/log_stages.h), rounded by
# log_second (src/math/log/log.cpp) with log_second_error (log_stages.h):
# log x = V (1 + eps), |eps| <= log_second_error.  Here r = x - 1 exactly,
# r.lo = 0, the table's entry and e's terms are 0, so assemble's sums
# with them are exact: V = head.hi + fl(head.lo + low).  x = 1 gives
# zeros, exact; the others have |r| >= 2^-53.  The roundings of values
# that may be zero or below a bound relative to r are written out
# (theta, each within u; nothing here underflows: every nonzero term is
# at least 2^-240).

@rnd = float<ieee_64, ne>;

c0 = 0x1.5555555555555p-2;  # code: log1p_coefficients[0]
c1 = -0x1p-2;  # code: log1p_coefficients[1]
c2 = 0x1.999999999999ap-3;  # code: log1p_coefficients[2]
c3 = -0x1.5555555555555p-3;  # code: log1p_coefficients[3]
c4 = 0x1.2492492492492p-3;  # code: log1p_coefficients[4]
c5 = -0x1p-3;  # code: log1p_coefficients[5]

rh = rnd(rh_);
# square: rh = sh + sl exactly (Veltkamp), sh of 26 bits, |sl| <= 2^-26 |rh|.
sl = rh * kappa;
sh = rh - sl;
r2h = sh * sh;                                          # exact
Rs = sl * (sh + rh);                                    # r^2 - sh^2
r2l = Rs * (1 + ta) * (1 + tb);
y = rh - 0.5 * r2h;
hh = rnd(y);
hl = y - hh;                                            # head: fast_two_sum, exact
rr rnd= rh * rh;
r4 rnd= rr * rr;
tail rnd= (rh * rr) * (((c0 + rh * c1) + rr * (c2 + rh * c3)) + r4 * (c4 + rh * c5));
low = (tail - 0.5 * r2l) * (1 + tc);                    # (r.lo (..) - 0.5 r2.lo) + tail, r.lo = 0
lo = (hl + low) * (1 + td);
V = hh + lo;

R2 = rh * rh;
P = ((c0 + rh * c1) + R2 * (c2 + rh * c3)) + (R2 * R2) * (c4 + rh * c5);
tailx = (rh * R2) * P;
# log1p(r) = r - r^2 / 2 + tailx + r^3 delta3 (log_series.py).
L = rh - 0.5 * R2 + tailx + rh * R2 * delta3;
N = (tailx - tail) + rh * R2 * delta3 - 0.5 * (Rs - r2l) - tc * (tail - 0.5 * r2l) - td * (hl + low);

{
  |rh| in [0x1p-53, 0x1p-9] /\ |kappa| <= 0x1p-26
  /\ |ta| <= 0x1p-53 /\ |tb| <= 0x1p-53 /\ |tc| <= 0x1p-53 /\ |td| <= 0x1p-53
  /\ |delta3| <= 0x1.7p-55  # assumes: log_fast_series
  ->
  (L - V) / V in [-0x1p-67, 0x1p-67]  # proves: log_second_error
}

# L - V = N (Gappa checks the identity), and V = rh (V / rh) with V / rh
# bounded away from zero, so V <> 0.
(L - V) / V -> (N / rh) / (V / rh) { rh <> 0, V <> 0 };
V -> rh * (V / rh) { rh <> 0 };
# Relative to V by way of r.hi: V / r.hi = 1 - r.hi / 2 + ..., so V <> 0.
N / rh -> -((tail - tailx) / tailx) * (R2 * P) + R2 * delta3 - 0.5 * (kappa * (2 - kappa) * rh) * (1 - (1 + ta) * (1 + tb))
          - tc * (tail / rh - 0.5 * (r2l / rh)) - td * (hl / rh + low / rh) { rh <> 0, tailx <> 0 };
tail / rh -> (tail - tailx) / rh + R2 * P { rh <> 0 };
(tail - tailx) / rh -> ((tail - tailx) / tailx) * (R2 * P) { rh <> 0, tailx <> 0 };
r2l / rh -> kappa * (2 - kappa) * rh * (1 + ta) * (1 + tb) { rh <> 0 };
hl / rh -> -((hh - y) / y) * (1 - 0.5 * (1 - kappa) * (1 - kappa) * rh) { rh <> 0, y <> 0 };
low / rh -> (tail / rh - 0.5 * (r2l / rh)) * (1 + tc) { rh <> 0 };
V / rh -> 1 - 0.5 * (1 - kappa) * (1 - kappa) * rh - hl / rh + (hl / rh + low / rh) * (1 + td) { rh <> 0 };
y -> rh * (1 - 0.5 * (1 - kappa) * (1 - kappa) * rh);
