// SPDX-License-Identifier: GPL-3.0-or-later
#include <QChartView>
#include <QDateEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QValueAxis>
#include <QXYSeries>
#include <QtTest>

#include "ChartPrint.h"
#include "ClickablePanelWidget.h"
#include "MainWindowFixture.h"
#include "VersionInfo.h"

namespace
{

// Runs a poppler tool and returns what it wrote, or a null string when it could not run.
QString Poppler(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ChartPrintTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
            GTEST_SKIP() << "poppler-utils (pdftotext, pdfimages) is not installed";
        WriteSetupFile();
        OpenWindows();
    }

    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    // Prints the list row's chart through the Print button into a PDF file.
    QString PrintRow(int row, bool mono)
    {
        const QString pdf = QDir::current().filePath(QStringLiteral("chart%1.pdf").arg(row));
        form1->PrintDialogHook = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        Click(form1->PrintSetupButton);
        Click(mono ? form1->MonoPrinterButton : form1->ColourPrinterButton);
        form1->ChartSelectList->setCurrentRow(row);
        Click(form1->PrintButton);
        return pdf;
    }
};

// Every chart prints, whichever chart is on screen, as text and lines for the
// calculation date with a header naming stations, band, date and version.
TEST_F(ChartPrintTest, EveryChartPrintsAsVectorsWithItsHeader)
{
    form1->DatePicker->setDate(QDate(2026, 12, 13));
    const QString version = App().VersionInfo[FileVersionIndex];
    ASSERT_FALSE(version.isEmpty());
    for (const bool mono : {true, false}) {
        for (int row = 0; row < 7; ++row) {
            const int chart = row + 1;
            SCOPED_TRACE(QStringLiteral("chart %1 %2")
                             .arg(chart)
                             .arg(mono ? "mono" : "colour")
                             .toStdString());
            // The chart on screen is another one, emptied, so printing must compute.
            Click(form1->ChartButtons[chart == 1 ? 3 : 1]);
            const int shown = App().SweepKind;
            form1->ClearCharts();
            const QString pdf = PrintRow(row, mono);
            EXPECT_EQ(App().SweepKind, shown);
            EXPECT_TRUE(form1->ChartView(shown)->isVisible());
            EXPECT_FALSE(form1->PrintPanel->isVisible());

            const QString text = Poppler(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            ASSERT_FALSE(text.isEmpty()) << "no text in " << pdf.toStdString();
            for (const QString& part :
                 {QStringLiteral("Home N0CALL FN42li"), QStringLiteral("Dx DX1TST JO43jb"),
                  QStringLiteral("13/12/2026"), QStringLiteral("Tavrel ") + version,
                  QString::fromUtf8(chart == 7 ? "Start Day 13/12/2026" : "UTC Hour 13/12/2026")})
                EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n"
                                                 << text.toStdString();
            EXPECT_EQ(text.contains(QString::fromLatin1(MonoPrintNote)), mono);
            EXPECT_EQ(text.contains(QStringLiteral("solid line, circles")), mono);
            EXPECT_EQ(text.contains(QStringLiteral("Station A Red")), !mono);

            // pdfimages lists two heading lines and then one line per image.
            const QStringList images =
                Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            EXPECT_EQ(images.size(), 2) << images.join(QLatin1Char('\n')).toStdString();

            // The printed chart holds points of the calculation day.
            qsizetype points = 0;
            for (QAbstractSeries* s : form1->ChartView(chart)->chart()->series())
                points += qobject_cast<QXYSeries*>(s)->count();
            EXPECT_GT(points, 0);
        }
    }
}

} // namespace
