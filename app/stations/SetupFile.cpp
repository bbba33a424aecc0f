// SPDX-License-Identifier: GPL-3.0-or-later
#include "SetupFile.h"

#include "AtomicFile.h"
#include "FileLookup.h"
#include "MessageBoxes.h"
#include "SetupRecord.h"

#include <QDir>
#include <QFile>

namespace
{

const QPoint DefaultPlace(-1, -1);

// Builds the error text as the action, the path in quotes with the platform's own separators, a
// colon and the reason, and shows it in an error box with only an OK button.
void ReportFailure(const QString& action, const QString& path, const QString& reason)
{
    Messages().Show(MessageBoxes::Kind::Error, MessageBoxes::Buttons::Ok, QStringLiteral("Error"),
                    action + QStringLiteral(" \"") + QDir::toNativeSeparators(path) +
                        QStringLiteral("\": ") + reason,
                    DefaultPlace);
}

// Shows the text as a warning and always returns NotFound, so a caller can report and return in
// one statement.
SetupLoadStatus NotFound(const QString& text)
{
    Messages().Show(MessageBoxes::Kind::Warning, MessageBoxes::Buttons::Ok,
                    QStringLiteral("Warning"), text, DefaultPlace);
    return SetupLoadStatus::NotFound;
}

// Missing covers an empty path, a file that cannot be opened and a file shorter than one record,
// none of them reported here; Failed is only a seek or read that fails once the file is open, and
// that one is reported.
enum class RecordRead { Read, Missing, Failed };

// The last whole record of the file at `path`; failures to read are reported.
RecordRead ReadLastRecord(const QString& path, SetupRecord& record)
{
    if (path.isEmpty())
        return RecordRead::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return RecordRead::Missing;
    // The file is a sequence of whole records; the last one wins and bytes
    // after it are ignored. Without a whole record it counts as missing.
    const qint64 records = file.size() / SetupRecordSize;
    if (records <= 0)
        return RecordRead::Missing;
    // Example: a file two and a half records long gives records = 2, so the read starts at one
    // record size and the trailing half record is never looked at.
    if (!file.seek((records - 1) * SetupRecordSize) ||
        file.read(reinterpret_cast<char*>(record.data()), SetupRecordSize) != SetupRecordSize) {
        ReportFailure(QStringLiteral("Cannot read"), path, file.errorString());
        return RecordRead::Failed;
    }
    return RecordRead::Read;
}

SetupLoadStatus LoadSetupFile(AppState& state, bool firstRunHint)
{
    SetupRecord record{};
    const QString path = FindSetupFile();
    switch (ReadLastRecord(path, record)) {
    case RecordRead::Missing:
        // A first run has no file at all: say what to do rather than what failed.
        return NotFound(firstRunHint && path.isEmpty() ? QString::fromLatin1(FirstRunSetupText)
                                                       : QStringLiteral("File not found"));
    // ReadLastRecord has already shown the system's message, so nothing more is said here.
    case RecordRead::Failed:
        return SetupLoadStatus::ReadFailed;
    case RecordRead::Read:
        break;
    }
    // ApplySetupRecord also keeps the raw record in SetupBuffer, which later saves start from.
    ApplySetupRecord(record, state);
    return SetupLoadStatus::Loaded;
}

QString SetupSavePath()
{
    const QString path = FindSetupFile();
    // An existing file keeps its own path and spelling; only when none is found is a new name made
    // in the current directory.
    return path.isEmpty() ? QDir::current().filePath(QString::fromLatin1(SetupFileSaveName)) : path;
}

bool WriteRecord(AppState& state, const QString& path, const SetupRecord& record)
{
    QString reason;
    const QByteArray bytes(reinterpret_cast<const char*>(record.data()), SetupRecordSize);
    // On failure the old file and SetupBuffer both stay as they were.
    if (!WriteFileAtomically(path, bytes, reason)) {
        ReportFailure(QStringLiteral("Cannot save"), path, reason);
        return false;
    }
    // SetupBuffer changes only after a successful write, so it keeps matching what is on disk.
    state.SetupBuffer = record;
    Messages().Show(MessageBoxes::Kind::Information, MessageBoxes::Buttons::Ok,
                    QStringLiteral("Information"),
                    QStringLiteral("The Home Set up Data File has been updated."), DefaultPlace);
    return true;
}

} // namespace

QString FindSetupFile()
{
    return FindExistingFile(QString::fromLatin1(SetupFileName));
}

bool SaveSetup(AppState& state)
{
    // Starting from SetupBuffer keeps every byte FillSetupRecord does not write as it was last
    // loaded or saved.
    SetupRecord record = state.SetupBuffer;
    FillSetupRecord(state, record);
    return WriteRecord(state, SetupSavePath(), record);
}

bool SaveSetupStation(AppState& state, Station station)
{
    // The whole state laid over the buffer; only the chosen station's spans are later taken from
    // it.
    SetupRecord current = state.SetupBuffer;
    FillSetupRecord(state, current);
    const QString path = SetupSavePath();
    SetupRecord record{};
    // The file is read afresh, so the other station and every general setting come from disk, not
    // from the state in memory.
    switch (ReadLastRecord(FindSetupFile(), record)) {
    case RecordRead::Failed:
        return false; // a file that cannot be read is not overwritten
    case RecordRead::Missing: {
        // Without a file, the other station's spans are put back from SetupBuffer, leaving its
        // dish size as in the state.
        record = current;
        const Station other = station == Station::Home ? Station::Dx : Station::Home;
        CopyStationFields(state.SetupBuffer, record, other, false);
        break;
    }
    case RecordRead::Read:
        break;
    }
    // withDish is true here, so this station's dish size is written as well.
    CopyStationFields(current, record, station, true);
    return WriteRecord(state, path, record);
}

SetupLoadStatus LoadSetupAtStart(AppState& state, bool firstRunHint)
{
    return LoadSetupFile(state, firstRunHint);
}

SetupLoadStatus LoadSetupForWindow(AppState& state)
{
    return LoadSetupFile(state, false);
}
