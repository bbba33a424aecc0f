// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDateEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "MainWindowFixture.h"

namespace
{

class DateEntryTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        WriteSetupFile();
        OpenWindows();
    }
};

// A date typed over the whole field is taken whole, and the chart runs once,
// when the date is complete.
TEST_F(DateEntryTest, TypedDateIsTakenWholeWithOneChartRun)
{
    struct Case {
        const char* typed;
        QDate expected;
        bool byFocusOut;
        int runs; // chart runs when the date is complete
    };
    const Case cases[] = {
        {"16 May 2010", QDate(2010, 5, 16), false, 1},
        {"1 January 2031", QDate(2031, 1, 1), false, 1},
        {"29 February 2024", QDate(2024, 2, 29), true, 1},
        // No such day: the date before stays and nothing runs.
        {"31 February 2010", QDate(2024, 2, 29), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QDateEdit* picker = form1->DatePicker;
        picker->setFocus();
        form1->activateWindow();
        QSignalSpy changes(picker, &QDateEdit::dateChanged);
        QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(picker, QString::fromLatin1(c.typed));
        EXPECT_EQ(changes.count(), 0) << "a chart run before the date was complete";
        if (c.byFocusOut)
            form1->ResetSizeButton->setFocus();
        else
            QTest::keyClick(picker, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(picker->date(), c.expected) << picker->date().toString().toStdString()
                                              << " shown as " << picker->text().toStdString();
        EXPECT_EQ(changes.count(), c.runs);
        EXPECT_EQ(picker->text(), picker->date().toString(QStringLiteral("d MMMM yyyy")));
        EXPECT_EQ(QDate(App().CalcYear, App().CalcMonth, App().CalcDay), c.expected);
    }
}

} // namespace
