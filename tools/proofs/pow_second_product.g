# pow's second stage, its logarithm times y: z = multiply(log_kernel(x),
# y) in pow_second (src/math/pow/pow.cpp), DWTimesFP1 (multiply in
# src/math/core/double_double.h: two_product(v.hi, y), fast_two_sum with
# fl(v.lo y), fast_two_sum with the sum of the low parts).  Proves
# |y log x - z| <= K c |z.hi|, c = pow_second_log_error, K < 1, which
# pow_second_exponential.g takes from there.  log_kernel gives log x =
# (v.hi + v.lo) (1 + eps), |eps| <= log_kernel_error (log_kernel_*.g),
# v.hi = fl(v.hi + v.lo), so v.lo = v.hi rho, |rho| <= u = 2^-53, and
# v.hi <> 0 (|log x| >= 2^-53, x <> 1).  Everything is homogeneous in
# y v.hi and is written divided by it (the names' "unit": ch = fl(v.hi y)
# / (v.hi y), and so on), each rounding written out (t*, within u).  Both
# fast_two_sums have the larger part first, so are exact, and so is
# two_product (fma's or Dekker's) while |v.hi y| >= 2^-969; below that
# every operation's underflow adds at most 2^-1074 to |z|, 2^-1068 in all,
# which pow_second_exponential.g adds to the bound.

c = 0x1.0001p-76;  # proves: pow_second_log_error

ch = 1 + t1;                                            # fl(v.hi y)
cl = -t1;                                               # its error, exact
p = rho * (1 + t2);                                     # fl(v.lo y)
s = ch + p;
th = s * (1 + t3);                                      # t = fast_two_sum(c.hi, fl(v.lo y))
tl = -s * t3;
g = (tl + cl) * (1 + t4);                               # fl(t.lo + c.lo)
Z = th + g;                                             # z.hi + z.lo: fast_two_sum, exact
zh = Z * (1 + t5);                                      # z.hi

# y log x - z, per unit of y v.hi, and its parts: the logarithm's error
# and the product's (Gappa checks the identity).
D = (1 + rho) * (1 + eps) - Z;
Dn = (1 + rho) * eps - (rho * t2 + (tl + cl) * t4);

{
  |eps| <= 0x1p-76  # assumes: log_kernel_error
  /\ |rho| <= 0x1p-53
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t4| <= 0x1p-53 /\ |t5| <= 0x1p-53
  ->
  D - Dn in [0, 0]
  /\ Dn / (c * zh) in [-0x1.ffffp-1, 0x1.ffffp-1]  # proves: pow_second_bound
}

D - Dn -> 0;
