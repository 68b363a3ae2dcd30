# tanh's second stage for 1/8 <= a < 22: tanh_second
# (src/math/hyperbolic/hyperbolic.cpp).  From exp_pair's P = e^a and
# M = e^-a (normalized double-doubles, each within p = exp_pair_error of
# its value, hyperbolic_exp_pair.g), add (math/core/double_double.h) forms
# N = P - M and C = P + M, divide_unnormalized the quotient Q = q.hi + q.lo,
# and round_unnormalized tests it within p + t relative (tanh_second_error
# = exp_pair_error + t) and exp_pair_error_up absolute.
# With tau = (P - M) / (P + M) and 2 sinh a = P - M + alpha (P + M),
# 2 cosh a = (P + M) (1 + beta), |alpha|, |beta| <= p:
#   tanh a - tau = (alpha - tau beta) / (1 + beta), at most
#   p (1 + tau) / (1 - p) <= p / (1 - p) + p Q (1 + d) / (1 - p)
# for tau <= Q (1 + d), d = |tau - Q| / Q, proved below with
# d (1 + 2^-30) <= t: then |tanh a - Q| <= p / (1 - p) + (p + t) Q, the
# first term within exp_pair_error_up (proved below too) and
# p (p + d) / (1 - p) + d <= t.
# The proof is at one scale (the powers of two are exact): P.hi in
# [0x1.fe9p-1, 0x1.0172p1], M.hi / P.hi below e^(-1/4) (1 + 2^-50)
# (a >= 1/8).  divide_unnormalized's two_product is fma's in the FMA
# kernels and Dekker's elsewhere, both the exact product's remainder: the
# same values.  round_unnormalized's condition |q.lo| <= 4u |q.hi| is
# divide_unnormalized's (double_double.h).

@rnd = float<ieee_64, ne>;

Ph = rnd(Ph_);
Pl = rnd(Pl_);
Mh = rnd(Mh_);
Ml = rnd(Ml_);
pe = 0x1p-69;  # assumes: exp_pair_error
peu = rnd(pe * rnd(1.0001));

# add(P, -M): add_unnormalized, then fast_two_sum, all but two roundings exact.
dh = rnd(Ph - Mh);
dl = Ph - Mh - dh;
wh = rnd(Pl - Ml);
wl = Pl - Ml - wh;
qd = rnd(dl + wh);
xh = rnd(dh + qd);
xl = dh + qd - xh;
lod = rnd(wl + xl);
Nh = rnd(xh + lod);
Nl = xh + lod - Nh;
# add(P, M).
sh = rnd(Ph + Mh);
sl = Ph + Mh - sh;
uh = rnd(Pl + Ml);
ul = Pl + Ml - uh;
q = rnd(sl + uh);
vh = rnd(sh + q);
vl = sh + q - vh;
lo = rnd(ul + vl);
Ch = rnd(vh + lo);
Cl = vh + lo - Ch;
# divide_unnormalized(N, C), with multiply(C, th).
th = rnd(Nh / Ch);
ch = rnd(Ch * th);
cl = Ch * th - ch;                  # two_product: exact
ct = rnd(Cl * th);
mh_ = rnd(ch + ct);
ml_ = ch + ct - mh_;                # fast_two_sum: exact
cs = rnd(ml_ + cl);
rh = rnd(mh_ + cs);
rl = mh_ + cs - rh;                 # fast_two_sum: exact
pi = rnd(Nh - rh);
dlo = rnd(Nl - rl);
pd = rnd(pi + dlo);
tl = rnd(pd / Ch);
Q = th + tl;

NX = Ph + Pl - (Mh + Ml);
CX = Ph + Pl + Mh + Ml;
tau = NX / CX;

{
  Ph in [0x1.fe9p-1, 0x1.0172p1] /\ Pl / Ph in [-0x1p-53, 0x1p-53]
  /\ Mh in [0x1p-112, 0x1.04p1] /\ Ml / Mh in [-0x1p-53, 0x1p-53]
  /\ Mh / Ph in [0x1p-112, 0x1.8fp-1]
  ->
  ((tau - Q) / Q) * (1 + 0x1p-30) in [-0x1p-98, 0x1p-98]  # proves: tanh_second_term
  /\ (peu * (1 - pe)) / pe in [1, 2]
}

Pl -> Ph * (Pl / Ph) { Ph <> 0 };
Ml -> Mh * (Ml / Mh) { Mh <> 0 };
# The sums' errors: their two roundings each.
NX - (Nh + Nl) -> -(qd - (dl + wh)) - (lod - (wl + xl));
CX - (Ch + Cl) -> -(q - (sl + uh)) - (lo - (ul + vl));
# Both near P.hi -+ M.hi = P.hi (1 -+ M.hi / P.hi).
Nh -> Ph * (1 - Mh / Ph) + (Pl - Ml) - (NX - (Nh + Nl)) - Nl { Ph <> 0 };
Ch -> Ph * (1 + Mh / Ph) + (Pl + Ml) - (CX - (Ch + Cl)) - Cl { Ph <> 0 };
# The quotient: N - C Q is the remainder's roundings.
(tau - Q) / Q -> ((NX - CX * Q) / CX) / Q { CX <> 0, Q <> 0 };
NX - CX * Q -> (NX - (Nh + Nl)) - (CX - (Ch + Cl)) * Q + ((Nh + Nl) - (Ch + Cl) * Q);
(Nh + Nl) - (Ch + Cl) * Q -> -(tl - pd / Ch) * Ch - (pd - (pi + dlo)) - (pi - (Nh - rh)) - (dlo - (Nl - rl)) + (rh + rl - (Ch + Cl) * th) - Cl * tl { Ch <> 0 };
# multiply(C, th)'s error: two roundings (two_product and fast_two_sum exact).
rh + rl - (Ch + Cl) * th -> (cs - (ml_ + cl)) + (ct - Cl * th);
# The remainder is small: th is Nh / Ch rounded, and r is C th but for
# multiply's error.
Nh - rh -> Ch * (Nh / Ch - th) - (rh - Ch * th) { Ch <> 0 };
rh - Ch * th -> (rh + rl - (Ch + Cl) * th) - rl + Cl * th;
