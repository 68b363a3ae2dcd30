# The second stage of sin and cos: split_at_128th and shifted_unnormalized
# (src/math/circular/circular_kernel.h) on the reduced r = r.hi + r.lo
# (|r.lo| <= u |r.hi|, two_sum's), and the rounding test of
# sin_or_cos_second (src/math/circular/circular.cpp), whose margin is
#   fl(fl(fl(|hi| c) + error) (1 + 2^-50)),  c = sin_cos_second_error:
# proves |sin(r) - V| + u |lo| <= c |hi| (V = hi + lo, the kernel's pair),
# which with the reduction's error (sin' and cos' are at most 1 in
# magnitude) and the margin's three roundings and the test's 1 - u
# ((1 + 2^-50) (1 - u)^4 > 1) is what the test needs.  sin(r + pi/2) =
# cos r and the sign are exact, not modelled.
#
# Method of the proof (as circular_first_sin_cos.g): every rounding x (1 +
# t), |t| <= u = 2^-53; values kept in a basis A_hi X_A + t.hi X_t.  r.hi
# = a + t.hi, a = i/128, t.hi exact (Sterbenz), |t.hi| <= 1/256; r.lo =
# A_hi ta + t.hi tt with |ta| <= 1.68 2^-52, |tt| <= 2^-52, since
# |r.lo| <= 2^-52 (1.674 A_hi + |t.hi|): for i >= 1, r.hi <= 1.5 a and
# A_hi >= 0.896 a (sin a >= a (1 - a^2/6), a <= 0.79), or A_hi >= 0.7 >=
# 0.79 / 1.13 (cos).  Subnormal results: their 2^-1075 each are below
# 2^-200 A_hi (uA) when A_hi > 0 (then A_hi > 2^-8), and below 2^-200
# |t.hi| (tu) when A_hi = 0 (sin, i = 0, where t.hi = r.hi > 2^-62: no
# double comes closer to a multiple of pi/2).
# Table rows (sin_cos_table, nearest double-doubles,
# tests/math/test_tables.cpp): A = A_hi (1 + la + eA), |la| <= u, |eA| <=
# 2^-105; B = B_hi (1 + lb) (1 + eB), |lb| <= u, |eB| <= 2^-105; the
# Veltkamp halves of B_hi make Dekker's product B_hi t.hi = bt + bt_lo
# exact.  The series of circular_first_series.sollya on |t| <= 1/256 + 2^-60
# (inside its interval).
# Per case, |hi| from below: sin, i = 0: hi = t.hi; sin, i >= 1: |hi| >=
# (A_hi - |t.hi| (1 + u)) (1 - u), |t.hi| / A_hi <= 0x1.00016p-1 (A_hi >=
# sin(1/128)); cos: the same with |t.hi| / A_hi <= 0x1.6cp-8 (A_hi >= 0.7).
# Proved: sin, i = 0: 0.20 c; i >= 1: 0.98 c (1.71 2^-66, over the old
# 2^-66 + 2^-68 + 2^-80 by 37%); cos: 0.40 c.  circular_kernel_error,
# relative to R for tan's second stage, is the same c: the kernel's |lo|
# <= 2^-15.4 |hi| (circular_kernel.h) gives |hi| <= R (1 + 2^-15), and
# 0.98 (1 + 2^-15) < 1.

@rnd = float<ieee_64, ne>;

u = 0x1p-53;
c = 0x1.cp-66;  # proves: sin_cos_second_error

tl = ah * ta + th * tt;
# The series (split_at_128th), at t.hi: sin_tail = t.hi Y.
z = rnd(th * th);
h = rnd(-0x1.5555555555555p-3 + rnd(z * rnd(0x1.1111111111111p-7 - rnd(z * 0x1.a01a01a01a01ap-13))));
Y = z * h * (1 + t1) * (1 + t2);
ct = rnd(rnd(z * rnd(-0.5 + rnd(z * rnd(0x1.5555555555555p-5 - rnd(z * 0x1.6c16c16c16c17p-10))))) - rnd(th * tl));

# shifted_unnormalized.  bt + bt_lo = B_hi t.hi exactly, bt_lo = t.hi bl
# (|bl| <= u (1 + u)); lead = fast_two_sum(A_hi, bt), exact (A_hi = 0 or
# A_hi > |bt|): lead.hi + ll = A_hi + bt, ll = A_hi n1 + t.hi n2 (|ll| <=
# u |A_hi + bt|).  small's parts:
smallA = ((la * (1 + t3) + bh * ta * (1 + t5) * (1 + t7)) * (1 + t4) * (1 + t9) + ct * (1 + t10)) * (1 + t11);
smallt = ((bl * (1 + t3) + (bh * tt * (1 + t5) + bh * lb * (1 + t6)) * (1 + t7)) * (1 + t4) + bh * Y * (1 + t8))
         * (1 + t9) * (1 + t11);
# lo = fl(lead.lo + small); V = lead.hi + lo = A_hi + B_hi t.hi - bt_lo - ll + lo.
loA = (n1 + smallA) * (1 + t12) + uA;
lot = (n2 + smallt) * (1 + t12) + tu;
VA = 1 - n1 + loA;
Vt = bh - bl - n2 + lot;

