// SPDX-License-Identifier: GPL-3.0-or-later
#include "EphemerisPanels.h"
#include "AppState.h"
#include "OwnEphemeris.h"
#include "OwnEphemerisFixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace
{

// Scans the panel's rows in order and returns the first whose caption equals the text exactly, or
// null when none does. Captions with leading or trailing spaces, such as " twice mean elongation
// (2*D)", therefore have to be given with those spaces. The pointer stays valid only while the
// panel set it came from lives.
const EphemerisRow* FindRow(const EphemerisPanel& panel, const QString& caption)
{
    for (const EphemerisRow& row : panel.Rows)
        if (row.Caption == caption)
            return &row;
    return nullptr;
}

// The id's numeric value is used as the position in the set, so the enum's order has to match the
// order in which the panels are built.
const EphemerisPanel& PanelOf(const EphemerisPanelSet& set, EphemerisPanelId id)
{
    return set[static_cast<size_t>(id)];
}

// Gathers the shown text of every box in order. Comparing the whole list also checks how many
// boxes there are, and an emptied box appears as an empty string.
QStringList Texts(const EphemerisRow& row)
{
    QStringList texts;
    for (const EphemerisBox& box : row.Boxes)
        texts << box.Text;
    return texts;
}

} // namespace

// Pins the panel titles and each panel's row captions, order included, down to the trailing space
// in the two selenographic titles.
TEST(EphemerisPanels, TitlesAndCaptionsInOrder)
{
    const AppState s = StateAt(2010, 5, 16, 0, 0, 10, 50);
    const EphemerisPanelSet panels = BuildEphemerisPanels(s.Ephemeris);
    struct Expected {
        const char* title;
        QStringList captions;
    } expected[] = {
        {"Time", {"Days before J2000.0", "LST (degs and rads)", "Centuries"}},
        {"Sun position",
         {"Mean longitude (L)", "Mean anomaly (M)", "Equation of centre (C)", "True anomaly (V)",
          "Eccentricity (Ec)", "Sun distance", "Theta (true longitude)", "Long Asc Node (Omega)",
          "Lambda (apparent longitude)", "Obliquity of ecliptic", "Alpha (Right Ascension)",
          "Delta (Declination)", "D68 E68"}},
        {"Moon position",
         {"Argument of latitude (F)", "Mean longitude (L')", "Long. Asc. Node (Om')",
          "Mean anomaly (M')", "Mean elongation (D)", " twice mean elongation (2*D)",
          "Lunar distance (same units)", "Distance ratio (Sun / Moon)",
          "Geocentric Latitude of Moon", "Longitude corrections", "Longitude of Moon",
          "Heliocentric longitude", "Heliocentric latitude", "Right Ascension", "Declination",
          "D85 E85"}},
        {"Selenographic coords of sub-earth point ",
         {"I", "W", "X", "Y", "A", "Lo", "Dummy", "Bs"}},
        {"Selenographic coords of sub-solar point ", {"W", "X", "Y", "A", "Ls", "Dummy", "Bs"}},
        {"Illuminated fraction of Moon", {"Dummy", "Psi", "X", "Y", "I", "K"}},
        {"Moon's illuminated disc",
         {"xi (position angle of bright limb)", "hour angle of Moon", "q (parallactic angle)"}},
        {"PA of rotation axis", {"X", "Y", "w", "P"}},
        {"Topocentric corrections",
         {"q", "z", "pi (parallax of Moon)", "pi' (topocentric parallax)",
          "dl (libration in longitude)", "db ( libration in latitude)", "dP (PA of rot axis)"}},
        {"Numerical Results",
         {"Co-longitude of Sun", "Libration in latitude (Bo)", "Libration in longitude (Lo)",
          "Sub solar point (Ls)", "Sub solar point (Bs)", "Longitude of terminator (+ Crisium)",
          "Nature of terminator", "Illuminated Fraction", "PA of bright limb", "Parallactic angle",
          "PA of axis", "RA", "Dec"}},
    };
    // Asserted rather than expected, so that a different panel count stops the test before the
    // loop reads past the end of expected.
    ASSERT_EQ(std::size(expected), panels.size());
    for (size_t i = 0; i < panels.size(); ++i) {
        EXPECT_EQ(panels[i].Title, QString::fromUtf8(expected[i].title));
        QStringList captions;
        for (const EphemerisRow& row : panels[i].Rows)
            captions << row.Caption;
        // Streaming the title names the panel whose captions differ.
        EXPECT_EQ(captions, expected[i].captions) << expected[i].title;
    }
}

