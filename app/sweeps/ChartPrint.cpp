// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartPrint.h"

#include <QStringList>

#include "AppState.h"
#include "BandTable.h"
#include "FormatFixed.h"
#include "VersionInfo.h"

namespace
{

QString Station(const char* role, const QString& callSign, const QString& gridSquare)
{
    // Both parts are trimmed, and a blank one becomes a placeholder: ("Dx", " W1XYZ ", "") gives
    // "Dx W1XYZ (no grid square)".
    const QString call =
        callSign.trimmed().isEmpty() ? QStringLiteral("(no call sign)") : callSign.trimmed();
    const QString grid =
        gridSquare.trimmed().isEmpty() ? QStringLiteral("(no grid square)") : gridSquare.trimmed();
    return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(role), call, grid);
}

QString BandText(long double frequencyGHz)
{
    // A non-negative index takes that band's caption from Bands; a negative one gives the
    // frequency through FormatFixed with " GHz" added.
    const int index = BandIndexForFrequency(frequencyGHz);
    if (index >= 0)
        return QString::fromLatin1(Bands[size_t(index)].Caption);
    // A frequency off the band table is still said, not left out.
    return FormatFixed(frequencyGHz, 6, 3) + QStringLiteral(" GHz");
}

} // namespace

QString PrintHeaderLine(const AppState& state)
{
    const QString version = state.VersionInfo[FileVersionIndex].trimmed();
    // Five parts joined by "  |  ": home, Dx, band, the calculation date as day/month/year, and
    // the trimmed file version or "(no version)" when it is blank.
    return QStringList{
        Station("Home", state.HomeCallSign, state.HomeGridSquare),
        Station("Dx", state.DxCallSign, state.DxGridSquare), BandText(state.FrequencyGHz),
        QStringLiteral("%1/%2/%3").arg(state.CalcDay).arg(state.CalcMonth).arg(state.CalcYear),
        QStringLiteral("Tavrel ") + (version.isEmpty() ? QStringLiteral("(no version)") : version)}
        .join(QStringLiteral("  |  "));
}

MonoStyle MonoStyleFor(PointColour colour)
{
    switch (colour) {
    case PointColour::Red:
        return {MonoLine::Solid, MonoMarker::Circle, "solid line, circles"};
    case PointColour::Blue:
        return {MonoLine::Dashed, MonoMarker::Square, "dashed line, squares"};
    case PointColour::Green:
        break;
    }
    // Reached for Green and for any value the switch does not return on.
    return {MonoLine::Dotted, MonoMarker::Triangle, "dotted line, triangles"};
}

QString MonoLegendText(const QString& colourLegend, PointColour colour)
{
    // On-screen legends pad with runs of spaces ("Dx      Station B Blue").
    QString text = colourLegend.simplified();
    // Only one trailing colour word is removed, and it need not match `colour`. The test is
    // case-sensitive and needs a leading space, so "Home Station A Red" with Red loses " Red" and
    // gives "Home Station A: solid line, circles".
    for (const char* word : {"Red", "Blue", "Green"}) {
        const QString suffix = QLatin1Char(' ') + QString::fromLatin1(word);
        if (text.endsWith(suffix)) {
            text.chop(suffix.size());
            break;
        }
    }
    return text + QStringLiteral(": ") + QString::fromLatin1(MonoStyleFor(colour).words);
}
