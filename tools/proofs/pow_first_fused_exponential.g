# pow's first exponential in the FMA kernels: exp_first_fused_sum
# (src/math/exp/exp_stages.h) on p + q and its rounding test, at x^y's
# D = 0: the operations of exp's exp_first_fused (exp_first_fused.g has
# the method) on the wider r of pow's reduction
# (pow_first_fused_reduction.g), with the margin T.hi c, c the code's
# pow_first_fused_margin.  pow_first_fused_margin.g adds D.  Every
# multiply_add is one rounding of the exact a b + c (the FMA kernels).
#
# The stage sums at the scale of the table's entry, T in [1, 2), and
# scales the rounded result by 2^e, e = floor(k / 256) in [-960, 1022]
# afterwards: exact, the result lying in [2^-961, 2^1023), so the test at
# this scale decides the result.

@rnd = float<ieee_64, ne>;

# The reduction's r (pow_first_fused_reduction.g), a single binary64 value.
rh = rnd(rh_);
# The table's entry 2^(j/256) = th + tl (exp_table.py rounds hi to nearest
# and lo to the nearest of the rest).
th = rnd(th_);
tl = rnd(tl_);

C3 = 0x1.5555555555555p-3;
C4 = 0x1.5555555555555p-5;
C5 = 0x1.1111111111111p-7;
C6 = 0x1.6c16c16c16c17p-10;

# The code: exp_series fused, rr and T.hi rr rounded.
rr = rnd(rh * rh);
Sa = rnd(rh * C5 + C4);
Sb = rnd(rr * C6 + Sa);
Sc = rnd(rh * C3 + 0.5);
S = rnd(rr * Sb + Sc);
# hi = fl(T.hi r + T.hi); T.hi - hi is exact (hi within a factor 2 of
# T.hi, Sterbenz); lo = fl(T.hi r + (T.hi - hi)), whose exact value is
# what hi leaves of T.hi + T.hi r.
hi = rnd(th * rh + th);
d = th - hi;
lox = th * rh + d;
lo = rnd(lox);
w = rnd(tl * rh + tl);
inner = rnd(lo + w);
A = rnd(th * rr);
small = rnd(A * S + inner);
V = hi + small;

# The test's margin constant, and its margin T.hi c rounded.
c = 0x1.14p-63;  # proves: pow_first_fused_margin
m = rnd(th * c);

# The same operations without rounding.
Sax = rh * C5 + C4;
Sbx = (rh * rh) * C6 + Sax;
Scx = rh * C3 + 0.5;
Sx = (rh * rh) * Sbx + Scx;
qx = rh * rh * Sx;
wx = tl * rh + tl;
Ax = th * (rh * rh);
innerx = lo + wx;
Sm = Ax * Sx + innerx;
Bx = wx + th * qx;
Vx = th + th * rh + Bx;
# The value the method approximates: the table's entry times the
# polynomial at r.
Mc = (th + tl) * (1 + rh + qx);

# The exact result, at the same scale: exp(x) / 2^e = Tex Eh Ed with
# Tex = 2^(j/256), Eh = exp(r), Ed = exp(-dr), dr the reduction's error.
Xp = Tex * Eh;
E = Xp * Ed;

# The rounding test's ends are hi + fl(small +- m), which hold every real
# within |E - V| of hi + small when fl(small + m) >= small + |E - V| (and
# the same below).  fl(small + m) >= small + m - 2^-53 (|small| + m), so
# it is enough that m (1 - 2^-53) >= |E - V| + 2^-53 |small|, and with
# m >= th c (1 - 2^-53) that th c (1 - 2^-52) >= |E - V| + 2^-53 |small|.
# Divided by th c (th >= 1), with the absolute values taken by a sign s in
# [-1, 1], the goal is |G| <= 1 - 2^-49 (which leaves room to spare).
G = ((E - V) / th + s * 0x1p-53 * (small / th)) / c;

{
  # pow_first_fused_reduction.g: |r| <= 0x1.73p-10 and |dr| <= 0x1.11p-63,
  # so that |exp(-dr) - 1| <= |dr| (1 + |dr|) <= 0x1.1101p-63.
  rh in [-0x1.73p-10, 0x1.73p-10]  # assumes: pow_fused_r
  /\ |Ed - 1| <= 0x1.1101p-63  # assumes: pow_fused_reduction
  # The table (exp_table.py): th in [1, 2), |tl| <= 2^-53, within 2^-107 of 2^(j/256).
  /\ th in [1, 0x1.fffffffffffffp0] /\ |tl| <= 0x1p-53
  /\ Tex in [1, 2] /\ (th + tl - Tex) / Tex in [-0x1p-107, 0x1p-107]
  # exp_taylor_wide.sollya: the polynomial's relative distance from exp on
  # |r| <= 0x1.73p-10.
  /\ (1 + rh + qx - Eh) / Eh in [-0x1.7p-79, 0x1.7p-79]  # assumes: exp_taylor_wide
  /\ Eh in [0x1.fe5p-1, 0x1.01bp0]
  /\ s in [-1, 1]
  ->
  G in [-0x1.ffffffffffff8p-1, 0x1.ffffffffffff8p-1]  # proves: pow_first_fused_test
}

# hi + lox = th + th r exactly, so V is Vx and the code's rounding errors:
# V - Vx = (lo - lox) + (small - Sm).
V - Vx -> (lo - lox) + (small - Sm);
(E - V) / th -> (E - Mc) / th + (Mc - Vx) / th - (V - Vx) / th { th <> 0 };
small / th -> (small - Sm) / th + lo / th + Bx / th { th <> 0 };
(small - Sm) / th -> (small - Sm) * (1 / th) { th <> 0 };
(E - Mc) / th -> -((Mc - E) / E) * (E / th) { th <> 0, E <> 0 };
(Mc - E) / E -> ((Mc - Xp) / Xp - (Ed - 1)) / Ed { Xp <> 0, Ed <> 0 };
# Mc - Vx: the product the method leaves out, tl q.
(Mc - Vx) / th -> (tl / th) * qx { th <> 0 };
(V - Vx) / th -> (V - Vx) * (1 / th) { th <> 0 };
lo / th -> lo * (1 / th) { th <> 0 };
# lox is the error of hi's rounding, below half an ulp of hi.
lox -> -(hi - (th * rh + th));
Bx / th -> (tl / th) * (1 + rh) + qx { th <> 0 };
E / th -> (Tex / th) * Eh * Ed { th <> 0 };
Tex / th -> (1 + tl / th) / (1 + (th + tl - Tex) / Tex) { th <> 0, Tex <> 0, th + tl <> 0 };
$ th in 32;
