# half_versine_root (src/math/inverse_circular/inverse_circular.cpp): s +
# tail = sqrt(w) for 0 < w <= 2^-3, the tail against the exact sqrt(w) - s,
# per unit of r = sqrt(w) (root_expand, inverse_first_root.g, takes it).
# s = fl(sqrt(w)) = r (1 + ts); split(s) = s_head + s_rest exactly (rh =
# s_head / r = 1 + ts - rl, rl = s_rest / r, |rl| <= 2^-26 (1 + u)); w -
# s_head^2 is exact (w and s_head^2 are multiples of ulp(w) / 2 and
# their difference below 2^-24 w: at most 28 significant bits), its ratio
# to r^2 is 1 - rh^2 (w / r^2 = 1); tail = fl(fl((w - s_head^2) /
# fl(s_head + s)) - s_rest), roundings ta, tb, tc, none underflows (w >=
# 2^-54).  The exact tail is sqrt(w) - s = -ts r.
# Proved: |tail / r + ts| <= 2^-77.6; no multiply_add, both kernel sets.

rh = 1 + ts - rl;
A = (1 - rh * rh) / (rh + 1 + ts);
tn = (A * (1 + tb) / (1 + ta) - rl) * (1 + tc);

{
  |ts| <= 0x1p-53 /\ |rl| <= 0x1.0000000000001p-26
  /\ |ta| <= 0x1p-53 /\ |tb| <= 0x1p-53 /\ |tc| <= 0x1p-53
  ->
  |tn + ts| <= 0x1.5p-78  # proves: root_tail_error
}

# (1 - rh^2) / (rh + 1 + ts) = (rl - ts) (2 + ts - rl) / (2 + 2 ts - rl),
# within (rl - ts) ts / 2 of rl - ts; both denominators are near 2 and 1.
tn + ts -> ((A - (rl - ts)) + A * ((1 + tb) / (1 + ta) - 1)) * (1 + tc) - ts * tc { 1 + ta <> 0, 2 + 2 * ts - rl <> 0 };
A - (rl - ts) -> -(rl - ts) * ts / (2 + 2 * ts - rl) { 2 + 2 * ts - rl <> 0 };
