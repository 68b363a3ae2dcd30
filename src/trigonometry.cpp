// Trigonometry and coordinate conversions.  (Being written.)
#include "internal.h"

extern "C" {
int32_t VANTREL_CALL eftrigon(double *, int32_t, const double *, int32_t) { return 0; }
int32_t VANTREL_CALL efarctrigon(double *, int32_t, const double *, int32_t) { return 0; }
}