# The exact value A cos t + B sin t, t = t.hi + r.lo, with the series at t
# written as at t.hi plus D2 W (x^2 - t.hi^2 = r.lo (2 t.hi + r.lo) = D2).
zz = th * th;
P = zz * (-0x1.5555555555555p-3 + zz * (0x1.1111111111111p-7 - zz * 0x1.a01a01a01a01ap-13));
Pm = zz * (-0.5 + zz * (0x1.5555555555555p-5 - zz * 0x1.6c16c16c16c17p-10)) - th * tl;
tt2 = (th + tl) * (th + tl);
Ws = -0x1.5555555555555p-3 + 0x1.1111111111111p-7 * (tt2 + zz) - 0x1.a01a01a01a01ap-13 * (tt2 * tt2 + tt2 * zz + zz * zz);
Wc = -0.5 + 0x1.5555555555555p-5 * (tt2 + zz) - 0x1.6c16c16c16c17p-10 * (tt2 * tt2 + tt2 * zz + zz * zz);
D2 = tl * (2 * th + tl);
F = (2 * th + tl) * Ws;
b1 = (1 + lb) * (1 + eB);
EA = (1 + la + eA) * (1 + (Pm + th * tl) + D2 * Wc + ec) + bh * b1 * (1 + es) * ta * (th * (1 + tt) * F + (1 + P) + ah * ta * F + th * tt * F);
Et = bh * b1 * (1 + es) * ((1 + tt) * (1 + P) + (1 + tt) * th * tt * F);

GA = (EA - VA) + sA * u * loA;
Gt = (Et - Vt) + st * u * lot;

{
  |th| <= 0x1p-8 /\ ah in [0, 1] /\ |bh| <= 1
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t4| <= 0x1p-53
  /\ |t5| <= 0x1p-53 /\ |t6| <= 0x1p-53 /\ |t7| <= 0x1p-53 /\ |t8| <= 0x1p-53
  /\ |t9| <= 0x1p-53 /\ |t10| <= 0x1p-53 /\ |t11| <= 0x1p-53 /\ |t12| <= 0x1p-53
  /\ |ta| <= 0x1.aep-52 /\ |tt| <= 0x1p-52 /\ |tu| <= 0x1p-200 /\ |uA| <= 0x1p-200
  /\ |la| <= 0x1p-53 /\ |eA| <= 0x1p-105 /\ |lb| <= 0x1p-53 /\ |eB| <= 0x1p-105
  /\ |bl| <= 0x1.0000000000001p-53 /\ |n1| <= 0x1p-53 /\ |n2| <= 0x1.0000000000001p-53
  /\ |ec| <= 0x1p-74  # assumes: circular_first_cosine_series
  /\ |es| <= 0x1.ap-72  # assumes: circular_first_sine_series
  /\ |sA| <= 1 /\ |st| <= 1
  /\ rs1 in [0, 0x1.00016p-1] /\ rc in [0, 0x1.6cp-8]
  ->
  # sin, i = 0 (A_hi = 0, hi = t.hi)
  Gt / c in [-1, 1]
  # sin, i >= 1 and cos: (|G_A| + rho |G_t|) / ((1 - rho (1 + u)) (1 - u)) <= c
  /\ (GA + rs1 * Gt) / ((1 - rs1 * (1 + u)) * (1 - u)) / c in [-1, 1]
  /\ (GA + rc * Gt) / ((1 - rc * (1 + u)) * (1 - u)) / c in [-1, 1]
}

# The parts' differences written out so that what cancels does; Gappa
# checks each side equals the other.
EA - VA -> eA + ec + (la + eA) * ((Pm + th * tl) + D2 * Wc + ec) + la * (1 - (1 + t3) * (1 + t4) * (1 + t9) * (1 + t11))
           + (Pm - ct) + (D2 * Wc + th * tl) + ct * (1 - (1 + t10) * (1 + t11))
           + ta * bh * (b1 * (1 + es) * (th * (1 + tt) * F + (1 + P) + ah * ta * F + th * tt * F)
                        - (1 + t5) * (1 + t7) * (1 + t4) * (1 + t9) * (1 + t11))
           - n1 * t12 - smallA * t12 - uA;
D2 * Wc + th * tl -> tl * (2 * th * (Wc + 0.5) + tl * Wc);
Et - Vt -> bh * ((P - Y) + Y * (1 - (1 + t8) * (1 + t9) * (1 + t11) * (1 + t12)) + th * tt * F
                 + (b1 * (1 + es) * (1 + tt) - 1) * (P + th * tt * F)
                 + (1 + lb) * (1 + tt) * ((eB + es + eB * es)) + lb * tt
                 + tt * (1 - (1 + t5) * (1 + t7) * (1 + t4) * (1 + t9) * (1 + t11) * (1 + t12))
                 + lb * (1 - (1 + t6) * (1 + t7) * (1 + t4) * (1 + t9) * (1 + t11) * (1 + t12)))
           + bl * (1 - (1 + t3) * (1 + t4) * (1 + t9) * (1 + t11) * (1 + t12)) - n2 * t12 - tu;
P - Y -> (P - z * h) - z * h * ((1 + t1) * (1 + t2) - 1);
