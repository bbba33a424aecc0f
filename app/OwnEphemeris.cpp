// SPDX-License-Identifier: GPL-3.0-or-later
#include "OwnEphemeris.h"

#include "AppState.h"
#include "ExtendedMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace ExtendedMath;

namespace
{

constexpr long double Pi = 3.14159265358979323846264338327950288L;
constexpr long double TwoPi = 2.0L * Pi;

// Inclination of the Moon's equator to the ecliptic, degrees.
constexpr long double MoonEquatorInclination = 1.54242L;

// Earth's equatorial radius in km, and the distance unit of this ephemeris.
constexpr long double EarthRadiusKm = 6378.14L;
// SunDistance and MoonDistance are in this unit, so a MoonDistance of 1 means 385000 km.
constexpr long double DistanceUnitKm = 385000.0L;

// Beyond this the truncated value no longer fits a 64-bit integer.
constexpr long double IntegerLimit = 9.0e18L;

inline long double SinDeg(long double x)
{
    return Sin(x * DegToRad);
}
inline long double CosDeg(long double x)
{
    return Cos(x * DegToRad);
}

// Moves an atan2 result from (-π, π] into [0, 2π).
inline long double PlusTwoPiIfNegative(long double x)
{
    return x < 0 ? x + TwoPi : x;
}

// Truncation toward zero.
inline long double Int(long double x)
{
    // Within the limit the 64-bit truncation is used. Beyond it std::trunc keeps the value whole
    // without overflowing the integer.
    if (std::fabs(x) < IntegerLimit)
        return static_cast<long double>(TruncToInt64(x));
    return std::trunc(x);
}

// Sines and cosines that several panels use, each evaluated once per run.
struct Shared {
    long double sinEps, cosEps;     // obliquity
    long double sinBeta, cosBeta;   // the Moon's ecliptic latitude
    long double sinDelta, cosDelta; // the Moon's declination
    long double sinPhi, cosPhi;     // observer latitude
    long double sinH, cosH;         // the Moon's hour angle
    // Set by ComputeSubEarthPoint and read by ComputeAxis and ComputeTopocentric.
    long double cosB;               // libration in latitude
    long double sinI, cosI;         // inclination of the lunar equator
};

// Fills the day count from J2000, the Julian day and local sidereal time from the state's date,
// hour, minute and observer longitude; seconds are not used. For 2000-01-01 12:00 the excess is 0
// and 734000 - 3500 + 30 + 1 = 730531. Then 730531 + 0.5 - 730531.5 gives 0 days, and JulianDay is
// 2451545.
void ComputeTime(const AppState& s, EphemerisRecord& e)
{
    const long double y = s.CalcYear;
    const long double m = s.CalcMonth;
    const long double D = s.CalcDay;
    const long double hours = s.CalcHour + s.CalcMinute / 60.0L;

    // The short day count takes 1900 and 2100 as leap years; the excess makes
    // it Gregorian and is 0 from 1900-03-01 to 2100-02-28.
    const int leapYear = s.CalcMonth <= 2 ? s.CalcYear - 1 : s.CalcYear;
    // For example, March 2101 uses leapYear 2101: 21 - 5 - 15 = 1, which removes the 2100-02-29
    // that the short count includes.
    const int excess = leapYear / 100 - leapYear / 400 - 15;
    const long double days = 367.0L * y - Int(7.0L * (y + Int((m + 9.0L) / 12.0L)) / 4.0L) +
                             Int(275.0L * m / 9.0L) + D - excess;
    e.DaysJ2000 = days + hours / 24.0L - 730531.5L;
    e.JulianDay = e.DaysJ2000 + 2451545.0L;
    e.Lst = Reduce360(100.46L + 0.985647L * e.DaysJ2000 + s.ObserverLongitudeDeg +
                      15.04106864025L * hours);
    e.LstRad = e.Lst * DegToRad;
    e.Centuries = e.DaysJ2000 / 36525.0L;
    e.Centuries2 = e.Centuries * e.Centuries;
    e.Centuries3 = e.Centuries2 * e.Centuries;
}

// Passes sin M and cos M back through sinM and cosM for the Moon series. Leaves the sine and
// cosine of the obliquity in t for every later step.
void ComputeSun(EphemerisRecord& e, Shared& t, long double& sinM, long double& cosM)
{
    const long double T = e.Centuries, T2 = e.Centuries2, T3 = e.Centuries3;

    e.SunMeanLongitude = Reduce360(280.466L + 36000.8L * T);
    e.SunMeanAnomaly = Reduce360(357.529L + 35999.0L * T - (0.0001536L * T2 + T3 / 24490000.0L));
    const long double M = e.SunMeanAnomaly;
    SinCos(M * DegToRad, sinM, cosM);
    // Multiple angles from sin M and cos M: one FPU evaluation instead of three.
    const long double sin2M = 2.0L * sinM * cosM;
    // Triple-angle formula: sin 3M = 3 sin M - 4 sin³ M.
    const long double sin3M = sinM * (3.0L - 4.0L * sinM * sinM);
    e.SunEquationOfCentre = (1.915L - 0.004817L * T - 0.000014L * T2) * sinM +
                            (0.01999L - 0.000101L * T) * sin2M + 0.00029L * sin3M;
    e.SunTrueAnomaly = M + e.SunEquationOfCentre;
    e.Eccentricity = 0.01671L - 0.00004204L * T - 0.0000001236L * T2;
    // In units of 385000 km. When e cos ν is 0 this is 0.99972 x 145980000 / 385000, about 379.
    e.SunDistance = 0.99972L / (1.0L + e.Eccentricity * CosDeg(e.SunTrueAnomaly)) * 145980000.0L /
                    DistanceUnitKm;
    e.SunTrueLongitude = e.SunMeanLongitude + e.SunEquationOfCentre;
    // The raw node value falls below 0 once T passes about 0.065, which is why Wrap360 is used.
    e.SunNode = Wrap360(125.04L - 1934.1L * T);
    e.SunApparentLongitude = e.SunTrueLongitude - 0.00569L - 0.00478L * SinDeg(e.SunNode);
    e.Obliquity = (84381.448L - 46.815L * T) / 3600.0L;
    SinCos(e.Obliquity * DegToRad, t.sinEps, t.cosEps);

    // The Sun's ecliptic latitude is taken as 0 (tan 0 = 0, cos 0 = 1, sin 0 = 0).
    long double sinLam, cosLam;
    SinCos(e.SunApparentLongitude * DegToRad, sinLam, cosLam);
    e.SunRaAtan2Rad = Atan2(t.cosEps * sinLam, cosLam);
    e.SunRaRad = PlusTwoPiIfNegative(e.SunRaAtan2Rad);
    e.SunRaDeg = e.SunRaRad * RadToDeg;
    e.SunRaHours = e.SunRaDeg / 15.0L;
    e.SunDecRad = Asin(t.sinEps * sinLam);
    e.SunDecDeg = e.SunDecRad * RadToDeg;
}

// Needs the Sun's apparent longitude and distance, the obliquity and sin M and cos M from
// ComputeSun. Leaves the sines and cosines of the Moon's ecliptic latitude and declination in t.
void ComputeMoon(EphemerisRecord& e, Shared& t, long double sinM, long double cosM)
{
    const long double T = e.Centuries, T2 = e.Centuries2, T3 = e.Centuries3;

    e.MoonArgLatitude = Wrap360(93.2721L + 483202.0L * T - 0.003403L * T2 - T3 / 3526000.0L);
    e.MoonMeanLongitude = Wrap360(218.316L + 481268.0L * T);
    e.MoonNode = Wrap360(125.045L - 1934.14L * T + 0.002071L * T2 + T3 / 450000.0L);
    e.MoonMeanAnomaly = Wrap360(134.963L + 477199.0L * T + 0.008997L * T2 + T3 / 69700.0L);
    e.MoonMeanElongation = Wrap360(297.85L + 445267.0L * T - 0.00163L * T2 + T3 / 545900.0L);
    e.TwiceElongation = 2.0L * e.MoonMeanElongation;

    const long double F = e.MoonArgLatitude;
    const long double Mm = e.MoonMeanAnomaly;
    const long double D2 = e.TwiceElongation;

    // Four FPU evaluations; every other term of the series follows from them by
    // the sum and double-angle formulas.
    long double sinMm, cosMm, sinD2, cosD2, sinF, cosF, sinD2Mm, cosD2Mm;
    SinCos(Mm * DegToRad, sinMm, cosMm);
    SinCos(D2 * DegToRad, sinD2, cosD2);
    SinCos(F * DegToRad, sinF, cosF);
    SinCos((D2 - Mm) * DegToRad, sinD2Mm, cosD2Mm);
    const long double sin2Mm = 2.0L * sinMm * cosMm;
    // cos 2Mm = cos² Mm - sin² Mm, in factored form.
    const long double cos2Mm = (cosMm - sinMm) * (cosMm + sinMm);
    const long double sinMmPlusF = sinMm * cosF + cosMm * sinF;
    const long double sinMmMinusF = sinMm * cosF - cosMm * sinF;
    const long double sinD2MinusF = sinD2 * cosF - cosD2 * sinF;
    const long double sin2F = 2.0L * sinF * cosF;
    const long double sinD2Minus2Mm = sinD2 * cos2Mm - cosD2 * sin2Mm;
    // sin(D2 - Mm - M), where M is the Sun's anomaly from ComputeSun.
    const long double sinD2MinusMMinusMm = sinD2Mm * cosM - cosD2Mm * sinM;
    const long double sinD2PlusMm = sinD2 * cosMm + cosD2 * sinMm;

    // With every cosine at 0 the distance is 1 unit, 385000 km. cos Mm = 1 on its own takes 20954
    // km off.
    e.MoonDistance =
        1.0L + (-20954.0L * cosMm - 3699.0L * cosD2Mm - 2956.0L * cosD2) / DistanceUnitKm;
    e.MoonDistanceEarthRadii = e.MoonDistance * 60.2666L;
    e.DistanceRatio = e.MoonDistance / e.SunDistance;
    e.MoonLatitude =
        5.128L * sinF + 0.2806L * sinMmPlusF + 0.2777L * sinMmMinusF + 0.1732L * sinD2MinusF;
    e.LongitudeCorrections = 6.289L * sinMm + 1.274L * sinD2Mm + 0.6583L * sinD2 +
                             0.2136L * sin2Mm - 0.1851L * sinM - 0.1143L * sin2F +
                             0.0588L * sinD2Minus2Mm + 0.0572L * sinD2MinusMMinusMm +
                             0.0533L * sinD2PlusMm;
    e.MoonLongitude = e.MoonMeanLongitude + e.LongitudeCorrections;

    const long double beta = e.MoonLatitude, lambda = e.MoonLongitude;
    SinCos(beta * DegToRad, t.sinBeta, t.cosBeta);
    // The Moon-to-Sun direction: the Sun's longitude plus 180°, offset by a term scaled by the
    // distance ratio of about 1/379.
    e.HelioLongitude =
        Wrap360(e.SunApparentLongitude + 180.0L +
                e.DistanceRatio * RadToDeg * t.cosBeta * SinDeg(e.SunApparentLongitude - lambda));
    e.HelioLatitude = e.DistanceRatio * beta;

    long double sinLam, cosLam;
    SinCos(lambda * DegToRad, sinLam, cosLam);
    // tan β is taken as sinBeta / cosBeta. The series coefficients add up to 5.86°, so |β| stays
    // below that and cosBeta is never near 0.
    e.MoonRaAtan2Rad = Atan2(t.cosEps * sinLam - t.sinEps * (t.sinBeta / t.cosBeta), cosLam);
    e.MoonRaRad = PlusTwoPiIfNegative(e.MoonRaAtan2Rad);
    e.MoonRaDeg = e.MoonRaRad * RadToDeg;
    e.MoonRaHours = e.MoonRaDeg / 15.0L;
    e.MoonDecRad = Asin(sinLam * t.sinEps * t.cosBeta + t.cosEps * t.sinBeta);
    e.MoonDecDeg = e.MoonDecRad * RadToDeg;
    SinCos(e.MoonDecRad, t.sinDelta, t.cosDelta);
}

// Sets t.cosB, which ComputeAxis and ComputeTopocentric read, so this step must run before them.
void ComputeSubEarthPoint(EphemerisRecord& e, Shared& t)
{
    e.Inclination = MoonEquatorInclination;
    e.SubEarthW = Wrap360(e.MoonLongitude - e.MoonNode);
    long double sinW, cosW;
    SinCos(e.SubEarthW * DegToRad, sinW, cosW);
    e.SubEarthX = sinW * t.cosBeta * t.cosI - t.sinBeta * t.sinI;
    e.SubEarthY = cosW * t.cosBeta;
    e.SubEarthARad = Atan2(e.SubEarthX, e.SubEarthY);
    // Reduce360 keeps the sign of a negative atan2 result, hence the 360 added below; for example,
    // -30° becomes 330°.
    e.SubEarthA = Reduce360(e.SubEarthARad * RadToDeg);
    if (e.SubEarthA < 0)
        e.SubEarthA += 360.0L;
    e.LibrationLongitude = e.SubEarthA - e.MoonArgLatitude;
    e.SubEarthSinB = -sinW * t.cosBeta * t.sinI - t.sinBeta * t.cosI;
    e.LibrationLatitudeRad = Asin(e.SubEarthSinB);
    e.LibrationLatitude = e.LibrationLatitudeRad * RadToDeg;
    // cos B is never negative because B from Asin lies within ±90°. The product form loses less
    // precision than 1 - s² when |s| is near 1.
    t.cosB = std::sqrt((1.0L - e.SubEarthSinB) * (1.0L + e.SubEarthSinB)); // cos(asin s)
}

// Built like the sub-Earth point, with the heliocentric longitude and latitude in place of the
// Moon's. Wrap360 turns a negative atan2 result into the range 0..360.
void ComputeSubSolarPoint(EphemerisRecord& e, const Shared& t)
{
    e.SubSolarW = Wrap360(e.HelioLongitude - e.MoonNode);
    long double sinW, cosW, sinBeta, cosBeta;
    SinCos(e.SubSolarW * DegToRad, sinW, cosW);
    SinCos(e.HelioLatitude * DegToRad, sinBeta, cosBeta);
    e.SubSolarX = sinW * cosBeta * t.cosI - sinBeta * t.sinI;
    e.SubSolarY = cosW * cosBeta;
    e.SubSolarARad = Atan2(e.SubSolarX, e.SubSolarY);
    e.SubSolarA = Wrap360(e.SubSolarARad * RadToDeg);
    // Reduce360 keeps the sign, so this longitude can be negative; for example, A = 10 and F = 100
    // give -90.
    e.SubSolarLongitude = Reduce360(e.SubSolarA - e.MoonArgLatitude);
    e.SubSolarSinB = -sinW * cosBeta * t.sinI - sinBeta * t.cosI;
    e.SubSolarLatitudeRad = Asin(e.SubSolarSinB);
    e.SubSolarLatitude = e.SubSolarLatitudeRad * RadToDeg;
}

void ComputeIllumination(EphemerisRecord& e, const Shared& t)
{
    const long double u = t.cosBeta * CosDeg(e.MoonLongitude - e.SunApparentLongitude);
    e.CosElongation = u;
    // At u = ±1 the quotient is ±infinity and the arctangent ±π/2: ψ is 0 or π.
    const long double sinPsi = std::sqrt(1.0L - u * u);
    e.PsiRad = Pi / 2.0L - Atan(u / sinPsi);
    e.IllumX = e.SunDistance * sinPsi; // sin(π/2 − atan(u / √(1 − u²))) = √(1 − u²)
    e.IllumY = e.MoonDistance - e.SunDistance * u;
    e.PhaseAngleRad = Atan2(e.IllumX, e.IllumY);
    // cos i straight from the two legs of the arctangent.
    const long double cosI = e.IllumY / std::sqrt(e.IllumX * e.IllumX + e.IllumY * e.IllumY);
    // 1 when cos i = 1 and 0 when cos i = -1. A zero IllumY gives exactly one half.
    e.IlluminatedFraction = (1.0L + cosI) / 2.0L;
}

// Computes the bright-limb position angle from the Sun's and Moon's equatorial coordinates, then
// the hour angle, which stays in t.sinH and t.cosH for ComputeTopocentric.
void ComputeDisc(EphemerisRecord& e, Shared& t)
{
    long double sinDelta0, cosDelta0, sinDAlpha, cosDAlpha;
    SinCos(e.SunDecRad, sinDelta0, cosDelta0);
    SinCos(e.SunRaRad - e.MoonRaRad, sinDAlpha, cosDAlpha);
    e.BrightLimbRad =
        Atan2(cosDelta0 * sinDAlpha, sinDelta0 * t.cosDelta - cosDelta0 * t.sinDelta * cosDAlpha);
    e.BrightLimbPlusRad = PlusTwoPiIfNegative(e.BrightLimbRad);

    // Not reduced to one turn; SinCos takes the angle as it is.
    e.HourAngleRad = e.LstRad - e.MoonRaRad;
    SinCos(e.HourAngleRad, t.sinH, t.cosH);
    // Single-argument arctangent: −π/2 … π/2. A zero denominator gives ±π/2.
    const long double tanPhi = t.sinPhi / t.cosPhi;
    e.ParallacticRad = Atan(t.sinH / (tanPhi * t.cosDelta - t.sinDelta * t.cosH));
}

// Position angle of the Moon's axis; it uses t.cosB from ComputeSubEarthPoint.
void ComputeAxis(EphemerisRecord& e, const Shared& t)
{
    long double sinNode, cosNode;
    SinCos(e.MoonNode * DegToRad, sinNode, cosNode);
    e.AxisX = t.sinI * sinNode;
    e.AxisY = t.sinI * cosNode * t.cosEps - t.cosI * t.sinEps;
    e.AxisOmegaRad = Atan(e.AxisX / e.AxisY);
    // Atan covers only -π/2..π/2, so a denominator of zero or less shifts the angle by π to the
    // other half.
    if (!(e.AxisY > 0))
        e.AxisOmegaRad += Pi;
    e.AxisPaRad = Asin(std::sqrt(e.AxisX * e.AxisX + e.AxisY * e.AxisY) *
                       Cos(e.MoonRaAtan2Rad - e.AxisOmegaRad) / t.cosB);
}

// Runs after ComputeDisc, ComputeAxis and ComputeSubEarthPoint, because it needs the hour angle,
// AxisPaRad and the libration angles they produce.
void ComputeTopocentric(EphemerisRecord& e, const Shared& t)
{
    e.TopoQRad = Atan2(t.cosPhi * t.sinH, t.sinPhi * t.cosDelta - t.cosPhi * t.sinDelta * t.cosH);
    e.TopoQPlusRad = PlusTwoPiIfNegative(e.TopoQRad);
    // Rounding may carry the cosine a hair past 1 with the Moon in the zenith.
    const long double cosZ =
        std::clamp(t.sinDelta * t.sinPhi + t.cosDelta * t.cosPhi * t.cosH, -1.0L, 1.0L);
    const long double sinZ = std::sqrt((1.0L - cosZ) * (1.0L + cosZ));
    e.ZenithRad = Atan2(sinZ, cosZ);
    // Earth's radius over the Moon's distance in km. A MoonDistance of 1 gives asin(6378.14 /
    // 385000), about 0.949°.
    e.MoonParallaxRad = Asin(EarthRadiusKm / (e.MoonDistance * DistanceUnitKm));
    // sin Z plus 0.0084 sin 2Z, scaled by the parallax in degrees. It is 0 with the Moon in the
    // zenith.
    e.TopoParallax = (sinZ + 0.0084L * (2.0L * sinZ * cosZ)) * (e.MoonParallaxRad * RadToDeg);

    long double sinQP, cosQP;
    SinCos(e.TopoQPlusRad - e.AxisPaRad, sinQP, cosQP);
    e.TopoDeltaL = -e.TopoParallax * sinQP / t.cosB;
    e.TopoDeltaB = e.TopoParallax * cosQP;
    e.TopoDeltaP = e.TopoDeltaL * Sin(e.LibrationLatitudeRad + e.TopoDeltaB * DegToRad) -
                   e.TopoParallax * Sin(e.TopoQPlusRad) * (t.sinDelta / t.cosDelta);

    e.TopoLibrationLatitude = e.LibrationLatitude + e.TopoDeltaB;
    e.TopoLibrationLongitude = e.LibrationLongitude + e.TopoDeltaL;
}

// Derives the colongitude, terminator longitude and sunrise flag from the sub-solar longitude,
// using the public helpers below.
void ComputeNumericalResults(EphemerisRecord& e)
{
    e.SunColongitude = SunColongitude(e.SubSolarLongitude);
    e.TerminatorLongitude = TerminatorLongitude(e.SunColongitude);
    e.TerminatorSunrise = TerminatorIsSunrise(e.SunColongitude);
}

} // namespace

