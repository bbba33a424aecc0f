// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

#include "AppState.h"
#include "Clock.h"
#include "HomeDataScreen.h"
#include "MessageBoxes.h"
#include "SampleStations.h"
#include "SetupRecord.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit4.h"
#include "WindowCoordinator.h"

// Sets up and tears down the main-window tests: each test gets a scratch working directory, a
// freshly reset global AppState and the fixed clock. TearDown undoes these steps in reverse order.
// Tests that need a set-up file call WriteSetupFile before OpenWindows. CloseWindows may run
// inside a test and again in TearDown, because resetting an empty pointer does nothing. PrintTo
// makes googletest print QString values, quoted, in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The program's four windows over a fresh AppState, in a scratch working
// directory, with scripted message boxes and the clock fixed at
// 28 March 2026 21:15:30 (the computer on UTC).
class MainWindowFixture : public ::testing::Test
{
protected:
    static DateTimeDays Now() { return EncodeDateTime(2026, 3, 28, 21, 15, 30); }

    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        App() = AppState{};
        UseFixedClock(Now(), ZoneInfo{});
    }

    void TearDown() override
    {
        // The windows go first, while the fixed clock and the scratch directory are still in place
        // for anything they do as they close.
        CloseWindows();
        UseSystemClock();
        // This runs before dir_ is destroyed and removed, so the process is never left inside a
        // deleted directory.
        QDir::setCurrent(previous_);
    }

    // Creates the windows in the program's order, joined by the coordinator.
    void OpenWindows()
    {
        form1 = std::make_unique<TForm1>();
        // Counts quit requests instead of letting the main window end the application.
        form1->QuitHook = [this] { ++quitRequests; };
        coordinator.Attach(form1.get());
        form2 = std::make_unique<TForm2>();
        coordinator.Attach(form2.get());
        form4 = std::make_unique<TForm4>();
        coordinator.Attach(form4.get());
        homeData = std::make_unique<THomeDataForm>();
        coordinator.Attach(homeData.get());
        form1->show();
        QApplication::processEvents();
    }

    void CloseWindows()
    {
        // Destroyed in the reverse of the order OpenWindows creates them.
        homeData.reset();
        form4.reset();
        form2.reset();
        form1.reset();
    }

    // A set-up file with the sample stations, changed by edit.
    static void WriteSetupFile(const std::function<void(AppState&)>& edit = {})
    {
        AppState s;
        SampleStations(s);
        if (edit)
            edit(s);
        SetupRecord record{};
        FillSetupRecord(s, record);
        // A relative name, so the file lands in the scratch directory set in SetUp.
        QFile f(QStringLiteral("Tavrel.DAT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // An ASSERT in a static void helper returns only from this function; the calling test
        // carries on.
        ASSERT_EQ(f.write(reinterpret_cast<const char*>(record.data()), qint64(record.size())),
                  qint64(record.size()));
    }

    static void SampleStations(AppState& s)
    {
        PutSamplePair(s);
        s.FrequencyGHz = 10.4L;
        s.StartHour = 6;
        s.EndHour = 14;
        s.SweepKind = 1;
    }

    int CountShown(const QString& text) const
    {
        int n = 0;
        // Counts only exact matches of the whole text; it gives 0 when no such box was shown.
        for (const auto& m : messages.boxes.shown)
            n += m.text == text ? 1 : 0;
        return n;
    }

    ScopedScriptedMessages messages;
    WindowCoordinator coordinator;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<THomeDataForm> homeData;
    int quitRequests = 0;

private:
    QTemporaryDir dir_;
    QString previous_;
};
