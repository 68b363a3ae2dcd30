# exp_kernel's reduction (src/math/exp/exp.cpp, from k_real to r): x =
# x.hi + x.lo = k ln2/4096 + r, for |x.hi| < 1024 and |x.lo| <= 2^-52
# |x.hi| < 2^-42 (exp_kernel.h's conditions).  Proves |r.hi| and |r.lo|,
# which exp_kernel.g assumes, and the reduction's error
# dr = (r.hi + r.lo) - (x.hi + x.lo - k ln2/4096).

@rnd = float<ieee_64, ne>;
@integer = fixed<0, ne>;

S = 0x1.71547652b82fep+12;  # code: exp_table::steps_per_unit; 4096 / ln 2
s1 = 0x1.62e42fe800000p-13;  # code: exp_table::step_1; 30 bits
s2 = 0x1.e8e7bcd5e4f1ep-43;  # code: exp_table::step_2
s3 = -0x1.8cff81a12a17ep-97;  # code: exp_table::step_3
# ln 2 / 4096 = s1 + s2 + s3 + s4, |s4| < 2^-150 (s3 is the rest rounded
# to nearest, so |s4| <= ulp(s3) / 2 = 2^-150).
L = s1 + s2 + s3 + s4;

x = rnd(x_);
xlo = rnd(xlo_);
# nearest_integer: adding and taking away 1.5 * 2^52 rounds x S (itself
# rounded, |x S| < 2^23) to the nearest integer (the sum lies in [2^52,
# 2^53), where the binary64 values are the integers, and the difference
# with 1.5 * 2^52 is exact by Sterbenz's lemma).
k = integer(rnd(x * S));
kc1 = rnd(k * s1);
# reduced = x.hi - k s1 is exact: for k = 0 it is x.hi; otherwise
# |x.hi - k ln2/4096| <= (1/2 + 2^-29) ln2/4096, and s1 lies below
# ln2/4096 by less than 2^-42, so x.hi and k s1 lie within a factor 2 of
# each other (for k = +-1, |x.hi| >= (1/2 - 2^-51) ln2/4096 > s1 / 2 and
# |x.hi| <= 1.51 ln2/4096 < 2 s1) and Sterbenz's lemma applies.
reduced = x - kc1;
# two_product(k, s2): exact (|k s2| >= 2^-43 for k <> 0, no underflow).
kc2h = rnd(k * s2);
kc2l = k * s2 - kc2h;
# two_sum(reduced, -k_step_2.hi): exact.
hh = rnd(reduced - kc2h);
hl = reduced - kc2h - hh;
# tail = head.lo + ((x.lo - k_step_2.lo) - k s3), each operation rounded.
a = rnd(xlo - kc2l);
b = rnd(k * s3);
c = rnd(a - b);
tail = rnd(hl + c);
# two_sum(head.hi, tail): exact.
rh = rnd(hh + tail);
rl = hh + tail - rh;

dr = (rh + rl) - (x + xlo - k * L);

{
  x in [-1024, 1024] /\ |xlo| <= 0x1p-42 /\ |s4| <= 0x1p-150
  ->
  kc1 - k * s1 in [0, 0]
  /\ |dr| <= 0x1.9p-94  # proves: exp_kernel_reduction
  /\ |rh| <= 0x1.62e5p-14  # proves: exp_kernel_r_hi
  /\ |rl| <= 0x1p-67  # proves: exp_kernel_r_lo
}

# |x - k L| <= L / 2 (1 + tiny): k is within 1/2 + 2^-30 of x S (x S
# rounded errs by at most 2^-30 below 2^23), and S L = 1 + (below 2^-55).
hh + tail -> (x + xlo - k * L) + dr;
x + xlo - k * L -> x * (1 - S * L) - (k - x * S) * L + xlo;
# dr is the roundings in tail, the rounding of k s3 and the part s4 of
# ln 2 / 4096 left out (k s1 exact).
dr -> (tail - (hl + c)) + (c - (a - b)) + (a - (xlo - kc2l)) - (b - k * s3) + k * s4 - (kc1 - k * s1);
