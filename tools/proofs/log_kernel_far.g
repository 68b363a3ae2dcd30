# pow's second stage, its logarithm, for x outside [sqrt(1/2), sqrt(2))
# (e != 0): log_kernel (src/math/log/log.cpp: reduce, square, r^3 / 3 as
# a double-double by two multiplies, the tail by Horner's rule, assemble),
# with log x = V (1 + eps), |eps| <= log_kernel_error (log_kernel.h).
# x may be subnormal (scaled by 2^52 first): e in [-1074, 1024].

@rnd = float<ieee_64, ne>;
@integer = fixed<0, ne>;

ln2_hi = 0x1.62e42fefa3800p-1;  # code: ln2_hi; 42 bits
ln2_mid = 0x1.ef35793c76730p-45;  # code: ln2_mid
ln2_lo = 0x1.f97b57a079a19p-103;  # code: ln2_lo
A3h = 0x1.5555555555555p-2;  # 1/3 as the pair in log_kernel (log_series.py checks it)
A3l = 0x1.5555555555555p-56;
c4 = -0x1p-2;  # code: log1p_coefficients[1]
c5 = 0x1.999999999999ap-3;  # code: log1p_coefficients[2]
c6 = -0x1.5555555555555p-3;  # code: log1p_coefficients[3]
c7 = 0x1.2492492492492p-3;  # code: log1p_coefficients[4]
c8 = -0x1p-3;  # code: log1p_coefficients[5]
c9 = 0x1.c71c71c71c71cp-4;  # code: log1p_coefficients[6]
c10 = -0x1.999999999999ap-4;  # code: log1p_coefficients[7]
c11 = 0x1.745d1745d1746p-4;  # code: log1p_coefficients[8]

e = integer(e_);
T1 = rnd(T1_);
T2 = rnd(T2_);
rh = rnd(rh_);
rl = rh * rho;

# square (log_second_far.g): rh = sh + sl, sh^2 exact.
sl = rh * kappa;
sh = rh - sl;
r2h = sh * sh;
r2l = rnd(sl * rnd(sh + rh));
Rs = sl * (sh + rh);                                    # r.hi^2 - r2.hi, exactly
# multiply(fast_two_sum(r2.hi, r2.lo), r.hi) (DWTimesFP1).
fh = rnd(r2h + r2l);
fl = r2h + r2l - fh;
ch = rnd(fh * rh);
cl = fh * rh - ch;                                      # two_product: exact
flr = rnd(fl * rh);
tth = rnd(ch + flr);
ttl = ch + flr - tth;
g1 = rnd(ttl + cl);
m1h = rnd(tth + g1);
m1l = tth + g1 - m1h;
# multiply(m1, 1/3) (DWTimesDW1).
c2h = rnd(m1h * A3h);
c2l = m1h * A3h - c2h;
cross rnd= m1h * A3l + m1l * A3h;
g2 = rnd(c2l + cross);
cth = rnd(c2h + g2);
ctl = c2h + g2 - cth;
# head = fast_two_sum(r.hi, -0.5 r2.hi), upper = fast_two_sum(head.hi, cube_third.hi).
hh = rnd(rh - 0.5 * r2h);
hl = rh - 0.5 * r2h - hh;
uh = rnd(hh + cth);
ul = hh + cth - uh;
rr rnd= rh * rh;
H rnd= c4 + rh * (c5 + rh * (c6 + rh * (c7 + rh * (c8 + rh * (c9 + rh * (c10 + rh * c11))))));
tail rnd= (rr * rr) * H;
low rnd= ((hl + ctl) + (ul - 0.5 * r2l)) + (rl * ((1 - rh + r2h) - rh * r2h) + tail);
# assemble(a, {upper.hi, 0}, low).
E1 = rnd(e * ln2_hi);
bh = rnd(E1 + T1);
bl = E1 + T1 - bh;
s2h = rnd(bh + uh);
s2l = bh + uh - s2h;
small rnd= ((e * ln2_mid + bl) + s2l) + (T2 + e * ln2_lo);
lo = rnd(small + low);
V = s2h + lo;