// Keeps the sign: 725.5 gives 5.5 and -370 gives -10. Within the limit the whole part is reduced
// as an integer and the fraction added back unchanged. Beyond the limit fmod is used.
long double Reduce360(long double x)
{
    if (!(std::fabs(x) < IntegerLimit))
        return std::fmod(x, 360.0L);
    const int64_t whole = TruncToInt64(x);
    return static_cast<long double>(whole % 360) + (x - static_cast<long double>(whole));
}

// Adds 360 only once, so any x from -360 up lands in [0, 360); for example, -10 gives 350.
long double Wrap360(long double x)
{
    if (x < 0)
        x += 360.0L;
    return Reduce360(x);
}

// For example, 30 gives 60 and 100 gives 350. Inputs in [0, 360) give results in (0, 360].
long double SunColongitude(long double subSolarLongitude)
{
    return subSolarLongitude >= 90.0L ? 450.0L - subSolarLongitude : 90.0L - subSolarLongitude;
}

// For example, 60 gives -60, 200 gives -20 and 300 gives 60.
long double TerminatorLongitude(long double colongitude)
{
    long double terminator;
    if (colongitude < 90.0L)
        terminator = -colongitude;
    else if (colongitude < 270.0L)
        terminator = 180.0L - colongitude;
    else
        terminator = 360.0L - colongitude;
    return terminator + 0.0L; // a colongitude of 0 gives 0, not −0
}

