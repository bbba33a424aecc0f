// SPDX-License-Identifier: GPL-3.0-or-later
#include "EphemerisPanels.h"

#include <cmath>

#include "AppState.h"

#include "EphemerisRecord.h"
#include "FormatFixed.h"
#include "OwnEphemeris.h"

namespace
{

// Full precision of an extended value.
constexpr int Full = 18;

// Every box made this way has HasValue set, and its text comes from FormatFixed with the given
// precision and number of decimals.
EphemerisBox Box(long double value, int precision, int decimals)
{
    return {true, value, FormatFixed(value, precision, decimals)};
}

// An emptied box has no value and empty text. It still takes up its column, so the boxes after it
// stay aligned.
EphemerisBox Emptied()
{
    return {};
}

EphemerisRow Row(const char* caption, QList<EphemerisBox> boxes)
{
    return {QString::fromUtf8(caption), std::move(boxes), false};
}

// Produces the two-box summary row marked IsLine, with the radians first and the hours second,
// each to 6 decimals.
EphemerisRow Line(const char* caption, long double radians, long double hours)
{
    return {QString::fromUtf8(caption), {Box(radians, Full, 6), Box(hours, Full, 6)}, true};
}

// A row whose degree and radian boxes show the same angle.
EphemerisRow DegRad(const char* caption, long double degrees, int degDecimals, int radDecimals)
{
    return Row(caption,
               {Box(degrees, Full, degDecimals), Box(degrees * DegToRad, Full, radDecimals)});
}
// The degree box comes first here too, although the input is in radians. This keeps the column
// order the same as in DegRad rows.
EphemerisRow RadDeg(const char* caption, long double radians, int degDecimals = 4,
                    int radDecimals = 4)
{
    return Row(caption,
               {Box(radians * RadToDeg, Full, degDecimals), Box(radians, Full, radDecimals)});
}
EphemerisRow One(const char* caption, long double value, int decimals = 4)
{
    return Row(caption, {Box(value, Full, decimals)});
}

EphemerisPanel TimePanel(const EphemerisRecord& e)
{
    return {QStringLiteral("Time"),
            {
                Row("Days before J2000.0", {Box(e.DaysJ2000, 10, 6), Box(e.JulianDay, Full, 6)}),
                Row("LST (degs and rads)", {Box(e.Lst, Full, 6), Box(e.LstRad, Full, 6)}),
                Row("Centuries", {Box(e.Centuries, Full, 6), Box(e.Centuries2, Full, 9),
                                  Box(e.Centuries3, Full, 7)}),
            }};
}

// The Alpha row shows the degree field next to the separate atan2 result in radians, so the two
// boxes come from two fields rather than one converted angle.
EphemerisPanel SunPanel(const EphemerisRecord& e)
{
    return {QStringLiteral("Sun position"),
            {
                DegRad("Mean longitude (L)", e.SunMeanLongitude, 6, 4),
                DegRad("Mean anomaly (M)", e.SunMeanAnomaly, 6, 4),
                DegRad("Equation of centre (C)", e.SunEquationOfCentre, 6, 4),
                DegRad("True anomaly (V)", e.SunTrueAnomaly, 6, 4),
                Row("Eccentricity (Ec)", {Box(e.Eccentricity, Full, 6), Emptied()}),
                Row("Sun distance", {Box(e.SunDistance, Full, 6), Emptied()}),
                DegRad("Theta (true longitude)", e.SunTrueLongitude, 6, 4),
                DegRad("Long Asc Node (Omega)", e.SunNode, 6, 4),
                DegRad("Lambda (apparent longitude)", e.SunApparentLongitude, 6, 4),
                DegRad("Obliquity of ecliptic", e.Obliquity, 6, 4),
                Row("Alpha (Right Ascension)",
                    {Box(e.SunRaDeg, Full, 6), Box(e.SunRaAtan2Rad, Full, 4)}),
                RadDeg("Delta (Declination)", e.SunDecRad, 6, 4),
                Line("D68 E68", e.SunRaRad, e.SunRaHours),
            }};
}

// Unlike the Sun panel, the Moon angles show 4 decimals in both columns.
EphemerisPanel MoonPanel(const EphemerisRecord& e)
{
    return {QStringLiteral("Moon position"),
            {
                DegRad("Argument of latitude (F)", e.MoonArgLatitude, 4, 4),
                DegRad("Mean longitude (L')", e.MoonMeanLongitude, 4, 4),
                DegRad("Long. Asc. Node (Om')", e.MoonNode, 4, 4),
                DegRad("Mean anomaly (M')", e.MoonMeanAnomaly, 4, 4),
                DegRad("Mean elongation (D)", e.MoonMeanElongation, 4, 4),
                DegRad(" twice mean elongation (2*D)", e.TwiceElongation, 4, 4),
                Row("Lunar distance (same units)",
                    {Box(e.MoonDistance, Full, 4), Box(e.MoonDistanceEarthRadii, Full, 4)}),
                Row("Distance ratio (Sun / Moon)", {Box(e.DistanceRatio, Full, 4), Emptied()}),
                DegRad("Geocentric Latitude of Moon", e.MoonLatitude, 4, 4),
                DegRad("Longitude corrections", e.LongitudeCorrections, 4, 4),
                DegRad("Longitude of Moon", e.MoonLongitude, 4, 4),
                DegRad("Heliocentric longitude", e.HelioLongitude, 4, 4),
                DegRad("Heliocentric latitude", e.HelioLatitude, 4, 4),
                Row("Right Ascension", {Box(e.MoonRaDeg, Full, 4), Box(e.MoonRaAtan2Rad, Full, 4)}),
                RadDeg("Declination", e.MoonDecRad),
                Line("D85 E85", e.MoonRaRad, e.MoonRaHours),
            }};
}

EphemerisPanel SubEarthPanel(const EphemerisRecord& e)
{
    return {QStringLiteral("Selenographic coords of sub-earth point "),
            {
                DegRad("I", e.Inclination, 4, 4),
                DegRad("W", e.SubEarthW, 4, 4),
                One("X", e.SubEarthX),
                One("Y", e.SubEarthY),
                Row("A", {Box(e.SubEarthA, Full, 4), Box(e.SubEarthARad, Full, 4)}),
                One("Lo", e.LibrationLongitude),
                One("Dummy", e.SubEarthSinB),
                RadDeg("Bs", e.LibrationLatitudeRad),
            }};
}

EphemerisPanel SubSolarPanel(const EphemerisRecord& e)
{
    return {QStringLiteral("Selenographic coords of sub-solar point "),
            {
                DegRad("W", e.SubSolarW, 4, 4),
                One("X", e.SubSolarX),
                One("Y", e.SubSolarY),
                Row("A", {Box(e.SubSolarA, Full, 4), Box(e.SubSolarARad, Full, 4)}),
                DegRad("Ls", e.SubSolarLongitude, 4, 4),
                One("Dummy", e.SubSolarSinB),
                RadDeg("Bs", e.SubSolarLatitudeRad),
            }};
}

EphemerisPanel IlluminationPanel(const EphemerisRecord& e)
{
    return {QStringLiteral("Illuminated fraction of Moon"),
            {
                One("Dummy", e.CosElongation),
                RadDeg("Psi", e.PsiRad),
                One("X", e.IllumX),
                One("Y", e.IllumY),
                RadDeg("I", e.PhaseAngleRad),
                One("K", e.IlluminatedFraction),
            }};
}

// The first box is BrightLimbPlusRad converted to degrees, the second is the same angle in
// radians, and the third shows the separate BrightLimbRad field.
EphemerisPanel DiscPanel(const EphemerisRecord& e)
{
    return {QStringLiteral("Moon's illuminated disc"),
            {
                Row("xi (position angle of bright limb)",
                    {Box(e.BrightLimbPlusRad * RadToDeg, Full, 4),
                     Box(e.BrightLimbPlusRad, Full, 4), Box(e.BrightLimbRad, Full, 4)}),
                RadDeg("hour angle of Moon", e.HourAngleRad),
                RadDeg("q (parallactic angle)", e.ParallacticRad),
            }};
}

EphemerisPanel AxisPanel(const EphemerisRecord& e)
{
    return {QStringLiteral("PA of rotation axis"),
            {
                One("X", e.AxisX),
                One("Y", e.AxisY),
                RadDeg("w", e.AxisOmegaRad),
                RadDeg("P", e.AxisPaRad),
            }};
}

EphemerisPanel TopocentricPanel(const EphemerisRecord& e)
{
    return {QStringLiteral("Topocentric corrections"),
            {
                Row("q", {Box(e.TopoQPlusRad * RadToDeg, Full, 4), Box(e.TopoQPlusRad, Full, 4),
                          Box(e.TopoQRad, Full, 4)}),
                RadDeg("z", e.ZenithRad),
                RadDeg("pi (parallax of Moon)", e.MoonParallaxRad),
                One("pi' (topocentric parallax)", e.TopoParallax),
                DegRad("dl (libration in longitude)", e.TopoDeltaL, 4, 9),
                DegRad("db ( libration in latitude)", e.TopoDeltaB, 4, 9),
                DegRad("dP (PA of rot axis)", e.TopoDeltaP, 4, 9),
            }};
}

EphemerisPanel NumericalResultsPanel(const EphemerisRecord& e)
{
    // The nature row carries a word instead of a number, so its box has no value.
    const EphemerisBox nature{
        false, 0, e.TerminatorSunrise ? QStringLiteral("sunrise") : QStringLiteral("sunset")};
    return {QStringLiteral("Numerical Results"),
            {
                Row("Co-longitude of Sun", {Box(e.SunColongitude, 10, 4)}),
                Row("Libration in latitude (Bo)",
                    {Box(e.LibrationLatitude, 10, 4), Box(e.TopoLibrationLatitude, 10, 6)}),
                Row("Libration in longitude (Lo)",
                    {Box(e.LibrationLongitude, 10, 4), Box(e.TopoLibrationLongitude, 10, 6)}),
                Row("Sub solar point (Ls)", {Box(e.SubSolarLongitude, 10, 1)}),
                Row("Sub solar point (Bs)", {Box(e.SubSolarLatitude, 10, 1)}),
                Row("Longitude of terminator (+ Crisium)", {Box(e.TerminatorLongitude, 10, 1)}),
                Row("Nature of terminator", {nature}),
                Row("Illuminated Fraction", {Box(e.IlluminatedFraction, 10, 3)}),
                Row("PA of bright limb", {Box(e.BrightLimbPlusRad * RadToDeg, 10, 0)}),
                Row("Parallactic angle", {Box(e.ParallacticRad * RadToDeg, 10, 0)}),
                Row("PA of axis", {Box(e.AxisPaRad * RadToDeg, 10, 0)}),
                Row("RA", {Box(e.MoonRaHours, 10, 3)}),
                Row("Dec", {Box(e.MoonDecDeg, 10, 3)}),
            }};
}

} // namespace

