// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts the processor's upper vector state in the dirty condition on purpose,
// as a caller's 256-bit code without vzeroupper does, so that a benchmark can
// set a call made from that state beside the same call made clean.

#include <benchmark/benchmark.h>

// False where the processor or the operating system has no AVX; a dirty
// benchmark then skips.
inline bool CanDirtyUpperVectorState()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    return __builtin_cpu_supports("avx");
#else
    return false;
#endif
}

inline void DirtyUpperVectorState()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __asm__ volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
#endif
}

// For the top of a dirty benchmark: true when it cannot run here.
inline bool SkipWithoutAvx(benchmark::State& state)
{
    if (CanDirtyUpperVectorState())
        return false;
    state.SkipWithError("no AVX on this processor: nothing to dirty");
    return true;
}
