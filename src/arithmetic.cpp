// Arithmetic on reals and complex pairs, sexagesimal angles, powers.  (Being written.)
#include "internal.h"

extern "C" {
int32_t VANTREL_CALL efbinomial(double *, int32_t, const double *, const double *) { return 0; }
int32_t VANTREL_CALL efmonomial(double *, int32_t, const double *, int32_t) { return 0; }
int32_t VANTREL_CALL efpow(double *, const double *, const double *, int32_t) { return 0; }
}
