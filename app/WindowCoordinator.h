// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <memory>

#include "StationFields.h"

class QWidget;
class TForm1;
class TForm2;
class TForm4;
class THomeDataForm;

// Owns the program's four windows and the navigation between them: which
// window opened which (AppState's OpenedFrom... flags), what each return does,
// where each window is placed, and which is enabled. The windows never name
// each other; they emit signals and this class answers them.
//
// Positions are frame positions (the top-left corner of the window's frame on
// the screen). The main window keeps its own place through every round trip.
class WindowCoordinator : public QObject
{
    Q_OBJECT
public:
    WindowCoordinator();
    ~WindowCoordinator() override;

    // Creates the windows in the program's order (the main window first, whose
    // start-up runs before the others exist) and owns them.
    void CreateWindows();

    // Takes windows created elsewhere (window tests); any of them may be
    // missing. Not owned.
    void Attach(TForm1* main);
    void Attach(TForm2* planner);
    void Attach(TForm4* database);
    void Attach(THomeDataForm* setup);

    TForm1* MainWindow() const;
    TForm2* Planner() const;
    TForm4* Database() const;
    THomeDataForm* Setup() const;

    // The main window's own place, as the operator left it.
    QPoint MainPlace() const { return mainPlace_; }

private:
    // The main window's upper tabs.
    void OpenPlanner();
    void OpenDatabaseFromMain();
    void OpenSetup();
    // The planner.
    void OpenDatabaseFromPlanner();
    void PlannerClosed();
    void BestDayChosen(const QDate& day);
    // The station database.
    void StationTaken(Station station);
    void DatabaseClosed(bool byCloseButton);
    // The set-up window.
    void OpenDatabaseFromSetup();
    void SetupHandedBack();
    void SetupClosed();
    void MainBehindSetup();
    void TakeDatabaseRow();

    void RememberMainPlace();
    QPoint BesideMain() const;
    void ReturnMain();
    void ShowStationSummary();
    void ReloadDatabaseView();
    void CloseDatabase();
    void RecalculateMain();
    void ShowStationTitles(const QString& homeTitle, const QString& dxTitle);
    // The window system keeps `window` above `owner`.
    static void MakeTransient(QWidget* window, QWidget* owner);

    QPointer<TForm1> main_;
    QPointer<TForm2> planner_;
    QPointer<TForm4> database_;
    QPointer<THomeDataForm> setup_;
    std::unique_ptr<TForm1> ownedMain_;
    std::unique_ptr<TForm2> ownedPlanner_;
    std::unique_ptr<TForm4> ownedDatabase_;
    std::unique_ptr<THomeDataForm> ownedSetup_;
    QPoint mainPlace_;
};
