# log10's second stage: log10_second (src/math/log/log.cpp), log_fast's
# V = hi + lo (log_second_*.g: log x = V (1 + eps), |eps| <= log_second_error)
# times 1 / ln 10 as the pair (inverse_ln10_hi, inverse_ln10_lo) by
# multiply (DWTimesDW1, src/math/core/double_double.h), rounded by
# round_with_relative_error with the literal bound there:
# log10 x = W (1 + eps'), |eps'| <= that bound.  V is log_fast's last
# fast_two_sum's result: |lo| <= u |hi|.  x = 1 gives V = 0 and W = 0,
# exact; otherwise |hi| >= 2^-60 (|log x| >= 2^-54 for x <> 1).  The
# roundings of values that may be zero are written out (theta, within u;
# none of them underflows: each is zero or above 2^-200).

@rnd = float<ieee_64, ne>;

IHI = 0x1.bcb7b1526e50ep-2;  # code: inverse_ln10_hi
ILO = 0x1.95355baaafad3p-57;  # code: inverse_ln10_lo

xh = rnd(xh_);
xl = xh * rho;
V = xh + xl;
ch = rnd(xh * IHI);
cl = xh * IHI - ch;                                     # two_product: exact
cross = (xh * ILO * (1 + t1) + xl * IHI * (1 + t2)) * (1 + t3);
s = (cl + cross) * (1 + t4);
W = ch + s;                                             # fast_two_sum: exact

# log10 x = L Iex, L = log x, 1 / ln 10 = Iex = IHI + ILO + I5.
Iex = IHI + ILO + I5;
N = ((L - V) / V) * V * Iex + (xh * ILO + xl * IHI - cross) + xl * ILO + V * I5 - t4 * (cl + cross);

{
  |xh| in [0x1p-60, 0x1p10] /\ |rho| <= 0x1p-53
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t4| <= 0x1p-53
  /\ (L - V) / V in [-0x1p-67, 0x1p-67]  # assumes: log_second_error
  /\ |I5| <= 0x1p-109  # assumes: inverse_ln10_pair_rest
  ->
  (L * Iex - W) / W in [-0x1.1p-67, 0x1.1p-67]  # proves: log10_second_error
}

# L Iex - W = N (V <> 0), and W = xh (W / xh) with W / xh near IHI, so W <> 0.
(L * Iex - W) / W -> (N / xh) / (W / xh) { V <> 0, xh <> 0, W <> 0 };
W -> xh * (W / xh) { xh <> 0 };
# Relative to xh (V = xh (1 + rho) <> 0).
N / xh -> ((L - V) / V) * (1 + rho) * Iex + (ILO * (-t1) + rho * IHI * (-t2)) - (ILO * (1 + t1) + rho * IHI * (1 + t2)) * t3
          + rho * ILO + (1 + rho) * I5 - t4 * (cl / xh + cross / xh) { xh <> 0 };
cross / xh -> (ILO * (1 + t1) + rho * IHI * (1 + t2)) * (1 + t3) { xh <> 0 };
cl / xh -> -((ch - xh * IHI) / (xh * IHI)) * IHI { xh <> 0 };
W / xh -> ch / xh + (cl / xh + cross / xh) * (1 + t4) { xh <> 0 };
ch / xh -> IHI * (1 + (ch - xh * IHI) / (xh * IHI)) { xh <> 0 };
