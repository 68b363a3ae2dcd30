# sinh's second stage for 1/8 <= a < 38: sinh_second
# (src/math/hyperbolic/hyperbolic.cpp).  From exp_pair's P = e^a and
# M = e^-a (plus_value(), minus_value(): normalized double-doubles, each
# within p = exp_pair_error of its value, hyperbolic_exp_pair.g),
# add_unnormalized (math/core/double_double.h) forms D = P - M, halved
# exactly, and round_unnormalized tests it within t_s = sinh_second_error
# relative and terms = exp_pair_error_up (P.hi + M.hi) / 2 absolute.
# 2 sinh a = P (1 + e1) - M (1 + e2), |e1|, |e2| <= p: within p (P + M) of
# P - M.  Proved below: the sum's roundings t' = |P - M - D| / D within t_s,
# and p (P + M) within 2 terms (terms' own roundings, and P.lo, M.lo left
# out, taken by exp_pair_error_up = 1.0001 p), so that |2 sinh a - D| <=
# p (P + M) + t' D <= 2 terms + t_s D.  The proof is at one scale (the
# powers of two are exact): P.hi in [0x1.fe9p-1, 0x1.0172p1]
# (hyperbolic_exp_pair.g), and a >= 1/8 puts M.hi / P.hi below
# e^(-1/4) (1 + 2^-50) < 0x1.8fp-1.  The FMA kernels compute this as
# written (two_sum and fast_two_sum have no fused operation).

@rnd = float<ieee_64, ne>;

Ph = rnd(Ph_);
Pl = rnd(Pl_);
Mh = rnd(Mh_);
Ml = rnd(Ml_);
pe = 0x1p-69;  # assumes: exp_pair_error
# exp_pair_error_up = exp_pair_error * 1.0001, as the compiler rounds it.
peu = rnd(pe * rnd(1.0001));

# add_unnormalized(P, -M): two_sum and fast_two_sum exact.
dh = rnd(Ph - Mh);
dl = Ph - Mh - dh;
wh = rnd(Pl - Ml);
wl = Pl - Ml - wh;
qd = rnd(dl + wh);
xh = rnd(dh + qd);
xl = dh + qd - xh;
lod = rnd(wl + xl);
D = xh + lod;
# The absolute term (times 2): exp_pair_error_up * 0.5 * (P.hi + M.hi).
hp = rnd(peu * 0.5);
sm = rnd(Ph + Mh);
terms = rnd(hp * sm);

{
  Ph in [0x1.fe9p-1, 0x1.0172p1] /\ Pl / Ph in [-0x1p-53, 0x1p-53]
  /\ Mh in [0x1p-112, 0x1.04p1] /\ Ml / Mh in [-0x1p-53, 0x1p-53]
  /\ Mh / Ph in [0x1p-112, 0x1.8fp-1]
  ->
  # t' within t_s (sinh_second_error), p (P + M) within 2 terms.
  ((Ph + Pl - (Mh + Ml)) - D) / D in [-0x1p-100, 0x1p-100]  # proves: sinh_second_error
  /\ (pe * (Ph + Pl + Mh + Ml)) / (2 * terms) in [0, 1]
  # round_unnormalized's condition |lo| <= 4u |hi|.
  /\ lod / xh in [-0x1p-51, 0x1p-51]
}

Ph + Pl - (Mh + Ml) - D -> -(qd - (dl + wh)) - (lod - (wl + xl));
Pl -> Ph * (Pl / Ph) { Ph <> 0 };
Ml -> Mh * (Ml / Mh) { Mh <> 0 };
# D and xh are near P.hi - M.hi = P.hi (1 - M.hi / P.hi) >= 0.2 P.hi.
D -> Ph * (1 - Mh / Ph) + (Pl - Ml) - ((Ph + Pl - (Mh + Ml)) - D) { Ph <> 0 };
pe * (Ph + Pl + Mh + Ml) / (2 * terms) -> (pe / (2 * hp)) * ((Ph + Pl + Mh + Ml) / sm) * ((hp * sm) / terms) { hp <> 0, sm <> 0, terms <> 0 };
(Ph + Pl + Mh + Ml) / sm -> ((Ph + Mh) / sm) * (1 + (Pl + Ml) / (Ph + Mh)) { sm <> 0, Ph + Mh <> 0 };
(Ph + Mh) / sm -> 1 / (1 + (sm - (Ph + Mh)) / (Ph + Mh)) { sm <> 0, Ph + Mh <> 0 };
(hp * sm) / terms -> 1 / (1 + (terms - hp * sm) / (hp * sm)) { terms <> 0, hp * sm <> 0 };
