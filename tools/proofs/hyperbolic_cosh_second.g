# cosh's second stage for a < 38: cosh_second
# (src/math/hyperbolic/hyperbolic.cpp).  From exp_pair's P = e^a and
# M = e^-a (plus_value(), minus_value(): normalized double-doubles, each
# within p = exp_pair_error of its value, hyperbolic_exp_pair.g),
# add_unnormalized (math/core/double_double.h) forms V = P + M, halved
# exactly, and round_unnormalized tests it within cosh_second_error =
# p + t_c, relative.  2 cosh a = P (1 + e1) + M (1 + e2), |e1|, |e2| <= p:
# within p (P + M) of P + M (a sum of two positive terms has at most the
# larger of their relative errors).  What the code adds is the sum's two
# roundings, t' = |P + M - V| / V, proved below, so that |2 cosh a - V| <=
# p (P + M) + t' V = (p (1 + t') + t') V, within (p + t_c) V when
# t' (1 + p) <= t_c.  The proof is at one scale (the powers of two are
# exact): P.hi in [0x1.fe9p-1, 0x1.0172p1] (hyperbolic_exp_pair.g) and
# M.hi below 1.01 P.hi.  The FMA kernels compute this as written (two_sum
# and fast_two_sum have no fused operation).

@rnd = float<ieee_64, ne>;

Ph = rnd(Ph_);
Pl = rnd(Pl_);
Mh = rnd(Mh_);
Ml = rnd(Ml_);
pe = 0x1p-69;  # assumes: exp_pair_error

# add_unnormalized(P, M): two_sum and fast_two_sum exact.
sh = rnd(Ph + Mh);
sl = Ph + Mh - sh;
uh = rnd(Pl + Ml);
ul = Pl + Ml - uh;
q = rnd(sl + uh);
vh = rnd(sh + q);
vl = sh + q - vh;
lo = rnd(ul + vl);
V = vh + lo;

{
  Ph in [0x1.fe9p-1, 0x1.0172p1] /\ Pl / Ph in [-0x1p-53, 0x1p-53]
  /\ Mh in [0x1p-112, 0x1.04p1] /\ Ml / Mh in [-0x1p-53, 0x1p-53]
  ->
  # t' (1 + p) within t_c (cosh_second_error = exp_pair_error + t_c).
  (((Ph + Pl + Mh + Ml) - V) / V) * (1 + pe) in [-0x1p-100, 0x1p-100]  # proves: cosh_second_term
  # round_unnormalized's condition |lo| <= 4u |hi|.
  /\ lo / vh in [-0x1p-51, 0x1p-51]
}

# The sum's error is the roundings of q and lo (two_sum and fast_two_sum
# exact).
Ph + Pl + Mh + Ml - V -> -(q - (sl + uh)) - (lo - (ul + vl));
Pl -> Ph * (Pl / Ph) { Ph <> 0 };
Ml -> Mh * (Ml / Mh) { Mh <> 0 };