// 16 May 2010, 0:00 UT, observer 10° east, 50° north.
TEST(EphemerisPanels, WorkedExampleTexts)
{
    // The date and observer are those of the worked example, so these texts are fixed values for
    // this instant. An empty string in a case marks a box that is shown emptied.
    const AppState s = StateAt(2010, 5, 16, 0, 0, 10, 50);
    const EphemerisPanelSet panels = BuildEphemerisPanels(s.Ephemeris);
    struct Case {
        EphemerisPanelId panel;
        const char* caption;
        QStringList texts;
    } cases[] = {
        {EphemerisPanelId::Time, "Days before J2000.0", {"3787.500000", "2455332.500000"}},
        {EphemerisPanelId::Sun, "Eccentricity (Ec)", {"0.016706", ""}},
        {EphemerisPanelId::Moon, "Distance ratio (Sun / Moon)", {"0.0025", ""}},
        {EphemerisPanelId::SubEarth, "Lo", {"-4.0507"}},
        {EphemerisPanelId::SubEarth, "I", {"1.5424", "0.0269"}},
        {EphemerisPanelId::Illumination, "K", {"0.0465"}},
        {EphemerisPanelId::NumericalResults, "Co-longitude of Sun", {"298.9234"}},
        {EphemerisPanelId::NumericalResults, "Sub solar point (Ls)", {"151.1"}},
        {EphemerisPanelId::NumericalResults, "Sub solar point (Bs)", {"1.2"}},
        {EphemerisPanelId::NumericalResults, "Longitude of terminator (+ Crisium)", {"61.1"}},
        {EphemerisPanelId::NumericalResults, "Nature of terminator", {"sunrise"}},
        {EphemerisPanelId::NumericalResults, "PA of bright limb", {"261"}},
        {EphemerisPanelId::NumericalResults, "Parallactic angle", {"10"}},
        {EphemerisPanelId::NumericalResults, "PA of axis", {"-6"}},
        {EphemerisPanelId::NumericalResults, "RA", {"5.249"}},
        {EphemerisPanelId::NumericalResults, "Dec", {"25.130"}},
    };
    // ASSERT_NE ends the whole test at the first missing caption, because the next line
    // dereferences the row.
    for (const Case& c : cases) {
        const EphemerisRow* row = FindRow(PanelOf(panels, c.panel), QString::fromUtf8(c.caption));
        ASSERT_NE(row, nullptr) << c.caption;
        EXPECT_EQ(Texts(*row), c.texts) << c.caption;
    }
    // Emptied boxes carry no number either.
    EXPECT_FALSE(
        FindRow(PanelOf(panels, EphemerisPanelId::Sun), "Sun distance")->Boxes[1].HasValue);
}

