// SPDX-License-Identifier: GPL-3.0-or-later
#include "Clock.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <cmath>

#include "AppState.h"

namespace
{

// Milliseconds in one day, used to turn the day fraction into milliseconds and back.
constexpr qint64 MsPerDay = 86400000;
// QDate's Julian day of 30 December 1899, day 0 of a DateTimeDays.
const qint64 DayZeroJulian = QDate(1899, 12, 30).toJulianDay();

// While Active is set, LocalNow and CurrentZone give back the stored instant and zone instead of
// asking the system.
struct FixedClock {
    bool Active = false;
    DateTimeDays LocalNow = 0;
    ZoneInfo Zone;
};

// A function-local static, created on its first use and shared by every clock function.
FixedClock& Fixed()
{
    static FixedClock clock;
    return clock;
}

} // namespace

DateTimeDays EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                            int millisecond)
{
    // The date becomes whole days since day zero and the time a fraction of a day: 31 December
    // 1899 at 12:00 gives 1 + 0.5 = 1.5.
    const qint64 days = QDate(year, month, day).toJulianDay() - DayZeroJulian;
    const double fraction =
        (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / double(MsPerDay);
    return double(days) + fraction;
}

DecodedDateTime DecodeDateTime(DateTimeDays value)
{
    // Rounds to a whole millisecond first; C++ division truncates toward zero, so a negative
    // remainder borrows a day: -0.25 gives 0 days and -21,600,000 ms, which becomes day -1 at
    // 64,800,000 ms, i.e. 29 December 1899 at 18:00.
    const qint64 total = std::llround(value * double(MsPerDay));
    qint64 days = total / MsPerDay;
    qint64 ms = total % MsPerDay;
    if (ms < 0) {
        ms += MsPerDay;
        days -= 1;
    }
    const QDate date = QDate::fromJulianDay(DayZeroJulian + days);
    DecodedDateTime out;
    out.Year = uint16_t(date.year());
    out.Month = uint16_t(date.month());
    out.Day = uint16_t(date.day());
    out.Hour = uint16_t(ms / 3600000);
    out.Minute = uint16_t(ms / 60000 % 60);
    out.Second = uint16_t(ms / 1000 % 60);
    out.Millisecond = uint16_t(ms % 1000);
    return out;
}

DateTimeDays AddMinutes(DateTimeDays value, double minutes)
{
    return (value * 1440.0 + minutes) / 1440.0;
}

void UseFixedClock(DateTimeDays localNow, const ZoneInfo& zone)
{
    Fixed() = FixedClock{true, localNow, zone};
}

void UseSystemClock()
{
    Fixed() = FixedClock{};
}

bool ClockIsFixed()
{
    return Fixed().Active;
}

DateTimeDays LocalNow()
{
    if (Fixed().Active)
        return Fixed().LocalNow;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

ZoneInfo CurrentZone()
{
    if (Fixed().Active)
        return Fixed().Zone;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime now = QDateTime::currentDateTime();
    ZoneInfo info;
    // Qt gives seconds east of UTC; negated and divided by 60 they become the bias, so a zone of
    // UTC+1 gives -60.
    info.BiasMinutes = -zone.standardTimeOffset(now) / 60;
    info.DaylightInForce = zone.isDaylightTime(now);
    // Outside daylight time the zone may report no daylight offset; the usual hour stands in.
    const int daylight = zone.daylightTimeOffset(now);
    // The daylight offset is the extra beyond standard time, so 3600 s gives -60 minutes.
    info.DaylightBiasMinutes = info.DaylightInForce ? -daylight / 60 : -60;
    return info;
}

DateTimeDays CurrentUtc(AppState& state)
{
    const ZoneInfo zone = CurrentZone();
    // Local 14:00 in UTC+1 during daylight time: the bias of -60 gives 13:00, and the daylight
    // bias of -60 gives 12:00 UTC.
    state.UtcNow = AddMinutes(LocalNow(), zone.BiasMinutes);
    if (zone.DaylightInForce) {
        state.UtcNow = AddMinutes(state.UtcNow, zone.DaylightBiasMinutes);
        state.DaylightSaving = 1;
    }
    return state.UtcNow;
}
