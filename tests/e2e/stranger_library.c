// A library that loads but is not vantrel: the host must refuse it by name
// rather than call through a missing entry point.
#if defined(_WIN32)
#define STRANGER_EXPORT __declspec(dllexport)
#else
#define STRANGER_EXPORT __attribute__((visibility("default")))
#endif

STRANGER_EXPORT int stranger_answer(void) { return 42; }