// In each listed row, box 0 holds degrees and box 1 holds radians. The test covers angles from
// every panel that has such a pair.
TEST(EphemerisPanels, RadiansBoxesAreTheDegreeBoxesTimesPiOver180)
{
    struct Pair {
        EphemerisPanelId panel;
        const char* caption;
    } pairs[] = {
        {EphemerisPanelId::Time, "LST (degs and rads)"},
        {EphemerisPanelId::Sun, "Mean longitude (L)"},
        {EphemerisPanelId::Sun, "True anomaly (V)"},
        {EphemerisPanelId::Sun, "Obliquity of ecliptic"},
        {EphemerisPanelId::Sun, "Delta (Declination)"},
        {EphemerisPanelId::Moon, "Argument of latitude (F)"},
        {EphemerisPanelId::Moon, " twice mean elongation (2*D)"},
        {EphemerisPanelId::Moon, "Longitude of Moon"},
        {EphemerisPanelId::Moon, "Declination"},
        {EphemerisPanelId::SubEarth, "W"},
        {EphemerisPanelId::SubEarth, "Bs"},
        {EphemerisPanelId::SubSolar, "Ls"},
        {EphemerisPanelId::SubSolar, "Bs"},
        {EphemerisPanelId::Illumination, "Psi"},
        {EphemerisPanelId::Illumination, "I"},
        {EphemerisPanelId::Disc, "xi (position angle of bright limb)"},
        {EphemerisPanelId::Disc, "hour angle of Moon"},
        {EphemerisPanelId::Disc, "q (parallactic angle)"},
        {EphemerisPanelId::Axis, "w"},
        {EphemerisPanelId::Axis, "P"},
        {EphemerisPanelId::Topocentric, "q"},
        {EphemerisPanelId::Topocentric, "z"},
        {EphemerisPanelId::Topocentric, "pi (parallax of Moon)"},
        {EphemerisPanelId::Topocentric, "dl (libration in longitude)"},
        {EphemerisPanelId::Topocentric, "db ( libration in latitude)"},
        {EphemerisPanelId::Topocentric, "dP (PA of rot axis)"},
    };
    // The second instant has the observer south and west, so negative angles and the other
    // hemispheres take part as well.
    for (const AppState& s :
         {StateAt(2010, 5, 16, 0, 0, 10, 50), StateAt(1990, 3, 15, 6, 0, -75, -30)}) {
        const EphemerisPanelSet panels = BuildEphemerisPanels(s.Ephemeris);
        for (const Pair& p : pairs) {
            const EphemerisRow* row =
                FindRow(PanelOf(panels, p.panel), QString::fromUtf8(p.caption));
            ASSERT_NE(row, nullptr) << p.caption;
            // Box 1 is read below, so a row with fewer than two boxes has to stop here.
            ASSERT_GE(row->Boxes.size(), 2) << p.caption;
            const long double deg = row->Boxes[0].Value, rad = row->Boxes[1].Value;
            // The tolerance is relative: for rad = 3 it is 1e-15 × 4 = 4e-15, a few units in the
            // last place of a double.
            EXPECT_NEAR(rad, deg * 3.14159265358979323846L / 180.0L, 1e-15L * (1 + std::fabs(rad)))
                << p.caption;
        }
    }
}

// The last row of the Sun and Moon panels is a text line rather than a table row. The patterns pin
// its exact spacing and the first three decimals of both numbers, and they accept any three digits
// after those.
TEST(EphemerisPanels, RightAscensionLinesUnderTheTables)
{
    const AppState s = StateAt(2010, 5, 16, 0, 0, 10, 50);
    const EphemerisPanelSet panels = BuildEphemerisPanels(s.Ephemeris);
    const EphemerisRow& sun = PanelOf(panels, EphemerisPanelId::Sun).Rows.last();
    const EphemerisRow& moon = PanelOf(panels, EphemerisPanelId::Moon).Rows.last();
    ASSERT_TRUE(sun.IsLine);
    ASSERT_TRUE(moon.IsLine);
    const QRegularExpression sunLine(R"(^D68 E68  0\.919\d{3}   3\.513\d{3}$)");
    const QRegularExpression moonLine(R"(^D85 E85  1\.374\d{3}   5\.249\d{3}$)");
    // Streaming the text shows the whole line whenever the pattern fails.
    EXPECT_TRUE(sunLine.match(LineText(sun)).hasMatch()) << LineText(sun).toStdString();
    EXPECT_TRUE(moonLine.match(LineText(moon)).hasMatch()) << LineText(moon).toStdString();
    // Hours are degrees over 15; the radians are in 0 … 2π.
    EXPECT_NEAR(sun.Boxes[1].Value, 52.6951L / 15, 1e-5L);
    // Box 0 of the Moon line holds radians: 78.7354 × π/180 ≈ 1.3742, which agrees with the 1.374
    // in the line. In the same way, 52.6951/15 ≈ 3.5130 hours for the Sun matches its 3.513.
    EXPECT_NEAR(moon.Boxes[0].Value, 78.7354L * 3.14159265358979323846L / 180, 1e-5L);
}

