// What the processor offers the functions' kernels, read with cpuid.
#pragma once

namespace vantrel::platform {

// Whether the processor has fused multiply-add (FMA3) and the operating
// system saves the vector registers it uses (AVX state, read with xgetbv):
// both are needed before an FMA instruction may run.  False on processors
// that are not x86.  Reads cpuid on every call: the caller keeps the answer.
bool processor_has_fma();

}  // namespace vantrel::platform
