// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiveClock.h"

#include <cmath>

#include "AppState.h"
#include "FormatFixed.h"
#include "Pellor_sunmoon.h"

namespace
{

// Degree sign appended to each angle text that LiveTick builds.
const QString Degree = QStringLiteral("\u00b0");

// Copies every decoded field into the Live* fields. LiveTick calls it twice a tick: first with
// UTC, so DataToDLL reads UTC, then with home local time, which overwrites it.
void StoreDecoded(AppState& state, const DecodedDateTime& t)
{
    state.LiveYear = t.Year;
    state.LiveMonth = t.Month;
    state.LiveDay = t.Day;
    state.LiveHour = t.Hour;
    state.LiveMinute = t.Minute;
    state.LiveSecond = t.Second;
    state.LiveMillisecond = t.Millisecond;
}

// The library's short string: one length byte, then the characters.
QString ShortStringText(const unsigned char* text)
{
    // The length byte bounds the copy, so no terminator is needed. An all-zero buffer gives an
    // empty string.
    return QString::fromLatin1(reinterpret_cast<const char*>(text + 1), text[0]);
}

} // namespace

// Looks the name up by month − 1 in a fixed English table.
QString MonthName(int month)
{
    static const char* const names[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
    // Out-of-range months return an empty string instead of indexing past the table.
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(names[month - 1]);
}

// Hour, minute and second are zero-padded to two digits, so 7:05:09 gives "0705:09". Day and year
// are not padded.
QString DateTimeText(const DecodedDateTime& t)
{
    return QStringLiteral("%1 %2 %3 ... %4%5:%6")
        .arg(t.Day)
        .arg(MonthName(t.Month))
        .arg(t.Year)
        .arg(t.Hour, 2, 10, QLatin1Char('0'))
        .arg(t.Minute, 2, 10, QLatin1Char('0'))
        .arg(t.Second, 2, 10, QLatin1Char('0'));
}

const LiveSkyCalls& LibrarySkyCalls()
{
    // Built once on first call, from the library's exported functions, in the order the
    // LiveSkyCalls fields are declared.
    static const LiveSkyCalls calls{::DataToDLL, ::GetRtAscHHMMSS, ::GetDecTopo,  ::GetAzimuth,
                                    ::GetGHA,    ::GetElevation,   ::GetLibration};
    return calls;
}

LiveDisplayTexts LiveTick(AppState& state, const LiveSkyCalls& sky)
{
    LiveDisplayTexts out;
    // The clock is read once per tick. The same instant feeds both the UTC line and the library
    // call.
    state.LiveUtc = CurrentUtc(state);
    StoreDecoded(state, DecodeDateTime(state.LiveUtc));
    out.UtcLine = QStringLiteral("UTC ... ") + DateTimeText(DecodeDateTime(state.LiveUtc));

    // Sends the UTC date, the home station and the target, then the getters below read results for
    // that instant. Height, coordinates and frequency are narrowed to double for the library.
    sky.DataToDLL(state.LiveYear, state.LiveMonth, state.LiveDay, state.LiveHour, state.LiveMinute,
                  state.LiveSecond, double(state.HomeHeightM), double(state.HomeLatitude),
                  double(state.HomeLongitude), state.RefractionFlag, state.TargetIsSun,
                  double(state.FrequencyMHz));

    // Zeroed so that, if nothing is written, the text reads as empty. 256 bytes hold the longest
    // short string: a length byte plus 255 characters.
    unsigned char ra[256] = {};
    sky.GetRtAscHHMMSS(ra);
    // Keeps the first 8 characters of the right ascension. "R.A. " is 5 characters, so the outer
    // left(13) leaves that result unchanged.
    out.RightAscension = (QStringLiteral("R.A. ") + ShortStringText(ra).left(8)).left(13);
    out.Declination = QStringLiteral("Dec ") + FormatFixed(sky.GetDecTopo(), 6, 2) + Degree;
    out.Azimuth = QStringLiteral("Az ") + FormatFixed(sky.GetAzimuth(), 6, 2) + Degree;
    out.HourAngle = QStringLiteral("GHA ") + FormatFixed(sky.GetGHA(), 5, 2) + Degree;
    // Read once and reused both for the text and for the horizon test below.
    const double elevation = sky.GetElevation();
    out.Elevation = QStringLiteral("El ") + FormatFixed(elevation, 5, 2) + Degree;
    // Libration appears only when the Moon is the target and stands above the home horizon. With
    // the Sun selected, the same "below horizon" line is shown.
    if (elevation > 0 && state.TargetIsSun == 0)
        out.LibrationLine = QStringLiteral("Current Libration ... ") +
                            FormatFixed(sky.GetLibration(), 15, 0) + QStringLiteral(" Hz");
    else
        out.LibrationLine = QStringLiteral("Moon is below Home horizon");

    // The home station's own offset, not the computer's zone.
    double minutes = std::round(double(state.HomeUtcOffset) * 60.0);
    // Worked example: an offset of 5.5 h gives 330 minutes, and DaylightSaving 1 makes it 390.
    if (state.DaylightSaving == 1)
        minutes += 60;
    // The shifted time is decoded and stored next, replacing the UTC values left by the first
    // StoreDecoded.
    state.LiveLocal = AddMinutes(state.UtcNow, minutes);
    const DecodedDateTime local = DecodeDateTime(state.LiveLocal);
    StoreDecoded(state, local);
    out.LocalLine = QStringLiteral("Local ... ") + DateTimeText(local);
    return out;
}

QString SunMoonText(const AppState& state)
{
    // Any value other than 1 reads as the Moon.
    return state.TargetIsSun == 1 ? QStringLiteral("Sun") : QStringLiteral("Moon");
}

QString ToggleSunMoon(AppState& state)
{
    // Any non-zero value, not just 1, becomes 0 (Moon); only 0 becomes 1 (Sun).
    state.TargetIsSun = state.TargetIsSun == 0 ? 1 : 0;
    return SunMoonText(state);
}
