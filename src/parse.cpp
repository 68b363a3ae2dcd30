// Text to real.  (Being written.)
#include "internal.h"

extern "C" int32_t VANTREL_CALL efcnv(double *, const char *, int32_t, int32_t) { return 0; }
