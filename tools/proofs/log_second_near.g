# log's second stage for x in [sqrt(1/2), sqrt(2)) off the grid point 1
# (e = 0, c != 1): log_second_kernel (src/math/log/log_stages.h: reduce,
# square, the series, assemble), which log_second (src/math/log/log.cpp)
# rounds by round_with_relative_error with log_second_error (log_stages.h): it
# needs log x = V (1 + eps), |eps| <= log_second_error, V = hi + lo.  With
# e = 0, big = (T1, 0) and assemble's sums with e's terms are exact.

@rnd = float<ieee_64, ne>;

c0 = 0x1.5555555555555p-2;  # code: log1p_coefficients[0]
c1 = -0x1p-2;  # code: log1p_coefficients[1]
c2 = 0x1.999999999999ap-3;  # code: log1p_coefficients[2]
c3 = -0x1.5555555555555p-3;  # code: log1p_coefficients[3]
c4 = 0x1.2492492492492p-3;  # code: log1p_coefficients[4]
c5 = -0x1p-3;  # code: log1p_coefficients[5]

T1 = rnd(T1_);
T2 = rnd(T2_);
rh = rnd(rh_);
rl = rh * rho;

# square: split (Veltkamp) gives rh = sh + sl exactly, sh of 26 bits, so
# sh^2 is exact; |sl| <= 2^-26 |rh|.
sl = rh * kappa;
sh = rh - sl;
r2h = sh * sh;
r2l = rnd(sl * rnd(sh + rh));
# head = fast_two_sum(r.hi, -0.5 r2.hi), exact.
hh = rnd(rh - 0.5 * r2h);
hl = rh - 0.5 * r2h - hh;
rr rnd= rh * rh;
r4 rnd= rr * rr;
tail rnd= (rh * rr) * (((c0 + rh * c1) + rr * (c2 + rh * c3)) + r4 * (c4 + rh * c5));
low rnd= (rl * ((1 - rh) + r2h) - 0.5 * r2l) + tail;
# assemble: sum = two_sum(T1, head.hi), exact.
s2h = rnd(T1 + hh);
s2l = T1 + hh - s2h;
small rnd= (s2l + hl) + T2;
lo = rnd(small + low);
V = s2h + lo;                                           # the last fast_two_sum, exact

# Without rounding.
R2 = rh * rh;
tailx = (rh * R2) * (((c0 + rh * c1) + R2 * (c2 + rh * c3)) + (R2 * R2) * (c4 + rh * c5));
lowx = (rl * ((1 - rh) + r2h) - 0.5 * (R2 - r2h)) + tailx;
smallx = (s2l + hl) + T2;
# log x = -log c + log1p(r.hi + r.lo):
# log1p(r.hi) = r.hi - r.hi^2 / 2 + tailx + r.hi^3 delta3 (log_series.py);
# log1p(r.hi + r.lo) - log1p(r.hi) = r.lo / (1 + xi) = r.lo (1 - r.hi +
# r.hi^2) + r.lo w, |w| <= |r.lo| (1 + 2^-7) + 1.003 (|r.hi| + |r.lo|)^3 <= 2^-26.
L = Tlog + (rh - 0.5 * R2 + tailx + rh * R2 * delta3)
    + rl * ((1 - rh) + R2) + rl * w;

# L - V: the roundings, and the terms the method leaves out.
N = (Tlog - T1 - T2) + rh * R2 * delta3 + rl * (R2 - r2h) + rl * w
    + (lowx - low) + (smallx - small) - (lo - (small + low));

{
  # log_table.py: c != 1 has 10 bits, |log c| >= 2^-10.01; |T2| <= ulp(T1) / 2.
  |T1| in [0x1.fep-11, 0.35] /\ |T2 / T1| <= 0x1p-53 /\ (Tlog - T1 - T2) / T1 in [-0x1p-105, 0x1p-105]
  # |r| < 0.5034 |log c| (log_table.py checks every cell), so |r.hi| <= 0.5035 |T1|.
  /\ rh / T1 in [-0.5035, 0.5035]
  # log_table.py: |m c - 1| < 2^-8.712 < 0x1.39p-9; r.hi = 0 or |r.hi| >= 2^-62.
  /\ |rh| <= 0x1.39p-9 /\ |rho| <= 0x1p-53 /\ |kappa| <= 0x1p-26
  /\ |delta3| <= 0x1.7p-55  # assumes: log_fast_series
  /\ |w| <= 0x1p-26
  ->
  (L - V) / V in [-0x1p-67, 0x1p-67]  # proves: log_second_error
}

# L - V = N: the exact sums cancel (Gappa checks it).
# L - V = N (Gappa checks the identity), and V = T1 (V / T1) with V / T1
# bounded away from zero, so V <> 0.
(L - V) / V -> (N / T1) / (V / T1) { T1 <> 0, V <> 0 };
V -> T1 * (V / T1) { T1 <> 0 };
# Relative to V by way of T1: V / T1 = 1 + (hh - s2l + lo) / T1 lies in
# [0.49, 1.51] (|hh| <= 0.5035 |T1| (1 + 2^-9)), so V <> 0 and
# (L - V) / V = (N / T1) / (V / T1).
N / T1 -> (Tlog - T1 - T2) / T1 + (rh * R2 * delta3 + rl * (R2 - r2h) + rl * w) / T1
         + ((lowx - low) + (smallx - small) - (lo - (small + low))) / T1 { T1 <> 0 };
V / T1 -> 1 + hh / T1 - s2l / T1 + lo / T1 { T1 <> 0 };
hh / T1 -> rh / T1 - 0.5 * (r2h / T1) - hl / T1 { T1 <> 0 };
R2 - r2h -> sl * (sh + rh);
$ T1 in 64;
