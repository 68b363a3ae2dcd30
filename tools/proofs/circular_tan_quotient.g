# tan's second stage: the double-double quotient divide_unnormalized
# (src/math/core/double_double.h, the lines from "th = x.hi / y.hi" to "tl
# = ..."; multiply(double_double, double) inlined: two_product, fast_two_sum,
# fast_two_sum) as tan_second (src/math/circular/circular.cpp) calls it on
# the kernel's sin r and cos r: th + tl is within tan_quotient_error = 2^-100
# of x / y relative (proved 2^-102.34: 15u^2 + 56u^3 = 2^-102.09 in print),
# and |tl| <= 4u |th| (proved 2^-51.18), which tan_second's margin, taken
# from th alone, assumes.
#
# Hypotheses.  x = xh + xl and y = yh + yl normalized (the kernel's last
# fast_two_sum: |xl| <= u |xh|, |yl| <= u |yh|).  Signs and powers of two
# are left out: round to nearest is symmetric, and scaling x or y by a
# power of two scales every value alike, barring underflow, which cannot
# occur (|sin r| >= 2^-130 for every r the reductions return other than
# those sent to the accurate path, so every value here is above 2^-300).
# So xh, yh in [1, 2].  two_product and fast_two_sum are exact (|chi| >=
# |v| and |thi| >= |w|: v and w are below 2^-50 of chi and thi); the
# differences are written as exact.  x.hi - r.hi is rounded like the rest
# (it is exact by Sterbenz, which the proof does not need).

@rnd = float<ieee_64, ne>;

bound = 0x1p-100;  # proves: tan_quotient_error

xh = rnd(xh_);
yh = rnd(yh_);
xl = xh * a;
yl = yh * b;
x = xh + xl;
y = yh + yl;
q = x / y;
th = rnd(xh / yh);
# r = multiply(y, th): c = two_product(y.hi, th), t = fast_two_sum(c.hi,
# fl(y.lo th)), r = fast_two_sum(t.hi, fl(t.lo + c.lo)).
chi = rnd(yh * th);
clo = yh * th - chi;
v = rnd(yl * th);
thi = rnd(chi + v);
tlo = (chi + v) - thi;
w = rnd(tlo + clo);
rhi = rnd(thi + w);
rlo = (thi + w) - rhi;
pih = rnd(xh - rhi);
dlo = rnd(xl - rlo);
s = rnd(pih + dlo);
tl = rnd(s / yh);
# The exact remainder of th, and the error of th + tl.
R = x - y * th;
E = th + tl - q;

{
  xh in [1, 2] /\ yh in [1, 2] /\ |a| <= 0x1p-53 /\ |b| <= 0x1p-53
  ->
  |E / q| <= 0x1p-100
  /\ |tl / th| <= 0x1p-51
}

# x / y = th + R / y, so E = tl - R / y, split into tl's rounding, s
# against R over yh, and R (1 / yh - 1 / y) = R yl / (y yh): algebra.
E -> (tl - s / yh) + (s - R) / yh + R * yl / (y * yh)  { yh <> 0, y <> 0 };
# s - R: the roundings of s, dlo and pih, and r's own error (r.hi + r.lo =
# yh th + fl(yl th) + (w - (tlo + clo)) exactly, by the exact steps): algebra.
s - R -> (s - (pih + dlo)) + (dlo - (xl - rlo)) + (pih - (xh - rhi)) - ((v - yl * th) + (w - (tlo + clo)));
# R = y (x / y - th): algebra.
R -> y * (q - th)  { yh <> 0, y <> 0 };
# x / y - xh / yh = (xh / yh) ((1 + a) / (1 + b) - 1): algebra.
x / y - xh / yh -> (xh / yh) * ((a - b) / (1 + b))  { yh <> 0, y <> 0, 1 + b <> 0 };
# Bisection: the goals are ratios, and over the whole square xh, yh in [1,
# 2] the intervals lose the correlation of E with q (up to a factor 4);
# 16 by 16 pieces leave 2^-102.34.
E / q, tl / th $ xh in 16, yh in 16;
