// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "SweepTypes.h"

struct AppState;

// What a printed chart carries besides the chart itself: the header line that
// says which stations, band, date and program the page belongs to, and the
// line styles and markers that tell the series apart on a mono printer.

// "Home G3ABC JO01ab  |  Dx W1XYZ FN42aa  |  1.3 GHz  |  16/5/2010  |  Tavrel 1.0.0.0":
// both stations with call sign and grid square, the band, the calculation
// date (the seven-day chart's start day) and the program's file version.
QString PrintHeaderLine(const AppState& state);

enum class MonoLine { Solid, Dashed, Dotted };
enum class MonoMarker { Circle, Square, Triangle };

// The style of one station's series on a mono page; words names it in the legend.
struct MonoStyle {
    MonoLine line;
    MonoMarker marker;
    const char* words;
};

// Red (home), Blue (Dx) and Green (path) each get their own line and marker.
MonoStyle MonoStyleFor(PointColour colour);

// A legend text for a mono page: the colour word at the end of an on-screen
// legend ("Home Station A Red") becomes the style ("Home Station A: solid
// line, circles"); a text without a colour word is kept and the style added.
QString MonoLegendText(const QString& colourLegend, PointColour colour);

// The note printed under the header of a mono page.
inline constexpr const char* MonoPrintNote =
    "Mono print: stations told apart by line style and marker";
