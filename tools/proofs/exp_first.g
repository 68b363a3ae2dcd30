# exp's first stage for |x| < 665: exp_first_sum (src/math/exp/exp_stages.h)
# and its rounding test in exp_first (src/math/exp/exp.cpp),
# round_with_margin(hi, small, T.hi * c) with the code's c.
#
# The table's entry is scaled by 2^e, e = floor(k / 256) in [-960, 959],
# before the sum.  The proof is at the scale of the entry, T in [1, 2):
# scaling by 2^e changes no rounding but those of results below 2^-1022,
# and each of those errs by at most 2^-1075 more, 2^-115 at this scale
# (e >= -960).  small's eight operations (t.lo's scaling included) may
# each do so: U, |U| <= 2^-112, is added to small for them.

@rnd = float<ieee_64, ne>;

# The reduction's result (exp_reduction.g): r.hi + r.lo from two_sum.
rh = rnd(rh_);
rl = rnd(rl_);
# The table's entry 2^(j/256) = th + tl (exp_table.py rounds hi to nearest
# and lo to the nearest of the rest).
th = rnd(th_);
tl = rnd(tl_);

C3 = 0x1.5555555555555p-3;
C4 = 0x1.5555555555555p-5;
C5 = 0x1.1111111111111p-7;
C6 = 0x1.6c16c16c16c17p-10;

# The code, every binary64 operation rounded to nearest.
rr rnd= rh * rh;
S rnd= (0.5 + rh * C3) + rr * ((C4 + rh * C5) + rr * C6);   # exp_series
ph = rnd(th * rh);
hi = rnd(th + ph);
leadlo = th + ph - hi;                                      # fast_two_sum: exact
small rnd= (leadlo + (tl * (1 + rh) + th * rl)) + (th * rr) * S;
V = hi + (small + U);

# The test's margin constant, and its margin T.hi c rounded.
c = 0x1.84p-63;  # proves: exp_first_margin
m = rnd(th * c);

# The same operations without rounding.
Sx = (0.5 + rh * C3) + rh * rh * ((C4 + rh * C5) + rh * rh * C6);
qx = rh * rh * Sx;
Sm = (leadlo + (tl * (1 + rh) + th * rl)) + (th * (rh * rh)) * Sx;
Bx = Sm - leadlo;
Vx = th + th * rh + Bx;
# The value the method approximates: the table's entry times the
# polynomial at r.hi, times 1 + r.lo for exp(r.lo).
Mc = ((th + tl) * (1 + rh + qx)) * (1 + rl);

# The exact result, at the same scale: exp(x) / 2^e = Tex Eh Erl Ed with
# Tex = 2^(j/256), Eh = exp(r.hi), Erl = exp(r.lo), Ed = exp(dr), dr the
# reduction's error.
Xp = (Tex * Eh) * Erl;
E = Xp * Ed;

# The rounding test's ends are hi + fl(small +- m), which hold every real
# within |E - V| of hi + small when fl(small + m) >= small + |E - V| (and
# the same below).  fl(small + m) >= small + m - 2^-53 (|small| + m) -
# 2^-115 (the last term for results below 2^-1022), so it is enough that
# m (1 - 2^-53) >= |E - V| + 2^-53 |small| + 2^-115, and with m >=
# th c (1 - 2^-53) - 2^-115 that th c (1 - 2^-52) >= |E - V| +
# 2^-53 |small| + 2^-113.  Divided by th c (th >= 1), with the absolute
# values taken by a sign s in [-1, 1] (the largest |G| over s is
# (|E - V| + 2^-53 |small|) / (th c)), and 2^-113 / c < 2^-50.6, the goal
# is |G| <= 1 - 2^-49.
G = ((E - V) / th + s * 0x1p-53 * (small / th)) / c;

