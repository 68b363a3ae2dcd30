# pow's second stage, its logarithm, at the grid point 1 (e = 0, c = 1:
# 1 - 2^-10 <= x < 1 + 2^-9): log_kernel (src/math/log/log.cpp: reduce,
# square, r^3 / 3 as a double-double by two multiplies, the tail by
# Horner's rule, assemble), with log x = V (1 + eps), |eps| <=
# log_kernel_error (log_kernel.h).  Here r = x - 1 exactly, r.lo = 0, and
# the table's entry and e's terms are 0, so r.lo's product and assemble's
# sums with them are exact: V = upper.hi + low.  x = 1 gives zeros,
# exact (pow never passes it); the others have |r| >= 2^-53.  Every
# error is relative to r, which Gappa cannot divide a rounding by, so
# the roundings of values that may be zero (the exact sums' low parts)
# or are needed relative to r are written out (t*, each within u = 2^-53;
# nothing underflows: every nonzero term is at least 2^-270).  Each
# fast_two_sum below has its larger part first (|r| > r^2 / 2 >> r^3 / 3,
# r^2 >> its rounding error) and so is exact; the two products by
# two_product are above 2^-969, exact too.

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

rh = rnd(rh_);
# square: rh = sh + sl exactly (Veltkamp), sh of 26 bits, |sl| <= 2^-26 |rh|;
# sh^2 exact, r2.lo = fl(sl fl(sh + rh)).
sl = rh * kappa;
sh = rh - sl;
r2h = sh * sh;
Rs = sl * (sh + rh);                                    # r.hi^2 - r2.hi, exactly
r2l = Rs * (1 + ta) * (1 + tb);
# multiply(fast_two_sum(r2.hi, r2.lo), r.hi) (DWTimesFP1).
F = r2h + r2l;
fh = F * (1 + tf);
fl = F - fh;
ch = fh * rh * (1 + tg);
cl = fh * rh - ch;                                      # two_product: exact
flr = fl * rh * (1 + th);
tt = ch + flr;
tth = tt * (1 + ti);
ttl = tt - tth;
g1 = (ttl + cl) * (1 + tj);
m1 = tth + g1;
m1h = m1 * (1 + tk);
m1l = m1 - m1h;
# multiply(m1, 1/3) (DWTimesDW1).
c2h = m1h * A3h * (1 + tl);
c2l = m1h * A3h - c2h;                                  # two_product: exact
crossx = m1h * A3l + m1l * A3h;
cross = (m1h * A3l * (1 + tm) + m1l * A3h * (1 + tn)) * (1 + to);
g2 = (c2l + cross) * (1 + tp);
ct = c2h + g2;
cth = ct * (1 + tq);
ctl = ct - cth;
# head = fast_two_sum(r.hi, -0.5 r2.hi), upper = fast_two_sum(head.hi, cube_third.hi).
y = rh - 0.5 * r2h;
hh = y * (1 + tr);
hl = y - hh;
up = hh + cth;
uh = up * (1 + ts);
ul = up - uh;
# The tail, r^4 (c4 + r c5 + ... + r^7 c11), each operation rounded.
rr rnd= rh * rh;
H rnd= c4 + rh * (c5 + rh * (c6 + rh * (c7 + rh * (c8 + rh * (c9 + rh * (c10 + rh * c11))))));
tail rnd= (rr * rr) * H;
# low = ((head.lo + cube_third.lo) + (upper.lo + half_square.lo)) + (0 + tail).
A = hl + ctl;
B = ul - 0.5 * r2l;
low = ((A * (1 + t1) + B * (1 + t2)) * (1 + t3) + tail) * (1 + t4);
V = uh + low;

# Without rounding.
R2 = rh * rh;
Hx = c4 + rh * (c5 + rh * (c6 + rh * (c7 + rh * (c8 + rh * (c9 + rh * (c10 + rh * c11))))));
tailx = (R2 * R2) * Hx;
# log1p(r) = r - r^2 / 2 + r^3 (A3h + A3l + a3) + r^4 Hx + r^4 delta4 (log_series.py).
L = rh - 0.5 * R2 + rh * R2 * (A3h + A3l + a3) + R2 * R2 * Hx + R2 * R2 * delta4;

# L - V: the terms the method leaves out and the rounding errors (Gappa
# checks the identity).
lowerr = low - (A + B + tail);
N1 = R2 * R2 * delta4 + rh * R2 * a3 + (tailx - tail) - 0.5 * (Rs - r2l);
N2 = (rh * (Rs - r2l) - (flr - fl * rh) - (g1 - (ttl + cl))) * (A3h + A3l);
N3 = m1l * A3l - (cross - crossx) - (g2 - (c2l + cross));
N = N1 + N2 + N3 - lowerr;

