// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryRules.h"

#include "Coordinates.h"

#include "../components/QStringPrinter.h"
#include <cmath>

#include <gtest/gtest.h>
#include <limits>

namespace
{

using NF = NumericField;

// Only ASCII digits, comma, minus, point and backspace pass the key filter; letters including e
// and E, plus, space, tab and the two appended characters are refused, so no exponent or plus sign
// can be typed.
TEST(EntryRules, OnlyDigitsSignsPointsAndBackspacePass)
{
    for (const QChar c : QStringLiteral("0123456789,-.\b"))
        EXPECT_TRUE(NumericFieldAcceptsKey(c)) << int(c.unicode());
    for (const QChar c : QStringLiteral("aeE +x/ \t") + QChar(0x0663) + QChar(0xFF11))
        EXPECT_FALSE(NumericFieldAcceptsKey(c)) << int(c.unicode());
}

TEST(EntryRules, FieldValues)
{
    struct Case {
        const char* text;
        long double value;
        int32_t integer;
    } cases[] = {
        {"", 0, 0},
        {"12.5", 12.5L, 12},
        {"-3.9", -3.9L, -3},        // truncated toward zero
        {"1,234.5", 1234.5L, 1234}, // thousands separators ignored
        {" 75 ", 75, 75},
        {"-.5", -0.5L, 0},
        {".", 0, 0},
        {"1.2.3", 0, 0}, // not a number at all
        {"1-2", 0, 0},
        {"--1", 0, 0},
        {"1e5", 0, 0},
        {"inf", 0, 0},
        {"nan", 0, 0},
        {"0x10", 0, 0},
        {"99999999999", 99999999999.0L, std::numeric_limits<int32_t>::max()},
        {"-99999999999", -99999999999.0L, std::numeric_limits<int32_t>::min()},
    };
    // NumericFieldValue gives the parsed number, trimming spaces and ignoring commas;
    // NumericFieldInteger truncates it toward zero and clamps to int32_t, so 99999999999 keeps its
    // value but its integer is the maximum; text that is not a plain decimal gives 0 for both.
    for (const Case& c : cases) {
        EXPECT_EQ(NumericFieldValue(c.text), c.value) << c.text;
        EXPECT_EQ(NumericFieldInteger(c.text), c.integer) << c.text;
    }
    // A lone minus parses as negative zero, which still compares equal to 0.
    EXPECT_TRUE(std::signbit(NumericFieldValue("-"))); // a lone minus is -0
    EXPECT_EQ(NumericFieldValue("-"), 0);
}

// CheckFieldOnLeave reports whether the text was outside the field's range and returns it clamped
// to the nearer bound: latitude degrees 0 to 90, longitude degrees to 180, seconds to 59, UTC
// offset -23.5 to 23.5, Dx height 0 to 9999.
TEST(EntryRules, LeavingARangedFieldClampsToTheNearerBound)
{
    struct Case {
        NF field;
        Station station;
        const char* text;
        bool outOfRange;
        long double value;
    } cases[] = {
        {NF::LatDeg, Station::Home, "95", true, 90},
        {NF::LatDeg, Station::Dx, "-5", true, 0}, // a typed minus is raised to 0
        {NF::LatDeg, Station::Home, "90", false, 90},
        {NF::LongDeg, Station::Home, "185", true, 180},
        {NF::LongSec, Station::Dx, "60", true, 59},
        {NF::UtcOffset, Station::Dx, "24", true, 23.5L},
        {NF::UtcOffset, Station::Dx, "-23.6", true, -23.5L},
        {NF::UtcOffset, Station::Home, "9.5", false, 9.5L},
        {NF::Height, Station::Dx, "10000", true, 9999},
        {NF::Height, Station::Dx, "-1", true, 0},
        {NF::Height, Station::Home, "10000", false, 10000}, // the home height has no range
        {NF::DecimalLatitude, Station::Dx, "-123.5", false, -123.5L},
    };
    // The home height and the decimal latitude have no range here, so 10000 and -123.5 pass
    // unchanged.
    for (const Case& c : cases) {
        const LeaveCheck check = CheckFieldOnLeave(c.field, c.station, c.text);
        EXPECT_EQ(check.OutOfRange, c.outOfRange) << c.text;
        EXPECT_EQ(check.Value, c.value) << c.text;
    }
}

TEST(EntryRules, FieldsShowTheirDecimalsAndLengths)
{
    // UtcOffset shows one decimal, so 9.75 becomes 9.8; Dx height shows none, 123.5 becoming 124;
    // decimal latitude shows five.
    EXPECT_EQ(NumericFieldText(NF::UtcOffset, Station::Home, 9.75L), "9.8");
    EXPECT_EQ(NumericFieldText(NF::Height, Station::Dx, 123.5L), "124");
    EXPECT_EQ(NumericFieldText(NF::DecimalLatitude, Station::Dx, -37.8125L), "-37.81250");
    EXPECT_EQ(NumericFieldText(NF::LatDeg, Station::Home, 37), "37");
    // Dx degree fields allow 3 characters, UtcOffset 5 and Height 4, while the home degree field's
    // rule has MaxLength 0.
    EXPECT_EQ(RuleOf(NF::LatDeg, Station::Dx).MaxLength, 3);
    EXPECT_EQ(RuleOf(NF::UtcOffset, Station::Dx).MaxLength, 5);
    EXPECT_EQ(RuleOf(NF::Height, Station::Dx).MaxLength, 4);
    EXPECT_EQ(RuleOf(NF::LatDeg, Station::Home).MaxLength, 0);
}

// Releasing a key in a Dx DMS field clamps the number into its companion field, rebuilds the
// decimal coordinate, sets a six-character DxGridSquare and asks for a window refresh.
TEST(EntryRules, ReleasingADegreeFieldSetsTheCompanionCoordinateAndLocator)
{
    struct Case {
        NF field;
        const char* text;
        int32_t AppState::*companion;
        int32_t expected;
    } cases[] = {
        {NF::LatDeg, "75", &AppState::DxLatDeg, 75},
        {NF::LatDeg, "95", &AppState::DxLatDeg, 90},
        {NF::LatDeg, "-5", &AppState::DxLatDeg, -5}, // raised only when the field is left
        {NF::LatMin, "60", &AppState::DxLatMin, 59},
        {NF::LatSec, "75", &AppState::DxLatSec, 59},
        {NF::LongDeg, "185", &AppState::DxLongDeg, 179},
        {NF::LongDeg, "180", &AppState::DxLongDeg, 179},
        {NF::LongDeg, "178", &AppState::DxLongDeg, 178},
        {NF::LongMin, "59", &AppState::DxLongMin, 59},
        {NF::LongSec, "99", &AppState::DxLongSec, 59},
    };
    // Degrees are clamped to 90 for latitude and 179 for longitude, 180 included, but a negative
    // degree is kept until the field is left; minutes and seconds are capped at 59.
    for (const Case& c : cases) {
        AppState s;
        // South and west letters make every expected coordinate negative.
        s.DxLatHemisphere = "S";
        s.DxLongHemisphere = "W";
        EXPECT_EQ(ReleaseNumericField(s, Station::Dx, c.field, c.text),
                  FieldFollowUp::RefreshWindow);
        EXPECT_EQ(s.*c.companion, c.expected) << c.text;
        const bool lat = c.field == NF::LatDeg || c.field == NF::LatMin || c.field == NF::LatSec;
        // With the other fields at zero the coordinate is the companion value in degrees, divided
        // by 60 for minutes or 3600 for seconds: LatMin 59 gives -0.98333, and LatDeg -5 gives -5
        // because its absolute value is negated by the S letter.
        const long double expected = std::fabs(
            c.field == NF::LatDeg || c.field == NF::LongDeg
                ? c.expected
                : c.expected / (c.field == NF::LatMin || c.field == NF::LongMin ? 60.0L : 3600.0L));
        EXPECT_NEAR(static_cast<double>(lat ? s.DxLatitude : s.DxLongitude),
                    -static_cast<double>(expected), 1e-12)
            << c.text;
        EXPECT_EQ(s.DxGridSquare.size(), 6);
        // A Dx release does not touch GridSquareWork.
        EXPECT_TRUE(s.GridSquareWork.isEmpty());
    }
}

TEST(EntryRules, ReleasingADecimalFieldSetsTheCoordinateForEitherStation)
{
    // Decimal fields act alike for both stations and also split the coordinate into DMS: 144.95833
    // is 144 degrees and 57.4998 minutes, whose 29.988 seconds round to 30.
    for (const Station st : {Station::Home, Station::Dx}) {
        AppState s;
        EXPECT_EQ(ReleaseNumericField(s, st, NF::DecimalLatitude, "-37.8125"),
                  FieldFollowUp::RefreshWindow);
        EXPECT_EQ(ReleaseNumericField(s, st, NF::DecimalLongitude, "144.95833"),
                  FieldFollowUp::RefreshWindow);
        const StationFields f = FieldsOf(s, st);
        EXPECT_EQ(f.Latitude, -37.8125L);
        EXPECT_EQ(f.Longitude, 144.95833L);
        EXPECT_EQ(f.LatDeg, 37);
        EXPECT_EQ(f.LatMin, 48);
        EXPECT_EQ(f.LatSec, 45);
        EXPECT_EQ(f.LongDeg, 144);
        EXPECT_EQ(f.LongMin, 57);
        EXPECT_EQ(f.LongSec, 30);
    }
}

// Positions off the globe are refused and the station keeps where it stood:
// the station starts at 42 48 45 N, 71 3 0 W (Boston) for each case.
TEST(EntryRules, PositionsOffTheGlobeAreRefused)
{
    struct Case {
        Station station;
        NF field;
        const char* text;
        FieldFollowUp followUp;
        long double latitude, longitude;
        int32_t latDeg, latMin, latSec;
    } cases[] = {
        {Station::Home, NF::DecimalLatitude, "95.5", FieldFollowUp::Refused, 42.8125L, -71.05L, 42,
         48, 45},
        {Station::Dx, NF::DecimalLatitude, "-90.0001", FieldFollowUp::Refused, 42.8125L, -71.05L,
         42, 48, 45},
        {Station::Dx, NF::DecimalLongitude, "400", FieldFollowUp::Refused, 42.8125L, -71.05L, 42,
         48, 45},
        {Station::Home, NF::DecimalLongitude, "-180.5", FieldFollowUp::Refused, 42.8125L, -71.05L,
         42, 48, 45},
        // The limits themselves are positions.
        {Station::Home, NF::DecimalLatitude, "-90", FieldFollowUp::RefreshWindow, -90, -71.05L, 90,
         0, 0},
        {Station::Dx, NF::DecimalLongitude, "180", FieldFollowUp::RefreshWindow, 42.8125L, 180, 42,
         48, 45},
        // 95 degrees are taken as 90, which takes 0 minutes and 0 seconds.
        {Station::Home, NF::LatDeg, "95", FieldFollowUp::RefreshWindow, 90, -71.05L, 90, 0, 0},
        {Station::Dx, NF::LatDeg, "90", FieldFollowUp::RefreshWindow, 90, -71.05L, 90, 0, 0},
    };
    for (const Case& c : cases) {
        AppState s;
        StationFields f = FieldsOf(s, c.station);
        f.Latitude = 42.8125L;
        f.Longitude = -71.05L;
        f.LatHemisphere = "N";
        f.LongHemisphere = "W";
        // DMS fields are filled from the Boston coordinate first, so refused cases can be checked
        // against 42 48 45.
        SplitStationToDms(s, c.station);
        // Decimals off the globe are Refused and change nothing; the limits -90 and 180 are
        // accepted, -90 showing as 90 0 0; a degree field of 95 is clamped to 90 with minutes and
        // seconds zeroed instead of being refused.
        EXPECT_EQ(ReleaseNumericField(s, c.station, c.field, c.text), c.followUp) << c.text;
        EXPECT_EQ(double(f.Latitude), double(c.latitude)) << c.text;
        EXPECT_EQ(double(f.Longitude), double(c.longitude)) << c.text;
        EXPECT_EQ(f.LatDeg, c.latDeg) << c.text;
        EXPECT_EQ(f.LatMin, c.latMin) << c.text;
        EXPECT_EQ(f.LatSec, c.latSec) << c.text;
        // Among these fields only the decimal ones have refusal text; the degree field's is empty.
        EXPECT_EQ(RefusalText(c.field).isEmpty(), c.field == NF::LatDeg) << c.text;
    }

    // At 90 degrees no minute or second can be added; 0 still can.
    AppState s;
    s.HomeLatHemisphere = "S";
    // At 90 degrees south, 48 minutes or seconds would pass the pole and are refused, while 0 is
    // accepted and leaves the latitude at -90.
    ASSERT_EQ(ReleaseNumericField(s, Station::Home, NF::LatDeg, "90"),
              FieldFollowUp::RefreshWindow);
    for (const NF field : {NF::LatMin, NF::LatSec}) {
        EXPECT_EQ(ReleaseNumericField(s, Station::Home, field, "48"), FieldFollowUp::Refused);
        EXPECT_EQ(ReleaseNumericField(s, Station::Home, field, "0"), FieldFollowUp::RefreshWindow);
        EXPECT_EQ(double(s.HomeLatitude), -90.0);
        EXPECT_EQ(s.HomeLatMin, 0);
        EXPECT_EQ(s.HomeLatSec, 0);
    }
}

TEST(EntryRules, UtcAndHeightChangesAreStored)
{
    struct Case {
        Station station;
        NF field;
        const char* text;
        FieldFollowUp followUp;
        long double stored;
    } cases[] = {
        {Station::Home, NF::UtcOffset, "9.5", FieldFollowUp::None, 9.5L},
        {Station::Home, NF::UtcOffset, "24", FieldFollowUp::ShowZero, 0},
        {Station::Home, NF::UtcOffset, "-23.6", FieldFollowUp::ShowZero, 0},
        {Station::Home, NF::UtcOffset, "-23.5", FieldFollowUp::None, -23.5L},
        {Station::Dx, NF::UtcOffset, "24", FieldFollowUp::None, 24}, // clamped when left
        {Station::Dx, NF::Height, "1234", FieldFollowUp::None, 1234},
        {Station::Home, NF::Height, "-12", FieldFollowUp::None, -12},
    };
    for (const Case& c : cases) {
        AppState s;
        // Starting from 7 shows that a stored 0 or typed value was really written.
        s.HomeUtcOffset = s.DxUtcOffset = 7;
        s.HomeHeightM = s.DxHeightM = 7;
        // A home UtcOffset outside -23.5 to 23.5 stores 0 and asks for the zero to be shown; the
        // Dx offset is stored unclamped, and heights for both stations are stored as typed, a
        // negative home height included.
        EXPECT_EQ(ChangeNumericField(s, c.station, c.field, c.text), c.followUp) << c.text;
        const StationFields f = FieldsOf(s, c.station);
        EXPECT_EQ(c.field == NF::UtcOffset ? f.UtcOffset : f.HeightM, c.stored) << c.text;
    }
    // Key releases in these fields and changes in the others do nothing.
    AppState s;
    // Releasing a key in the UTC field stores nothing, and a change in a degree field neither
    // stores nor asks for anything.
    EXPECT_EQ(ReleaseNumericField(s, Station::Home, NF::UtcOffset, "5"), FieldFollowUp::None);
    EXPECT_EQ(ChangeNumericField(s, Station::Home, NF::LatDeg, "5"), FieldFollowUp::None);
    EXPECT_EQ(s.HomeUtcOffset, 0);
    EXPECT_EQ(s.HomeLatDeg, 0);
}

} // namespace