// No box ever shows a minus zero or a non-number, whatever the date and place.
TEST(EphemerisPanels, NoMinusZeroOrNonNumbers)
{
    // Matches "-0", "-0." and "-0.000", but not "-0.001", so only a minus zero after rounding
    // counts.
    const QRegularExpression minusZero(R"(^-0(\.0*)?$)");
    const QRegularExpression nonNumber("nan|inf", QRegularExpression::CaseInsensitiveOption);
    // Each pair is longitude first, then latitude, as in StateAt(…, 10, 50) for 10° east, 50°
    // north. The pairs take in the origin, a point near the date line and the south pole, and the
    // north pole itself.
    const long double observers[][2] = {{0, 0}, {10, 50}, {-179.5L, -89.5L}, {90, 90}};
    for (int year : {1950, 1990, 2000, 2010, 2049}) {
        for (int month = 1; month <= 12; month += 2) {
            for (const auto& obs : observers) {
                // Day, hour and minute all follow the month. For example, month 3 gives 4 March at
                // hour 3 with 291 minutes, and month 11 gives 12 November at hour 11 with 1067
                // minutes.
                const AppState s =
                    StateAt(year, month, 1 + month, month, month * 97, obs[0], obs[1]);
                for (const EphemerisPanel& panel : BuildEphemerisPanels(s.Ephemeris))
                    for (const EphemerisRow& row : panel.Rows)
                        for (const EphemerisBox& box : row.Boxes) {
                            // The year, month and caption are streamed so that a failure can be
                            // traced back to its row.
                            EXPECT_FALSE(minusZero.match(box.Text).hasMatch())
                                << year << "/" << month << " " << row.Caption.toStdString();
                            EXPECT_FALSE(nonNumber.match(box.Text).hasMatch())
                                << year << "/" << month << " " << row.Caption.toStdString();
                        }
            }
        }
    }
}

// The bright limb's position angle reads the same in the disc panel and the summary.
TEST(EphemerisPanels, BrightLimbAgreesBetweenDiscAndSummary)
{
    // Days 1, 5, … 29 give eight instants spread over about one lunation, so the bright limb is
    // seen on both sides of full Moon.
    for (int day = 1; day <= 29; day += 4) {
        const AppState s = StateAt(2021, 7, day, 3, 0, 10, 50);
        const EphemerisPanelSet panels = BuildEphemerisPanels(s.Ephemeris);
        const EphemerisRow* disc =
            FindRow(PanelOf(panels, EphemerisPanelId::Disc), "xi (position angle of bright limb)");
        const EphemerisRow* summary =
            FindRow(PanelOf(panels, EphemerisPanelId::NumericalResults), "PA of bright limb");
        ASSERT_TRUE(disc && summary);
        // The two rows are compared by value with exact equality, not by their text. Both panels
        // therefore have to take the angle from the same number, and the summary has to keep it
        // within 0 … 360.
        EXPECT_EQ(disc->Boxes[0].Value, summary->Boxes[0].Value);
        EXPECT_GE(summary->Boxes[0].Value, 0);
        EXPECT_LT(summary->Boxes[0].Value, 360);
    }
}

// The observer is named as home or Dx only when the observer's position is one of those stations.
// The date is written day/month/year without padding, the time as zero-padded hours and minutes,
// and each coordinate as an absolute value with two decimals and a hemisphere letter.
TEST(EphemerisContext, NamesTheInstantAndTheObserver)
{
    struct Case {
        long double lat, lon;
        const char* expected;
    };
    const Case cases[] = {
        {42.36L, -71.06L,
         "16/5/2010 07:05 UTC, observer home N0CALL at 42.36\u00b0 N 71.06\u00b0 W"},
        {-33.9L, 151.2L, "16/5/2010 07:05 UTC, observer Dx VK2XX at 33.90\u00b0 S 151.20\u00b0 E"},
        // Anywhere else only the position is given.
        {0.0L, 0.0L, "16/5/2010 07:05 UTC, observer at 0.00\u00b0 N 0.00\u00b0 E"},
    };
    // A fresh state is built for each case, so earlier cases leave nothing behind.
    for (const Case& c : cases) {
        AppState s;
        s.HomeCallSign = QStringLiteral("N0CALL");
        s.HomeLatitude = 42.36L;
        s.HomeLongitude = -71.06L;
        s.DxCallSign = QStringLiteral("VK2XX");
        s.DxLatitude = -33.9L;
        s.DxLongitude = 151.2L;
        s.CalcYear = 2010;
        s.CalcMonth = 5;
        s.CalcDay = 16;
        s.CalcHour = 7;
        s.CalcMinute = 5;
        // Only the observer position differs between cases. The first two equal the home and Dx
        // positions set above, and the third equals neither.
        s.ObserverLatitudeDeg = c.lat;
        s.ObserverLongitudeDeg = c.lon;
        EXPECT_EQ(EphemerisContextText(s).toStdString(), c.expected);
    }
}
