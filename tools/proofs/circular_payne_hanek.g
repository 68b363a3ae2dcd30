# The second stage's long reduction: reduce_long
# (src/math/circular/circular_reduction.h, from "const double high" to its
# return) for 2^22 <= x < 2^1024: the bound it returns,
#   error = fl(fl(|r.hi| 2^-100) + 2^-136),
# holds |r.hi + r.lo - (x - k pi/2)|.
#
# Stated, not modelled (integer arithmetic, circular_reduction.h): x 2/pi
# mod 4 is F quadrants from k, |F| <= 1/2, and the 192 bits below the
# binary point of the exact product m * window (negated in 192-bit two's
# complement when the first is set, which is exact) give Fw with |Fw - F|
# <= 2^-138 + 2^-191: the words of 2/pi after the window weigh less than
# 2^(53 + f - 224) <= 2^-138 quadrants (f <= 33), the product's bits below
# those 192 less than 2^-192, and the zeros shifted in below them when the
# fraction is below 2^-64 another 2^-192.  |Fw| >= 2^-128 (else the
# reduction returns an unbounded error).  The leading 104 bits of |Fw|
# from its first one are kept, Fk = Fw (1 - tau), 0 <= tau < 2^-103;
# high (52 bits) + low (52 bits) = Fk exactly, and fast_two_sum(high, low)
# (|high| > |low|) gives fh + fl = Fk with fh = fl(Fk).  The sign of r and
# the quadrant are exact.
#
# Modelled: the product by pi/2 = ph + pl + dp (the double-double
# half_pi_hi + half_pi_lo of circular_tables.h, |dp| = 2^-109.04, computed
# in 300 bits with mpmath), multiply(double_double, double_double) as
# double_double.h writes it: two_product (exact), the cross terms and the
# final fast_two_sum (exact).  The relative part is scaled to Fk in [1, 2]
# (a power of two scales every value alike; nothing underflows, all values
# exceed 2^-300); the absolute part, (Fw - F) pi/2, is not scaled.  Each is
# proved within 1 - 2^-48 of its constant, which covers the rounding of
# the bound's sum (at most u of it, downward).

@rnd = float<ieee_64, ne>;

relative = 0x1p-100;  # proves: payne_hanek_relative_error
absolute = 0x1p-136;  # proves: payne_hanek_absolute_error
ph = 0x1.921fb54442d18p+0;  # code: trig_tables::half_pi_hi
pl = 0x1.1a62633145c07p-54;  # code: trig_tables::half_pi_lo
P = ph + pl + dp;

# The relative part.
Fk = Fw * (1 - tau);
fh = rnd(Fk);
fl = Fk - fh;
chi = rnd(fh * ph);
clo = fh * ph - chi;
cross = rnd(rnd(fh * pl) + rnd(fl * ph));
rl0 = rnd(clo + cross);
rhi = rnd(chi + rl0);
rr = chi + rl0;  # r.hi + r.lo, the fast_two_sum exact
Erel = rr - Fw * P;

{
  Fk in [1, 2] /\ tau in [0, 0x1p-103] /\ |dp| <= 0x1p-109
  /\ |dw| <= 0x1.0000000000008p-138
  ->
  Erel / rhi / relative in [-0x1.ffffffffffffp-1, 0x1.ffffffffffffp-1]
  /\ dw * (ph + pl + dp) / absolute in [-0x1.ffffffffffffp-1, 0x1.ffffffffffffp-1]
}

# rr - Fw P: the cross terms' roundings, the dropped fl pl, the truncation
# (Fk - Fw) and pi/2's own dp, with fh + fl = Fk: algebra.
Erel -> (rl0 - (clo + cross)) + (cross - (fh * pl + fl * ph)) - fl * pl + (Fk - Fw) * (ph + pl) - Fw * dp;
# Fk - Fw = -Fw tau with Fw = Fk / (1 - tau): algebra.
Fk - Fw -> -Fk * tau / (1 - tau)  { 1 - tau <> 0 };
