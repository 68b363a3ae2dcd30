/* The public header compiles as C and links from C. */
#include <string.h>

#include "vantrel.h"

int main(void) {
  char text[VANTREL_VERSION_SIZE];
  double x = 0.0;
  if (efVer(text, 0, 0, 0) != 0 || strcmp(text, VANTREL_VERSION_TEXT) != 0) return 1;
  if (edouble(&x, 0u, 314, 100) != 0 || x != 3.14) return 1;
  return 0;
}
