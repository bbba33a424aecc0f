// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit4.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppState.h"
#include "FileLookup.h"
#include "GridIniFile.h"
#include "GridTableView.h"
#include "MessageBoxes.h"
#include "SetupFile.h"
#include "ShippedList.h"
#include "StationDatabase.h"
#include "StationDatabaseFiles.h"

namespace
{

void ShowError(const QString& text)
{
    // An Ok-only error box with no title, using the same position argument as every other message
    // in this window.
    Messages().Show(MessageBoxes::Kind::Error, MessageBoxes::Buttons::Ok, QString(), text,
                    QPoint(-1, -1));
}

} // namespace

TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Dravik Dx Data Base  \u00a9"));
    // The grid starts empty; a file is read only when OpenDatabaseWindow or LoadDatabaseFile runs.
    ResetToEmptyDatabase(DatabaseGrid());

    // The view is built on the GridModel inside AppState, so edits made in the view change
    // App().StationDatabase itself.
    Grid = new GridTableView(&DatabaseGrid(), this);
    Grid->setObjectName(QStringLiteral("ProfGrid1"));
    Grid->setFixedSize(400, 610);
    Grid->SetColumnMaxLength(StationColumnCapacity);

    FindButton = new QPushButton(QStringLiteral("DXCC Find"), this);
    FindButton->setObjectName(QStringLiteral("FindButton"));

    FastFindPanel = new QGroupBox(QStringLiteral("DXCC Data Base fast find"), this);
    FastFindPanel->setObjectName(QStringLiteral("FastFindPanel"));
    auto* findLayout = new QVBoxLayout(FastFindPanel);
    findLayout->addWidget(
        new QLabel(QStringLiteral("Enter a Location or prefix or Call sign then"), FastFindPanel));
    findLayout->addWidget(new QLabel(QStringLiteral("complete with a CR"), FastFindPanel));
    FastFindEdit = new QLineEdit(FastFindPanel);
    FastFindEdit->setObjectName(QStringLiteral("FastFindEdit"));
    findLayout->addWidget(FastFindEdit);
    // Hidden until FindButtonClick shows it in place of the Find button; a successful FastFind
    // swaps them back.
    FastFindPanel->hide();

    SelectDxButton = new QPushButton(QStringLiteral("Select as Dx Station"), this);
    SelectDxButton->setObjectName(QStringLiteral("SelectDxButton"));
    SelectDxButton->setToolTip(QStringLiteral("Make selection as Dx Station"));
    SelectHomeButton = new QPushButton(QStringLiteral("Select as Home Station"), this);
    SelectHomeButton->setObjectName(QStringLiteral("SelectHomeButton"));
    SelectHomeButton->setToolTip(QStringLiteral("Make selection as Home Station"));
    SaveDataBaseButton = new QPushButton(QStringLiteral("Save Data Base"), this);
    SaveDataBaseButton->setObjectName(QStringLiteral("SaveDataBaseButton"));
    SaveDataBaseButton->setToolTip(
        QStringLiteral("Save changes of User Data in the Dravik Data Base."));
    CloseButton = new QPushButton(QStringLiteral("&Close [Esc]"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Esc clicks Close, which goes through CloseButtonClick and so reports Closed(true), unlike
    // the title-bar close.
    CloseButton->setShortcut(QKeySequence(Qt::Key_Escape));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->addWidget(Grid);
    layout->addWidget(FastFindPanel);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(FindButton);
    row1->addWidget(SaveDataBaseButton);
    layout->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(SelectDxButton);
    row2->addWidget(SelectHomeButton);
    layout->addLayout(row2);
    layout->addWidget(CloseButton);
    layout->addStretch();
    resize(415, 730);

    connect(Grid, &GridTableView::CurrentCellChanged, this, &TForm4::GridClick);
    connect(Grid, &GridTableView::CellDoubleClicked, this, &TForm4::GridDblClick);
    connect(FindButton, &QPushButton::clicked, this, &TForm4::FindButtonClick);
    // Typing only stores the prepared search text; the search runs on Return, so typing never
    // moves the selection.
    connect(FastFindEdit, &QLineEdit::textChanged, this, &TForm4::FastFindEditChange);
    connect(FastFindEdit, &QLineEdit::returnPressed, this, &TForm4::FastFind);
    connect(SelectDxButton, &QPushButton::clicked, this, &TForm4::SelectDxButtonClick);
    connect(SelectHomeButton, &QPushButton::clicked, this, &TForm4::SelectHomeButtonClick);
    connect(SaveDataBaseButton, &QPushButton::clicked, this, &TForm4::SaveDataBaseButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &TForm4::CloseButtonClick);
}

TForm4::~TForm4() = default;

void TForm4::ReloadGrid()
{
    Grid->Reload();
    // Editing is set again after the reload because the current row may now fall on a protected
    // line.
    Grid->SetEditingEnabled(RowIsEditable(Grid->CurrentGridRow()));
}

bool TForm4::LoadDatabaseFile(const QString& name)
{
    // A missing file returns false with no message and an unchanged grid. An unreadable main
    // database, compared case-insensitively, goes to the restore offer. Any other unreadable file
    // is reported. On success the load notices are shown, the damaged mark is cleared and the view
    // reloads.
    const GridFileResult result = LoadStationDatabaseFile(DatabaseGrid(), name);
    if (!result.ok) {
        if (result.fileMissing)
            return false;
        if (name.compare(DatabaseFileName, Qt::CaseInsensitive) == 0)
            return OfferRestore(FindExistingFile(name), result.message);
        ShowError(result.message);
        return false;
    }
    for (const QString& notice : GridLoadNotices(result, name))
        Messages().Show(MessageBoxes::Kind::Warning, MessageBoxes::Buttons::Ok,
                        QStringLiteral("Tavrel"), notice, QPoint(-1, -1));
    // Only the main database clears the damaged mark; loading any other file, such as the copy,
    // leaves it set.
    if (name.compare(DatabaseFileName, Qt::CaseInsensitive) == 0)
        App().StationDatabaseDamaged.clear();
    ReloadGrid();
    return true;
}

bool TForm4::OfferRestore(const QString& path, const QString& reason)
{
    // The damaged mark is set before anything else, so a missing shipped list, a No answer or a
    // failed restore or reload all leave saving to the main database refused.
    App().StationDatabaseDamaged = path;
    const QString shipped = FindShippedDatabase(QCoreApplication::applicationDirPath());
    if (shipped.isEmpty()) {
        ShowError(reason + QStringLiteral("\r\n\r\nThe station list shipped with Tavrel was not "
                                          "found, so it cannot be restored."));
        return false;
    }
    // The name the damaged file will be kept under, built from its path and the current time, is
    // shown in the question before anything is moved.
    const QString kept = DamagedCopyPath(path, QDateTime::currentDateTime());
    if (Messages().Show(MessageBoxes::Kind::Warning, MessageBoxes::Buttons::YesNo, QString(),
                        RestoreQuestion(path, reason, kept),
                        QPoint(-1, -1)) != MessageBoxes::Answer::Yes)
        return false;
    const RestoreResult restored = RestoreShippedDatabase(path, kept, shipped);
    if (!restored.ok) {
        ShowError(restored.message);
        return false;
    }
    // The grid is read back from disk, so it holds what the restore actually wrote; a failure here
    // keeps the damaged mark.
    const GridFileResult reloaded = LoadGridFromIni(DatabaseGrid(), path);
    if (!reloaded.ok) {
        ShowError(reloaded.message);
        return false;
    }
    App().StationDatabaseDamaged.clear();
    ReloadGrid();
    return true;
}

bool TForm4::DatabaseFileWritable()
{
    const QString refusal = StationDatabaseWriteRefusal(App());
    if (refusal.isEmpty())
        return true;
    ShowError(refusal);
    return false;
}

bool TForm4::SaveDatabaseFile(const QString& name)
{
    // Only the main database name is checked against the damaged mark; any other name is saved
    // without this check.
    if (name.compare(DatabaseFileName, Qt::CaseInsensitive) == 0 && !DatabaseFileWritable())
        return false;
    const GridFileResult result = SaveStationDatabaseFile(DatabaseGrid(), name);
    if (!result.ok)
        ShowError(result.message);
    return result.ok;
}

int TForm4::CurrentRow() const
{
    return Grid->CurrentGridRow();
}

void TForm4::OpenDatabaseWindow()
{
    // The load result is ignored: the window opens even when the file is missing or unreadable,
    // showing the grid as it already was.
    LoadDatabaseFile(DatabaseFileName);
    resize(415, 730);
    show();
    raise();
    activateWindow();
}

void TForm4::GridClick(int, int row)
{
    // Each change of current cell updates editing for the new row and records it in SelectedDbRow.
    Grid->SetEditingEnabled(RowIsEditable(row));
    App().SelectedDbRow = row;
}

void TForm4::GridDblClick(int, int row)
{
    // A double-click on a protected row only explains why, leaving editing as it was.
    if (!RowIsEditable(row)) {
        Messages().Show(MessageBoxes::Kind::Information, MessageBoxes::Buttons::Ok, QString(),
                        ProtectedRowMessage(), QPoint(-1, -1));
        return;
    }
    Grid->SetEditingEnabled(true);
}

void TForm4::FindButtonClick()
{
    FastFindPanel->show();
    FindButton->hide();
    FastFindEdit->setFocus();
}

void TForm4::FastFindEditChange(const QString& text)
{
    searchText_ = FastFindSearchText(text);
}

void TForm4::FastFind()
{
    const std::optional<int> row = ::FastFind(DatabaseGrid(), searchText_);
    if (!row) {
        // setText also fires textChanged, so searchText_ is recomputed from this text.
        FastFindEdit->setText(QStringLiteral("Not found"));
        FastFindEdit->selectAll(); // the next key replaces it
        return;
    }
    // A hit selects the Location cell of the found row, gives the grid focus and puts the Find
    // button back in place of the panel.
    Grid->SelectCell(StationColumn::Location, *row);
    Grid->setFocus();
    FastFindPanel->hide();
    FindButton->show();
}

void TForm4::SelectDxButtonClick()
{
    SelectStation(Station::Dx);
}

void TForm4::SelectHomeButtonClick()
{
    SelectStation(Station::Home);
}

void TForm4::SelectStation(Station station)
{
    AppState& s = App();
    const int row = Grid->CurrentGridRow();
    // Row 0, meaning no current cell, skips taking a station but still hides for Home and still
    // emits StationTaken.
    if (row != 0) {
        const TakeResult taken = SelectStationFromRow(s, DatabaseGrid(), row, station);
        // A refusal returns before any signal, leaving the window as it is.
        if (taken.Status == TakeStatus::Refused) {
            ShowError(taken.Message);
            return;
        }
        // Only a taken station asks about the default; any other status goes straight on to the
        // signal.
        if (taken.Status == TakeStatus::Taken) {
            const QString question =
                station == Station::Dx
                    ? QStringLiteral("Do you wish make this Dx Station selection as your default ?")
                    : QStringLiteral(
                          "Do you wish make this Home Station selection as your default ?");
            if (Messages().Show(MessageBoxes::Kind::Confirmation, MessageBoxes::Buttons::YesNo,
                                QString(), question, QPoint(-1, -1)) == MessageBoxes::Answer::Yes) {
                // Only this station becomes the default; the other stays as saved.
                if (SaveSetupStation(s, station))
                    Q_EMIT SetupSaved();
            }
        }
    }
    // The home choice hides this window first; the coordinator enables the
    // main window and returns to the opener.
    if (station == Station::Home)
        hide();
    Q_EMIT StationTaken(station);
    // Read after the signal, so this is the current row as it stands once the handlers of
    // StationTaken have returned.
    if (station == Station::Home)
        s.SelectedDbRow = Grid->CurrentGridRow();
}

void TForm4::SaveDataBaseButtonClick()
{
    // The list this window, the set-up window and the planner read, and its copy.
    if (!SaveDatabaseFile(DatabaseFileName) || !SaveDatabaseFile(DatabaseCopyFileName))
        return;
    Messages().Show(MessageBoxes::Kind::Information, MessageBoxes::Buttons::Ok, QString(),
                    QStringLiteral("The User area of the Dravik Data Base File has been updated."),
                    QPoint(-1, -1));
}

void TForm4::CloseButtonClick()
{
    // Hides, then signals Closed(true); CloseWindow differs only by passing false.
    hide();
    FormClose(true);
}

void TForm4::CloseWindow()
{
    hide();
    FormClose(false);
}

void TForm4::closeEvent(QCloseEvent* event)
{
    // Accepting and then going through CloseWindow makes the title-bar close behave like
    // CloseWindow, signalling Closed(false).
    event->accept();
    CloseWindow();
}

void TForm4::FormClose(bool byCloseButton)
{
    Q_EMIT Closed(byCloseButton);
}
