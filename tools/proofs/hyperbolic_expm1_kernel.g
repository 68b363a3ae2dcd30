# expm1 from ln2/128 on: expm1 (src/math/hyperbolic/hyperbolic_kernel.h)
# for ln2/128 <= x < 1/4 (sinh's a and tanh's 2a below 1/8 that reach
# it): D = exp_double_double(x), exp_kernel's double-double scaled exactly,
# within exp_kernel_error of e^x (exp_kernel.h; proved by exp_kernel.g,
# assumed here), normalized; then add(D, -1.0): two_sum and fast_two_sum
# exact, one rounding between.
# Proves the result within expm1_error of e^x - 1, relative: D's error
# magnified by e^x / (e^x - 1) < 186.

@rnd = float<ieee_64, ne>;

dh = rnd(dh_);
dl = rnd(dl_);
s = rnd(dh - 1);
sl = dh - 1 - s;                    # two_sum: exact
g = rnd(dl + sl);
V = s + g;                          # fast_two_sum: exact
D = dh + dl;
E = X - 1;

{
  # X = e^x for ln2/128 <= x < 1/4: 2^(1/128) > 0x1.0163dp0, e^(1/4) < 0x1.48b6p0.
  X in [0x1.0163dp0, 0x1.48b6p0]
  /\ (X - D) / D in [-0x1p-77, 0x1p-77]  # assumes: exp_kernel_error
  /\ dh in [0x1.0163cp0, 0x1.48b7p0] /\ dl / dh in [-0x1p-53, 0x1p-53]
  ->
  (V - E) / E in [-0x1p-68, 0x1p-68]  # proves: expm1_error
}

dl -> dh * (dl / dh) { dh <> 0 };
(V - E) / E -> (-((X - D) / D) * D + (g - (dl + sl))) / E { D <> 0, E <> 0 };
