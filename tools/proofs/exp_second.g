# exp's second stage: exp_second_kernel (src/math/exp/exp_stages.h), taken
# by exp_second (src/math/exp/exp.cpp) through round_scaled, which needs
# exp(x) = V (1 + e) with |e| < exp_second_error (exp_stages.h).
# The same holds for exp_second_kernel's double-double arguments (pow's
# second stage takes it), whose x.lo exp_reduction.g covers.  The proof
# is at the scale of the table's entry, T in [1, 2): the power of two 2^e
# is applied after the stage, exactly (round_scaled).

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
q rnd= rr * S;
one_rh rnd= 1 + rh;
ph = rnd(th * rh);
pl = th * rh - ph;                                          # two_product: exact
bracket rnd= pl + (th * (rl * one_rh + q) + tl * one_rh);
sh = rnd(th + ph);
sl = th + ph - sh;                                          # fast_two_sum: exact
lo = rnd(sl + bracket);
V = sh + lo;                                                # fast_two_sum: exact

# The same operations without rounding.
Sx = (0.5 + rh * C3) + rh * rh * ((C4 + rh * C5) + rh * rh * C6);
qx = rh * rh * Sx;
Bx = th * (rl * (1 + rh) + qx) + tl * (1 + rh);
Vx = th + th * rh + Bx;
# The value the method approximates: the table's entry times the
# polynomial at r.hi, times 1 + r.lo for exp(r.lo).
Mc = ((th + tl) * (1 + rh + qx)) * (1 + rl);

# The exact result, at the same scale: exp(x) / 2^e = Tex Eh Erl Ed with
# Tex = 2^(j/256), Eh = exp(r.hi), Erl = exp(r.lo), Ed = exp(dr), dr the
# reduction's error.
Xp = (Tex * Eh) * Erl;
E = Xp * Ed;

{
  # exp_reduction.g: |r.hi| <= 0x1.64p-10 (0.5 ln2 / 256 (1 + 2^-28) < 0x1.64p-10), |r.lo| <= 2^-63
  # (two_sum's low part of a sum below 2^-9), and the reduction's error
  # |dr| <= 0x1.b9p-78 (pow's z.lo included), so that |exp(dr) - 1| <= |dr| (1 + |dr|) <= 0x1.bap-78.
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
  ->
  (E - V) / V in [-0x1p-68, 0x1p-68]  # proves: exp_second_error
}

# fast_two_sum and two_product are exact, so V is Vx and the code's
# rounding errors: V - Vx = (lo - (sl + bracket)) + (bracket - (pl + Bx)).
V - Vx -> (lo - (sl + bracket)) + (bracket - (pl + Bx));
# The error relative to V, in terms taken relative to th (they scale with it).
(E - V) / V -> ((E - Mc) / th + (Mc - Vx) / th - (V - Vx) / th) / (V / th) { th <> 0, V <> 0 };
(E - Mc) / th -> -((Mc - E) / E) * (E / th) { th <> 0, E <> 0 };
# Mc = X, E = X' Ed, X' = Tex Eh Erl: Mc / E - 1 = (X / X' - Ed) / Ed.
(Mc - E) / E -> ((Mc - Xp) / Xp - (Ed - 1)) / Ed { Xp <> 0, Ed <> 0 };
# Mc - Vx: the products the method leaves out (th q r.lo, tl q, tl r.lo (1 + r.hi + q)).
(Mc - Vx) / th -> qx * rl + (tl / th) * (qx + rl * (1 + rh + qx)) { th <> 0 };
(V - Vx) / th -> (V - Vx) * (1 / th) { th <> 0 };
V / th -> 1 + rh + Bx / th + (V - Vx) / th { th <> 0 };
Bx / th -> rl * (1 + rh) + qx + (tl / th) * (1 + rh) { th <> 0 };
E / th -> (Tex / th) * Eh * Erl * Ed { th <> 0 };
Tex / th -> (1 + tl / th) / (1 + (th + tl - Tex) / Tex) { th <> 0, Tex <> 0, th + tl <> 0 };
$ th in 32;
