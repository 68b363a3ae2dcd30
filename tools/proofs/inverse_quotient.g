# reciprocal and quotient (src/math/inverse_circular/inverse_circular.cpp),
# the arguments of atan's first and second stages beyond 1 and of atan2's:
# 1 / a and small / large as q + tail, q correctly rounded, the tail from
# the exact remainder.  Proved: q + tail within 2u^2 + u^3 of the exact
# quotient, relative (u = 2^-53); no multiply_add (two_product is exact in
# both kernel sets), so one model holds for both.
#
# reciprocal: q = fl(1 / a) = (1 / a) (1 + d); p = two_product(q, a)
# exact, and 1 - q a is representable (the remainder of a correctly
# rounded reciprocal), so (1 - p.hi) - p.lo = 1 - q a = -d exactly (1 -
# p.hi by Sterbenz, p.hi within a factor 2 of 1); tail = fl(rem q) = -d q
# (1 + t).  So (q + tail) a = 1 + d - d (1 + d) (1 + t): Er below.
# quotient: q = fl(small / large) = (small / large) (1 + d), inverse =
# fl(1 / large) = (1 / large) (1 + e); small - q large exact likewise (the
# callers scale both so that nothing underflows: large >= 2^-900 2^1000 or
# small >= large 2^-60 >= 2^-960), = -d small; tail = fl(rem inverse) = -d
# (small / large) (1 + e) (1 + t): Eq below.

Er = (1 + d - d * (1 + d) * (1 + t)) - 1;
Eq = (1 + d - d * (1 + e) * (1 + t)) - 1;

{
  |d| <= 0x1p-53 /\ |e| <= 0x1p-53 /\ |t| <= 0x1p-53
  ->
  |Er| <= 0x1.0000000000001p-105 /\ |Eq| <= 0x1.0000000000001p-105  # proves: quotient_tail_error
}

Er -> -d * d - d * t - d * d * t;
Eq -> -d * (e + t + e * t);
