# exp_kernel (src/math/exp/exp.cpp, from the polynomial to the return),
# after its reduction (exp_kernel_reduction.g): exp(x.hi + x.lo) =
# V 2^e (1 + err), V = value.hi + value.lo, |err| < exp_kernel_error
# (exp_kernel.h), the bound the hyperbolic functions' expm1 assumes
# (hyperbolic_expm1_kernel.g; expm1 is its only caller), and value.hi in
# [1 - 2^-9, 2 + 2^-8] as exp_kernel.h states.  The proof is
# at the scale of the tables' product, 2^(k mod 4096 / 4096) in [1, 2):
# the power 2^e, e = floor(k / 4096), is the returned exponent, exact.
# exp_kernel and the double-double operations it calls (multiply, add,
# two_product, two_sum, fast_two_sum: math/core/double_double.h) use no
# multiply_add, and two_product is exact in both kernel sets, so this one
# model covers the portable and the FMA kernels.

@rnd = float<ieee_64, ne>;

# The reduction's result: r.hi + r.lo from two_sum.
rh = rnd(rh_);
rl = rnd(rl_);
# The entries 2^(high/64) = Hh + Hl and 2^(low/4096) = Lh + Ll (exp_table.py
# rounds hi to nearest and lo to the nearest of the rest).
Hh = rnd(Hh_);
Hl = rnd(Hl_);
Lh = rnd(Lh_);
Ll = rnd(Ll_);

# 1.0 / 6, 1.0 / 24 and 1.0 / 120 as the compiler rounds them.
C3 = 0x1.5555555555555p-3;
C4 = 0x1.5555555555555p-5;
C5 = 0x1.1111111111111p-7;

# q = rh * rh * (0.5 + rh * (1.0 / 6 + rh * (1.0 / 24 + rh * (1.0 / 120)))).
w5 rnd= rh * C5;
w4 rnd= C4 + w5;
w4r rnd= rh * w4;
w3 rnd= C3 + w4r;
w3r rnd= rh * w3;
w2 rnd= 0.5 + w3r;
rr rnd= rh * rh;
q rnd= rr * w2;
# p = fast_two_sum(rh, r.lo + q): exact, since |r.lo + q| < 2^-13 |rh|
# (|r.lo| <= 2^-53 |rh|, |q| < 0.51 rh^2), or rh = r.lo = q = 0.
s rnd= rl + q;
ph = rnd(rh + s);
pl = rh + s - ph;
P = ph + pl;

# t = multiply(high, low) (DWTimesDW1): two_product exact, and its last
# fast_two_sum exact (Joldes, Muller and Popescu: the low part lies below
# 2^-50 of c.hi).
ch = rnd(Hh * Lh);
cl = Hh * Lh - ch;
cross rnd= Hh * Ll + Hl * Lh;
tsum rnd= cl + cross;
th = rnd(ch + tsum);
tl = ch + tsum - th;
T = th + tl;

# multiply(t, p), the same operations.
mh = rnd(th * ph);
ml = th * ph - mh;
mcross rnd= th * pl + tl * ph;
msum rnd= ml + mcross;
uh = rnd(mh + msum);
ul = mh + msum - uh;
U = uh + ul;

# add(t, t p) (AccurateDWPlusDW): two_sum, two_sum, fast_two_sum (exact:
# |t| >= 1 and |t p| < 2^-12.4), the low parts' sum, fast_two_sum (exact).
sh = rnd(th + uh);
sl = th + uh - sh;
ah = rnd(tl + ul);
al = tl + ul - ah;
vsum rnd= sl + ah;
vh = rnd(sh + vsum);
vl = sh + vsum - vh;
w rnd= al + vl;
V = vh + w;

# The same without rounding: the polynomial at r.hi, and the value the
# method approximates, the tables' entries' product times the polynomial
# at r.hi, times 1 + r.lo for exp(r.lo).
qx = rh * rh * (0.5 + rh * (C3 + rh * (C4 + rh * C5)));
HH = Hh + Hl;
LL = Lh + Ll;
Hm = HH * LL;
Mc = (T * (1 + rh + qx)) * (1 + rl);

