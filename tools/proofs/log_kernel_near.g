# pow's second stage, its logarithm, for x in [sqrt(1/2), sqrt(2)) off
# the grid point 1 (e = 0, c != 1): log_kernel (src/math/log/log.cpp:
# reduce, square, r^3 / 3 as a double-double by two multiplies, the tail
# by Horner's rule, assemble),
# with log x = V (1 + eps), |eps| <= log_kernel_error (log_kernel.h).
# With e = 0, big = (T1, 0) and assemble's sums with e's terms are exact.

@rnd = float<ieee_64, ne>;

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
s2h = rnd(T1 + uh);
s2l = T1 + uh - s2h;
small rnd= s2l + T2;
lo = rnd(small + low);
V = s2h + lo;

# Without rounding.
R2 = rh * rh;
Hx = c4 + rh * (c5 + rh * (c6 + rh * (c7 + rh * (c8 + rh * (c9 + rh * (c10 + rh * c11))))));
tailx = (R2 * R2) * Hx;
lowx = ((hl + ctl) + (ul - 0.5 * r2l)) + (rl * ((1 - rh + r2h) - rh * r2h) + tailx);
smallx = s2l + T2;
crossx = m1h * A3l + m1l * A3h;
# log x = -log c + log1p(r.hi + r.lo); 1/3 = A3h + A3l + a3; log1p(r.hi) = r.hi - r.hi^2 / 2 +
# r.hi^3 / 3 + r.hi^4 Hx + r.hi^4 delta4 (log_series.py); log1p(r.hi + r.lo)
# - log1p(r.hi) = r.lo / (1 + xi) = r.lo (1 - r.hi + r.hi^2 - r.hi^3) + r.lo w,
# |w| <= |r.lo| (1 + 2^-7) + 1.004 (|r.hi| + |r.lo|)^4 <= 2^-34.
L = Tlog
    + (rh - 0.5 * R2 + rh * R2 * (A3h + A3l + a3) + R2 * R2 * Hx + R2 * R2 * delta4)
    + rl * (1 - rh + R2 - rh * R2) + rl * w;

# L - V: the rounding errors and the terms the method leaves out
# (Gappa checks the identity).
N = (Tlog - T1 - T2) + R2 * R2 * delta4 + rh * R2 * a3
    + rl * (1 - rh) * Rs + rl * w - 0.5 * (Rs - r2l)
    + (rh * (Rs - r2l) - (flr - fl * rh) - (g1 - (ttl + cl))) * (A3h + A3l)
    + (crossx - cross) + m1l * A3l - (g2 - (c2l + cross))
    + (lowx - low) + (smallx - small) - (lo - (small + low));

{
  # log_table.py: c != 1 has 10 bits, |log c| >= 2^-10.01; |T2| <= ulp(T1) / 2.
  |T1| in [0x1.fep-11, 0.35] /\ |T2 / T1| <= 0x1p-53 /\ (Tlog - T1 - T2) / T1 in [-0x1p-105, 0x1p-105]
  # |r| < 0.5034 |log c| (log_table.py checks every cell), so |r.hi| <= 0.5035 |T1|.
  /\ rh / T1 in [-0.5035, 0.5035]
  /\ |rh| <= 0x1.39p-9 /\ |rho| <= 0x1p-53 /\ |kappa| <= 0x1p-26
  /\ |a3| <= 0x1p-109  # assumes: one_third_rest
  /\ |delta4| <= 0x1p-65  # assumes: log_kernel_series
  /\ |w| <= 0x1p-34
  ->
  L - V - N in [0, 0]
  /\ (L - V) / V in [-0x1p-76, 0x1p-76]  # proves: log_kernel_error
}

L - V - N -> 0;
(L - V) / V -> (N / T1) / (V / T1) { T1 <> 0, V <> 0 };
V -> T1 * (V / T1) { T1 <> 0 };
N / T1 -> (Tlog - T1 - T2) / T1
         + (R2 * R2 * delta4 + rh * R2 * a3 + rl * (1 - rh) * Rs + rl * w - 0.5 * (Rs - r2l)) / T1
         + ((rh * (Rs - r2l) - (flr - fl * rh) - (g1 - (ttl + cl))) * (A3h + A3l)) / T1
         + ((crossx - cross) + m1l * A3l - (g2 - (c2l + cross))) / T1
         + ((lowx - low) + (smallx - small) - (lo - (small + low))) / T1 { T1 <> 0 };
V / T1 -> 1 + uh / T1 - s2l / T1 + lo / T1 { T1 <> 0 };
uh / T1 -> rh / T1 - 0.5 * (r2h / T1) - hl / T1 + cth / T1 - ul / T1 { T1 <> 0 };
Rs - r2l -> Rs - rnd(sl * rnd(sh + rh));
$ T1 in 64;
