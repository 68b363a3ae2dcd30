# pow's second stage, its exponential and rounding test: pow_second
# (src/math/pow/pow.cpp) computes
#   error = fl(fl(X + fl(|z.hi| c)) + 2^-100),
# X = exp_second_error, c = pow_second_log_error, and rounds exp(z) by
# round_scaled(exp_second_kernel(z), error).  With D = y log x - z,
# |D| <= K c |z.hi| + 2^-1068 (pow_second_product.g, with the underflow
# of tiny products), x^y = exp(z) e^D, and |e^D - 1| <= |D| (1 + w),
# 0 <= w <= 2^-59 (|D| < 2^-65: |z.hi| < 1024, or the stage returns
# first).  exp(z) = V (1 + eX), |eX| <= X (exp_second.g: z is normalized
# and |z.lo| <= 2^-44, which its reduction, exp_reduction.g, takes), so
# x^y = V (1 + eps) with |eps| <= X + |D| (1 + w) (1 + X), which must be
# at most error (goal Q1 <= 0), itself at most round_scaled_error_limit
# (2^-60).  F = |z.hi| c is exact but for its underflow (eta, at most
# 2^-1075 with the sums' share); the sums' roundings are written out
# (t*, within u).

X = 0x1p-68;  # code: exp_second_error; assumes: exp_second_error
c = 0x1.0001p-76;  # code: pow_second_log_error
f0 = 0x1p-100;  # proves: pow_second_floor
K = 0x1.ffffp-1;  # assumes: pow_second_bound

err = ((X + F * (1 + t1)) * (1 + t2) + f0) * (1 + t3) + eta;
Dm = K * F + 0x1p-1068;                                 # the bound on |D|
Q1 = X + Dm * (1 + w) * (1 + X) - err;

{
  # |z.hi| < 1024, so F < 1024 c.
  F in [0, 0x1.0001p-66]
  /\ w in [0, 0x1p-59]
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53
  /\ |eta| <= 0x1p-1074
  ->
  Q1 <= 0 /\ err <= 0x1p-60
}

# Q1 sorted by F, X and the constants, so that each coefficient is
# bounded apart from F's size.
Q1 -> F * (K * (1 + w) * (1 + X) - (1 + t1) * (1 + t2) * (1 + t3))
      + X * (1 - (1 + t2) * (1 + t3)) + 0x1p-1068 * (1 + w) * (1 + X) - f0 * (1 + t3) - eta;