# Each part divided by r.hi (the names ending in q), as explicit products
# of r.hi, kappa and the t*, which Gappa checks against the definitions.
Fq = rh * ((1 - kappa) * (1 - kappa) + kappa * (2 - kappa) * (1 + ta) * (1 + tb));
fhq = Fq * (1 + tf);
flq = -Fq * tf;
ttq = fhq * rh * (1 + tg) + flq * rh * (1 + th);
g1q = (-ttq * ti - fhq * rh * tg) * (1 + tj);
m1q = ttq * (1 + ti) + g1q;
m1hq = m1q * (1 + tk);
m1lq = -m1q * tk;
crossq = (m1hq * A3l * (1 + tm) + m1lq * A3h * (1 + tn)) * (1 + to);
g2q = (-m1hq * A3h * tl + crossq) * (1 + tp);
ctq = m1hq * A3h * (1 + tl) + g2q;
yq = 1 - 0.5 * rh * (1 - kappa) * (1 - kappa);
upq = yq * (1 + tr) + ctq * (1 + tq);
Aq = -yq * tr - ctq * tq;
Bq = -upq * ts - 0.5 * rh * kappa * (2 - kappa) * (1 + ta) * (1 + tb);
tailq = rh * R2 * Hx * (1 + (tail - tailx) / tailx);
lowq = ((Aq * (1 + t1) + Bq * (1 + t2)) * (1 + t3) + tailq) * (1 + t4);
Vq = upq * (1 + ts) + lowq;
N1q = rh * R2 * delta4 + R2 * a3 - rh * R2 * Hx * ((tail - tailx) / tailx)
      - 0.5 * rh * kappa * (2 - kappa) * (1 - (1 + ta) * (1 + tb));
N2q = (R2 * kappa * (2 - kappa) * (1 - (1 + ta) * (1 + tb)) - flq * rh * th
       - (-ttq * ti - fhq * rh * tg) * tj) * (A3h + A3l);
N3q = m1lq * A3l - (m1hq * A3l * ((1 + tm) * (1 + to) - 1) + m1lq * A3h * ((1 + tn) * (1 + to) - 1))
      - (-m1hq * A3h * tl + crossq) * tp;
lowerrq = Aq * ((1 + t1) * (1 + t3) * (1 + t4) - 1) + Bq * ((1 + t2) * (1 + t3) * (1 + t4) - 1) + tailq * t4;
Nq = N1q + N2q + N3q - lowerrq;

{
  |rh| in [0x1p-53, 0x1p-9] /\ |kappa| <= 0x1p-26
  /\ |ta| <= 0x1p-53 /\ |tb| <= 0x1p-53 /\ |tf| <= 0x1p-53 /\ |tg| <= 0x1p-53 /\ |th| <= 0x1p-53
  /\ |ti| <= 0x1p-53 /\ |tj| <= 0x1p-53 /\ |tk| <= 0x1p-53 /\ |tl| <= 0x1p-53 /\ |tm| <= 0x1p-53
  /\ |tn| <= 0x1p-53 /\ |to| <= 0x1p-53 /\ |tp| <= 0x1p-53 /\ |tq| <= 0x1p-53 /\ |tr| <= 0x1p-53
  /\ |ts| <= 0x1p-53 /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t4| <= 0x1p-53
  /\ |a3| <= 0x1p-109  # assumes: one_third_rest
  /\ |delta4| <= 0x1p-65  # assumes: log_kernel_series
  ->
  L - V - N in [0, 0] /\ V - rh * Vq in [0, 0]
  /\ N1 - rh * N1q in [0, 0] /\ N2 - rh * N2q in [0, 0] /\ N3 - rh * N3q in [0, 0]
  /\ lowerr - rh * lowerrq in [0, 0]
  /\ Nq / Vq in [-0x1p-76, 0x1p-76]  # proves: log_kernel_error
}

# The identities, which Gappa checks: L - V = N, N's parts are r.hi
# times Nq's (so N = r.hi Nq) and V = r.hi Vq, so the relative error
# (L - V) / V is Nq / Vq, with Vq near 1.
L - V - N -> 0;
N1 - rh * N1q -> 0 { tailx <> 0 };
N2 - rh * N2q -> 0;
N3 - rh * N3q -> 0;
lowerr - rh * lowerrq -> 0 { tailx <> 0 };
V - rh * Vq -> 0 { tailx <> 0 };
