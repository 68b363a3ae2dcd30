# sinh's second stage below 1/8: sinh_second_small
# (src/math/hyperbolic/hyperbolic.cpp), for 2^-26 <= a < 1/8.  With
# E = e^a - 1 and em = expm1(a) = E (1 + delta), |delta| <= d =
# expm1_error (hyperbolic_kernel.h; hyperbolic_expm1_series.g,
# hyperbolic_expm1_kernel.g), 2 sinh a = E + E / (E + 1) exactly (e^-a = 1 / (E + 1)).  The
# code takes f = add(em, 1) = (em + 1) (1 + eF), q = divide(em, f) =
# (em / f) (1 + eQ) (hyperbolic_divide.g), the sum add_unnormalized(em, q)
# = (em + q) (1 + eS), halved exactly, and round_unnormalized's test within
# small_second_error = 2 d + t, relative.  So, with g = 1 / (E + 1),
#   V = E (1 + delta) (1 + g kappa) (1 + eS),
#   kappa = (1 + eQ) / ((1 + g E delta) (1 + eF)),
# and Y / V = (1 + g) / ((1 + delta) (1 + eS) (1 + w (kappa - 1))),
# w = g / (1 + g): delta counts once, the quotient's errors half.  eF is
# proved at em's scale (below 1/8, em's range), eS at em.hi's scale in
# [1, 2) (add_unnormalized is the same at any scale), q / em = (1 + eQ) /
# f in [0x1.c2p-1, 1 + 2^-50].  The FMA kernels compute these as written
# (divide's two_product gives the same exact remainder).

@rnd = float<ieee_64, ne>;

d = 0x1p-68;  # code: expm1_error
t = 0x1p-98;  # proves: small_second_term

# add(em, 1.0): two_sum and fast_two_sum exact.
eh = rnd(eh_);
el = rnd(el_);
sh = rnd(eh + 1);
sl = eh + 1 - sh;
sg = rnd(el + sl);
fh = rnd(sh + sg);
fl = sh + sg - fh;
eF = (fh + fl - (eh + el + 1)) / (eh + el + 1);

# add_unnormalized(em, q) at em.hi's scale.
xh = rnd(xh_);
xl = rnd(xl_);
qh = rnd(qh_);
ql = rnd(ql_);
uh = rnd(xh + qh);
ul = xh + qh - uh;
wh = rnd(xl + ql);
wl = xl + ql - wh;
q2 = rnd(ul + wh);
vh = rnd(uh + q2);
vl = uh + q2 - vh;
lo = rnd(wl + vl);
eS = ((vh + lo) - (xh + xl + qh + ql)) / (xh + xl + qh + ql);

delta = (eh + el - E) / E;
g = 1 / (E + 1);
kappa = (1 + eQ) / ((1 + g * E * delta) * (1 + eF));
om = (g / (1 + g)) * (kappa - 1);
# Y / V = 1 / P (1 + g kappa = (1 + g) (1 + om)).
P = (1 + delta) * (1 + eS) * (1 + om);

{
  E in [0x1p-26, 0x1.1p-3] /\ (eh + el - E) / E in [-0x1p-68, 0x1p-68]  # assumes: expm1_error
  /\ eh in [0x1.fffffp-27, 0x1.11p-3] /\ el / eh in [-0x1p-53, 0x1p-53]
  /\ xh in [1, 0x1.fffffffffffffp0] /\ xl / xh in [-0x1p-53, 0x1p-53]
  /\ qh / xh in [0x1.c2p-1, 0x1.0000000000004p0] /\ ql / qh in [-0x1p-53, 0x1p-53]
  /\ |eQ| <= 0x1p-100  # assumes: divide_error
  ->
  ((1 - P) / P) / (2 * d + t) in [-1, 1]
  # round_unnormalized's condition |lo| <= 4u |hi|.
  /\ lo / vh in [-0x1p-51, 0x1p-51]
}

el -> eh * (el / eh) { eh <> 0 };
xl -> xh * (xl / xh) { xh <> 0 };
qh -> xh * (qh / xh) { xh <> 0 };
ql -> qh * (ql / qh) { qh <> 0 };
eF -> (sg - (el + sl)) / (eh + el + 1) { eh + el + 1 <> 0 };
eS -> ((q2 - (ul + wh)) + (lo - (wl + vl))) / (xh + xl + qh + ql) { xh + xl + qh + ql <> 0 };
# 1 - P written out, so that no interval near 1 loses its small parts.
1 - P -> -(delta + eS + om + delta * eS + (delta + eS + delta * eS) * om) { E <> 0, E + 1 <> 0, E + 2 <> 0, eh + el + 1 <> 0, 1 + eF <> 0, 1 + g * E * delta <> 0, xh + xl + qh + ql <> 0 };
kappa - 1 -> (eQ - g * E * delta - eF - g * E * delta * eF) / ((1 + g * E * delta) * (1 + eF)) { E <> 0, E + 1 <> 0, E + 2 <> 0, eh + el + 1 <> 0, 1 + eF <> 0, 1 + g * E * delta <> 0, xh + xl + qh + ql <> 0 };
g / (1 + g) -> 1 / (E + 2) { E + 1 <> 0, E + 2 <> 0 };
g * E -> E / (E + 1) { E + 1 <> 0 };
