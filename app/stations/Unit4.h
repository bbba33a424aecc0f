// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "AppState.h"
#include "GridModel.h"
#include "StationFields.h"

class GridTableView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The station database window: the shipped list of stations (protected) and
// the user area, a fast find, and taking a row as the home or the Dx station.
// It shows the database kept in AppState; where it returns to is decided by
// the window coordinator, which it tells through its signals.
class TForm4 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    GridModel& DatabaseGrid() { return App().StationDatabase; }
    // Shows the grid's data again after it was changed from outside.
    void ReloadGrid();
    // Loads `name` from the current directory into the grid when the file is
    // there; a file that cannot be read is reported and changes nothing.
    // True when the grid now holds the file.
    bool LoadDatabaseFile(const QString& name);
    // Saves the grid as `name` in the current directory; failures are reported.
    // A station list that could not be read and was not restored is never
    // written into.
    bool SaveDatabaseFile(const QString& name);
    // False, after saying why, while the station list is damaged and not restored.
    bool DatabaseFileWritable();
    // The grid row of the current cell (0 when none).
    int CurrentRow() const;

    GridTableView* Grid = nullptr;
    QPushButton* SelectDxButton = nullptr;
    QPushButton* SelectHomeButton = nullptr;
    QPushButton* SaveDataBaseButton = nullptr;
    QPushButton* FindButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QGroupBox* FastFindPanel = nullptr;
    QLineEdit* FastFindEdit = nullptr;

public Q_SLOTS:
    // Loads "DravikDXCC.ini" when present and shows the window.
    void OpenDatabaseWindow();
    // Hides the window and returns to the window that opened it.
    void CloseWindow();

public:
    // Handlers, one per control event.
    void GridClick(int col, int row);
    void GridDblClick(int col, int row);
    void FindButtonClick();
    void FastFindEditChange(const QString& text);
    void FastFind();
    void SelectDxButtonClick();
    void SelectHomeButtonClick();
    void SaveDataBaseButtonClick();
    void CloseButtonClick();

Q_SIGNALS:
    // The set-up file was saved with a station taken from the grid.
    void SetupSaved();
    // A station was taken (or row 0 left nothing to take): back to the opener.
    void StationTaken(Station station);
    // The window was hidden; byCloseButton for its "&Close [Esc]" button.
    void Closed(bool byCloseButton);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SelectStation(Station station);
    void FormClose(bool byCloseButton);

    // A station list that cannot be read: offers to put the shipped one in
    // its place. True when the grid now holds the restored list.
    bool OfferRestore(const QString& path, const QString& reason);
    QString searchText_;
    // The station list that could not be read and was not restored; empty when none.
};
