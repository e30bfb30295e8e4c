// What the processor offers the pixel loops beyond the build's baseline.
#include "plugin/effect/CpuFeatures.h"

bool cpuHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}
