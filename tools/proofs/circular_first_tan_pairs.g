# The first stage of tan: the pairs P and Q of tan_first
# (src/math/circular/circular_stages.h, from "z = p.r * p.r" to "q_lo"),
# after reduce_by_pi_256 (circular_first_reduction.g), for every row i = 0
# .. 64 and sign sigma.  The exact pairs, at the exact remainder rho, are
#   P* = T + tau,  Q* = 1 - T tau,  tau = tan rho  (sigma absorbed below),
# and the computed pairs P = p_lead.hi + p_lo, Q = q_lead.hi + q_lo, as
# reals.  Proved, each error in parts:
#   P - P* = T_hi G_th + r* G_rP + G_abs + k G_kP,
#   Q - Q* = T r* G_rQ + G_abs' + k G_kQ,
# with |G_th| <= 2^-103, |G_rP| <= 2^-66 and |G_rQ| <= 0x1.5p-66 (each
# per unit of r*; |T| <= 1), the absolute parts within 0.6875 of 2^-85,
# and the parts per step within 0.8125 of 2^-106 (0.6875 of 2^-90 in the
# portable kernels' form below 2^15).  circular_first_tan.g and
# circular_first_tan_row0.g combine them with the quotient.  Tightening
# G_rP's bound to 0x1.cp-67, the absolute to 2^-86 or the per step to
# 0x1.4p-107 fails.
#
# sigma.  The products by sigma are exact, and rounding to nearest is
# symmetric, so the computation for sigma = -1 is that for sigma = 1 on
# sigma y, sigma tail, sigma r (y_upper and y_rest too: y rounded to a
# multiple of 2^-34 at an even multiple, 1.5 2^18, is symmetric), which
# the hypotheses below allow (they bound magnitudes only); sigma tail =
# -k (sigma step_3) (1 + tt), and every k part below is odd in step_3
# together with the reduction's dp (ww any sign), so its bound is that
# for step_3.  So sigma = 1 below: P* = T + tau, Q* = 1 - T tau.
#
# Method, as circular_first_sin_cos.g: every rounding x (1 + t), |t| <= u
# = 2^-53, plus U (below 2^-1060 in all) where a result may be subnormal;
# each value kept as its parts in the basis (T_hi or T, r*, absolute, k),
# r* = y + tail the reduction's real sum, y = r* + k step_3 (1 + tt)
# (tail = -fl(k step_3)), rho = r* - k (dp - step_3 tt)
# (circular_first_reduction.g), tan rho = tan r* - ww k (dp - step_3 tt)
# with |ww| <= 1 + tan^2(2^-6.3) < 1.0002, and tan r* = r* (1 + r*^2 hh)
# (1 + et), the series of circular_first_tan_series.sollya.
#
# Exact steps (not modelled, stated): p_lead = fast_two_sum(T_hi, y)
# (T_hi = 0, or T_hi >= tan(pi/256) > 2^-7 > |y|), p_lead.hi = T_hi + y -
# ll with |ll| <= u (|T_hi + y| < 1.01); q_lead = fast_two_sum(1, -T_upper
# y_upper), the product exact (26 + 27 bits) and below 2^-7: q_lead.hi = 1
# - T_upper y_upper - ql, |ql| <= u; y = y_upper + y_rest exactly, |y_rest|
# <= 2^-35; T_upper y_rest exact for k >= 1 (26 + 25 bits), within q2 <=
# 2^-88 for k = 0.  Table rows (circular_tables.h, tools/tables/
# trig_tables.py; the tests compare them with MPFR): T = tan(i pi/256) =
# T_hi (1 + lt + eT), T_lo = T_hi lt, |lt| <= u, |eT| <= 2^-105 (a nearest
# double-double); T_upper = T rounded to 26 bits, T_rest = (T - T_upper)
# rounded: T = T_upper + T_rest + T eR, |eR| <= 2^-79, |T_rest| <= 2^-26;
# T_hi = T (1 + dth), |dth| <= 0x1.01p-53; T in [0, 1].

