// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetupFile.h"

#include "../components/WorkingDirFixture.h"
#include "ExtendedCodec.h"
#include "MessageBoxes.h"
#include "SetupRecord.h"

#include "../components/QStringPrinter.h"
#include <QDir>
#include <QRandomGenerator>
#include <cmath>
#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace
{

namespace L = SetupRecordLayout;
using MB = MessageBoxes;

// Returns an empty array when the file cannot be opened, so a missing fixture fails the size check
// or the byte comparison in the calling test rather than crashing.
QByteArray Fixture(const char* name)
{
    QFile f(QStringLiteral(TAVREL_TEST_DATA "/setup/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A state with a distinct value in every stored field.
AppState Distinct()
{
    // These values are the ones encoded in reference.dat, as ReadsEveryFieldAtItsOffset checks, so
    // a change here needs the same change in that record.
    AppState s;
    s.HomeLatitude = -37.8125L;
    s.HomeLongitude = 144.9583333L;
    s.HomeHeightM = 123;
    s.HomeUtcOffset = 9.75L;
    s.DxLatitude = 51.5L;
    s.DxLongitude = -0.125L;
    s.DxHeightM = 45;
    s.DxUtcOffset = -5;
    s.FrequencyGHz = 10.368L;
    s.PlannerSpatialLimit = 20;
    s.PlannerMinDxElevation = 5;
    s.PlannerMaxDxElevation = 85;
    s.HomeDishCm = 300;
    s.DxDishCm = 250;
    s.RefractionFlag = 1;
    s.TargetIsSun = 1;
    s.ShowStationB = 0;
    // The non-ASCII characters send the location through the text codec on both save and load; its
    // 12 characters fit the 15-character location capacity seen in TextsAreCutToTheirCapacity.
    s.HomeLocation = QString::fromUtf8("Melbourne é€");
    s.DxLocation = "London";
    s.HomeCallSign = "VK3ABC";
    s.DxCallSign = "G4XYZ";
    s.HomeGridSquare = "QF22le";
    s.DxGridSquare = "IO91wm";
    s.StartHour = 3;
    s.EndHour = 21;
    s.PlannerIntervalMinutes = 10;
    s.HintsSetting = 2;
    s.SweepKind = 4;
    return s;
}

// Compares every field that the setup record stores and nothing else, so state the record does not
// hold may differ between a and b.
void ExpectSameStoredFields(const AppState& a, const AppState& b)
{
    // NaN must count as equal to NaN because random bytes can decode to NaN and NaN != NaN. The
    // signbit check tells -0 from +0, which == treats as equal, so a round trip that lost a sign
    // would still fail.
    const auto same = [](long double x, long double y) {
        return (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
    };
    EXPECT_TRUE(same(a.HomeLatitude, b.HomeLatitude));
    EXPECT_TRUE(same(a.HomeLongitude, b.HomeLongitude));
    EXPECT_TRUE(same(a.HomeHeightM, b.HomeHeightM));
    EXPECT_TRUE(same(a.HomeUtcOffset, b.HomeUtcOffset));
    EXPECT_TRUE(same(a.DxLatitude, b.DxLatitude));
    EXPECT_TRUE(same(a.DxLongitude, b.DxLongitude));
    EXPECT_TRUE(same(a.DxHeightM, b.DxHeightM));
    EXPECT_TRUE(same(a.DxUtcOffset, b.DxUtcOffset));
    EXPECT_TRUE(same(a.FrequencyGHz, b.FrequencyGHz));
    EXPECT_TRUE(same(a.PlannerSpatialLimit, b.PlannerSpatialLimit));
    EXPECT_TRUE(same(a.PlannerMinDxElevation, b.PlannerMinDxElevation));
    EXPECT_TRUE(same(a.PlannerMaxDxElevation, b.PlannerMaxDxElevation));
    EXPECT_TRUE(same(a.HomeDishCm, b.HomeDishCm));
    EXPECT_TRUE(same(a.DxDishCm, b.DxDishCm));
    // Flags, texts and small integers have no NaN or signed zero, so plain equality is enough for
    // them.
    EXPECT_EQ(a.RefractionFlag, b.RefractionFlag);
    EXPECT_EQ(a.TargetIsSun, b.TargetIsSun);
    EXPECT_EQ(a.ShowStationB, b.ShowStationB);
    EXPECT_EQ(a.HomeLocation, b.HomeLocation);
    EXPECT_EQ(a.DxLocation, b.DxLocation);
    EXPECT_EQ(a.HomeCallSign, b.HomeCallSign);
    EXPECT_EQ(a.DxCallSign, b.DxCallSign);
    EXPECT_EQ(a.HomeGridSquare, b.HomeGridSquare);
    EXPECT_EQ(a.DxGridSquare, b.DxGridSquare);
    EXPECT_EQ(a.StartHour, b.StartHour);
    EXPECT_EQ(a.EndHour, b.EndHour);
    EXPECT_EQ(a.PlannerIntervalMinutes, b.PlannerIntervalMinutes);
    EXPECT_EQ(a.HintsSetting, b.HintsSetting);
    EXPECT_EQ(a.SweepKind, b.SweepKind);
}

// Each test starts in a working folder that the fixture provides, which is why the setup file is
// written and read by its bare name.
class SetupFile : public WorkingDirFixture
{
protected:
    // Message boxes shown while this member lives are gathered in scripted.boxes.shown, each with
    // a text and a kind, so tests check them instead of waiting on a dialog.
    ScopedScriptedMessages scripted;

    // Keeps the texts in the order they were shown, so a whole sequence of messages can be
    // compared with one vector.
    std::vector<QString> Texts() const
    {
        std::vector<QString> t;
        for (const auto& s : scripted.boxes.shown)
            t.push_back(s.text);
        return t;
    }
};

// The record built by hand in tests/data/setup/make_reference.py.
TEST_F(SetupFile, ReadsEveryFieldAtItsOffset)
{
    const QByteArray reference = Fixture("reference.dat");
    // The reference record must be exactly one record long; a shorter or longer fixture would test
    // the trailing-bytes rules instead.
    ASSERT_EQ(reference.size(), SetupRecordSize);
    WriteFile("Tavrel.DAT", reference);
    AppState s;
    ASSERT_EQ(LoadSetupAtStart(s), SetupLoadStatus::Loaded);
    ExpectSameStoredFields(s, Distinct());
    // A successful load at start shows no message at all.
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SetupFile, SaveThenLoadGivesBackEveryByteIncludingReservedFields)
{
    const QByteArray reference = Fixture("reference.dat");
    WriteFile("Tavrel.DAT", reference);
    AppState s;
    ASSERT_EQ(LoadSetupAtStart(s), SetupLoadStatus::Loaded);
    // Saving straight after loading must reproduce the file byte for byte. This includes the
    // reserved bytes, which the state only holds because the load kept the raw record.
    ASSERT_TRUE(SaveSetup(s));
    EXPECT_EQ(ReadFile("Tavrel.DAT"), reference);

    AppState again;
    // The second loader, the one the window uses, must read the same file to the same fields.
    ASSERT_EQ(LoadSetupForWindow(again), SetupLoadStatus::Loaded);
    ExpectSameStoredFields(again, s);
    // SetupBuffer is the raw record the load keeps, so it must survive the save and the reload
    // unchanged as well.
    EXPECT_EQ(again.SetupBuffer, s.SetupBuffer);
}

TEST_F(SetupFile, SaveWritesTheCurrentValuesAndZeroReservedFieldsWithoutALoad)
{
    // No load comes before this save, so the state has no record bytes from a file to carry over.
    AppState s = Distinct();
    ASSERT_TRUE(SaveSetup(s));
    // With no file present, the save creates the name with a lower-case extension.
    ASSERT_TRUE(QFile::exists("Tavrel.dat"));
    // Starts from the reference record and clears only the bytes that no state field holds: 20 at
    // Reserved100, 60 at Reserved160, the padding byte and everything from Reserved308 to the end.
    QByteArray expected = Fixture("reference.dat");
    // Without a load the reserved fields and the padding byte hold zero.
    for (int i = L::Reserved100; i < L::Reserved100 + 20; ++i)
        expected[i] = 0;
    for (int i = L::Reserved160; i < L::Reserved160 + 60; ++i)
        expected[i] = 0;
    expected[L::Padding287] = 0;
    for (int i = L::Reserved308; i < SetupRecordSize; ++i)
        expected[i] = 0;
    EXPECT_EQ(ReadFile("Tavrel.dat"), expected);
    // A successful save confirms itself with exactly one Information box.
    EXPECT_EQ(Texts(), std::vector<QString>{"The Home Set up Data File has been updated."});
    EXPECT_EQ(scripted.boxes.shown[0].kind, MB::Kind::Information);
}

TEST_F(SetupFile, TheLastWholeRecordWinsAndTrailingBytesAreIgnored)
{
    const QByteArray first = Fixture("reference.dat");
    AppState other = Distinct();
    other.HomeCallSign = "W1AW";
    other.FrequencyGHz = 1.296L;
    // Encodes a state into record bytes in memory, without touching the file.
    SetupRecord r{};
    FillSetupRecord(other, r);
    const QByteArray second(reinterpret_cast<const char*>(r.data()), SetupRecordSize);

    // The sizes show a record is 328 bytes. For 656 bytes there are two whole records, so the
    // second (W1AW) is read. For 400 bytes the second is only 72 bytes long, so the first (VK3ABC)
    // is the last whole one. For 983 bytes, two whole records plus 327 bytes, the partial tail is
    // ignored and W1AW is read.
    struct Case {
        QByteArray file;
        QString callSign;
    } cases[] = {
        {first + second, "W1AW"},                   // 656 bytes
        {first + second.left(72), "VK3ABC"},        // 400 bytes
        {first + second + first.left(327), "W1AW"}, // a record less one byte at the end
    };
    for (const Case& c : cases) {
        WriteFile("Tavrel.DAT", c.file);
        AppState s;
        // Streaming the file size names the failing case in the output.
        ASSERT_EQ(LoadSetupAtStart(s), SetupLoadStatus::Loaded) << c.file.size();
        EXPECT_EQ(s.HomeCallSign, c.callSign) << c.file.size();
    }
}

TEST_F(SetupFile, AMissingOrIncompleteFileChangesNothing)
{
    // -1 stands for no file at all. 0, 100 and 327 bytes are all shorter than one 328-byte record.
    for (const qsizetype size : {qsizetype(-1), qsizetype(0), qsizetype(100), qsizetype(327)}) {
        QFile::remove("Tavrel.DAT");
        if (size >= 0)
            WriteFile("Tavrel.DAT", Fixture("reference.dat").left(size));
        // Clearing the boxes makes Texts hold only this pass's messages.
        scripted.boxes.shown.clear();
        AppState s;
        // These fields hold values a load would overwrite, so finding them unchanged afterwards
        // proves nothing was taken from a short file.
        s.HomeDishCm = 300;
        s.DxDishCm = 250;
        s.PlannerMaxDxElevation = 90;
        s.HomeCallSign = "KEEP";
        // A copy of the raw buffer, to prove a failed load leaves SetupBuffer untouched as well.
        const std::array<uint8_t, SetupRecordSize> buffer = s.SetupBuffer;
        EXPECT_EQ(LoadSetupAtStart(s), SetupLoadStatus::NotFound) << size;
        EXPECT_EQ(s.HomeDishCm, 300);
        EXPECT_EQ(s.DxDishCm, 250);
        EXPECT_EQ(s.PlannerMaxDxElevation, 90);
        EXPECT_EQ(s.HomeCallSign, "KEEP");
        EXPECT_EQ(s.SetupBuffer, buffer);
        // A file that exists but holds less than one record gets the same Warning as a missing
        // one.
        EXPECT_EQ(Texts(), std::vector<QString>{"File not found"}) << size;
        EXPECT_EQ(scripted.boxes.shown[0].kind, MB::Kind::Warning);
        EXPECT_EQ(LoadSetupForWindow(s), SetupLoadStatus::NotFound);
        EXPECT_EQ(s.HomeCallSign, "KEEP");
        // The window's start-up says what to do when there is no file at all;
        // a damaged file is still "not found".
        EXPECT_EQ(LoadSetupAtStart(s, true), SetupLoadStatus::NotFound);
        EXPECT_EQ(s.HomeCallSign, "KEEP");
        // back() is used because earlier calls in this pass may also have shown boxes; only the
        // last message is compared.
        EXPECT_EQ(scripted.boxes.shown.back().text, size < 0
                                                        ? QString::fromLatin1(FirstRunSetupText)
                                                        : QStringLiteral("File not found"))
            << size;
    }
}

TEST_F(SetupFile, TheFileIsFoundAndReplacedWhateverTheCaseOfItsName)
{
    // The name differs in case from both "Tavrel.DAT" and "Tavrel.dat", yet the load must still
    // find it.
    WriteFile("TAVREL.dat", Fixture("reference.dat"));
    AppState s;
    ASSERT_EQ(LoadSetupAtStart(s), SetupLoadStatus::Loaded);
    EXPECT_EQ(s.HomeCallSign, "VK3ABC");
    s.HomeCallSign = "VK3NEW";
    ASSERT_TRUE(SaveSetup(s));
    // The existing file is replaced, not shadowed by a second one of another case.
    EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList{"TAVREL.dat"});
    AppState again;
    ASSERT_EQ(LoadSetupForWindow(again), SetupLoadStatus::Loaded);
    EXPECT_EQ(again.HomeCallSign, "VK3NEW");
}

TEST_F(SetupFile, TextsAreCutToTheirCapacity)
{
    AppState s;
    // Each text is longer than its field: the location takes 15 characters, the call sign 8 and
    // the grid square 6, so "VK3ABCDEFG" comes back as "VK3ABCDE".
    s.HomeLocation = "Twenty characters!!!";
    s.DxLocation = "Somewhere in Antarctica";
    s.HomeCallSign = "VK3ABCDEFG";
    s.DxGridSquare = "QF22le99";
    ASSERT_TRUE(SaveSetup(s));
    const QByteArray bytes = ReadFile("Tavrel.dat");
    // The byte at a text field's offset is its length: 15 here, not 20, so the text is cut when it
    // is saved and not only when it is read.
    EXPECT_EQ(uint8_t(bytes[L::HomeLocation]), 15);
    AppState back;
    ASSERT_EQ(LoadSetupAtStart(back), SetupLoadStatus::Loaded);
    EXPECT_EQ(back.HomeLocation, "Twenty characte");
    EXPECT_EQ(back.DxLocation, "Somewhere in An");
    EXPECT_EQ(back.HomeCallSign, "VK3ABCDE");
    EXPECT_EQ(back.DxGridSquare, "QF22le");
}

// The station list's "default ?" question saves one station: the other one,
// declined or never asked about, stays as the file holds it.
TEST_F(SetupFile, SavingOneStationLeavesTheOtherAsStored)
{
    // Fills one station's call, location, position, height, offset and dish, plus its grid square.
    // Longitude is minus the latitude and height is latitude plus one, so each station's numbers
    // differ from the other's.
    const auto place = [](AppState& s, Station station, const char* call, long double lat,
                          long double dish) {
        StationFields f = FieldsOf(s, station);
        f.CallSign = QString::fromLatin1(call);
        f.Location = QString::fromLatin1(call) + QStringLiteral(" town");
        f.Latitude = lat;
        f.Longitude = -lat;
        f.HeightM = lat + 1;
        f.UtcOffset = 2;
        f.DishCm = dish;
        (station == Station::Home ? s.HomeGridSquare : s.DxGridSquare) = QStringLiteral("QF22le");
    };
    // The four passes cover saving either station, with and without an earlier file.
    for (const bool fileBefore : {true, false}) {
        for (const Station saved : {Station::Home, Station::Dx}) {
            // The trace names only whether a file existed; the saved station can be told from the
            // call signs in a failure message.
            SCOPED_TRACE(fileBefore ? "with a file" : "without a file");
            QFile::remove(QStringLiteral("Tavrel.dat"));
            AppState s;
            if (fileBefore) {
                place(s, Station::Home, "VK3ABC", -37.5L, 300);
                place(s, Station::Dx, "W1ABC", 42.5L, 250);
                s.FrequencyGHz = 1.296L;
                ASSERT_TRUE(SaveSetup(s));
            }
            // With a file, stored is what that file holds. Without one, it is a freshly made
            // state.
            AppState stored = s;
            place(s, Station::Home, "DL1XX", 50.5L, 500);
            place(s, Station::Dx, "JA1YY", 35.5L, 450);
            s.FrequencyGHz = 10.368L;
            // Both stations and the frequency were changed just before, but only the chosen
            // station is saved.
            ASSERT_TRUE(SaveSetupStation(s, saved));

            AppState back;
            ASSERT_EQ(LoadSetupForWindow(back), SetupLoadStatus::Loaded);
            const Station other = saved == Station::Home ? Station::Dx : Station::Home;
            const StationFields now = FieldsOf(s, saved), kept = FieldsOf(stored, other);
            const StationFields readSaved = FieldsOf(back, saved),
                                readOther = FieldsOf(back, other);
            EXPECT_EQ(readSaved.CallSign, now.CallSign);
            EXPECT_EQ(readSaved.Location, now.Location);
            EXPECT_EQ(double(readSaved.Latitude), double(now.Latitude));
            EXPECT_EQ(double(readSaved.Longitude), double(now.Longitude));
            EXPECT_EQ(double(readSaved.HeightM), double(now.HeightM));
            EXPECT_EQ(double(readSaved.DishCm), double(now.DishCm));
            EXPECT_EQ(readOther.CallSign, kept.CallSign);
            EXPECT_EQ(readOther.Location, kept.Location);
            EXPECT_EQ(double(readOther.Latitude), double(kept.Latitude));
            EXPECT_EQ(double(readOther.HeightM), double(kept.HeightM));
            EXPECT_EQ(double(readOther.UtcOffset), double(kept.UtcOffset));
            EXPECT_EQ((other == Station::Home ? back.HomeGridSquare : back.DxGridSquare),
                      (other == Station::Home ? stored.HomeGridSquare : stored.DxGridSquare));
            // The rest is as stored; without a file, as the program holds it.
            EXPECT_EQ(double(back.FrequencyGHz), fileBefore ? 1.296 : 10.368);
            // Without a file, "as the program holds it" means the new dish that place just gave
            // the other station: 500 for Home or 450 for Dx.
            EXPECT_EQ(double(readOther.DishCm),
                      fileBefore ? double(kept.DishCm) : double(FieldsOf(s, other).DishCm));
        }
    }
}

TEST_F(SetupFile, AnyBytesLoadWithoutHarm)
{
    // All ones: NaN numbers, length bytes of 255, settings of -1.
    WriteFile("Tavrel.DAT", QByteArray(SetupRecordSize, char(0xFF)));
    AppState s;
    // Random or damaged bytes still load as a whole record; the load does not reject them.
    ASSERT_EQ(LoadSetupAtStart(s), SetupLoadStatus::Loaded);
    EXPECT_TRUE(std::isnan(s.HomeLatitude));
    EXPECT_TRUE(std::isnan(s.FrequencyGHz));
    // The length bytes say 255, but texts stop at their capacities of 15, 8 and 6, so reading
    // never runs past a field.
    EXPECT_EQ(s.HomeLocation.size(), 15);
    EXPECT_EQ(s.HomeCallSign.size(), 8);
    EXPECT_EQ(s.DxGridSquare.size(), 6);
    EXPECT_EQ(s.HintsSetting, -1);
    EXPECT_EQ(s.PlannerIntervalMinutes, -1);
    // The flag reads as 255 where the settings read as -1, so it is held as an unsigned value.
    EXPECT_EQ(s.RefractionFlag, 0xFF);

    // Random records: whatever is read is saved and read back the same.
    QRandomGenerator rng(20240601);
    // The fixed seed makes every run use the same 200 records. Each record is checked against its
    // own reload rather than against the raw bytes, so any value it decodes to must survive a
    // save.
    for (int i = 0; i < 200; ++i) {
        QByteArray record(SetupRecordSize, Qt::Uninitialized);
        for (char& c : record)
            c = static_cast<char>(rng.bounded(256));
        WriteFile("Tavrel.DAT", record);
        AppState a;
        ASSERT_EQ(LoadSetupAtStart(a), SetupLoadStatus::Loaded);
        ASSERT_TRUE(SaveSetup(a));
        AppState b;
        ASSERT_EQ(LoadSetupForWindow(b), SetupLoadStatus::Loaded);
        ExpectSameStoredFields(a, b);
        // Stops after the first failing record instead of repeating the failure up to 200 times.
        if (HasFailure())
            break;
    }
}

// Makes every write beyond `bytes` fail with "File too large", also for root.
class FileSizeLimit
{
public:
    // Only the soft limit is lowered, and the old limits are kept so the destructor can restore
    // them.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // process, so the save can report it.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit before the signal handler, so no write between the two steps can raise an
    // ignored-then-default signal at the old limit.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // Hold the limits and handler found at construction, for the destructor.
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(SetupFile, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    const QByteArray reference = Fixture("reference.dat");
    WriteFile("Tavrel.DAT", reference);
    AppState s = Distinct();
    s.HomeCallSign = "CHANGED";
    bool saved = true;
    {
        // 100 bytes is less than one 328-byte record, so the save fails partway through. The inner
        // block lifts the limit before the files are read back.
        FileSizeLimit limit(100);
        saved = SaveSetup(s);
    }
    EXPECT_FALSE(saved);
    // The old file is intact and no second file is left in the folder, so a failed save neither
    // overwrites the file nor leaves a partial copy behind.
    EXPECT_EQ(ReadFile("Tavrel.DAT"), reference);
    EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList{"Tavrel.DAT"});
    ASSERT_EQ(scripted.boxes.shown.size(), 1u);
    EXPECT_EQ(scripted.boxes.shown[0].kind, MB::Kind::Error);
    // The error names the file and gives a real reason, not the generic "Unknown error".
    EXPECT_TRUE(scripted.boxes.shown[0].text.contains("Tavrel.DAT"));
    EXPECT_FALSE(scripted.boxes.shown[0].text.contains("Unknown error"))
        << scripted.boxes.shown[0].text.toStdString();
    EXPECT_NE(scripted.boxes.shown[0].text, "The Home Set up Data File has been updated.");
}

TEST_F(SetupFile, AFileThatCannotBeCreatedIsReported)
{
    // A directory where the new file would go.
    ASSERT_TRUE(QDir::current().mkdir("Tavrel.dat"));
    AppState s = Distinct();
    // The directory takes the lower-case name a new file would get, so creating it fails and
    // exactly one Error box is shown.
    EXPECT_FALSE(SaveSetup(s));
    ASSERT_EQ(scripted.boxes.shown.size(), 1u);
    EXPECT_EQ(scripted.boxes.shown[0].kind, MB::Kind::Error);
}

} // namespace
