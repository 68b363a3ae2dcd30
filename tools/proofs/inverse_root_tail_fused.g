# half_versine_root in the FMA kernels (src/math/inverse_circular/
# inverse_circular.cpp): s + tail = sqrt(w) for 2^-54 <= w <= 2^-3, the
# tail against the exact sqrt(w) - s, per unit of r = sqrt(w)
# (inverse_first_root_fused.g takes it).  s = fl(sqrt(w)) = r (1 + ts);
# remainder = fma(-s, s, w) = w - s^2 exactly (the remainder of a
# correctly rounded square root is representable; w >= 2^-54 keeps it
# above the underflow), its ratio to r^2 is 1 - (1 + ts)^2 (w / r^2 = 1);
# tail = fl(remainder fl(s fl(0.5 / w))), roundings ta (0.5 / w), tb, tc,
# none underflows.  The exact tail is sqrt(w) - s = -ts r, so tail / r =
# (1 - (1 + ts)^2) (1 + ts) / 2 (the s / r and r^2 / w of the product)
# times the three roundings.

tn = (1 - (1 + ts) * (1 + ts)) * (1 + ts) / 2 * (1 + ta) * (1 + tb) * (1 + tc);

{
  |ts| <= 0x1p-53 /\ |ta| <= 0x1p-53 /\ |tb| <= 0x1p-53 /\ |tc| <= 0x1p-53
  ->
  |tn + ts| <= 0x1.3p-104  # proves: root_tail_fused_error
}

# (1 - (1 + ts)^2) (1 + ts) / 2 = -ts - 1.5 ts^2 - 0.5 ts^3.
tn + ts -> (-ts - 1.5 * ts * ts - 0.5 * ts * ts * ts) * ((1 + ta) * (1 + tb) * (1 + tc) - 1) - 1.5 * ts * ts - 0.5 * ts * ts * ts;
