# pow's first stage, its exponential and rounding tests: pow_first
# and first_exponential (src/math/pow/pow.cpp).  The stage computes
#   error = multiply_add(|z.hi|, c1, multiply_add(fl(|y| rr), c2, X + 2^-100)),
# X = exp_first_error (X + 2^-100 exact), and, when error <= 2^-60,
# rounds exp(z) by round_scaled(exp_first_kernel(z), error) or, for
# 2^-960 <= 2^e t < 2^1023, by round_with_margin(hi, small, T.hi
# multiply_add(error, 1.01, 2^-72)) on exp_first_sum.  multiply_add is a
# product and a sum rounded apart in the portable kernels (err, Q1, Q2)
# and one fused rounding in the FMA ones (errf, Q1f, Q2f): both proved.  With D = y log x - z,
# |D| <= K (c1 |z.hi| + c2 |y| rr) + 7 2^-1075 (pow_first_*.g; K = 1 -
# 2^-50), x^y = exp(z) e^D, and |e^D - 1| <= |D| (1 + w), 0 <= w <= 2^-59.
# Proves, with F = c1 |z.hi| + c2 |y| rr (exact, at most 2^-60):
# (1) round_scaled's need: exp(z) = V (1 + eX), |eX| <= X
#     (exp_first_wide.g), so x^y = V (1 + eps) with |eps| <= |eX| +
#     |D| (1 + w) (1 + X) <= error: goal Q1 <= 0;
# (2) the margin's: as in exp_first.g, T.hi c' (1 - 2^-52) >= |x^y - V'| +
#     2^-53 |small| + 2^-113 (at T.hi's scale, th >= 1), c' the computed
#     fl(fl(error 1.01) + 2^-72) and V' = hi + small, where |x^y - V'| <=
#     |exp(z) - V'| + exp(z) |e^D - 1| <= th (B + S (error - X)) by (1),
#     B = exp_first_sum_error, S = exp_first_scale: goal Q2 >= 0.
# The roundings of the error's and c''s sums and products are written out
# (theta, within u); a product below 2^-1022 errs by 2^-1075 more, which
# the 2^-100 covers many times (eta, and the 7 2^-1075 of D).

X = 0x1.8p-63;  # code: exp_first_error; assumes: exp_first_error
u = 0x1p-53;
m1 = 0x1.01p0;  # proves: pow_first_margin_factor
m2 = 0x1p-72;  # proves: pow_first_margin_term
f0 = 0x1p-100;  # proves: pow_first_floor

# |z.hi| c1 and |y| rr c2, exact, and the error as computed.
F = Fa + Fb;
err = (Fa * (1 + t1) + (Fb * (1 + t3) * (1 + t4) + (X + f0)) * (1 + t5)) * (1 + t6) + eta;
errf = (Fa + (Fb * (1 + t3) + (X + f0)) * (1 + t4)) * (1 + t5) + eta;
K = 0x1.ffffffffffffcp-1;  # assumes: pow_first_bound
Dm = K * F + 0x1p-1071;                                  # the bound on |D|

# (1): |eps| <= X + Dm (1 + w) (1 + X) <= err.
Q1 = X + Dm * (1 + w) * (1 + X) - err;
Q1f = X + Dm * (1 + w) * (1 + X) - errf;

# (2): c' = fl(fl(error 1.01) + 2^-72) >= (err 1.01 (1 - u) + 2^-72) (1 - u),
# fused fl(error 1.01 + 2^-72) >= (errf 1.01 + 2^-72) (1 - u);
# B, S and Sm (the bound on |small| / th) from exp_first.g.
Q2 = (err * m1 * (1 - u) + m2) * (1 - u) * (1 - 0x1p-52) - (B + S * (err - X) + 0x1p-53 * Sm + 0x1p-113);
Q2f = (errf * m1 + m2) * (1 - u) * (1 - 0x1p-52) - (B + S * (errf - X) + 0x1p-53 * Sm + 0x1p-113);

{
  Fa in [0, 0x1p-60] /\ Fb in [0, 0x1p-60] /\ err <= 0x1p-60 /\ errf <= 0x1p-60
  /\ w in [0, 0x1p-59]
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t4| <= 0x1p-53 /\ |t5| <= 0x1p-53 /\ |t6| <= 0x1p-53
  /\ |eta| <= 0x1p-1072
  /\ B in [0, 0x1.68p-63]  # assumes: exp_first_sum_error
  /\ S in [1, 0x1.005cp0]  # assumes: exp_first_scale
  /\ Sm in [0, 0x1.1p-20]  # assumes: exp_first_small
  ->
  Q1 <= 0 /\ Q2 >= 0 /\ Q1f <= 0 /\ Q2f >= 0
}

# Q1 and Q2 sorted by F's parts, X and the constant, so that each
# coefficient is bounded apart from F's size.
Q1 -> Fa * (K * (1 + w) * (1 + X) - (1 + t1) * (1 + t6))
      + Fb * (K * (1 + w) * (1 + X) - (1 + t3) * (1 + t4) * (1 + t5) * (1 + t6))
      + X * (1 - (1 + t5) * (1 + t6)) + 0x1p-1071 * (1 + w) * (1 + X) - f0 * (1 + t5) * (1 + t6) - eta;
Q1f -> Fa * (K * (1 + w) * (1 + X) - (1 + t5))
       + Fb * (K * (1 + w) * (1 + X) - (1 + t3) * (1 + t4) * (1 + t5))
       + X * (1 - (1 + t4) * (1 + t5)) + 0x1p-1071 * (1 + w) * (1 + X) - f0 * (1 + t4) * (1 + t5) - eta;
Q2 -> (err - X) * (m1 * (1 - u) * (1 - u) * (1 - 0x1p-52) - S)
      + X * m1 * (1 - u) * (1 - u) * (1 - 0x1p-52) - B
      + m2 * (1 - u) * (1 - 0x1p-52) - 0x1p-53 * Sm - 0x1p-113;
Q2f -> (errf - X) * (m1 * (1 - u) * (1 - 0x1p-52) - S)
       + X * m1 * (1 - u) * (1 - 0x1p-52) - B
       + m2 * (1 - u) * (1 - 0x1p-52) - 0x1p-53 * Sm - 0x1p-113;
err - X -> Fa * (1 + t1) * (1 + t6) + Fb * (1 + t3) * (1 + t4) * (1 + t5) * (1 + t6)
           + X * ((1 + t5) * (1 + t6) - 1) + f0 * (1 + t5) * (1 + t6) + eta;
errf - X -> Fa * (1 + t5) + Fb * (1 + t3) * (1 + t4) * (1 + t5)
            + X * ((1 + t4) * (1 + t5) - 1) + f0 * (1 + t4) * (1 + t5) + eta;
