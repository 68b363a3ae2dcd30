# tanh's first stage near 1, for 3.5 <= a < 22: tanh_first_near_one
# (src/math/hyperbolic/hyperbolic.cpp): 1 - tanh a = W = e^-a / cosh a,
# from half_exponentials' pieces (hyperbolic_kernel.h) in binary64:
#   c = s.hi + ((d.hi (r.hi + odd) + s.hi even) + (s.lo + S.lo)),
#   h = M.hi + (M.hi ((even - odd) - (r.hi + r.lo)) + M.lo),
#   w = fl(2 h / c),
# and the test round_with_margin(1, -w, fl(w k)) with the code's k.  It
# decides when fl(w k) (1 - 2^-53) >= |W - w| + 2^-53 w, that is
# |G| <= 1 below with a sign s in [-1, 1].
# c is against A = A_p + A_m and h against A_m, the method's values in
# exact arithmetic as in hyperbolic_cosh_first.g; the lemma
# (hyperbolic_first_terms.g) puts the exact cosh a / 2 within E of A and
# e^-a / 2 within E of A_m, relative (E = half_terms).  Each of c and h
# is computed at its own scale (a power of two apart, exactly, and the
# same one in W and w): c at P.hi's, P.hi in [1, 2), M.hi = lambda P.hi,
# lambda = e^(-2 (a - rho)) (1 +- 2^-106) <= e^-6.99 < 2^-10; h at M.hi's,
# M.hi in [1, 2).  s.hi and d.hi rounded are written (1 + theta) as in
# hyperbolic_cosh_first.g.  The FMA kernels compute these as written.

@rnd = float<ieee_64, ne>;

th = rnd(th_);
tl = rnd(tl_);
mh = rnd(mh_);
ml = rnd(ml_);
rh = rnd(rh_);
rl = rnd(rl_);
# The M row at its own scale, for h.
nh = rnd(nh_);
nl = rnd(nl_);

C6 = 0x1.5555555555555p-3;    # 1.0 / 6 rounded to nearest
C24 = 0x1.5555555555555p-5;   # 1.0 / 24
C120 = 0x1.1111111111111p-7;  # 1.0 / 120
k = 0x1.1p-51;  # proves: tanh_near_one_margin

# half_exponentials.
sh = (th + mh) * (1 + ts);
sl = th + mh - sh;
dh = (th - mh) * (1 + td);
slo = rnd(tl + ml);
z = rnd(rh * rh);
even rnd= z * (0.5 + z * C24);
odd rnd= rh * z * (C6 + z * C120);
# tanh_first_near_one.
c rnd= sh + ((dh * (rh + odd) + sh * even) + (sl + slo));
h rnd= nh + (nh * ((even - odd) - (rh + rl)) + nl);
w = (2 * h / c) * (1 + tw);
m = rnd(w * k);

# The method's values in exact arithmetic.
zx = rh * rh;
ev = zx * (0.5 + zx * C24);
od = rh * zx * (C6 + zx * C120);
S = th + tl + mh + ml;
D = th + tl - (mh + ml);
A = S * (1 + ev) + D * (rh + od) + rl * (D * (1 + ev) + S * (rh + od));
Am = (nh + nl) * (1 - rh + ev - od) * (1 - rl);
# The exact values at the same scales: cosh a / 2 = A (1 + eA),
# e^-a / 2 = A_m (1 + eM), and W = 2 (e^-a / 2) / (cosh a / 2 ... ) in
# the two scales' units.
# The code's c and h in exact arithmetic (the series in r.hi exact).
cx = sh + ((dh * (rh + od) + sh * ev) + (sl + (tl + ml)));
hx = nh + (nh * ((ev - od) - (rh + rl)) + nl);
W = 2 * (Am * (1 + eM)) / (A * (1 + eA));

G = ((W - w) / w + s * 0x1p-53) / ((m / w) * (1 - 0x1p-53));

{
  th in [1, 0x1.fffffffffffffp0] /\ tl / th in [-0x1p-53, 0x1p-53]
  /\ mh / th in [0x1p-112, 0x1p-10] /\ ml / mh in [-0x1p-53, 0x1p-53]
  /\ nh in [1, 0x1.fffffffffffffp0] /\ nl / nh in [-0x1p-53, 0x1p-53]
  # hyperbolic_reduction.g: |r.hi| <= 0x1.62e44p-10, |r.lo| <= 0x1.4p-61.
  /\ rh in [-0x1.62e44p-10, 0x1.62e44p-10]  # assumes: pair_r_hi
  /\ |rl| <= 0x1.4p-61  # assumes: pair_r_lo
  /\ |eA| <= 0x1.45p-67 /\ |eM| <= 0x1.45p-67  # assumes: half_terms
  /\ |ts| <= 0x1p-53 /\ |td| <= 0x1p-53 /\ |tw| <= 0x1p-53 /\ s in [-1, 1]
  ->
  G in [-1, 1]
}

tl -> th * (tl / th) { th <> 0 };
ml -> mh * (ml / mh) { mh <> 0 };
mh -> th * (mh / th) { th <> 0 };
nl -> nh * (nl / nh) { nh <> 0 };
sl -> -(th + mh) * ts;
# The error relative to w: the two relative errors of c and h, and w's.
(W - w) / w -> W / w - 1 { w <> 0 };
W / w -> ((1 + eM) / (1 + eA)) * (Am / h) * (c / A) / (1 + tw) { h <> 0, A <> 0, c <> 0, 1 + tw <> 0, 1 + eA <> 0 };
Am / h -> 1 / (1 + (h - Am) / Am) { Am <> 0 };
c / A -> 1 + (c - A) / A { A <> 0 };
(h - Am) / Am -> ((h - Am) / nh) / (Am / nh) { nh <> 0 };
# h - A_m: h's roundings, and the products of M.lo and r.lo left out.
(h - Am) / nh -> ((h - hx) + (hx - Am)) * (1 / nh) { nh <> 0 };
hx - Am -> -nl * (ev - od - rh) + rl * (nh * (ev - od - rh) + nl * (1 - rh + ev - od));
# c - A: c's roundings, and the terms left out (s.lo + S.lo times even,
# d.lo + D.lo times r, and r.lo's).
(c - A) / th -> ((c - cx) + (cx - A)) * (1 / th) { th <> 0 };
cx - A -> -(sl + tl + ml) * ev - ((th - mh) * (-td) + tl - ml) * (rh + od) - rl * (D * (1 + ev) + S * (rh + od));
(c - A) / A -> ((c - A) / th) / (A / th) { th <> 0 };
Am / nh -> (1 + nl / nh) * (1 - rh + ev - od) * (1 - rl) { nh <> 0 };
A / th -> (S / th) * (1 + ev) + (D / th) * (rh + od) + rl * ((D / th) * (1 + ev) + (S / th) * (rh + od)) { th <> 0 };
S / th -> 1 + tl / th + (mh / th) * (1 + ml / mh) { th <> 0, mh <> 0 };
D / th -> 1 + tl / th - (mh / th) * (1 + ml / mh) { th <> 0, mh <> 0 };
m / w -> k * (1 + (m - w * k) / (w * k)) { w <> 0 };