EphemerisPanelSet BuildEphemerisPanels(const EphemerisRecord& e)
{
    // The order here must match EphemerisPanelId, because the view indexes its panels and box
    // lists by that id.
    return {TimePanel(e),        SunPanel(e),
            MoonPanel(e),        SubEarthPanel(e),
            SubSolarPanel(e),    IlluminationPanel(e),
            DiscPanel(e),        AxisPanel(e),
            TopocentricPanel(e), NumericalResultsPanel(e)};
}

// Only the first two boxes are used. A row with no boxes gives the caption followed by two spaces.
QString LineText(const EphemerisRow& row)
{
    QString text = row.Caption + QStringLiteral("  ");
    if (!row.Boxes.isEmpty())
        text += row.Boxes[0].Text;
    if (row.Boxes.size() > 1)
        text += QStringLiteral("   ") + row.Boxes[1].Text;
    return text;
}

namespace
{

// The absolute value is shown with 2 decimals, followed by the hemisphere letter. For example,
// -71.06 gives "71.06° W", and 0 counts as positive.
QString Degrees(long double value, char positive, char negative)
{
    return FormatFixed(fabsl(value), 18, 2) + QString::fromUtf8("\u00b0 ") +
           QLatin1Char(value < 0 ? negative : positive);
}

// The tolerance is 1e-6 degrees in each coordinate.
bool Near(long double a, long double b)
{
    return fabsl(a - b) < 1e-6L;
}

} // namespace

