# The first stage of sin and cos: sine_at_row and sin_or_cos_first
# (src/math/circular/circular_stages.h), after reduce_by_pi_256
# (circular_first_reduction.g), and the rounding test round_with_margin
# (src/math/circular/circular.cpp, sin_or_cos_first_decided), for every
# row j = 0 .. 128 and sign s: the margin
#   fl(fl(fl(A_hi + |r|) c') + fl(fl(k p') + a')),
# c', p' and a' being c, 2^-106 and 2^-85 times 1 + 2^-49 (exact products),
# holds sin(j pi/256 + s rho) (rho the exact remainder) and the rounding
# of lo -+ margin: margin (1 - u) >= |E - V| + u |lo| (rounding_test.h).
# cos a = sin(a + pi/2) and the row's choice (sin(m pi/256 + rho) =
# sin(j pi/256 + s rho), choose_row) are exact identities, the result's
# sign a bit: they are not modelled.  The fast_two_sum in sine_at_row is
# exact because A_hi = 0 (j = 0) or A_hi >= sin(pi/256) > 2^-7 > |y|
# (circular_first_reduction.g: |y| <= 0x1.921fccp-8).
# Proved: the relative term within 0.28 c (2^-65.67 of A_hi + |r|), the
# absolute term within 0.89 of 2^-85 and the term per step within 0.91 of
# 2^-106 (2^-106.14: 4u |step_3| and step_error); tightening c to 2^-66
# or the term per step to 2^-107 fails.
#
# Method of the proof.  Every rounding is written x (1 + t), |t| <= u =
# 2^-53, plus 2^-1075 where the result may be subnormal: those, a few
# dozen, are U below, in the absolute part.  Each value is kept as its
# parts in a basis: X = A_hi X_A + r* X_r + X_abs + k X_k, with r* = y +
# tail (the reduction's real sum, |r*| <= |r| (1 + 2^-52)); a rounding
# multiplies every part by the same 1 + t.  E - V and u |lo| split in the
# same way, and Gappa bounds each part's coefficient: with
#   |G_A|, |G_r| <= 1 (relative to c), |G_abs| <= 1 (to 2^-85), |G_k| <= 1
#   (to 2^-106),
# |E - V| + u |lo| <= c (A_hi + |r|) + 2^-85 + k 2^-106 <= margin (1 - u),
# the last because each of the margin's five roundings takes at most u of
# a positive sum and (1 + 2^-49) (1 - u)^6 > 1.
#
# Table rows (circular_tables.h; hypotheses): A = sin(j pi/256) = A_hi +
# A_lo + A_hi eA, |A_lo| <= u A_hi, |eA| <= 2^-105 (a nearest
# double-double, tests/math/test_tables.cpp); B' = s cos(j pi/256) = Bs (1
# + eB), Bs = B_upper + B_rest, |B_upper| <= 1, |B_rest| <= 2^-27,
# |eB| <= 0x1.01p-79 (B_upper is B's leading 26 bits rounded to nearest,
# B_rest the rest rounded: u of at most 2^-26 |B|; tools/tables/trig_tables.py).

@rnd = float<ieee_64, ne>;

u = 0x1p-53;
s3 = -0x1.ee59d9cceba40p-57;  # code: trig_tables::step_3
c = 0x1.2p-64;  # proves: sin_cos_first_error
absolute = 0x1p-85;  # proves: first_absolute_error
per_step = 0x1p-106;  # proves: first_error_per_step
# The portable kernels' form below 2^15: short_step_2 for step_3, its own
# term per step (the other parts do not depend on the form).
sq = 0x1.0b4611a626331p-41;  # code: trig_tables::short_step_2
short_per_step = 0x1p-90;  # proves: short_error_per_step

# The reduction: y = r* + k step_3 (1 + tt) (tail = -fl(k step_3)), y = yu
# + yr (y_upper, y_rest, exact), r = r* (1 + t0).
r = rs * (1 + t0);
# The series (reduce_by_pi_256): z and the inner sums rounded by Gappa (their
# errors, absolute, are multiplied by r z or z below); sin_tail = r z h
# with the two products' roundings written out, so that it is r times Y.
z = rnd(r * r);
h = rnd(-0x1.5555555555555p-3 + rnd(z * rnd(0x1.1111111111111p-7 - rnd(z * 0x1.a01a01a01a01ap-13))));
Y = z * h * (1 + t1) * (1 + t2);
ct = rnd(z * rnd(-0.5 + rnd(z * rnd(0x1.5555555555555p-5 - rnd(z * 0x1.6c16c16c16c17p-10)))));

