// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowCoordinator.h"

#include "BestTimesView.h"

#include <QWidget>
#include <QWindow>

#include "AppState.h"
#include "FileLookup.h"
#include "FramePlacementWindow.h"
#include "GridTableView.h"
#include "MainControls.h"
#include "StationDatabase.h"
#include "Unit1.h"
#include "planner/Unit2.h"
#include "stations/HomeDataScreen.h"
#include "stations/Unit4.h"

namespace
{

// Secondary windows stand this far right of and below the main window.
const QPoint kBesideMain(100, 50);

} // namespace

WindowCoordinator::WindowCoordinator() = default;

WindowCoordinator::~WindowCoordinator()
{
    // The reverse of the order of creation; the main window writes the
    // settings file as it goes.
    ownedSetup_.reset();
    ownedDatabase_.reset();
    ownedPlanner_.reset();
    ownedMain_.reset();
}

TForm1* WindowCoordinator::MainWindow() const
{
    return main_;
}

TForm2* WindowCoordinator::Planner() const
{
    return planner_;
}

TForm4* WindowCoordinator::Database() const
{
    return database_;
}

THomeDataForm* WindowCoordinator::Setup() const
{
    return setup_;
}

void WindowCoordinator::CreateWindows()
{
    ownedMain_ = std::make_unique<TForm1>();
    Attach(ownedMain_.get());
    ownedPlanner_ = std::make_unique<TForm2>();
    Attach(ownedPlanner_.get());
    ownedDatabase_ = std::make_unique<TForm4>();
    Attach(ownedDatabase_.get());
    ownedSetup_ = std::make_unique<THomeDataForm>();
    Attach(ownedSetup_.get());
}

void WindowCoordinator::Attach(TForm1* main)
{
    main_ = main;
    mainPlace_ = FramePosition(main);
    connect(main, &TForm1::PlannerRequested, this, &WindowCoordinator::OpenPlanner);
    connect(main, &TForm1::DatabaseRequested, this, &WindowCoordinator::OpenDatabaseFromMain);
    connect(main, &TForm1::SetupRequested, this, &WindowCoordinator::OpenSetup);
    for (QWidget* window :
         {static_cast<QWidget*>(planner_.data()), static_cast<QWidget*>(database_.data()),
          static_cast<QWidget*>(setup_.data())})
        MakeTransient(window, main);
}

void WindowCoordinator::Attach(TForm2* planner)
{
    planner_ = planner;
    MakeTransient(planner, main_);
    connect(planner, &TForm2::DatabaseRequested, this, &WindowCoordinator::OpenDatabaseFromPlanner);
    connect(planner, &TForm2::SetupSaved, this, &WindowCoordinator::ShowStationSummary);
    connect(planner, &TForm2::Closed, this, &WindowCoordinator::PlannerClosed);
    connect(planner->BestTimesTab, &BestTimesView::DayChosen, this,
            &WindowCoordinator::BestDayChosen);
}

void WindowCoordinator::Attach(TForm4* database)
{
    database_ = database;
    MakeTransient(database, main_);
    connect(database, &TForm4::SetupSaved, this, &WindowCoordinator::ShowStationSummary);
    connect(database, &TForm4::StationTaken, this, &WindowCoordinator::StationTaken);
    connect(database, &TForm4::Closed, this, &WindowCoordinator::DatabaseClosed);
}

void WindowCoordinator::Attach(THomeDataForm* setup)
{
    setup_ = setup;
    MakeTransient(setup, main_);
    connect(setup, &THomeDataForm::StationTitlesChanged, this,
            &WindowCoordinator::ShowStationTitles);
    connect(setup, &THomeDataForm::SetupSaved, this, &WindowCoordinator::ShowStationSummary);
    connect(setup, &THomeDataForm::DatabaseChanged, this, &WindowCoordinator::ReloadDatabaseView);
    connect(setup, &THomeDataForm::DatabaseWanted, this, &WindowCoordinator::OpenDatabaseFromSetup);
    connect(setup, &THomeDataForm::DatabaseCloseWanted, this, &WindowCoordinator::CloseDatabase);
    connect(setup, &THomeDataForm::DatabaseRowWanted, this, &WindowCoordinator::TakeDatabaseRow);
    connect(setup, &THomeDataForm::MainWindowWanted, this, &WindowCoordinator::MainBehindSetup);
    connect(setup, &THomeDataForm::RecalculateWanted, this, &WindowCoordinator::RecalculateMain);
    connect(setup, &THomeDataForm::HandedBack, this, &WindowCoordinator::SetupHandedBack);
    connect(setup, &THomeDataForm::Closed, this, &WindowCoordinator::SetupClosed);
}