QString EphemerisContextText(const AppState& s)
{
    QString observer = QStringLiteral("observer");
    // Home is tested first, so when both stations stand at the same position the observer is named
    // home. An observer at neither position is called only "observer".
    if (Near(s.ObserverLatitudeDeg, s.HomeLatitude) &&
        Near(s.ObserverLongitudeDeg, s.HomeLongitude))
        observer += QStringLiteral(" home ") + s.HomeCallSign.trimmed();
    else if (Near(s.ObserverLatitudeDeg, s.DxLatitude) &&
             Near(s.ObserverLongitudeDeg, s.DxLongitude))
        observer += QStringLiteral(" Dx ") + s.DxCallSign.trimmed();
    // Day and month are not padded, while hour and minute are padded to two digits. For example,
    // this gives "16/5/2010 00:00". Trimming drops the trailing space that an empty call sign
    // would leave.
    return QStringLiteral("%1/%2/%3 %4:%5 UTC, %6 at %7 %8")
        .arg(s.CalcDay)
        .arg(s.CalcMonth)
        .arg(s.CalcYear)
        .arg(s.CalcHour, 2, 10, QLatin1Char('0'))
        .arg(s.CalcMinute, 2, 10, QLatin1Char('0'))
        .arg(observer.trimmed(), Degrees(s.ObserverLatitudeDeg, 'N', 'S'),
             Degrees(s.ObserverLongitudeDeg, 'E', 'W'));
}