# Without rounding.
R2 = rh * rh;
Hx = c4 + rh * (c5 + rh * (c6 + rh * (c7 + rh * (c8 + rh * (c9 + rh * (c10 + rh * c11))))));
tailx = (R2 * R2) * Hx;
lowx = ((hl + ctl) + (ul - 0.5 * r2l)) + (rl * ((1 - rh + r2h) - rh * r2h) + tailx);
smallx = ((e * ln2_mid + bl) + s2l) + (T2 + e * ln2_lo);
crossx = m1h * A3l + m1l * A3h;
# log x = e ln2 + (-log c) + log1p(r.hi + r.lo); ln2 = ln2_hi + ln2_mid +
# ln2_lo + lo4; 1/3 = A3h + A3l + a3; log1p(r.hi) = r.hi - r.hi^2 / 2 +
# r.hi^3 / 3 + r.hi^4 Hx + r.hi^4 delta4 (log_series.py); log1p(r.hi + r.lo)
# - log1p(r.hi) = r.lo / (1 + xi) = r.lo (1 - r.hi + r.hi^2 - r.hi^3) + r.lo w,
# |w| <= |r.lo| (1 + 2^-7) + 1.004 (|r.hi| + |r.lo|)^4 <= 2^-34.
L = e * (ln2_hi + ln2_mid + ln2_lo + lo4) + Tlog
    + (rh - 0.5 * R2 + rh * R2 * (A3h + A3l + a3) + R2 * R2 * Hx + R2 * R2 * delta4)
    + rl * (1 - rh + R2 - rh * R2) + rl * w;

# L - V: the rounding errors and the terms the method leaves out
# (Gappa checks the identity).
N = (e * ln2_hi - E1) + e * lo4 + (Tlog - T1 - T2) + R2 * R2 * delta4 + rh * R2 * a3
    + rl * (1 - rh) * Rs + rl * w - 0.5 * (Rs - r2l)
    + (rh * (Rs - r2l) - (flr - fl * rh) - (g1 - (ttl + cl))) * (A3h + A3l)
    + (crossx - cross) + m1l * A3l - (g2 - (c2l + cross))
    + (lowx - low) + (smallx - small) - (lo - (small + low));

{
  e in [-1074, 1024] /\ |e| in [1, 1074]
  /\ T1 in [-0.35, 0.35] /\ |T2| <= 0x1p-55 /\ |Tlog - T1 - T2| <= 0x1p-107
  /\ |rh| <= 0x1.39p-9 /\ |rho| <= 0x1p-53 /\ |kappa| <= 0x1p-26
  /\ |lo4| <= 0x1p-155  # assumes: ln2_full_rest
  /\ |a3| <= 0x1p-109  # assumes: one_third_rest
  /\ |delta4| <= 0x1p-65  # assumes: log_kernel_series
  /\ |w| <= 0x1p-34
  ->
  E1 - e * ln2_hi in [0, 0]
  /\ L - V - N in [0, 0]
  /\ (L - V) / V in [-0x1p-76, 0x1p-76]  # proves: log_kernel_error
}

L - V - N -> 0;
(L - V) / V -> (N / e) / (V / e) { e <> 0, V <> 0 };
V -> e * (V / e) { e <> 0 };
N / e -> (ln2_hi - E1 / e) + lo4 + (Tlog - T1 - T2) / e
         + (R2 * R2 * delta4 + rh * R2 * a3 + rl * (1 - rh) * Rs + rl * w - 0.5 * (Rs - r2l)) / e
         + ((rh * (Rs - r2l) - (flr - fl * rh) - (g1 - (ttl + cl))) * (A3h + A3l)) / e
         + ((crossx - cross) + m1l * A3l - (g2 - (c2l + cross))) / e
         + ((lowx - low) + (smallx - small) - (lo - (small + low))) / e { e <> 0 };
V / e -> E1 / e + (T1 - bl + uh + lo - s2l) / e { e <> 0 };
E1 / e -> ln2_hi + (E1 - e * ln2_hi) / e { e <> 0 };
Rs - r2l -> Rs - rnd(sl * rnd(sh + rh));
$ e in 64;
