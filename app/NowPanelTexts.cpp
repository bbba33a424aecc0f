// SPDX-License-Identifier: GPL-3.0-or-later
#include "NowPanelTexts.h"

#include "AppState.h"
#include "BandTable.h"

#include "AppState.h"
#include "FormatFixed.h"

#include <QStringList>

#include <cmath>

namespace
{

// A one-character string holding U+00B0, the degree sign, appended after every angle.
const QString Degree = QString(QChar(0x00B0));

QString Fixed(double v, int decimals)
{
    return FormatFixed(v, 12, decimals);
}

// Shows UTC hours and minutes with a z, cut from HH:mm:ss; 01:02:03 gives "01:02z". An absent
// event shows "--".
QString Clock(const std::optional<int64_t>& t)
{
    return t ? NowClockText(*t, 0.0).left(5) + u'z' : QStringLiteral("--");
}

// For example, "Home moonrise <ISO UTC> (local HH:mm:ss)" using the station's own offset, or "none
// within 48 h" for an absent event.
QString Event(const char* what, const std::optional<int64_t>& t, double offsetH)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(what), t ? NowIsoUtc(*t) +
                                                                    QStringLiteral(" (local ") +
                                                                    NowClockText(*t, offsetH) + u')'
                                                              : QStringLiteral("none within 48 h"));
}

} // namespace

// WithRiseSet keeps its default of true, so the caller decides whether to skip the search.
NowRequest NowRequestFromState(const AppState& s, double ut1MinusUtcS, NowEphemeris ephemeris)
{
    NowRequest q;
    // LiveUtc counts days from 1899-12-30; 25569 of them reach 1970-01-01.
    q.UtcSeconds = static_cast<int64_t>(std::llround((s.LiveUtc - 25569.0) * 86400.0));
    // Each station's UTC offset is carried along only for the local times in the tool tip.
    q.Home = {static_cast<double>(s.HomeLatitude), static_cast<double>(s.HomeLongitude),
              static_cast<double>(s.HomeHeightM), static_cast<double>(s.HomeUtcOffset)};
    q.Dx = {static_cast<double>(s.DxLatitude), static_cast<double>(s.DxLongitude),
            static_cast<double>(s.DxHeightM), static_cast<double>(s.DxUtcOffset)};
    // The band's own frequency, as choosing the band sets it: a state restored
    // from the set-up file may hold the band without it (0 after start-up).
    AppState band;
    // A scratch AppState receives the band found from FrequencyGHz. If ApplyBand succeeds its
    // FrequencyMHz is used, otherwise the state's own value. NowFrequencyMHz then replaces the 10
    // GHz band's value.
    q.FrequencyMHz =
        NowFrequencyMHz(ApplyBand(band, BandIndexForFrequency(s.FrequencyGHz)) ? band.FrequencyMHz
                                                                               : s.FrequencyMHz);
    q.Ut1MinusUtcS = ut1MinusUtcS;
    // Only the value 1 turns refraction on; any other flag value leaves it off.
    q.Refraction = s.RefractionFlag == 1;
    q.Ephemeris = ephemeris;
    return q;
}

// An invalid result shows Error as both the lines and the tool tip, while the title still names
// the ephemeris.
NowPanelTexts BuildNowPanelTexts(const NowRequest& q, const NowFigures& f)
{
    NowPanelTexts t;
    const QString source = q.Ephemeris == NowEphemeris::Precise ? QStringLiteral("precise Moon")
                                                                : QStringLiteral("library Moon");
    t.Title = QStringLiteral(" Now (%1) ").arg(source);
    if (!f.Valid) {
        t.Lines = f.Error;
        t.ToolTip = f.Error;
        return t;
    }
    // A is the home station and B the Dx station. Azimuth and elevation take one decimal, Doppler
    // whole hertz, and rise and set are UTC clock times.
    t.Lines =
        QStringLiteral("A %1/%2%3  B %4/%5%3  Sun %6%3\n")
            .arg(Fixed(f.HomeAzimuthDeg, 1), Fixed(f.HomeElevationDeg, 1), Degree,
                 Fixed(f.DxAzimuthDeg, 1), Fixed(f.DxElevationDeg, 1), Fixed(f.SunMoonDeg, 1)) +
        QStringLiteral("Echo A %1  B %2  B%3A %4 Hz\n")
            .arg(Fixed(f.HomeDopplerHz, 0), Fixed(f.DxDopplerHz, 0), QString(QChar(0x2192)),
                 Fixed(f.PathDopplerHz, 0)) +
        QStringLiteral("Delay %1 s  %2 km  %3 dB\n")
            .arg(Fixed(f.EchoDelayS, 3), Fixed(f.DistanceKm, 0), Fixed(f.PathLossDb, 2)) +
        QStringLiteral("A rise %1 set %2   B rise %3 set %4")
            .arg(Clock(f.HomeMoonrise), Clock(f.HomeMoonset), Clock(f.DxMoonrise),
                 Clock(f.DxMoonset));

    // The tool tip first lists the inputs used. It then repeats every figure with more decimals
    // and gives each event in full with local time.
    QStringList tip;
    tip << QStringLiteral("%1, %2 UTC, %3 MHz, UT1-UTC %4 s, refraction %5")
               .arg(source, NowIsoUtc(q.UtcSeconds), Fixed(q.FrequencyMHz, 0),
                    Fixed(q.Ut1MinusUtcS, 3),
                    q.Refraction ? QStringLiteral("on") : QStringLiteral("off"));
    tip << QStringLiteral("Home Moon: azimuth %1%3, elevation %2%3")
               .arg(Fixed(f.HomeAzimuthDeg, 3), Fixed(f.HomeElevationDeg, 3), Degree);
    tip << QStringLiteral("Dx Moon: azimuth %1%3, elevation %2%3")
               .arg(Fixed(f.DxAzimuthDeg, 3), Fixed(f.DxElevationDeg, 3), Degree);
    tip << QStringLiteral("Own echo Doppler: home %1 Hz, Dx %2 Hz")
               .arg(Fixed(f.HomeDopplerHz, 1), Fixed(f.DxDopplerHz, 1));
    tip << QStringLiteral("Dx-to-home echo Doppler: %1 Hz").arg(Fixed(f.PathDopplerHz, 1));
    tip << QStringLiteral("Echo delay %1 s, distance %2 km, path loss %3 dB")
               .arg(Fixed(f.EchoDelayS, 3), Fixed(f.DistanceKm, 0), Fixed(f.PathLossDb, 2));
    tip << QStringLiteral("Sun-Moon separation %1%2").arg(Fixed(f.SunMoonDeg, 2), Degree);
    tip << Event("Home moonrise", f.HomeMoonrise, q.Home.UtcOffsetH)
        << Event("Home moonset", f.HomeMoonset, q.Home.UtcOffsetH)
        << Event("Dx moonrise", f.DxMoonrise, q.Dx.UtcOffsetH)
        << Event("Dx moonset", f.DxMoonset, q.Dx.UtcOffsetH);
    tip << QStringLiteral("(Right-click to set UT1-UTC.)");
    t.ToolTip = tip.join(u'\n');
    return t;
}
