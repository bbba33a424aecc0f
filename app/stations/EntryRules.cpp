// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryRules.h"

#include "Coordinates.h"
#include "FormatFixed.h"
#include "Locator.h"

#include <cmath>
#include <cstdlib>
#include <limits>

NumericFieldRule RuleOf(NumericField field, Station station)
{
    // Members in order are Decimals, Ranged, Low, High and MaxLength; only the Dx station gets
    // length limits here.
    const bool dx = station == Station::Dx;
    switch (field) {
    case NumericField::LatDeg:
        return {0, true, 0, 90, dx ? 3 : 0};
    case NumericField::LongDeg:
        return {0, true, 0, 180, 0};
    case NumericField::LatMin:
    case NumericField::LatSec:
    case NumericField::LongMin:
    case NumericField::LongSec:
        return {0, true, 0, 59, 0};
    case NumericField::DecimalLatitude:
    case NumericField::DecimalLongitude:
        // Decimal coordinates are not ranged on leaving; ReleaseNumericField refuses out-of-range
        // values instead.
        return {5, false, 0, 0, 0};
    case NumericField::UtcOffset:
        return {1, true, -23.5L, 23.5L, dx ? 5 : 0};
    case NumericField::Height:
        // Height is ranged 0..9999 for Dx only; the home height is stored unchecked.
        return dx ? NumericFieldRule{0, true, 0, 9999, 4} : NumericFieldRule{0, false, 0, 0, 0};
    }
    // Reached only for a value outside the enumerators; gives the all-default rule.
    return {};
}

bool NumericFieldAcceptsKey(QChar key)
{
    const char16_t c = key.unicode();
    return c == u'\b' || c == u',' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
}

long double NumericFieldValue(const QString& text)
{
    QString t = text.trimmed();
    // Commas vanish anywhere, so "1,2.5" reads as 12.5.
    t.remove(u',');
    if (t.isEmpty())
        return 0;
    if (t == QLatin1String("-"))
        return -0.0L;
    // Only a plain decimal number: no exponent, hexadecimal, "inf" or "nan".
    int points = 0;
    // Minus is allowed only first, and only one point: a second point fails the digit test, so
    // "1.2.3" or "1-2" gives 0.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c == u'-' && i == 0)
            continue;
        if (c == u'.' && ++points == 1)
            continue;
        if (c < u'0' || c > u'9')
            return 0;
    }
    const QByteArray latin = t.toLatin1();
    char* end = nullptr;
    const long double v = std::strtold(latin.constData(), &end);
    // Nothing parsed ("." or "-.") or an overflow to infinity gives 0.
    if (end == latin.constData() || !std::isfinite(v))
        return 0;
    return v;
}

int32_t NumericFieldInteger(const QString& text)
{
    const long double v = std::trunc(NumericFieldValue(text));
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    // Comparisons happen in long double before the cast, so "3000000000" gives the int32_t maximum
    // instead of overflowing; "-7.9" truncates to -7.
    if (v <= lo)
        return lo;
    if (v >= hi)
        return hi;
    return static_cast<int32_t>(v);
}

QString NumericFieldText(NumericField field, Station station, long double value)
{
    return FormatFixed(value, 18, RuleOf(field, station).Decimals);
}

LeaveCheck CheckFieldOnLeave(NumericField field, Station station, const QString& text)
{
    const NumericFieldRule rule = RuleOf(field, station);
    const long double v = NumericFieldValue(text);
    // Unranged fields never report OutOfRange, whatever the value.
    if (!rule.Ranged)
        return {false, v};
    // LatDeg "95" gives {true, 90}; a lone minus gives -0, which passes because it is not below 0.
    if (v < rule.Low)
        return {true, rule.Low};
    if (v > rule.High)
        return {true, rule.High};
    return {false, v};
}

