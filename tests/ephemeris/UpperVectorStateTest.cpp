// SPDX-License-Identifier: GPL-3.0-or-later
// A caller that leaves the upper halves of the YMM registers dirty must not
// slow the library down: every export clears that state on entry. The state is
// read back through XINUSE (XGETBV with ECX = 1), so the test runs only on
// processors with AVX whose XGETBV reports it.
#include "EphemerisTestSupport.h"

#include <gtest/gtest.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
// Only x86-64 builds with GCC or Clang define this, because the checks below need <cpuid.h> and
// GNU inline assembly; every other build skips the test.
#define UPPER_STATE_TESTABLE 1
#endif

using namespace ephemeris_test;

namespace
{

#ifdef UPPER_STATE_TESTABLE

bool CanReadUpperState()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    // The checks chain in order: AVX is present and the OS uses XSAVE (CPUID leaf 1, ECX bits 27
    // and 28), then XCR0 enables SSE and AVX state, then XGETBV accepts ECX = 1.
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return false;
    constexpr unsigned OsXsave = 1u << 27, Avx = 1u << 28;
    if ((c & (OsXsave | Avx)) != (OsXsave | Avx))
        return false;
    unsigned lo = 0, hi = 0;
    // XGETBV with ECX = 0 reads XCR0; bits 1 and 2 (mask 6) say the OS saves SSE and AVX state,
    // without which the YMM upper halves cannot be in use.
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    if ((lo & 6u) != 6u)
        return false;
    // CPUID.(EAX=0DH,ECX=1):EAX bit 2: XGETBV with ECX = 1 gives XINUSE.
    return __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & 4u) != 0;
}

void DirtyUpperState()
{
    // Setting every bit of ymm15 writes its upper half, so the upper state becomes in use; the
    // clobber names the register by its xmm name.
    __asm__ volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
}

// XINUSE bit 2: the upper halves of YMM0-15 are not in their initial state.
bool UpperStateDirty()
{
    unsigned lo = 0, hi = 0;
    // Volatile keeps each read in place right after the export it checks, instead of being merged
    // with an earlier read.
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return (lo & 4u) != 0;
}

#endif

// DataToDLL loads this first in the table below, so every later getter computes from loaded data.
const Call Sample{2010, 5, 16, 12, 30, 0, 50, 52.2, 0.1, 1, 0, 1296};

TEST(UpperVectorState, EveryExportLeavesItClean)
{
#ifndef UPPER_STATE_TESTABLE
    GTEST_SKIP() << "only x86-64 processors have an upper vector state";
#else
    if (!CanReadUpperState())
        GTEST_SKIP() << "this processor has no AVX or does not report XINUSE";

    DirtyUpperState();
    // If dirtying does not register, a clean reading afterwards would prove nothing about the
    // exports.
    ASSERT_TRUE(UpperStateDirty()) << "the test's own dirtying did not register";

    // One scratch buffer for the exports that write text.
    unsigned char text[16] = {};
    const auto locator = MakeShortString("JO02AF");
    // Captureless lambdas convert to this one function-pointer type, so every export fits one
    // table; that is also why Sample lives at namespace scope rather than as a local.
    struct Export {
        const char* name;
        void (*call)(unsigned char* text, const unsigned char* locator);
    };
    const Export exports[] = {
        {"DataToDLL", [](unsigned char*, const unsigned char*) { Load(Sample); }},
        {"GetElevation", [](unsigned char*, const unsigned char*) { GetElevation(); }},
        {"GetAzimuth", [](unsigned char*, const unsigned char*) { GetAzimuth(); }},
        {"GetDistance", [](unsigned char*, const unsigned char*) { GetDistance(); }},
        {"GetAngularDiam", [](unsigned char*, const unsigned char*) { GetAngularDiam(); }},
        {"GetRightAsc", [](unsigned char*, const unsigned char*) { GetRightAsc(); }},
        {"GetRtAscHHMMSS", [](unsigned char* t, const unsigned char*) { GetRtAscHHMMSS(t); }},
        {"GetDeclination", [](unsigned char*, const unsigned char*) { GetDeclination(); }},
        {"GetDecTopo", [](unsigned char*, const unsigned char*) { GetDecTopo(); }},
        {"GetDoppler", [](unsigned char*, const unsigned char*) { GetDoppler(); }},
        {"GetLibration", [](unsigned char*, const unsigned char*) { GetLibration(); }},
        {"GetDXdistance",
         [](unsigned char*, const unsigned char*) { GetDXdistance(0.1, 52.2, -74, 40.7, 1); }},
        {"GetPolarity", [](unsigned char*, const unsigned char*) { GetPolarity(); }},
        {"GetDB", [](unsigned char*, const unsigned char*) { GetDB(); }},
        {"GetGHA", [](unsigned char*, const unsigned char*) { GetGHA(); }},
        {"GetLHA", [](unsigned char*, const unsigned char*) { GetLHA(); }},
        {"GetLST", [](unsigned char*, const unsigned char*) { GetLST(); }},
        {"GetLocator", [](unsigned char* t, const unsigned char*) { GetLocator(t, 52.2, 0.1); }},
        {"GetLatLong", [](unsigned char*, const unsigned char* l) { GetLatLong(l, 1); }},
        {"GetVersion", [](unsigned char*, const unsigned char*) { GetVersion(); }},
        {"GetMoonIllum", [](unsigned char*, const unsigned char*) { GetMoonIllum(); }},
        {"GetMoonPhase", [](unsigned char*, const unsigned char*) { GetMoonPhase(); }},
        {"GetQuarter", [](unsigned char* t, const unsigned char*) { GetQuarter(t); }},
        {"GetPhaseAngle", [](unsigned char*, const unsigned char*) { GetPhaseAngle(); }},
    };
    for (const Export& e : exports) {
        // Each export starts dirty again, because the export before it should have left the state
        // clean.
        DirtyUpperState();
        e.call(text, locator.c_str());
        // Reading into a local first keeps the assertion's own code from running between the call
        // and the reading.
        const bool dirty = UpperStateDirty();
        EXPECT_FALSE(dirty) << e.name << " returned with the upper vector state still dirty";
    }
#endif
}

} // namespace
