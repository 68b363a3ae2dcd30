# tanh's first stage by the quotient, for 1/8 <= a < 22: tanh_first
# (src/math/hyperbolic/hyperbolic.cpp).  N and C are sinh_cosh_first_pair's
# pairs for sinh a and cosh a, each within e1 = sinh_cosh_first_error
# s.hi of its value (hyperbolic_sinh_first.g, hyperbolic_cosh_first.g),
# normalized by fast_two_sum (exact); the quotient: i = fl(1 / C.hi),
# q = fl(N.hi i), N.hi - q C.hi by two_product (exact: fma's in the FMA
# kernels, Dekker's elsewhere, the same values), the remainder's sums, and
# the test round_with_margin(q, fl(remainder i), c) with the code's c,
# absolute.  It decides when c (1 - 2^-53) >= |tanh a - (q + lo)| +
# 2^-53 |lo|, that is |G| <= 1 below with a sign s in [-1, 1].  The
# quotient is the same at any scale: C.hi in [1, 2); s.hi / C is within
# 2^-9.4 of 1 (C = s.hi (1 + ev) + d.hi r.hi + ..., |r.hi| <=
# 0x1.62e44p-10, hyperbolic_cosh_first.g's terms), N / C = tanh of a
# little less than a in [0.12, 1].

@rnd = float<ieee_64, ne>;

nh = rnd(nh_);
nl = rnd(nl_);
ch = rnd(ch_);
cl = rnd(cl_);
c = 0x1.9p-62;  # proves: tanh_first_margin

inv = rnd(1 / ch);
q = rnd(nh * inv);
ph = rnd(q * ch);
pl = q * ch - ph;                     # two_product: exact
qc = rnd(q * cl);
rem rnd= ((nh - ph) - pl) + (nl - qc);
lo = rnd(rem * inv);

N = nh + nl;
C = ch + cl;
# The exact values: sinh a = N + eN s.hi, cosh a = C + eC s.hi.
Ys = N + eN * sh;
Yc = C + eC * sh;

G = ((Ys / Yc - (q + lo)) + s * 0x1p-53 * lo) / (c * (1 - 0x1p-53));

{
  ch in [1, 0x1.fffffffffffffp0] /\ cl / ch in [-0x1p-53, 0x1p-53]
  /\ N / C in [0x1.eep-4, 1] /\ nh / ch in [0x1.edp-4, 0x1.0001p0] /\ nl / nh in [-0x1p-53, 0x1p-53]
  /\ sh / C in [0x1.ff4p-1, 0x1.005ap0]
  /\ eN in [-0x1.84p-63, 0x1.84p-63] /\ eC in [-0x1.84p-63, 0x1.84p-63]  # assumes: sinh_cosh_first_error
  /\ s in [-1, 1]
  ->
  G in [-1, 1]
  /\ Ys / Yc - N / C in [-0x1.85p-62, 0x1.85p-62]
}

cl -> ch * (cl / ch) { ch <> 0 };
nh -> ch * (nh / ch) { ch <> 0 };
nl -> nh * (nl / nh) { nh <> 0 };
sh -> C * (sh / C) { C <> 0 };
# The first stage's errors, through the quotient.
Ys / Yc - N / C -> (sh / Yc) * (eN - (N / C) * eC) { Yc <> 0, C <> 0 };
sh / Yc -> (sh / C) / (1 + eC * (sh / C)) { C <> 0, Yc <> 0 };
# The quotient's: N - C (q + lo) is the remainder's roundings, and lo's.
G -> ((Ys / Yc - N / C) + (N / C - (q + lo)) + s * 0x1p-53 * lo) / (c * (1 - 0x1p-53)) { Yc <> 0, C <> 0 };
N / C - (q + lo) -> (N - C * (q + lo)) / C { C <> 0 };
N - C * (q + lo) -> -(rem - (((nh - ph) - pl) + (nl - qc))) + (qc - q * cl) + (rem - ch * lo) - cl * lo;
rem - ch * lo -> ch * (rem / ch - lo) { ch <> 0 };
rem / ch - rem * inv -> rem * (1 / ch - inv) { ch <> 0 };
nh - q * ch -> ch * (nh / ch - q) { ch <> 0 };
nh / ch - q -> nh * (1 / ch - inv) - (q - nh * inv) { ch <> 0 };