@rnd = float<ieee_64, ne>;

s3 = -0x1.ee59d9cceba40p-57;  # code: trig_tables::step_3
sq = 0x1.0b4611a626331p-41;  # code: trig_tables::short_step_2
prel = 0x1p-66;  # proves: tan_first_p_relative
qrel = 0x1.5p-66;  # proves: tan_first_q_relative
pabs = 0x1.6p-86;  # proves: tan_first_pair_absolute
pstep = 0x1.ap-107;  # proves: tan_first_pair_per_step
pshort = 0x1.6p-91;  # proves: tan_first_pair_short_per_step

# The series: r = r* (1 + t0), z and the Horner sums rounded by Gappa, g =
# fl(fl(r z) h) = r* Y.
r = rs * (1 + t0);
z = rnd(r * r);
h = rnd(0x1.5555555555555p-2 + rnd(z * rnd(0x1.1111111111111p-3 + rnd(z * rnd(0x1.ba1ba1ba1ba1cp-5 + rnd(z * 0x1.664f4882c10fap-6))))));
Y = (1 + t0) * z * h * (1 + t1) * (1 + t2);
zz = rs * rs;
hh = 0x1.5555555555555p-2 + zz * (0x1.1111111111111p-3 + zz * (0x1.ba1ba1ba1ba1cp-5 + zz * 0x1.664f4882c10fap-6));

# P.  w = fl(tail + g); p_lo = fl(fl(ll + T_lo) + w); P = T_hi + y - ll + p_lo.
# Its parts, computed (V) and exact (E): T_hi, r*, absolute, k.
VPth = 1 + lt * (1 + t3) * (1 + t5);
EPth = 1 + lt + eT;
VPr = 1 + Y * (1 + t4) * (1 + t5);
EPr = (1 + zz * hh) * (1 + et);
VPb = -ll + ll * (1 + t3) * (1 + t5) + U;
VPk = s3 * (1 + tt) - s3 * (1 + tt) * (1 + t4) * (1 + t5);
EPk = -ww * (dp - s3 * tt);
VPk2 = sq * (1 + tt) - sq * (1 + tt) * (1 + t4) * (1 + t5);
EPk2 = -ww * (dq - sq * tt);

# Q.  q_rest = fl(fl(T_upper y_rest + fl(T_rest y)) + fl(T_hi w)), q_lo =
# fl(ql - q_rest), Q = 1 - T_upper y_upper - ql + q_lo, with ph = (1 + a5)
# (1 + a6) and y_upper = y - y_rest.  The r* and k parts have the factor T
# (T_upper = T (1 - eR - trr), T_rest = T trr, |trr| <= 2^-26, T_hi = T (1
# + dth)): written per unit of T.
ph = (1 + a5) * (1 + a6);
VQr = -(1 - eR - trr) - trr * (1 + a2) * (1 + a3) * ph - (1 + dth) * Y * (1 + t4) * (1 + a4) * ph;
EQr = -(1 + zz * hh) * (1 + et);
VQb = Tu * yr - ql + ql * (1 + a6) - (Tu * yr + q2) * (1 + a3) * ph + U;
VQk = -(1 - eR - trr) * s3 * (1 + tt) - trr * s3 * (1 + tt) * (1 + a2) * (1 + a3) * ph
      + (1 + dth) * s3 * (1 + tt) * (1 + t4) * (1 + a4) * ph;
EQk = ww * (dp - s3 * tt);
VQk2 = -(1 - eR - trr) * sq * (1 + tt) - trr * sq * (1 + tt) * (1 + a2) * (1 + a3) * ph
       + (1 + dth) * sq * (1 + tt) * (1 + t4) * (1 + a4) * ph;
EQk2 = ww * (dq - sq * tt);

