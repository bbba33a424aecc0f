// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "AppState.h"
#include "BandTable.h"
#include "ChartPrint.h"
#include "VersionInfo.h"

namespace
{

// Each case sets only the home station, the frequency and the file version; the Dx station and the
// date stay fixed, so the expected headers differ only in those fields. The date is expected as
// day/month/year without padding, so 16 May 2010 reads "16/5/2010". Fields are joined by two
// spaces, a bar and two spaces.
TEST(ChartPrint, HeaderNamesStationsBandDateAndVersion)
{
    struct Case {
        const char* homeCall;
        const char* homeGrid;
        long double ghz;
        const char* version;
        const char* expected;
    };
    const Case cases[] = {
        {"N0CALL", "FN42li", 1.3L, "1.2.3.4",
         "Home N0CALL FN42li  |  Dx DX1TST JO43jb  |  1.3 GHz  |  16/5/2010  |  Tavrel 1.2.3.4"},
        // A 10 stored by an old file is the 10.4 GHz band.
        {"N0CALL", "FN42li", 10.0L, "1.2.3.4",
         "Home N0CALL FN42li  |  Dx DX1TST JO43jb  |  10.4 GHz  |  16/5/2010  |  Tavrel 1.2.3.4"},
        // Missing parts are said, never left as gaps; an odd frequency is shown as a number.
        {"  ", "", 0.5L, "",
         "Home (no call sign) (no grid square)  |  Dx DX1TST JO43jb  |  0.500 GHz  |  16/5/2010  "
         "|  Tavrel (no version)"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels any failure in this iteration with its expected header, so a
        // mismatch names its case.
        SCOPED_TRACE(c.expected);
        AppState s;
        s.HomeCallSign = QString::fromLatin1(c.homeCall);
        s.HomeGridSquare = QString::fromLatin1(c.homeGrid);
        s.DxCallSign = QStringLiteral("DX1TST");
        s.DxGridSquare = QStringLiteral("JO43jb");
        s.FrequencyGHz = c.ghz;
        s.CalcYear = 2010;
        s.CalcMonth = 5;
        s.CalcDay = 16;
        // Only the FileVersionIndex entry of VersionInfo is set. The third case's empty version
        // must print as "(no version)", and its call sign of two spaces must count as missing,
        // just like its empty grid.
        s.VersionInfo[FileVersionIndex] = QString::fromLatin1(c.version);
        EXPECT_EQ(PrintHeaderLine(s).toStdString(), c.expected);
    }
}

// Expected legends lose their trailing colour word, have runs of spaces squeezed to one (the Blue
// case's six become one), and gain the colour's style after a colon. "HomeStation" shows that no
// space is inserted. "Average" keeps its whole text because no colour word ends it.
TEST(ChartPrint, MonoLegendsNameTheStyleInsteadOfTheColour)
{
    struct Case {
        const char* legend;
        PointColour colour;
        const char* expected;
    };
    const Case cases[] = {
        {"Home Station A Red", PointColour::Red, "Home Station A: solid line, circles"},
        {"Dx      Station B Blue", PointColour::Blue, "Dx Station B: dashed line, squares"},
        {"Station B at A Green", PointColour::Green, "Station B at A: dotted line, triangles"},
        {"HomeStation A Red", PointColour::Red, "HomeStation A: solid line, circles"},
        // A legend without a colour word keeps its text.
        {"Average", PointColour::Green, "Average: dotted line, triangles"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonoLegendText(QString::fromLatin1(c.legend), c.colour).toStdString(), c.expected)
            << c.legend;
    // The three stations never share a style.
    const MonoStyle r = MonoStyleFor(PointColour::Red), b = MonoStyleFor(PointColour::Blue),
                    g = MonoStyleFor(PointColour::Green);
    // Checking all three pairs for both line and marker means any two colours can be told apart by
    // either feature alone.
    EXPECT_NE(r.line, b.line);
    EXPECT_NE(b.line, g.line);
    EXPECT_NE(r.line, g.line);
    EXPECT_NE(r.marker, b.marker);
    EXPECT_NE(b.marker, g.marker);
    EXPECT_NE(r.marker, g.marker);
}

} // namespace
