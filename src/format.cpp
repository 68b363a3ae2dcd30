// Real to text.  (Being written.)
#include "internal.h"

extern "C" int32_t VANTREL_CALL eform(char *, const char *, const double *, int32_t) { return 0; }
