# tanh's second stage below 1/8: tanh_second_small
# (src/math/hyperbolic/hyperbolic.cpp), for 2^-27 <= a < 1/8.  With
# E = e^(2a) - 1 (2a exact) and em = expm1(2a) = E (1 + delta), |delta| <=
# d = expm1_error (hyperbolic_kernel.h; hyperbolic_expm1_series.g,
# hyperbolic_expm1_kernel.g), tanh a = E / (E + 2) exactly.  The code: f = add(em, 2) =
# (em + 2) (1 + eF), v = divide_unnormalized(em, f) = (em / f) (1 + eQ)
# (hyperbolic_divide.g: divide's value), and round_unnormalized's test
# within small_second_error = 2 d + t, relative.  So with h = E / (E + 2),
#   tanh a / v = 1 / P,  P = (1 + delta) (1 + eQ) / ((1 + h delta) (1 + eF)):
# delta counts 1 - h < 1 times.  round_unnormalized's condition |v.lo| <=
# 4u |v.hi| is divide_unnormalized's (double_double.h).  The FMA kernels
# compute these as written (divide's two_product gives the same exact
# remainder).

@rnd = float<ieee_64, ne>;

d = 0x1p-68;  # code: expm1_error
t = 0x1p-98;  # proves: small_second_term

# add(em, 2.0): two_sum and fast_two_sum exact.
eh = rnd(eh_);
el = rnd(el_);
sh = rnd(eh + 2);
sl = eh + 2 - sh;
sg = rnd(el + sl);
fh = rnd(sh + sg);
fl = sh + sg - fh;
eF = (fh + fl - (eh + el + 2)) / (eh + el + 2);

delta = (eh + el - E) / E;
h = E / (E + 2);
P = (1 + delta) * (1 + eQ) / ((1 + h * delta) * (1 + eF));

{
  E in [0x1p-26, 0x1.24p-2] /\ (eh + el - E) / E in [-0x1p-68, 0x1p-68]  # assumes: expm1_error
  /\ eh in [0x1.fffffp-27, 0x1.25p-2] /\ el / eh in [-0x1p-53, 0x1p-53]
  /\ |eQ| <= 0x1p-100  # assumes: divide_error
  ->
  ((1 - P) / P) / (2 * d + t) in [-1, 1]
}

el -> eh * (el / eh) { eh <> 0 };
eF -> (sg - (el + sl)) / (eh + el + 2) { eh + el + 2 <> 0 };
# 1 - P written out, so that no interval near 1 loses its small parts.
1 - P -> (h * delta + eF + h * delta * eF - delta - eQ - delta * eQ) / ((1 + h * delta) * (1 + eF)) { E <> 0, E + 2 <> 0, eh + el + 2 <> 0, 1 + eF <> 0, 1 + h * delta <> 0 };
