// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Clearing the upper halves of the vector registers at the entry of heavy code.
//
// 256-bit code that returns without `vzeroupper` leaves the upper halves of the
// YMM registers "dirty" (Qt 6.4's string hash does so on processors with VAES,
// so any program with a QHash of strings is affected). While they are dirty,
// every switch between plain SSE code, such as this library's, and the
// VEX-encoded sin/cos/atan2 that the C library picks on AVX processors costs a
// penalty, and one evaluation takes about ten times its work. A caller may be
// in any state, so each entry point clears it first.
//
// `vzeroupper` is an AVX instruction: it runs only where the processor has AVX
// and the operating system saves the YMM state; elsewhere, on other
// architectures and in code built for AVX (VEX-encoded throughout, so no
// switch), the guard is nothing. It keeps the low 128 bits of every register,
// so floating arguments held in XMM registers survive it.

#if defined(__x86_64__) && !defined(__AVX__) && (defined(__GNUC__) || defined(__clang__))
#define PELLOR_CLEARS_UPPER_VECTOR_STATE 1
#include <atomic>
#include <cpuid.h>
#endif

namespace pellor
{

#ifdef PELLOR_CLEARS_UPPER_VECTOR_STATE

// True when the processor has AVX and the operating system has enabled the
// XMM and YMM state (CPUID.1:ECX.OSXSAVE and AVX, XCR0 bits 1 and 2).
inline bool ProcessorHasUsableAvx()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    constexpr unsigned OsXsave = 1u << 27;
    constexpr unsigned Avx = 1u << 28;
    if ((ecx & (OsXsave | Avx)) != (OsXsave | Avx))
        return false;
    unsigned xcr0Low = 0, xcr0High = 0;
    __asm__("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
    return (xcr0Low & 6u) == 6u;
}

inline void ClearUpperVectorState()
{
    // -1 until the first call asks the processor; then 0 or 1 for good.
    static std::atomic<int> hasAvx{-1};
    int known = hasAvx.load(std::memory_order_relaxed);
    if (known < 0) {
        known = ProcessorHasUsableAvx() ? 1 : 0;
        hasAvx.store(known, std::memory_order_relaxed);
    }
    if (known)
        __asm__ volatile("vzeroupper");
}

#else

inline void ClearUpperVectorState() {}

#endif

} // namespace pellor