void WindowCoordinator::MakeTransient(QWidget* window, QWidget* owner)
{
    if (!window || !owner)
        return;
    // The window system takes a dialog's owner as the window it stays above;
    // an ordinary window it places on its own.
    if (window->windowType() == Qt::Window)
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    // Not a Qt parent: a disabled parent would disable its child windows too.
    window->winId();
    owner->winId();
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(owner->windowHandle());
}

// ---- Places ---------------------------------------------------------------------

void WindowCoordinator::RememberMainPlace()
{
    if (!main_)
        return;
    // A hidden main window keeps the place it had when it was put away.
    if (main_->isVisible())
        mainPlace_ = FramePosition(main_);
    App().MainWindowLeft = mainPlace_.x();
    App().MainWindowTop = mainPlace_.y();
}

QPoint WindowCoordinator::BesideMain() const
{
    return mainPlace_ + kBesideMain;
}

// The main window comes back where the operator left it, enabled, on its
// first tab, showing the state the other window handed back.
void WindowCoordinator::ReturnMain()
{
    if (!main_)
        return;
    main_->setEnabled(true);
    ReturnFrame(main_, mainPlace_);
    main_->ReturnToMain();
    main_->ShowHandedBackState();
}

// ---- The main window's tabs -------------------------------------------------------

void WindowCoordinator::OpenPlanner()
{
    if (!main_ || !planner_)
        return;
    RememberMainPlace();
    main_->hide();
    main_->setEnabled(false);
    MakeTransient(planner_, main_);
    planner_->ShowPlanner(mainPlace_.x(), mainPlace_.y());
    MarkOpenedFromPlanner(App());
}

void WindowCoordinator::OpenDatabaseFromMain()
{
    if (!main_ || !database_)
        return;
    RememberMainPlace();
    // The database returns to the main window, whatever opened it last.
    MarkOpenedFromMain(App());
    main_->ClearCharts();
    MakeTransient(database_, main_);
    PlaceFrame(database_, BesideMain());
    database_->OpenDatabaseWindow();
    main_->setEnabled(false);
}

void WindowCoordinator::OpenSetup()
{
    if (!main_ || !setup_)
        return;
    RememberMainPlace();
    MarkOpenedFromSetup(App());
    MakeTransient(setup_, main_);
    setup_->ShowSetupWindow();
    main_->setEnabled(false);
}

// ---- The planner ----------------------------------------------------------------

void WindowCoordinator::OpenDatabaseFromPlanner()
{
    if (!database_)
        return;
    AppState& s = App();
    MarkOpenedFromPlanner(s);
    RememberMainPlace();
    // The saved copy of the database when there is one; a first run has only
    // the shipped list, which is better than an empty grid.
    if (!FindExistingFile(DatabaseCopyFileName).isEmpty())
        database_->LoadDatabaseFile(DatabaseCopyFileName);
    else
        database_->LoadDatabaseFile(DatabaseFileName);
    if (main_)
        main_->hide();
    database_->resize(415, 700);
    database_->Grid->setFixedSize(400, 610);
    MakeTransient(database_, planner_);
    PlaceFrame(database_, BesideMain());
    database_->show();
    database_->raise();
    database_->activateWindow();
}

void WindowCoordinator::PlannerClosed()
{
    App().OpenedFromMain = 1;
    ReturnMain();
}

