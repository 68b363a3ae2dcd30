# expm1 below ln2/128: expm1_series (src/math/hyperbolic/hyperbolic_kernel.h),
# for 2^-26 <= x < ln2/128 (sinh's a and tanh's 2a below 1/8 that reach
# it): x^2 by two_product (exact: fma's in the FMA kernels and Dekker's
# elsewhere, the same pair), the tail x x^2.hi (1/6 + ... + x / 362880)
# in binary64, x + x^2.hi / 2 by two_sum (exact), and a last fast_two_sum
# (exact).  Proves it within expm1_error of e^x - 1, relative, with the
# series' distance from e^x - 1 from hyperbolic_expm1_series.sollya.  The
# error is relative to x in each binade of x (the split below), where
# every rounding's absolute bound is within a factor 8 of its relative
# one.

@rnd = float<ieee_64, ne>;

x = rnd(x_);
C6 = 0x1.5555555555555p-3;    # 1.0 / 6 rounded to nearest
C24 = 0x1.5555555555555p-5;   # 1.0 / 24
C120 = 0x1.1111111111111p-7;  # 1.0 / 120
C720 = 0x1.6c16c16c16c17p-10; # 1.0 / 720
C5040 = 0x1.a01a01a01a01ap-13;  # 1.0 / 5040
C40320 = 0x1.a01a01a01a01ap-16; # 1.0 / 40320

sqh = rnd(x * x);
sql = x * x - sqh;                  # two_product: exact
Pt rnd= C6 + x * (C24 + x * (C120 + x * (C720 + x * (C5040 + x * (C40320 + x / 362880)))));
tail rnd= (x * sqh) * Pt;
lh = rnd(x + 0.5 * sqh);
ll = x + 0.5 * sqh - lh;            # two_sum: exact
w rnd= 0.5 * sql + tail;
lo = rnd(ll + w);
V = lh + lo;                        # fast_two_sum: exact

Ptx = C6 + x * (C24 + x * (C120 + x * (C720 + x * (C5040 + x * (C40320 + x / 362880)))));
Sx = x + x * x / 2 + x * x * x * Ptx;

{
  x in [0x1p-26, 0x1.62e42fefa39efp-8] /\ E in [0x1p-26, 0x1.64p-8]
  /\ (Sx - E) / E in [-0x1.1p-71, 0x1.1p-71]  # assumes: expm1_series_poly
  ->
  (V - E) / E in [-0x1p-68, 0x1p-68]  # proves: expm1_error
}

(V - E) / E -> ((V - Sx) / x + ((Sx - E) / E) * (E / x)) / (E / x) { x <> 0, E <> 0 };
E / x -> (Sx / x) / (1 + (Sx - E) / E) { x <> 0, E <> 0 };
Sx / x -> 1 + x / 2 + x * x * Ptx { x <> 0 };
V - Sx -> (lo - (ll + w)) + (w - (0.5 * sql + x * sqh * Ptx)) + x * (sqh - x * x) * Ptx;
$ x in (0x1p-25, 0x1p-24, 0x1p-23, 0x1p-22, 0x1p-21, 0x1p-20, 0x1p-19, 0x1p-18, 0x1p-17, 0x1p-16, 0x1p-15, 0x1p-14, 0x1p-13, 0x1p-12, 0x1p-11, 0x1p-10, 0x1p-9, 0x1p-8);