# The exact result at the same scale: exp(x) / 2^e = Tex Eh Erl Ed with
# Tex = Th Tl = 2^(high/64) 2^(low/4096), Eh = exp(r.hi), Erl = exp(r.lo)
# and Ed = exp(-dr), dr the reduction's error.
Tex = Th * Tl;
Xp = (Tex * Eh) * Erl;
X = Xp * Ed;

{
  # exp_kernel_reduction.g: |r.hi| <= 0x1.62e5p-14, |r.lo| <= 2^-67, and
  # |dr| <= 0x1.9p-94, so that |exp(-dr) - 1| <= |dr| (1 + |dr|) < 0x1.91p-94.
  rh in [-0x1.62e5p-14, 0x1.62e5p-14]  # assumes: exp_kernel_r_hi
  /\ |rl| <= 0x1p-67  # assumes: exp_kernel_r_lo
  /\ |Ed - 1| <= 0x1.91p-94  # assumes: exp_kernel_reduction
  # The tables (exp_table.py): hi in [1, 2), |lo| <= 2^-53 (half an ulp of
  # hi), and the pair within 2^-107 of its entry (half an ulp of lo).
  /\ Hh in [1, 0x1.fa7c1819e90d9p0] /\ |Hl| <= 0x1p-53
  /\ Lh in [1, 0x1.02be6e199c812p0] /\ |Ll| <= 0x1p-53
  /\ Th in [1, 0x1.fa7c1819e90d9p0] /\ (HH - Th) / Th in [-0x1p-107, 0x1p-107]
  /\ Tl in [1, 0x1.02be6e199c812p0] /\ (LL - Tl) / Tl in [-0x1p-107, 0x1p-107]
  # exp_kernel_taylor.sollya: the polynomial's relative distance from exp
  # on |r| <= 0x1.62e5p-14.
  /\ (1 + rh + qx - Eh) / Eh in [-0x1.48p-91, 0x1.48p-91]  # assumes: exp_kernel_taylor
  /\ Eh in [0x1.fff4e8f6bfa93p-1, 0x1.00058ba3600d8p0]
  # exp(r.lo) = 1 + r.lo + r.lo^2/2 (1 + ...): within 2^-134 for |r.lo| <= 2^-67.
  /\ (1 + rl - Erl) / Erl in [-0x1p-134, 0x1p-134] /\ |Erl - 1| <= 0x1p-66
  ->
  (X - V) / V in [-0x1p-77, 0x1p-77]  # proves: exp_kernel_error
  /\ vh in [0x1.ffp-1, 0x1.02p1]
}

# The error relative to V, in terms taken relative to T (they scale with it).
(X - V) / V -> ((X - Mc) / T - (V - Mc) / T) / (V / T) { T <> 0, V <> 0 };
(X - Mc) / T -> -((Mc - X) / X) * (X / T) { T <> 0, X <> 0 };
# X = Xp Ed: Mc / X - 1 = (Mc / Xp - Ed) / Ed.
(Mc - X) / X -> ((Mc - Xp) / Xp - (Ed - 1)) / Ed { Xp <> 0, Ed <> 0 };
X / T -> (Tex / T) * Eh * Erl * Ed { T <> 0 };
Tex / T -> 1 / (1 + (T - Tex) / Tex) { Tex <> 0, T <> 0 };
# The tables' product: multiply's roundings, its neglected Hl Ll, and the
# entries' errors.
(T - Tex) / Tex -> (T - Hm) / Tex + (Hm - Tex) / Tex { Tex <> 0 };
(T - Hm) / Tex -> (T - Hm) * (1 / Tex) { Tex <> 0 };
T - Hm -> (tsum - (cl + cross)) + (cross - (Hh * Ll + Hl * Lh)) - Hl * Ll;
# V - Mc over T: add's and multiply's roundings, and what the method
# leaves out (r.lo r.hi and r.lo q, q at r.hi only, r.lo + q rounded).
(V - Mc) / T -> ((V - (T + U)) + (U - T * P)) * (1 / T) + (s - (rl + q)) + (q - qx) - rl * (rh + qx) { T <> 0 };
V - (T + U) -> (w - (al + vl)) + (vsum - (sl + ah));
U - T * P -> (msum - (ml + mcross)) + (mcross - (th * pl + tl * ph)) - tl * pl;
V / T -> 1 + P + ((V - (T + U)) + (U - T * P)) * (1 / T) { T <> 0 };
