# divide and divide_unnormalized (math/core/double_double.h), as sinh's
# and tanh's second stages below 1/8 take them
# (src/math/hyperbolic/hyperbolic.cpp): x / y for normalized
# double-doubles x and y.  The computation is the same at any scale of x
# and of y (each power of two passes through exactly; no value is near
# the subnormal range there), so x.hi and y.hi lie in [1, 2).  Proves the
# quotient's relative error (divide's last fast_two_sum is exact, so
# divide_unnormalized's pair has the same value).  two_product is fma's
# in the FMA kernels and Dekker's elsewhere, the same exact remainder.

@rnd = float<ieee_64, ne>;

nh = rnd(nh_);
nl = rnd(nl_);
ch = rnd(ch_);
cl = rnd(cl_);

th = rnd(nh / ch);
ph = rnd(ch * th);
pl = ch * th - ph;                  # two_product: exact
ct = rnd(cl * th);
mh_ = rnd(ph + ct);
ml_ = ph + ct - mh_;                # fast_two_sum: exact
cs = rnd(ml_ + pl);
rh = rnd(mh_ + cs);
rl = mh_ + cs - rh;                 # fast_two_sum: exact
pi = rnd(nh - rh);
dlo = rnd(nl - rl);
pd = rnd(pi + dlo);
tl = rnd(pd / ch);
Q = th + tl;

N = nh + nl;
C = ch + cl;

{
  nh in [1, 0x1.fffffffffffffp0] /\ nl / nh in [-0x1p-53, 0x1p-53]
  /\ ch in [1, 0x1.fffffffffffffp0] /\ cl / ch in [-0x1p-53, 0x1p-53]
  ->
  (Q - N / C) / (N / C) in [-0x1p-100, 0x1p-100]  # proves: divide_error
}

nl -> nh * (nl / nh) { nh <> 0 };
cl -> ch * (cl / ch) { ch <> 0 };
(Q - N / C) / (N / C) -> ((C * Q - N) / C) / (N / C) { C <> 0, N <> 0 };
C * Q - N -> (pd - (pi + dlo)) + (pi - (nh - rh)) + (dlo - (nl - rl)) - (rh + rl - C * th) + cl * tl - ch * (pd / ch - tl) { ch <> 0 };
rh + rl - C * th -> (cs - (ml_ + pl)) + (ct - cl * th);
nh - rh -> ch * (nh / ch - th) - (rh - ch * th) { ch <> 0 };
rh - ch * th -> (rh + rl - C * th) - rl + cl * th;
nh / ch - th -> nh * (1 / ch) - th { ch <> 0 };
