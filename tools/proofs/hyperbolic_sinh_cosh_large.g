# sinh and cosh from 38 on: sinh_cosh_large
# (src/math/hyperbolic/hyperbolic.cpp), for 38 <= a < 711, which rounds
# e^a / 2 = V 2^(e - 1), V exp_pair's plus (hyperbolic_exp_pair.g), by
# round_scaled with sinh_cosh_large_error = exp_pair_error + t, t the
# term below.  sinh a and cosh a are e^a / 2 (1 + w), w = -+e^(-2a),
# |w| <= e^-76 < 2^-109.6.  The proof is at V's scale: the halving is in
# the exponent, exact.

@rnd = float<ieee_64, ne>;

pe = 0x1p-69;  # assumes: exp_pair_error
t = 0x1p-108;  # proves: sinh_cosh_large_term

# E = e^a at V's scale, Y = sinh a or cosh a at the same scale.
Y = E * (1 + w);
G = ((Y - V) / V) / (pe + t);

{
  (E - V) / V in [-0x1p-69, 0x1p-69]  # assumes: exp_pair_error
  /\ V in [0x1.fe9p-1, 0x1.0172p1]
  /\ |w| <= 0x1p-109
  ->
  G in [-1, 1]
}

G -> ((E - V) / V + (E / V) * w) / (pe + t) { V <> 0 };
E / V -> 1 + (E - V) / V { V <> 0 };