void WindowCoordinator::BestDayChosen(const QDate& day)
{
    if (!day.isValid())
        return;
    // The main window takes the day of the chosen window and shows its
    // signal-width chart; closing the planner hands it back.
    AppState& s = App();
    s.CalcYear = uint16_t(day.year());
    s.CalcMonth = uint16_t(day.month());
    s.CalcDay = uint16_t(day.day());
    s.CalcHour = 0;
    s.CalcMinute = 0;
    s.SweepKind = 2;
    if (planner_ && planner_->isVisible())
        planner_->close();
    else
        ReturnMain();
}

// ---- The station database ---------------------------------------------------------

void WindowCoordinator::StationTaken(Station station)
{
    AppState& s = App();
    if (station == Station::Home && main_)
        main_->setEnabled(true);
    if (s.OpenedFromMain == 1) {
        ShowStationSummary();
        if (setup_)
            setup_->ClearOptionsSelection();
        // Closing returns to the main window (DatabaseClosed).
        CloseDatabase();
    } else if (s.OpenedFromPlanner == 1) {
        // The database stays up over the planner; the main window behind them
        // shows the new station.
        if (main_) {
            main_->setEnabled(true);
            main_->ShowStationSummary();
            main_->Recalculate();
        }
        if (setup_)
            setup_->ClearOptionsSelection();
        if (planner_)
            planner_->FormActivate();
    } else if (s.OpenedFromSetup == 1) {
        ShowStationSummary();
        if (database_)
            s.SelectedDbRow = database_->CurrentRow();
        if (main_)
            main_->SelectFirstTab();
        if (setup_)
            setup_->ClearOptionsSelection();
        CloseDatabase();
        if (setup_) {
            PlaceFrame(setup_, BesideMain());
            setup_->ShowSetupWindow();
        }
    }
}

void WindowCoordinator::DatabaseClosed(bool byCloseButton)
{
    const AppState& s = App();
    if (s.OpenedFromMain == 1) {
        ReturnMain();
    } else if (s.OpenedFromPlanner == 1) {
        if (main_)
            main_->Recalculate();
        if (planner_) {
            planner_->raise();
            planner_->activateWindow();
        }
    } else if (s.OpenedFromSetup == 1) {
        if (setup_) {
            setup_->raise();
            setup_->activateWindow();
        }
    } else if (byCloseButton) {
        ReturnMain();
    }
}

void WindowCoordinator::CloseDatabase()
{
    if (database_)
        database_->CloseWindow();
}

void WindowCoordinator::ReloadDatabaseView()
{
    if (database_)
        database_->ReloadGrid();
}

// ---- The set-up window --------------------------------------------------------------

void WindowCoordinator::OpenDatabaseFromSetup()
{
    if (!database_)
        return;
    RememberMainPlace();
    if (main_)
        main_->ClearCharts();
    MakeTransient(database_, setup_);
    PlaceFrame(database_, BesideMain());
    database_->OpenDatabaseWindow();
    if (main_)
        main_->setEnabled(false);
    App().SelectedDbRow = database_->CurrentRow();
}

void WindowCoordinator::TakeDatabaseRow()
{
    if (database_)
        App().SelectedDbRow = database_->CurrentRow();
}

void WindowCoordinator::SetupHandedBack()
{
    ReturnMain();
}

void WindowCoordinator::SetupClosed()
{
    App().OpenedFromMain = 1;
    ReturnMain();
}

// After a save in the set-up window the main window stands enabled behind it.
void WindowCoordinator::MainBehindSetup()
{
    if (!main_)
        return;
    main_->SelectFirstTab();
    main_->EnableLiveClock();
    main_->show();
    main_->setEnabled(true);
}

// ---- Passing on -------------------------------------------------------------------

void WindowCoordinator::ShowStationSummary()
{
    if (main_)
        main_->ShowStationSummary();
}

void WindowCoordinator::RecalculateMain()
{
    if (main_)
        main_->Recalculate();
}

void WindowCoordinator::ShowStationTitles(const QString& homeTitle, const QString& dxTitle)
{
    if (main_)
        main_->ShowStationTitles(homeTitle, dxTitle);
}