# Each part over the bound it is proved within.
GPr = (VPr - EPr) / prel;
GQr = (VQr - EQr) / qrel;
GPb = VPb / pabs;
GQb = VQb / pabs;
GPk = (VPk - EPk) / pstep;
GQk = (VQk - EQk) / pstep;
GPk2 = (VPk2 - EPk2) / pshort;
GQk2 = (VQk2 - EQk2) / pshort;

{
  |rs| <= 0x1.921fccp-8  # assumes: circular_first_rstar
  /\ |t0| <= 0x1p-53 /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53
  /\ |t4| <= 0x1p-53 /\ |t5| <= 0x1p-53 /\ |tt| <= 0x1p-53
  /\ |a2| <= 0x1p-53 /\ |a3| <= 0x1p-53 /\ |a4| <= 0x1p-53 /\ |a5| <= 0x1p-53 /\ |a6| <= 0x1p-53
  /\ |ll| <= 0x1p-53 /\ |ql| <= 0x1p-53 /\ |lt| <= 0x1p-53 /\ |eT| <= 0x1p-105
  /\ |eR| <= 0x1p-79 /\ |trr| <= 0x1p-26 /\ |dth| <= 0x1.01p-53 /\ |Tu| <= 1
  /\ |yr| <= 0x1p-35 /\ |q2| <= 0x1p-88 /\ |U| <= 0x1p-1060
  /\ |ww| <= 1.0002
  /\ |dp| <= 0x1.b839bdd59ec13p-111  # code: trig_tables::step_error
  /\ |dq| <= 0x1.1701c9a9bdd5ap-95  # code: trig_tables::short_step_error
  /\ |et| <= 0x1.bp-71  # assumes: circular_first_tan_series
  ->
  |VPth - EPth| <= 0x1p-103 /\ |GPr| <= 1 /\ |GQr| <= 1 /\ |GPb| <= 1 /\ |GQb| <= 1
  /\ |GPk| <= 1 /\ |GQk| <= 1 /\ |GPk2| <= 1 /\ |GQk2| <= 1
}

# Each difference written out so that the terms that cancel do; Gappa
# checks that each side equals the other.
VPth - EPth -> lt * ((1 + t3) * (1 + t5) - 1) - eT;
VPr - EPr -> (Y - zz * hh) + Y * ((1 + t4) * (1 + t5) - 1) - et * (1 + zz * hh);
VPb -> ll * ((1 + t3) * (1 + t5) - 1) + U;
VPk - EPk -> -s3 * (1 + tt) * ((1 + t4) * (1 + t5) - 1) + ww * (dp - s3 * tt);
VPk2 - EPk2 -> -sq * (1 + tt) * ((1 + t4) * (1 + t5) - 1) + ww * (dq - sq * tt);
VQr - EQr -> eR - trr * ((1 + a2) * (1 + a3) * ph - 1) + (zz * hh - Y)
             - Y * ((1 + dth) * (1 + t4) * (1 + a4) * ph - 1) + et * (1 + zz * hh);
VQb -> Tu * yr * (1 - (1 + a3) * ph) + ql * a6 - q2 * (1 + a3) * ph + U;
VQk - EQk -> s3 * (1 + tt) * (eR + ((1 + dth) * (1 + t4) * (1 + a4) * ph - 1) - trr * ((1 + a2) * (1 + a3) * ph - 1))
             - ww * (dp - s3 * tt);
VQk2 - EQk2 -> sq * (1 + tt) * (eR + ((1 + dth) * (1 + t4) * (1 + a4) * ph - 1) - trr * ((1 + a2) * (1 + a3) * ph - 1))
               - ww * (dq - sq * tt);
# The series against the polynomial at r*, through z against r*^2.
Y - zz * hh -> (z * h - zz * hh) + z * h * ((1 + t0) * (1 + t1) * (1 + t2) - 1);
zz - z -> -(z - r * r) - zz * (t0 * (2 + t0));
