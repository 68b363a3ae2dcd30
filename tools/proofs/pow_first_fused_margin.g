# pow's first stage in the FMA kernels, its rounding test:
# pow_first_fused (src/math/pow/pow.cpp) computes
#   bound = fma(|p|, c1, fma(fl(|y| rr), c2, 2^-100))
# and, when bound <= 2^-60, |q| <= 2^-14 and e = floor(k / 256) lies in
# [-960, 1022], tests round_with_margin(hi, small, T.hi fl(bound m1 +
# c0)) on exp_first_fused_sum's hi + small (T.hi's scale), each
# multiply_add one rounding.  With D = y log x - (p + q), |D| <= K (c1 |p|
# + c2 |y| rr) + 2 2^-1075 (pow_first_fused_*.g; K = 1 - 2^-50; the
# script takes 2^-1073), x^y / 2^e = E e^D, E = exp(p + q) / 2^e, and
# |e^D - 1| <= |D| (1 + w), 0 <= w <= 2^-59.
# pow_first_fused_exponential.g proves |E - V| + 2^-53 |small| <= g c0
# T.hi, V = hi + small.  So |x^y / 2^e - V| + 2^-53 |small| <= T.hi (g c0
# + S |D| (1 + w)), S = E / T.hi, and the test holds every real within
# the error when the margin m, as computed, meets m (1 - 2^-53) >= that:
# goal Q >= 0, at T.hi's scale.  Fa and Fb stand for c1 |p| and c2 |y|
# rr, exact; the roundings are written out (theta, within u); a product
# below 2^-1022 errs by 2^-1075 more (eta), which the 2^-100 covers many
# times.

u = 0x1p-53;
c0 = 0x1.14p-63;  # code: pow_first_fused_margin
m1 = 0x1.01p0;  # proves: pow_first_fused_factor
f0 = 0x1p-100;  # code: pow_product_error
g = 0x1.ffffffffffff8p-1;  # assumes: pow_first_fused_test
K = 0x1.ffffffffffffcp-1;  # assumes: pow_first_bound

# The bound as computed, and the margin divided by T.hi.
bnd = (Fa + (Fb * (1 + t3) + f0) * (1 + t4)) * (1 + t5) + eta;
Mt = (bnd * m1 + c0) * (1 + t6) * (1 + t7);
Dm = K * (Fa + Fb) + 0x1p-1073;

# S = E / T.hi = (Tex / th) Eh Ed: Tex = 2^(j/256), th + tl its entry
# (exp_table.py: th in [1, 2), |tl| <= 2^-53, within 2^-107), Eh = exp(r)
# with |r| <= 0x1.73p-10 (exp(0x1.73p-10) < 0x1.005dp0), Ed = exp(-dr).
S = (Tex / th) * Eh * Ed;

Q = Mt * (1 - u) - (g * c0 + S * Dm * (1 + w));

{
  Fa in [0, 0x1p-60] /\ Fb in [0, 0x1p-60] /\ bnd <= 0x1p-60
  /\ w in [0, 0x1p-59]
  /\ |t3| <= 0x1p-53 /\ |t4| <= 0x1p-53 /\ |t5| <= 0x1p-53 /\ |t6| <= 0x1p-53 /\ |t7| <= 0x1p-53
  /\ |eta| <= 0x1p-1072
  /\ th in [1, 0x1.fffffffffffffp0] /\ |tl| <= 0x1p-53
  /\ Tex in [1, 2] /\ (th + tl - Tex) / Tex in [-0x1p-107, 0x1p-107]
  /\ Eh in [0x1.fe5p-1, 0x1.005dp0]
  /\ |Ed - 1| <= 0x1.1101p-63  # assumes: pow_fused_reduction
  ->
  S in [0, 0x1.005ep0] /\ Q >= 0
}

Tex / th -> (1 + tl / th) / (1 + (th + tl - Tex) / Tex) { th <> 0, Tex <> 0, th + tl <> 0 };
# Q sorted by F's parts, c0 and the constant, so that each coefficient is
# bounded apart from F's size.
Q -> Fa * (m1 * (1 + t5) * (1 + t6) * (1 + t7) * (1 - u) - S * K * (1 + w))
     + Fb * (m1 * (1 + t3) * (1 + t4) * (1 + t5) * (1 + t6) * (1 + t7) * (1 - u) - S * K * (1 + w))
     + c0 * ((1 + t6) * (1 + t7) * (1 - u) - g)
     + (f0 * (1 + t4) * (1 + t5) + eta) * m1 * (1 + t6) * (1 + t7) * (1 - u) - S * 0x1p-1073 * (1 + w) { th <> 0 };
