# log's second stage for x outside [sqrt(1/2), sqrt(2)) (e != 0):
# log_second_kernel (src/math/log/log_stages.h: reduce, square, the series,
# assemble), which log_second (src/math/log/log.cpp) rounds by
# round_with_relative_error with log_second_error (log_stages.h): it needs
# log x = V (1 + eps), |eps| <= log_second_error, V = hi + lo.  Subnormal x
# are scaled by 2^52 first: e in [-1074, 1024].

@rnd = float<ieee_64, ne>;
@integer = fixed<0, ne>;

ln2_hi = 0x1.62e42fefa3800p-1;  # code: ln2_hi; 42 bits
ln2_mid = 0x1.ef35793c76730p-45;  # code: ln2_mid
ln2_lo = 0x1.f97b57a079a19p-103;  # code: ln2_lo
c0 = 0x1.5555555555555p-2;  # code: log1p_coefficients[0]
c1 = -0x1p-2;  # code: log1p_coefficients[1]
c2 = 0x1.999999999999ap-3;  # code: log1p_coefficients[2]
c3 = -0x1.5555555555555p-3;  # code: log1p_coefficients[3]
c4 = 0x1.2492492492492p-3;  # code: log1p_coefficients[4]
c5 = -0x1p-3;  # code: log1p_coefficients[5]

e = integer(e_);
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
# assemble: big = fast_two_sum(e ln2_hi, T1), sum = two_sum(big.hi, head.hi), exact.
E1 = rnd(e * ln2_hi);
bh = rnd(E1 + T1);
bl = E1 + T1 - bh;
s2h = rnd(bh + hh);
s2l = bh + hh - s2h;
small rnd= ((e * ln2_mid + bl) + (s2l + hl)) + (T2 + e * ln2_lo);
lo = rnd(small + low);
V = s2h + lo;                                           # the last fast_two_sum, exact

# Without rounding.
R2 = rh * rh;
tailx = (rh * R2) * (((c0 + rh * c1) + R2 * (c2 + rh * c3)) + (R2 * R2) * (c4 + rh * c5));
lowx = (rl * ((1 - rh) + r2h) - 0.5 * (R2 - r2h)) + tailx;
smallx = ((e * ln2_mid + bl) + (s2l + hl)) + (T2 + e * ln2_lo);
# log x = e ln2 + (-log c) + log1p(r.hi + r.lo): ln2 = ln2_hi + ln2_mid +
# ln2_lo + lo4 (|lo4| <= 2^-155, ln2_lo being the rest rounded);
# log1p(r.hi) = r.hi - r.hi^2 / 2 + tailx + r.hi^3 delta3 (log_series.py);
# log1p(r.hi + r.lo) - log1p(r.hi) = r.lo / (1 + xi) = r.lo (1 - r.hi +
# r.hi^2) + r.lo w, |w| <= |r.lo| (1 + 2^-7) + 1.003 (|r.hi| + |r.lo|)^3 <= 2^-26.
L = e * (ln2_hi + ln2_mid + ln2_lo + lo4) + Tlog + (rh - 0.5 * R2 + tailx + rh * R2 * delta3)
    + rl * ((1 - rh) + R2) + rl * w;

# L - V: the roundings, and the terms the method leaves out (E1 is
# e ln2_hi exactly, Gappa proves, but it is kept for the algebra).
N = (e * ln2_hi - E1) + e * lo4 + (Tlog - T1 - T2) + rh * R2 * delta3 + rl * (R2 - r2h) + rl * w
    + (lowx - low) + (smallx - small) - (lo - (small + low));

{
  e in [-1074, 1024] /\ |e| in [1, 1074]
  /\ T1 in [-0.35, 0.35] /\ |T2| <= 0x1p-55 /\ |Tlog - T1 - T2| <= 0x1p-107
  # log_table.py: |m c - 1| < 2^-8.712 < 0x1.39p-9; r.hi = 0 or |r.hi| >= 2^-62.
  /\ |rh| <= 0x1.39p-9 /\ |rho| <= 0x1p-53 /\ |kappa| <= 0x1p-26
  /\ |lo4| <= 0x1p-155
  /\ |delta3| <= 0x1.7p-55  # assumes: log_fast_series
  /\ |w| <= 0x1p-26
  ->
  E1 - e * ln2_hi in [0, 0]
  /\ (N / e) / (V / e) in [-0x1p-67, 0x1p-67]  # proves: log_second_error
}

# L - V = N: the exact sums cancel (Gappa checks it).
# L - V = N (Gappa checks the identity), and V = e (V / e) with V / e
# bounded away from zero, so V <> 0.
(L - V) / V -> (N / e) / (V / e) { e <> 0, V <> 0 };
V -> e * (V / e) { e <> 0 };
# Relative to V by way of e: V / e = ln2_hi + (T1 + hh - bl ... ) / e lies in
# [0.33, 1.05], so V <> 0 and (L - V) / V = (N / e) / (V / e).
N / e -> (ln2_hi - E1 / e) + lo4 + (Tlog - T1 - T2) / e + (rh * R2 * delta3 + rl * (R2 - r2h) + rl * w) / e
         + ((lowx - low) + (smallx - small) - (lo - (small + low))) / e { e <> 0 };
V / e -> E1 / e + (T1 - bl + hh + lo - s2l) / e { e <> 0 };
E1 / e -> ln2_hi + (E1 - e * ln2_hi) / e { e <> 0 };
R2 - r2h -> sl * (sh + rh);
$ e in 64;