# sine_at_row, each line's parts (A_hi, r*, abs, k), the code's order.
# lead = fast_two_sum(A_hi, B_upper y_upper), exact: lead.hi + ll = A_hi +
# B_upper yu, |ll| <= u (|lead.hi| < 2).  A_lo = A_hi la.
# e1 = ll + A_lo
e1A = la * (1 + t3);
e1b = ll * (1 + t3);
# e2 = e1 + B_upper y_rest (exact for k >= 1, within q2 <= 2^-88 for k = 0)
e2A = e1A * (1 + t4);
e2b = (e1b + bu * yr + q2) * (1 + t4);
# e3 = e2 + B_rest y, y = r* + k step_3 (1 + tt)
e3A = e2A * (1 + t6);
e3r = br * (1 + t5) * (1 + t6);
e3b = e2b * (1 + t6);
e3k = br * s3 * (1 + tt) * (1 + t5) * (1 + t6);
# b = fl(B_upper + B_rest) = Bs (1 + tb); e4 = e3 + b tail
Bs = bu + br;
e4A = e3A * (1 + t8);
e4r = e3r * (1 + t8);
e4b = e3b * (1 + t8);
e4k = (e3k - Bs * (1 + tb) * s3 * (1 + tt) * (1 + t7)) * (1 + t8);
# e5 = e4 + b sin_tail, sin_tail = r Y = r* (1 + t0) Y
e5A = e4A * (1 + t10);
e5r = (e4r + Bs * (1 + tb) * (1 + t0) * Y * (1 + t9)) * (1 + t10);
e5b = e4b * (1 + t10);
e5k = e4k * (1 + t10);
# lo = e5 + A_hi cos_tail
loA = (e5A + ct * (1 + t11)) * (1 + t12);
lor = e5r * (1 + t12);
lob = e5b * (1 + t12);
lok = e5k * (1 + t12);
# V = lead.hi + lo = A_hi + B_upper (r* + k step_3 (1 + tt) - yr) - ll + lo.
VA = 1 + loA;
Vr = bu + lor;
Vb = -bu * yr - ll + lob + U;
Vk = bu * s3 * (1 + tt) + lok;

# The exact value, sin(b + s rho) = A cos rho + B' sin rho, rho = r* - k
# dr: taken at r* (sin' is at most 1 in magnitude, so sin(b + s rho) is
# within k |dr| of sin(b + s r*)), with the series of
# circular_first_series.sollya at r* (|r*| is in their interval).
zz = rs * rs;
hh = -0x1.5555555555555p-3 + zz * (0x1.1111111111111p-7 - zz * 0x1.a01a01a01a01ap-13);
Pc = zz * (-0.5 + zz * (0x1.5555555555555p-5 - zz * 0x1.6c16c16c16c17p-10));
Ps = zz * hh;
EA = (1 + la + eA) * (1 + Pc + ec);
Er = Bs * (1 + eB) * (1 + Ps) * (1 + es);
Ek = ww * (dp - s3 * tt);

# The parts of |E - V| + u |lo|, the sign of each |.| taken by s*.
GA = ((EA - VA) + sA * u * loA) / c;
Gr = ((Er - Vr) + sr * u * lor) * (1 + 0x1p-52) / c;
Gb = ((0 - Vb) + sb * u * lob) / absolute;
Gk = ((Ek - Vk) + sk * u * lok) / per_step;
# The term per step of the form below 2^15: the k lines above with sq and
# dq for s3 and dp.
e3k2 = br * sq * (1 + tt) * (1 + t5) * (1 + t6);
e4k2 = (e3k2 - Bs * (1 + tb) * sq * (1 + tt) * (1 + t7)) * (1 + t8);
lok2 = e4k2 * (1 + t10) * (1 + t12);
Vk2 = bu * sq * (1 + tt) + lok2;
Ek2 = ww * (dq - sq * tt);
Gk2 = ((Ek2 - Vk2) + sk * u * lok2) / short_per_step;

