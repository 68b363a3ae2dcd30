# The first stage's reduction of sin, cos and tan: reduce_by_pi_256
# (src/math/circular/circular_stages.h, from "k in the low bits of
# shifted" to "r = y + tail"), for 2^-27 <= a < 2^22 (circular_first_limit).
# a = k pi/256 + rho: proves |rho|, the bounds of y, r* and r and r^2 that
# circular_first_sin_cos.g assumes (and tan_first's analysis), that k <
# 2^28.4, and that k step_1 and k step_2 are exact (23 and 24 bits times
# 29); and the same for the portable kernels' form below 2^15.  y = (a - k
# step_1) - k step_2, in the fused form fma(-k, step_12, a), is exact
# (circular_stages.h: Sterbenz for a - k step_1, then a multiple of 2^-60
# below 2^-7 for k >= 1), so y = rho + k (step_3 + dp) as reals; that is
# stated, not modelled.

@rnd = float<ieee_64, ne>;
@integer = fixed<0, ne>;

S = 0x1.45f306dc9c883p+6;  # code: trig_tables::inverse_step; 256 / pi
s1 = 0x1.921fb40000000p-7;  # code: trig_tables::step_1
s2 = 0x1.4442d20000000p-31;  # code: trig_tables::step_2
s3 = -0x1.ee59d9cceba40p-57;  # code: trig_tables::step_3
# pi/256 = step_1 + step_2 + step_3 + dp, |dp| <= step_error (the table's
# generator computes it in 300 bits and rounds it up by 2^-20).
P = s1 + s2 + s3 + dp;

a = rnd(a_);
# k: adding and taking away 1.5 * 2^52 rounds fl(a S) (below 2^28.4) to
# the nearest integer: the sum lies in [2^52, 2^53), where the binary64
# values are the integers, and taking 1.5 * 2^52 away is exact (Sterbenz).
k = integer(rnd(a * S));
kc1 = rnd(k * s1);
kc2 = rnd(k * s2);
rho = a - k * P;
y = rho + k * (s3 + dp);
tail = -rnd(k * s3);
r = rnd(y + tail);
z = rnd(r * r);

# The portable kernels' form below 2^15: pi/256 = short_step_1 (31 bits,
# k short_step_1 exact for k < 2^22) + short_step_2 + dq, y2 = a2 - k2
# short_step_1 exact (as y), tail2 = -fl(k2 short_step_2); its bounds are
# proved within the form's above, which the other scripts assume.
q1 = 0x1.921fb54400000p-7;  # code: trig_tables::short_step_1
q2 = 0x1.0b4611a626331p-41;  # code: trig_tables::short_step_2
Q = q1 + q2 + dq;
a2 = rnd(a2_);
k2 = integer(rnd(a2 * S));
kq1 = rnd(k2 * q1);
rho2 = a2 - k2 * Q;
y2 = rho2 + k2 * (q2 + dq);
tail2 = -rnd(k2 * q2);
r2 = rnd(y2 + tail2);
z2 = rnd(r2 * r2);

{
  a in [0x1p-27, 0x1p22]  # code: circular_first_limit
  /\ |dp| <= 0x1.b839bdd59ec13p-111  # code: trig_tables::step_error
  /\ a2 in [0x1p-27, 0x1p15]  # code: short_form_limit
  /\ |dq| <= 0x1.1701c9a9bdd5ap-95  # code: trig_tables::short_step_error
  ->
  k in [0, 0x1.46p28] /\ kc1 - k * s1 in [0, 0] /\ kc2 - k * s2 in [0, 0]
  /\ |rho| <= 0x1.921fb8p-8  # proves: circular_first_rho
  /\ |y| <= 0x1.94p-8  # proves: circular_first_y
  /\ |y + tail| <= 0x1.921fccp-8  # proves: circular_first_rstar
  /\ |r| <= 0x1.921fccp-8  # proves: circular_first_r
  /\ z <= 0x1.3bd3fp-15  # proves: circular_first_r2
  /\ |tail| <= 0x1.4p-28
  /\ k2 in [0, 0x1.46p21] /\ kq1 - k2 * q1 in [0, 0]
  /\ |rho2| <= 0x1.921fb8p-8 /\ |y2| <= 0x1.94p-8 /\ |y2 + tail2| <= 0x1.921fccp-8
  /\ |r2| <= 0x1.921fccp-8 /\ z2 <= 0x1.3bd3fp-15
}

# |a - k pi/256| <= pi/512 (1 + 2^-23): k is within 1/2 + 2^-25 of a S,
# and S pi/256 = 1 + (below 2^-52).
rho -> a * (1 - S * P) - (k - a * S) * P;
# r* = y + tail is rho, plus k dp and the rounding of k step_3.
y + tail -> rho + k * dp + (k * s3 - rnd(k * s3));
# The same for the portable kernels' form below 2^15.
rho2 -> a2 * (1 - S * Q) - (k2 - a2 * S) * Q;
y2 + tail2 -> rho2 + k2 * dq + (k2 * q2 - rnd(k2 * q2));
