// 32-bit Windows only: the runtime's mathematical functions are those of
// msvcrt.dll.  mingw-w64's static libmingwex defines sin, cos, atan2, exp,
// log and pow itself, on the x87 unit (sin(pi) off by a relative 3e-5, and
// no argument reduction at all from 2^63 on), and the linker takes those,
// because msvcrt's import library offers these names only as import-table
// entries (__imp__sin), not as callable functions.  Each definition here
// jumps through msvcrt.dll's entry, as an import library's thunk does;
// being part of the DLL, they come before libmingwex.  The other functions
// (tan, log10, sinh, asin, ...) have no libmingwex version and reach
// msvcrt.dll through its import library.
#if defined(_WIN32) && defined(__i386__)

#define VANTREL_FROM_MSVCRT(name) ".globl _" #name "\n_" #name ":\n\tjmp *__imp__" #name "\n"

// clang-format off
__asm__(".text\n"
        VANTREL_FROM_MSVCRT(sin)
        VANTREL_FROM_MSVCRT(cos)
        VANTREL_FROM_MSVCRT(atan2)
        VANTREL_FROM_MSVCRT(exp)
        VANTREL_FROM_MSVCRT(log)
        VANTREL_FROM_MSVCRT(pow));
// clang-format on

// GCC joins sin(x) and cos(x) of one argument into one sincos call, which
// msvcrt.dll does not have and libmingwex would serve with fsincos.  This one
// gives exactly what the two separate calls give.  The calls go through the
// import-table entries, so GCC cannot turn this body into sincos again.
extern "C" {
extern double (*const msvcrt_sin)(double) __asm__("__imp__sin");
extern double (*const msvcrt_cos)(double) __asm__("__imp__cos");

void sincos(double x, double *sine, double *cosine) {
  *sine = msvcrt_sin(x);
  *cosine = msvcrt_cos(x);
}
}

#endif