{
  |rs| <= 0x1.921fccp-8  # assumes: circular_first_rstar
  /\ |t0| <= 0x1p-53 /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53
  /\ |t4| <= 0x1p-53 /\ |t5| <= 0x1p-53 /\ |t6| <= 0x1p-53 /\ |t7| <= 0x1p-53
  /\ |t8| <= 0x1p-53 /\ |t9| <= 0x1p-53 /\ |t10| <= 0x1p-53 /\ |t11| <= 0x1p-53
  /\ |t12| <= 0x1p-53 /\ |tt| <= 0x1p-53 /\ |tb| <= 0x1p-53
  /\ |yr| <= 0x1p-35 /\ |q2| <= 0x1p-88 /\ |ll| <= 0x1p-53 /\ |U| <= 0x1p-1060
  /\ |la| <= 0x1p-53 /\ |eA| <= 0x1p-105
  /\ |bu| <= 1 /\ |br| <= 0x1p-27 /\ |eB| <= 0x1.01p-79
  # k |dr|: |rho - r*| = k |dp - step_3 tt| (circular_first_reduction.g).
  /\ |ww| <= 1 /\ |dp| <= 0x1.b839bdd59ec13p-111  # code: trig_tables::step_error
  /\ |dq| <= 0x1.1701c9a9bdd5ap-95  # code: trig_tables::short_step_error
  /\ |ec| <= 0x1p-74  # assumes: circular_first_cosine_series
  /\ |es| <= 0x1.ap-72  # assumes: circular_first_sine_series
  /\ |sA| <= 1 /\ |sr| <= 1 /\ |sb| <= 1 /\ |sk| <= 1
  ->
  |GA| <= 1 /\ |Gr| <= 1 /\ |Gb| <= 1 /\ |Gk| <= 1 /\ |Gk2| <= 1
}

# Each part's difference written out so that the terms that cancel (the
# same value in E and in V) do; Gappa checks that each side equals the
# other.  The roundings' products are 1 + (their sum) + (higher terms).
EA - VA -> eA + ec + (la + eA) * (Pc + ec) + la * (1 - (1 + t3) * (1 + t4) * (1 + t6) * (1 + t8) * (1 + t10) * (1 + t12))
           + (Pc - ct) - ct * ((1 + t11) * (1 + t12) - 1);
Er - Vr -> Bs * ((Ps - Y) + Y * (1 - (1 + tb) * (1 + t0) * (1 + t9) * (1 + t10) * (1 + t12)) + (eB + es + eB * es) * (1 + Ps))
           + br * (1 - (1 + t5) * (1 + t6) * (1 + t8) * (1 + t10) * (1 + t12));
0 - Vb -> -q2 - ll * t3 - (ll * (1 + t3) + bu * yr + q2) * ((1 + t4) * (1 + t6) * (1 + t8) * (1 + t10) * (1 + t12) - 1) - U;
Ek - Vk -> ww * (dp - s3 * tt) - bu * (s3 * (1 + tt)) * (1 - (1 + tb) * (1 + t7) * ((1 + t8) * (1 + t10) * (1 + t12)))
           - br * (s3 * (1 + tt)) * ((1 + t5) * (1 + t6) - (1 + tb) * (1 + t7)) * ((1 + t8) * (1 + t10) * (1 + t12));
Ek2 - Vk2 -> ww * (dq - sq * tt) - bu * (sq * (1 + tt)) * (1 - (1 + tb) * (1 + t7) * ((1 + t8) * (1 + t10) * (1 + t12)))
             - br * (sq * (1 + tt)) * ((1 + t5) * (1 + t6) - (1 + tb) * (1 + t7)) * ((1 + t8) * (1 + t10) * (1 + t12));
# The series: the computed values against the polynomials at r*, through z
# against r*^2 (r = r* (1 + t0)).
Ps - Y -> (Ps - z * h) - z * h * ((1 + t1) * (1 + t2) - 1);
zz - z -> -(z - r * r) - zz * (t0 * (2 + t0));
