#pragma once
// Whether the processor runs AVX2, asked once. The pixel loops of the effects and of the
// comparer carry an AVX2 copy next to the baseline one and pick per call.

namespace CpuFeatures {

inline bool hasAvx2()
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool supported = __builtin_cpu_supports("avx2") != 0;
    return supported;
#else
    return false;
#endif
}

} // namespace CpuFeatures
