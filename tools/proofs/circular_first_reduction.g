# The first stage's reduction of sin, cos and tan: reduce_by_pi_256
# (src/math/circular/circular_stages.h), for 2^-27 <= a < 2^15
# (circular_first_limit).  a = k pi/256 + rho: proves |rho|, the bounds of
# y, r and r^2 that circular_first_sin_cos.g assumes, and that k < 2^22,
# which makes k step_1 exact (31 bits times 22).

@rnd = float<ieee_64, ne>;
@integer = fixed<0, ne>;

S = 0x1.45f306dc9c883p+6;  # code: trig_tables::inverse_step; 256 / pi
s1 = 0x1.921fb54400000p-7;  # code: trig_tables::step_1
s2 = 0x1.0b4611a626331p-41;  # code: trig_tables::step_2
# pi/256 = step_1 + step_2 + dp, |dp| <= step_error (the table's generator
# computes it in 200 bits and rounds it up by 2^-20).
P = s1 + s2 + dp;

a = rnd(a_);
# k: adding and taking away 1.5 * 2^52 rounds fl(a S) (below 2^21.4) to
# the nearest integer: the sum lies in [2^52, 2^53), where the binary64
# values are the integers, and taking 1.5 * 2^52 away is exact (Sterbenz).
k = integer(rnd(a * S));
kc1 = rnd(k * s1);
# y = a - k step_1, exact (circular_stages.h: a multiple of 2^-60 below
# 2^-7), and so y = rho + k (step_2 + dp) as reals.
rho = a - k * P;
y = rho + k * (s2 + dp);
tail = -rnd(k * s2);
r = rnd(y + tail);
z = rnd(r * r);

{
  a in [0x1p-27, 0x1p15]  # code: circular_first_limit
  /\ |dp| <= 0x1.1701c9a9bdd5ap-95  # code: trig_tables::step_error
  ->
  k in [0, 0x1.46p21] /\ kc1 - k * s1 in [0, 0]
  /\ |rho| <= 0x1.921fb56p-8  # proves: circular_first_rho
  /\ |y| <= 0x1.94p-8  # proves: circular_first_y
  /\ |y + tail| <= 0x1.921fb58p-8  # proves: circular_first_rstar
  /\ |r| <= 0x1.921fb58p-8  # proves: circular_first_r
  /\ z <= 0x1.3bd3cep-15  # proves: circular_first_r2
}

# |a - k pi/256| <= pi/512 (1 + tiny): k is within 1/2 + 2^-31.5 of a S,
# and S pi/256 = 1 + (below 2^-52).
rho -> a * (1 - S * P) - (k - a * S) * P;
# r* = y + tail is rho, plus k dp and the rounding of k step_2.
y + tail -> rho + k * dp + (k * s2 - rnd(k * s2));
