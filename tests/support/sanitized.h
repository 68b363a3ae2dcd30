// VANTREL_SANITIZED is 1 in a build under AddressSanitizer or
// ThreadSanitizer (GCC or clang): the tests that measure the stack or count
// mappings skip themselves there, since the sanitizers' own stack frames and
// shadow mappings are not the library's.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VANTREL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VANTREL_SANITIZED 1
#endif
#endif