{
  # exp_reduction.g: |r.hi| <= 0x1.64p-10 (0.5 ln2 / 256 (1 + 2^-28) <
  # 0x1.64p-10), |r.lo| <= 2^-63 (two_sum's low part of a sum below 2^-9),
  # and the reduction's error |dr| <= 0x1.b9p-78 (pow's z.lo included), so
  # that |exp(dr) - 1| <= |dr| (1 + |dr|) <= 0x1.bap-78.
  rh in [-0x1.64p-10, 0x1.64p-10]  # assumes: exp_r_hi
  /\ |rl| <= 0x1p-63  # assumes: exp_r_lo
  /\ |Ed - 1| <= 0x1.bap-78  # assumes: exp_reduction
  # The table (exp_table.py): th in [1, 2), |tl| <= 2^-53, within 2^-107 of 2^(j/256).
  /\ th in [1, 0x1.fffffffffffffp0] /\ |tl| <= 0x1p-53
  /\ Tex in [1, 2] /\ (th + tl - Tex) / Tex in [-0x1p-107, 0x1p-107]
  # exp_taylor.sollya: the polynomial's relative distance from exp on
  # |r| <= 0x1.64p-10.
  /\ (1 + rh + qx - Eh) / Eh in [-0x1.1p-79, 0x1.1p-79]  # assumes: exp_taylor
  # exp(r.lo) = 1 + r.lo + r.lo^2/2 (1 + ...): within 2^-126 for |r.lo| <= 2^-63.
  /\ (1 + rl - Erl) / Erl in [-0x1p-126, 0x1p-126]
  /\ Eh in [0x1.fe5p-1, 0x1.01bp0] /\ |Erl - 1| <= 0x1p-62
  /\ |U| <= 0x1p-112 /\ s in [-1, 1]
  ->
  G in [-0x1.ffffffffffff8p-1, 0x1.ffffffffffff8p-1]
  # For pow's first stage (pow_first_exponential.g), whose margin differs:
  /\ (E - V) / th in [-0x1.68p-63, 0x1.68p-63]  # proves: exp_first_sum_error
  /\ E / th in [0, 0x1.005cp0]  # proves: exp_first_scale
  /\ small / th in [-0x1.1p-20, 0x1.1p-20]  # proves: exp_first_small
}

# fast_two_sum is exact, so V is Vx and the code's rounding errors:
# V - Vx = (ph - th r.hi) + (small - Sm) + U.
V - Vx -> (ph - th * rh) + (small - Sm) + U;
# The error relative to th (the terms scale with it).
(E - V) / th -> (E - Mc) / th + (Mc - Vx) / th - (V - Vx) / th { th <> 0 };
small / th -> (small - Sm) / th + leadlo / th + Bx / th { th <> 0 };
(small - Sm) / th -> (small - Sm) * (1 / th) { th <> 0 };
(E - Mc) / th -> -((Mc - E) / E) * (E / th) { th <> 0, E <> 0 };
# Mc = X, E = X' Ed, X' = Tex Eh Erl: Mc / E - 1 = (X / X' - Ed) / Ed.
(Mc - E) / E -> ((Mc - Xp) / Xp - (Ed - 1)) / Ed { Xp <> 0, Ed <> 0 };
# Mc - Vx: the products the method leaves out (th r.hi r.lo, th q r.lo, tl q, tl r.lo (1 + r.hi + q)).
(Mc - Vx) / th -> rh * rl + qx * rl + (tl / th) * (qx + rl * (1 + rh + qx)) { th <> 0 };
(V - Vx) / th -> (V - Vx) * (1 / th) { th <> 0 };
leadlo / th -> leadlo * (1 / th) { th <> 0 };
Bx / th -> (tl / th) * (1 + rh) + rl + qx { th <> 0 };
E / th -> (Tex / th) * Eh * Erl * Ed { th <> 0 };
Tex / th -> (1 + tl / th) / (1 + (th + tl - Tex) / Tex) { th <> 0, Tex <> 0, th + tl <> 0 };
$ th in 32;
