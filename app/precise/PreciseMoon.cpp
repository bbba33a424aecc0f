// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreciseMoon.h"

#include <erfa.h>
#include <erfam.h>
#include <libnova/lunar.h>

#include <array>
#include <cmath>
#include <limits>

namespace precise
{
namespace
{

using Vec = std::array<double, 3>;

constexpr double kLightKmS = 299792.458; // km/s
constexpr double kSecondsPerDay = 86400.0;
constexpr double kElpTruncation = 1e-7;           // rad and km, see the header
constexpr double kSampleStepDays = 1.0 / 32768.0; // 2.64 s, exact in a Julian date
constexpr double kCentreBackDays = 1.0 / 65536.0; // 1.32 s: the samples straddle t - tau
// Radians per SI second: the rotation angle gains 2π times this ratio per UT1 day, and Era(s)
// advances linearly with it.
constexpr double kEarthRotationRadS = ERFA_D2PI * 1.00273781191135448 / kSecondsPerDay;
constexpr double kJ2000ObliquityRad = 84381.406 * ERFA_DAS2R; // IAU 2006

Vec Add(const Vec& a, const Vec& b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Vec Sub(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec Scale(const Vec& a, double k)
{
    return {a[0] * k, a[1] * k, a[2] * k};
}
double Dot(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double Norm(const Vec& a)
{
    return std::sqrt(Dot(a, a));
}

// Same formula and thresholds as the library's refraction (radians in and out).
double LibraryRefractionRad(double e)
{
    // Three bands: the tangent formula at high elevations, a rational polynomial in degrees
    // between the thresholds, and zero below the lower one.
    if (e >= 0.2617994)
        return 0.00007888888 * 1013.0 / (293.0 * std::tan(e));
    if (e >= -0.087) {
        const double y = e * ERFA_DR2D;
        return (1013.0 * (0.1594 + 0.0196 * y + 0.00002 * y * y) /
                (293.0 * (1.0 + 0.505 * y + 0.0845 * y * y))) *
               ERFA_DD2R;
    }
    return 0.0;
}

// TT - UT1 in seconds before 1960 (Espenak and Meeus polynomials, 1900-1960).
double DeltaTBefore1960(double year)
{
    // One polynomial per band; 1950.0 falls in the last band, where t = 0 gives 29.07 s.
    if (year < 1920.0) {
        const double t = year - 1900.0;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
               0.000197 * t * t * t * t;
    }
    if (year < 1941.0) {
        const double t = year - 1920.0;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    const double t = year - 1950.0;
    return 29.07 + 0.407 * t - t * t / 233.0 + t * t * t / 2547.0;
}

struct TimeScales {
    double Tt1 = 0.0, Tt2 = 0.0;   // TT, two-part Julian date
    double Ut11 = 0.0, Ut12 = 0.0; // UT1, two-part Julian date
};

bool ToTimeScales(const PreciseInstant& in, double ut1MinusUtcS, TimeScales& out)
{
    // Outside 1900..2100, or with a non-finite second or UT1 - UTC, the caller gets an invalid
    // result.
    if (in.Year < 1900 || in.Year > 2100 || !std::isfinite(in.Second) ||
        !std::isfinite(ut1MinusUtcS))
        return false;
    if (in.Year >= 1960) {
        double u1, u2, a1, a2;
        // ERFA's negative statuses are errors and fail the conversion; positive ones, such as a
        // dubious year, are let through, except that eraTaitt must return 0.
        if (eraDtf2d("UTC", in.Year, in.Month, in.Day, in.Hour, in.Minute, in.Second, &u1, &u2) < 0)
            return false;
        if (eraUtctai(u1, u2, &a1, &a2) < 0 || eraTaitt(a1, a2, &out.Tt1, &out.Tt2) != 0 ||
            eraUtcut1(u1, u2, ut1MinusUtcS, &out.Ut11, &out.Ut12) < 0)
            return false;
        return true;
    }
    double d1, d2;
    // With no scale name the day has 86400 s and no leap second; UT1 is this instant plus
    // ut1MinusUtcS.
    if (eraDtf2d("", in.Year, in.Month, in.Day, in.Hour, in.Minute, in.Second, &d1, &d2) < 0)
        return false;
    out.Ut11 = d1;
    out.Ut12 = d2 + ut1MinusUtcS / kSecondsPerDay;
    // Months are counted as 31 days: 1950-07-16 gives 1950 + (6 + 15/31)/12 ≈ 1950.54.
    const double year = in.Year + (in.Month - 1 + (in.Day - 1) / 31.0) / 12.0;
    out.Tt1 = out.Ut11;
    out.Tt2 = out.Ut12 + DeltaTBefore1960(year) / kSecondsPerDay;
    return true;
}

Vec ElpGcrsKm(double jdTt)
{
    ln_rect_posn p{};
    // Rectangular ecliptic coordinates in km; the rotation about x by the obliquity tilts them
    // onto the equator and leaves x unchanged.
    ln_get_lunar_geo_posn(jdTt, &p, kElpTruncation);
    const double c = std::cos(kJ2000ObliquityRad), s = std::sin(kJ2000ObliquityRad);
    return {p.X, p.Y * c - p.Z * s, p.Y * s + p.Z * c};
}

// Everything about one instant that the figures share. Times `s` are seconds
// after the instant.
class Scene
{
public:
    explicit Scene(const TimeScales& ts)
    {
        // The matrix (from TT) and the rotation angle (from UT1) are both taken once, at the
        // instant; other times only advance the angle.
        eraC2i06a(ts.Tt1, ts.Tt2, rc2i_);
        era0_ = eraEra00(ts.Ut11, ts.Ut12);

        // The centre is a date the double holds exactly, and the steps are
        // powers of two of a day, so the three samples are exactly evenly spaced.
        const double centre = (ts.Tt1 + ts.Tt2) - kCentreBackDays;
        // Subtracting the parts in turn gives the rounded centre's offset from the instant, about
        // -1.32 s, and Moon(s) measures from that offset.
        centreS_ = ((centre - ts.Tt1) - ts.Tt2) * kSecondsPerDay;
        const Vec before = ElpGcrsKm(centre - kSampleStepDays);
        moon0_ = ElpGcrsKm(centre);
        const Vec after = ElpGcrsKm(centre + kSampleStepDays);
        // Central differences with h ≈ 2.64 s: velocity is (after - before)/2h and acceleration is
        // (after - 2 centre + before)/h².
        const double h = kSampleStepDays * kSecondsPerDay;
        moonV_ = Scale(Sub(after, before), 0.5 / h);
        moonA_ = Scale(Add(Sub(after, Scale(moon0_, 2.0)), before), 1.0 / (h * h));
    }

    Vec Moon(double s) const
    {
        // Quadratic about the centre sample; MoonVelocity is its exact derivative, so the two
        // always agree.
        const double d = s - centreS_;
        return Add(Add(moon0_, Scale(moonV_, d)), Scale(moonA_, 0.5 * d * d));
    }
    Vec MoonVelocity(double s) const { return Add(moonV_, Scale(moonA_, s - centreS_)); }

    // Station position (km) and velocity (km/s) in the GCRS.
    Vec Station(const Vec& itrsKm, double s) const { return ToGcrs(RotateZ(itrsKm, -Era(s))); }
    // ω × r with ω along the intermediate z axis is (-ω y, ω x, 0), formed in the rotated frame
    // Station uses and then taken to the GCRS.
    Vec StationVelocity(const Vec& itrsKm, double s) const
    {
        const Vec r = RotateZ(itrsKm, -Era(s));
        return ToGcrs({-r[1] * kEarthRotationRadS, r[0] * kEarthRotationRadS, 0.0});
    }
    // GCRS vector to the terrestrial frame at time s.
    Vec ToItrs(const Vec& g, double s) const
    {
        Vec c{};
        for (int i = 0; i < 3; ++i)
            c[i] = rc2i_[i][0] * g[0] + rc2i_[i][1] * g[1] + rc2i_[i][2] * g[2];
        return RotateZ(c, Era(s));
    }

private:
    double Era(double s) const { return era0_ + kEarthRotationRadS * s; }
    // Frame rotation about z by angle a (ERFA's eraRz convention).
    static Vec RotateZ(const Vec& v, double a)
    {
        // With eraRz's convention a positive angle turns the axes, so the components turn by -a;
        // Station passes -Era(s) to leave the terrestrial axes.
        const double c = std::cos(a), sn = std::sin(a);
        return {c * v[0] + sn * v[1], -sn * v[0] + c * v[1], v[2]};
    }
    Vec ToGcrs(const Vec& c) const
    {
        Vec g{};
        // The transpose of rc2i_ undoes it, the matrix being a rotation.
        for (int i = 0; i < 3; ++i)
            g[i] = rc2i_[0][i] * c[0] + rc2i_[1][i] * c[1] + rc2i_[2][i] * c[2];
        return g;
    }

    double rc2i_[3][3]{};
    double era0_ = 0.0;
    double centreS_ = 0.0;
    Vec moon0_{}, moonV_{}, moonA_{};
};

Vec StationItrsKm(const PreciseStation& st)
{
    // eraGd2gc gives metres; km matches the Moon's coordinates.
    double xyz[3];
    eraGd2gc(ERFA_WGS84, st.LongitudeDeg * ERFA_DD2R, st.LatitudeDeg * ERFA_DD2R, st.HeightM, xyz);
    return {xyz[0] / 1000.0, xyz[1] / 1000.0, xyz[2] / 1000.0};
}

bool StationValid(const PreciseStation& st)
{
    // Longitude need only be finite; latitude and height are bounded.
    return std::isfinite(st.LatitudeDeg) && std::isfinite(st.LongitudeDeg) &&
           std::isfinite(st.HeightM) && std::fabs(st.LatitudeDeg) <= 90.0 &&
           std::fabs(st.HeightM) < 100000.0;
}

// Received by `rx` at s = 0, sent by `tx`: the ratio of the sent to the
// received frequency minus one, from the light-time equations of both legs.
double EchoFrequencyOffset(const Scene& scene, const Vec& txItrs, const Vec& rxItrs)
{
    const Vec rx = scene.Station(rxItrs, 0.0);
    // sb solves sb = -|M(sb) - R|/c; starting from 0, each pass shrinks the error by about v/c, so
    // four passes settle it. At 384400 km sb ≈ -1.282 s.
    double sb = 0.0;
    for (int i = 0; i < 4; ++i)
        sb = -Norm(Sub(scene.Moon(sb), rx)) / kLightKmS;
    const Vec moon = scene.Moon(sb);
    // sa solves sb - sa = |M(sb) - T(sa)|/c with the Moon held at its reflection point; for an own
    // echo sa ≈ 2 sb.
    double sa = sb;
    for (int i = 0; i < 4; ++i)
        sa = sb - Norm(Sub(moon, scene.Station(txItrs, sa))) / kLightKmS;

    const Vec vMoon = scene.MoonVelocity(sb);
    const Vec down = Sub(moon, rx);
    const Vec u = Scale(down, 1.0 / Norm(down));
    const Vec up = Sub(moon, scene.Station(txItrs, sa));
    const Vec w = Scale(up, 1.0 / Norm(up));
    // Differentiating t - tb = |M(tb) - R(t)|/c gives dtb/dt, with u pointing from receiver to
    // Moon; the up leg gives dta/dtb in the same way with w. The received frequency is the sent
    // one times dta/dt.
    const double dtbDt = (1.0 + Dot(u, scene.StationVelocity(rxItrs, 0.0)) / kLightKmS) /
                         (1.0 + Dot(u, vMoon) / kLightKmS);
    const double dtaDt = dtbDt * (1.0 - Dot(w, vMoon) / kLightKmS) /
                         (1.0 - Dot(w, scene.StationVelocity(txItrs, sa)) / kLightKmS);
    // Positive while the total path shortens, since then dta/dt exceeds 1.
    return dtaDt - 1.0;
}

double RangeRate(const Scene& scene, const Vec& itrs, double s)
{
    // Relative velocity projected on the line of sight; positive while the Moon recedes.
    const Vec d = Sub(scene.Moon(s), scene.Station(itrs, s));
    const Vec v = Sub(scene.MoonVelocity(s), scene.StationVelocity(itrs, s));
    return Dot(d, v) / Norm(d);
}

} // namespace

PreciseMoonResult PreciseMoonAt(const PreciseInstant& instant, const PreciseStation& station,
                                double ut1MinusUtcS, bool refraction, double frequencyMHz)
{
    PreciseMoonResult r;
    TimeScales ts;
    // Invalid input returns the default result: Valid false and every figure 0.
    if (!StationValid(station) || !std::isfinite(frequencyMHz) ||
        !ToTimeScales(instant, ut1MinusUtcS, ts))
        return r;
    const Scene scene(ts);
    const Vec itrs = StationItrsKm(station);

    // Geometric station-to-Moon vector at the instant, taken to the terrestrial frame to meet the
    // local horizon.
    const Vec topo = Sub(scene.Moon(0.0), scene.Station(itrs, 0.0));
    const Vec t = scene.ToItrs(topo, 0.0);
    const double lat = station.LatitudeDeg * ERFA_DD2R, lon = station.LongitudeDeg * ERFA_DD2R;
    // East, north and up follow the geodetic latitude and longitude, so the horizon is tangent to
    // the ellipsoid.
    const double east = -std::sin(lon) * t[0] + std::cos(lon) * t[1];
    const double north = -std::sin(lat) * std::cos(lon) * t[0] -
                         std::sin(lat) * std::sin(lon) * t[1] + std::cos(lat) * t[2];
    const double upward = std::cos(lat) * std::cos(lon) * t[0] +
                          std::cos(lat) * std::sin(lon) * t[1] + std::sin(lat) * t[2];
    double elevation = std::atan2(upward, std::hypot(east, north));
    if (refraction)
        elevation += LibraryRefractionRad(elevation);

    r.AzimuthDeg = eraAnp(std::atan2(east, north)) * ERFA_DR2D;
    r.ElevationDeg = elevation * ERFA_DR2D;
    r.DistanceKm = Norm(topo);
    r.RangeRateKmS = RangeRate(scene, itrs, 0.0);
    // One geometric light time before the instant, about -1.28 s at 384400 km.
    r.ReflectionRangeRateKmS = RangeRate(scene, itrs, -r.DistanceKm / kLightKmS);
    r.OwnEchoDopplerHz = frequencyMHz * 1e6 * EchoFrequencyOffset(scene, itrs, itrs);
    // Twice the geometric distance, not the solved light times: 384400 km gives about 2.564 s.
    r.EchoDelayS = 2.0 * r.DistanceKm / kLightKmS;
    r.Valid = true;
    return r;
}

double PreciseEchoDopplerHz(const PreciseInstant& instant, const PreciseStation& sender,
                            const PreciseStation& receiver, double ut1MinusUtcS,
                            double frequencyMHz)
{
    TimeScales ts;
    if (!StationValid(sender) || !StationValid(receiver) || !std::isfinite(frequencyMHz) ||
        !ToTimeScales(instant, ut1MinusUtcS, ts))
        return std::numeric_limits<double>::quiet_NaN();
    const Scene scene(ts);
    return frequencyMHz * 1e6 *
           EchoFrequencyOffset(scene, StationItrsKm(sender), StationItrsKm(receiver));
}

} // namespace precise
