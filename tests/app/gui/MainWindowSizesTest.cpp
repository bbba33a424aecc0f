// SPDX-License-Identifier: GPL-3.0-or-later
#include <QChartView>
#include <QLabel>
#include <QtTest>

#include "ClickablePanelWidget.h"
#include "MainWindowFixture.h"
#include "ScaledLayoutWidget.h"

namespace
{

// Checks the main window's layout at several sizes. The window is resized to each size, each of
// the nine pages is shown in turn, and every plain-text label on the client area is measured
// against the room it has. The window opens on the sample stations, so the charts, result boxes
// and legends carry real text.
class MainWindowSizesTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The set-up file must exist before OpenWindows so that the window opens on the sample
        // stations.
        WriteSetupFile();
        OpenWindows();
    }
    void CheckLabelsFit() const;
};

// Every text the window shows fits its label or box, on every chart with its
// result boxes and legends filled and on the two-panel ephemeris pages, from
// the smallest to the largest window size.
TEST_F(MainWindowSizesTest, EveryLabelFitsItsTextAtEverySize)
{
    for (const QSize size : {QSize(700, 540), QSize(1009, 770), QSize(1270, 970), QSize(1600, 1200),
                             QSize(1920, 1200)})
        for (int page = 1; page <= 9; ++page) {
            // Each failure is tagged with the size and page, so one loop can report many cases.
            SCOPED_TRACE(QStringLiteral("%1 x %2, page %3")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(page)
                             .toStdString());
            form1->resize(size);
            // Pages 1 to 7 are charts chosen by their buttons, after any ephemeris page is closed.
            // Pages 8 and 9 are the two ephemeris pages.
            if (page <= 7) {
                form1->EphemerisButtonClick(8); // Close
                QTest::mouseClick(form1->ChartButtons[page], Qt::LeftButton);
            } else {
                form1->TabControl1Click(5);
                form1->EphemerisButtonClick(page == 8 ? 4 : 5); // Selenographic, Illumination
            }
            // Lets the resize and page change reach the layouts before anything is measured.
            QApplication::processEvents();
            CheckLabelsFit();
        }
}

void MainWindowSizesTest::CheckLabelsFit() const
{
    for (const QLabel* label : form1->Client->findChildren<QLabel*>()) {
        // Rich text is skipped because QFontMetrics measures plain text only. Empty and hidden
        // labels have nothing to fit.
        if (!label->isVisible() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        const QRect room = label->contentsRect();
        const QFontMetrics fm = label->fontMetrics();
        // The label's own alignment and word-wrap flags are passed, so wrapped text is measured
        // over its several lines within the label's width.
        const QRect need = fm.boundingRect(
            room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
            label->text());
        // One pixel of slack in each direction absorbs rounding in the font measurement.
        EXPECT_TRUE(need.width() <= room.width() + 1 && need.height() <= room.height() + 1)
            << label->objectName().toStdString() << " \"" << label->text().toStdString()
            << "\" needs " << need.width() << "x" << need.height() << ", has " << room.width()
            << "x" << room.height();
    }
}

} // namespace