// A colongitude of exactly 90 or 270 counts as not sunrise.
bool TerminatorIsSunrise(long double colongitude)
{
    return colongitude < 90.0L || colongitude > 270.0L;
}

// Writes every step's result into state.Ephemeris, in dependency order: time, Sun, Moon, sub-Earth
// and sub-solar points, illumination, disc, axis, topocentric corrections and the derived values.
// Each step reads fields and t values set by earlier ones, so the order must stay. Only the
// topocentric libration is copied back to the state.
void ComputeOwnEphemeris(AppState& state)
{
    EphemerisRecord& e = state.Ephemeris;
    // Function-local statics: the sine and cosine of the lunar equator's inclination are computed
    // once per process.
    static const long double sinI = Sin(MoonEquatorInclination * DegToRad);
    static const long double cosI = Cos(MoonEquatorInclination * DegToRad);
    Shared t{};
    t.sinI = sinI;
    t.cosI = cosI;
    // The observer latitude is set before any step runs, because ComputeDisc and
    // ComputeTopocentric read it from t.
    SinCos(state.ObserverLatitudeRad, t.sinPhi, t.cosPhi);

    ComputeTime(state, e);
    long double sinM = 0;
    long double cosM = 0;
    ComputeSun(e, t, sinM, cosM);
    ComputeMoon(e, t, sinM, cosM);
    ComputeSubEarthPoint(e, t);
    ComputeSubSolarPoint(e, t);
    ComputeIllumination(e, t);
    ComputeDisc(e, t);
    ComputeAxis(e, t);
    ComputeTopocentric(e, t);
    ComputeNumericalResults(e);

    state.TopoLibrationLatitude = e.TopoLibrationLatitude;
    state.TopoLibrationLongitude = e.TopoLibrationLongitude;
}
