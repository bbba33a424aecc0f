// SPDX-License-Identifier: GPL-3.0-or-later
// tavrel-cli setup: the set-up file "Tavrel.DAT" of the current directory,
// loaded by the program's own loader, field by field as the program holds it
// once start-up is done.

#include "CliCommands.h"
#include "CliSupport.h"
#include "InspectSupport.h"

#include "AppState.h"
#include "BandTable.h"
#include "MainControls.h"
#include "SetupFile.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <vector>

namespace
{

// Name passed to ParseArguments, and through it into usage messages, so they read "tavrel-cli
// setup".
const QString Command = QStringLiteral("setup");

// What start-up does around the load: defaults before it, the Moon, the Dx
// station and the libration chart after it, then the stored band.
void StartUpBeforeLoad(AppState& s)
{
    // These defaults come before the load so that the set-up file replaces any of them it holds; a
    // value the file does not hold keeps its default in the listing.
    s.PlannerMaxDxElevation = 90.0L;
    s.PlannerMaxHomeElevation = 90.0L;
    s.HomeDishCm = 300;
    s.DxDishCm = 250;
}

// Runs only after a successful load: the hint item follows the loaded HintsSetting, and the band
// is re-applied from the loaded frequency so the band fields agree with the file's frequency.
void StartUpAfterLoad(AppState& s)
{
    ChooseHintItem(s, s.HintsSetting);
    s.HintNoChange = 0;
    s.TargetIsSun = 0;
    s.ShowStationB = 1;
    s.SweepKind = 1;
    ApplyBand(s, BandIndexForFrequency(s.FrequencyGHz));
}

// Only settings 0 to 3 index HintItems; any other stored value, such as 7 from a damaged file,
// prints "(no such setting)" instead of reading past the table.
QString HintsText(int32_t setting)
{
    return setting >= 0 && setting <= 3 ? QString::fromLatin1(HintItems[setting])
                                        : QStringLiteral("(no such setting)");
}

// One row of the report, holding both renderings so the text listing and the JSON come from one
// list.
struct Field {
    const char* Name;
    QString Text;    // for the aligned listing
    QJsonValue Json; // for --json
};

// Texts are quoted and escaped for the aligned listing but kept raw in the JSON value.
Field TextField(const char* name, const QString& text)
{
    return {name, QuotedText(text), text};
}

// Dish sizes also pass through here as long doubles, so they print in the same number form as the
// coordinates.
Field NumberField(const char* name, long double value)
{
    return {name, ExtendedText(value), ExtendedJson(value)};
}

// qint64 keeps the stored int32 flags and hours exact as JSON numbers.
Field IntField(const char* name, qint64 value)
{
    return {name, QString::number(value), QJsonValue(value)};
}

std::vector<Field> Fields(const AppState& s)
{
    // A frequency that matches no band gives -1, which becomes "(none)" in the text and null in
    // the JSON.
    const int band = BandIndexForFrequency(s.FrequencyGHz);
    const QString bandName = band >= 0 ? QString::fromUtf8(Bands[band].Caption) : QString();
    // This order is the order of the text listing; QJsonObject keeps its keys sorted, so the JSON
    // lists the same fields alphabetically.
    return {
        TextField("HomeCallSign", s.HomeCallSign),
        TextField("HomeLocation", s.HomeLocation),
        TextField("HomeGridSquare", s.HomeGridSquare),
        NumberField("HomeLatitude", s.HomeLatitude),
        NumberField("HomeLongitude", s.HomeLongitude),
        NumberField("HomeHeightM", s.HomeHeightM),
        NumberField("HomeUtcOffset", s.HomeUtcOffset),
        NumberField("HomeDishCm", s.HomeDishCm),
        TextField("DxCallSign", s.DxCallSign),
        TextField("DxLocation", s.DxLocation),
        TextField("DxGridSquare", s.DxGridSquare),
        NumberField("DxLatitude", s.DxLatitude),
        NumberField("DxLongitude", s.DxLongitude),
        NumberField("DxHeightM", s.DxHeightM),
        NumberField("DxUtcOffset", s.DxUtcOffset),
        NumberField("DxDishCm", s.DxDishCm),
        NumberField("FrequencyGHz", s.FrequencyGHz),
        NumberField("FrequencyMHz", s.FrequencyMHz),
        band >= 0 ? TextField("Band", bandName)
                  : Field{"Band", QStringLiteral("(none)"), QJsonValue(QJsonValue::Null)},
        NumberField("PlannerSpatialLimit", s.PlannerSpatialLimit),
        NumberField("PlannerMinDxElevation", s.PlannerMinDxElevation),
        NumberField("PlannerMaxDxElevation", s.PlannerMaxDxElevation),
        IntField("PlannerIntervalMinutes", s.PlannerIntervalMinutes),
        IntField("RefractionFlag", s.RefractionFlag),
        IntField("TargetIsSun", s.TargetIsSun),
        IntField("ShowStationB", s.ShowStationB),
        IntField("StartHour", s.StartHour),
        IntField("EndHour", s.EndHour),
        IntField("HintsSetting", s.HintsSetting),
        TextField("Hints", HintsText(s.HintsSetting)),
        IntField("SweepKind", s.SweepKind),
    };
}

} // namespace

int RunSetupCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Loads \"Tavrel.DAT\" from the current directory with the program's own "
                       "loader and prints every stored field as the program holds it after "
                       "start-up (the Moon as target, the Dx station shown, the libration chart, "
                       "the stored band restored). Texts are printed in double quotes with "
                       "control characters escaped; numbers in the shortest form that reads back "
                       "as the same value, NaN and Infinity included. A missing file, or one "
                       "without a whole record, prints \"File not found\" and exits with 1."));
    parser.addOption({"json", "Write JSON instead of aligned text."});
    if (!ParseArguments(parser, arguments, Command))
        return ExitUsage;
    const bool json = parser.isSet("json");

    // What the loader reports during the load is gathered in messages.texts, which becomes the
    // failure text below.
    CollectedMessages messages;
    AppState s;
    // The order follows start-up: defaults, then the load, then the fixed start values.
    StartUpBeforeLoad(s);
    const SetupLoadStatus status = LoadSetupAtStart(s);
    // Any status but Loaded is a refusal; with nothing collected the fixed "File not found" stands
    // in as the message, and it goes to stdout with exit code ExitFileRefused.
    if (status != SetupLoadStatus::Loaded) {
        const QString message = messages.texts.isEmpty() ? QStringLiteral("File not found")
                                                         : messages.texts.join(u'\n');
        if (json)
            PrintOut(QString::fromUtf8(
                QJsonDocument(QJsonObject{{"ok", false}, {"message", message}}).toJson()));
        else
            PrintOut(message + u'\n');
        return ExitFileRefused;
    }
    StartUpAfterLoad(s);

    // FindSetupFile is asked only after a successful load, and its path is printed with native
    // separators.
    const QString path = QDir::toNativeSeparators(FindSetupFile());
    const std::vector<Field> fields = Fields(s);
    if (json) {
        // "ok" and "file" come first, then each field is inserted under its own name.
        QJsonObject root{{"ok", true}, {"file", path}};
        for (const Field& f : fields)
            root.insert(QLatin1String(f.Name), f.Json);
        PrintOut(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
        return ExitOk;
    }
    // A field width of -24 pads names on the right, so "HomeCallSign" (12 characters) is followed
    // by 12 spaces before its value.
    QString out = QStringLiteral("%1%2\n").arg(QStringLiteral("File"), -24).arg(QuotedText(path));
    for (const Field& f : fields)
        out += QStringLiteral("%1%2\n").arg(QLatin1String(f.Name), -24).arg(f.Text);
    PrintOut(out);
    return ExitOk;
}