QString RefusalText(NumericField field)
{
    switch (field) {
    case NumericField::DecimalLatitude:
        return QStringLiteral("A latitude lies between -90 and 90 degrees; the last valid one is "
                              "kept.");
    case NumericField::DecimalLongitude:
        return QStringLiteral("A longitude lies between -180 and 180 degrees; the last valid one "
                              "is kept.");
    case NumericField::LatMin:
    case NumericField::LatSec:
        return QStringLiteral("A latitude of 90 degrees takes 0 minutes and 0 seconds; the last "
                              "valid one is kept.");
    // Other fields are never refused: degrees are capped, and the longitude parts cannot pass 179
    // 59 59, so they get no text.
    default:
        return {};
    }
}

FieldFollowUp ReleaseNumericField(AppState& state, Station station, NumericField field,
                                  const QString& text)
{
    StationFields f = FieldsOf(state, station);
    // Integer reading for the degree, minute and second cases; the decimal cases read the text
    // again in full.
    const int32_t n = NumericFieldInteger(text);
    const auto upTo59 = [](int32_t v) { return v >= 60 ? 59 : v; };
    switch (field) {
    case NumericField::LatDeg:
    case NumericField::LatMin:
    case NumericField::LatSec:
        if (field == NumericField::LatDeg) {
            f.LatDeg = n > 90 ? 90 : n;
            // At 90 degrees the parts are cleared so the rebuilt latitude is exactly 90.
            if (f.LatDeg == 90) {
                f.LatMin = 0;
                f.LatSec = 0;
            }
        } else {
            // Minutes or seconds added to 90 degrees would pass the pole.
            if (f.LatDeg >= 90 && n > 0)
                return FieldFollowUp::Refused;
            (field == NumericField::LatMin ? f.LatMin : f.LatSec) = upTo59(n);
        }
        // Order matters: the decimal latitude is rebuilt from the companions first, then the
        // locator follows it.
        DmsToLatitude(state, station);
        PositionToLocator(state, station);
        return FieldFollowUp::RefreshWindow;
    case NumericField::LongDeg:
    case NumericField::LongMin:
    case NumericField::LongSec:
        if (field == NumericField::LongDeg)
            f.LongDeg = n >= 179 ? 179 : n;
        else if (field == NumericField::LongMin)
            f.LongMin = upTo59(n);
        else
            f.LongSec = upTo59(n);
        DmsToLongitude(state, station);
        PositionToLocator(state, station);
        return FieldFollowUp::RefreshWindow;
    case NumericField::DecimalLatitude:
    case NumericField::DecimalLongitude: {
        const bool lat = field == NumericField::DecimalLatitude;
        const long double v = NumericFieldValue(text);
        // A refusal leaves coordinate and companions untouched; otherwise both coordinates are
        // split again, not only the edited one.
        if (std::fabs(v) > (lat ? 90 : 180))
            return FieldFollowUp::Refused;
        (lat ? f.Latitude : f.Longitude) = v;
        SplitStationToDms(state, station);
        return FieldFollowUp::RefreshWindow;
    }
    case NumericField::UtcOffset:
    case NumericField::Height:
        // These fields are handled on change by ChangeNumericField, not on release.
        break;
    }
    return FieldFollowUp::None;
}

FieldFollowUp ChangeNumericField(AppState& state, Station station, NumericField field,
                                 const QString& text)
{
    StationFields f = FieldsOf(state, station);
    const long double v = NumericFieldValue(text);
    if (field == NumericField::UtcOffset) {
        // Only home is checked here; the Dx offset relies on the leave check of its rule.
        if (station == Station::Home && (v > 23.5L || v < -23.5L)) {
            f.UtcOffset = 0;
            return FieldFollowUp::ShowZero;
        }
        f.UtcOffset = v;
    } else if (field == NumericField::Height) {
        // Height is stored for both stations; the Dx range applies only when the field is left.
        f.HeightM = v;
    }
    return FieldFollowUp::None;
}
