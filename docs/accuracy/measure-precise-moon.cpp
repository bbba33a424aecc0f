// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the precise Moon (app/precise/PreciseMoon.cpp) and the library
// against JPL DE405 truth: tests/data/precise/moon-truth-de405.csv (500
// instants 2000-2039, stations -70..+70 deg, Moon above 5 deg; its header says
// what was assumed). Prints median, 95th percentile and worst error of each
// figure, the own-echo Doppler error per band, and the cost of one precise
// evaluation. See README.md for how to build and run it.

#include "Pellor_sunmoon.h"
#include "precise/PreciseMoon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// Holds one truth instant: UTC date and time to the second, the station, then the reference
// figures. Only elevation, azimuth, distance and echo Doppler are compared below.
struct Row {
    int y, mo, d, h, mi, s;
    double lat, lon, hm, el, az, dist, rr, dopInstant, dopEcho;
};

// Lines that do not yield all 15 fields are dropped, which skips the header. A file that cannot be
// opened gives no rows, and main stops on that.
std::vector<Row> Read(const char* path)
{
    std::ifstream in(path);
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        Row r{};
        if (std::sscanf(line.c_str(), "%d-%d-%dT%d:%d:%d,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", &r.y,
                        &r.mo, &r.d, &r.h, &r.mi, &r.s, &r.lat, &r.lon, &r.hm, &r.el, &r.az,
                        &r.dist, &r.rr, &r.dopInstant, &r.dopEcho) == 15)
            rows.push_back(r);
    }
    return rows;
}

struct Stat {
    std::vector<double> v;
    void Add(double e) { v.push_back(std::fabs(e)); }
    // Sorts in place and takes index q·n, capped at n−1. With 500 rows, the median is the 251st
    // smallest absolute error and the 95th percentile is the 476th.
    double Q(double q)
    {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
    }
    double Worst() { return *std::max_element(v.begin(), v.end()); }
};

// Folds the signed difference into −180 to 180 for azimuths in 0 to 360. For example, 359 against
// 1 gives 898 mod 360 = 178, and 178 − 180 = −2.
double AzDiff(double a, double b)
{
    return std::fmod(a - b + 540.0, 360.0) - 180.0;
}

// Q sorts the values in place, which is why s is taken by non-const reference.
void Print(const char* what, Stat& s, const char* unit, double scale = 1.0)
{
    std::printf("  %-34s median %9.4f  95%% %9.4f  worst %9.4f %s\n", what, s.Q(0.5) * scale,
                s.Q(0.95) * scale, s.Worst() * scale, unit);
}

} // namespace

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "tests/data/precise/moon-truth-de405.csv";
    const std::vector<Row> rows = Read(path);
    if (rows.empty()) {
        std::fprintf(stderr, "no rows in %s\n", path);
        return 1;
    }
    const double f = 10368.0;
    Stat pAz, pEl, pDist, pDop, lAz, lEl, lDist, lDop, pDopNoLight;
    const std::clock_t start = std::clock(); // processor time: the machine may be busy
    for (const Row& r : rows) {
        const auto m = precise::PreciseMoonAt({r.y, r.mo, r.d, r.h, r.mi, double(r.s)},
                                              {r.lat, r.lon, r.hm}, 0.0, false, f);
        pAz.Add(AzDiff(m.AzimuthDeg, r.az));
        pEl.Add(m.ElevationDeg - r.el);
        pDist.Add(m.DistanceKm - r.dist);
        pDop.Add(m.OwnEchoDopplerHz - r.dopEcho);
        // Computes the Doppler from the range rate alone as −2·f·v/c, with f in Hz and c in km/s.
        // It is printed beside the full figure, labelled as the same without the light time.
        pDopNoLight.Add(-2.0 * f * 1e6 * m.RangeRateKmS / 299792.458 - r.dopEcho);
    }
    // Gives microseconds of processor time per row for the precise loop only. The library loop
    // comes after this point, so it stays outside the timing.
    const double perEval = 1e6 * double(std::clock() - start) / CLOCKS_PER_SEC / rows.size();
    for (const Row& r : rows) {
        DataToDLL(r.y, r.mo, r.d, r.h, r.mi, r.s, r.hm, r.lat, r.lon, 0, 0, f);
        lAz.Add(AzDiff(GetAzimuth(), r.az));
        lEl.Add(GetElevation() - r.el);
        lDop.Add(GetDoppler() - r.dopEcho);
        lDist.Add(GetDistance() - r.dist);
    }
    std::printf("%zu instants from %s\n\nPrecise Moon (ELP 2000-82B at 1e-7 + ERFA):\n",
                rows.size(), path);
    Print("azimuth (deg)", pAz, "deg");
    Print("elevation, airless (deg)", pEl, "deg");
    Print("topocentric distance", pDist, "km");
    Print("own echo Doppler at 10368 MHz", pDop, "Hz");
    Print("  the same without the light time", pDopNoLight, "Hz");
    std::printf("  processor time of one evaluation: %.0f us\n\nLibrary:\n", perEval);
    Print("azimuth (deg)", lAz, "deg");
    Print("elevation, airless (deg)", lEl, "deg");
    Print("echo distance", lDist, "km");
    Print("own echo Doppler at 10368 MHz", lDop, "Hz");

    // Doppler errors are proportional to the frequency.
    std::printf("\nOwn echo Doppler error per band (median / worst, Hz):\n");
    // Scales the 10368 MHz errors by mhz/f instead of rerunning. For example, a 0.1 Hz median
    // there becomes 0.1 × 432 / 10368 ≈ 0.0042 Hz at 432 MHz.
    for (double mhz :
         {432.0, 1296.0, 2304.0, 3456.0, 5760.0, 10368.0, 24048.0, 47088.0, 78000.0, 122000.0})
        std::printf("  %8.0f MHz  precise %7.3f / %7.3f   library %7.2f / %7.2f\n", mhz,
                    pDop.Q(0.5) * mhz / f, pDop.Worst() * mhz / f, lDop.Q(0.5) * mhz / f,
                    lDop.Worst() * mhz / f);
    return 0;
}
