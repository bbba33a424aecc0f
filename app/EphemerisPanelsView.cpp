// SPDX-License-Identifier: GPL-3.0-or-later
// The "Ephemeris data" panel and the ten result panels of the own ephemeris.

#include <QChartView>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "AppState.h"
#include "EphemerisRecord.h"
#include "ScaledLayoutWidget.h"
#include "Unit1.h"

namespace
{

// CaptionWidth is only a minimum, since a longer caption widens its panel. Rows are RowHeight tall
// with a 2-unit gap between them.
constexpr int CaptionWidth = 196;
constexpr int BoxWidth = 118;
constexpr int RowHeight = 20;
constexpr int TitleHeight = 24;

// These object names are given to the panels, and WriteEphemerisPanels finds each context label by
// its name with "Context" appended, so both places depend on this list. The order follows
// EphemerisPanelId.
const char* const PanelNames[] = {
    "TimePanel",         "SunPanel",  "MoonPanel", "SubEarthPanel",    "SubSolarPanel",
    "IlluminationPanel", "DiscPanel", "AxisPanel", "TopocentricPanel", "NumericalResultsPanel"};

// The buttons of the "Ephemeris data" panel, in order.
const char* const ButtonCaptions[] = {"Numerical Results",
                                      "Time",
                                      "Sun Position",
                                      "Moon",
                                      "Selenographic coords ",
                                      "Moon Illumination",
                                      "PA of rotation axis",
                                      "Topocentric corrections",
                                      "Close"};
const char* const ButtonNames[] = {"NumericalResultsButton",
                                   "TimeButton",
                                   "SunPositionButton",
                                   "MoonButton",
                                   "SelenographicButton",
                                   "MoonIlluminationButton",
                                   "AxisButton",
                                   "TopocentricButton",
                                   "CloseEphemerisButton"};

// The boxes are sunken, white and right-aligned. Their text can be selected with the mouse for
// copying, but it cannot be edited.
QLabel* ValueBox(QWidget* parent, const QRect& r)
{
    auto* box = new QLabel(parent);
    box->setGeometry(r);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, Qt::white);
    box->setPalette(p);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}

} // namespace

// Every window of this list must be created before WriteEphemerisPanels, HideEphemerisPanels or
// ShowEphemerisPanels runs, because those dereference ResultPanels without a check. All frames
// start hidden.
void TForm1::CreateEphemerisPanels()
{
    EphemerisDataPanel = new QFrame(Client);
    EphemerisDataPanel->setObjectName(QStringLiteral("EphemerisDataPanel"));
    EphemerisDataPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    EphemerisDataPanel->setLineWidth(2);
    EphemerisDataPanel->setAutoFillBackground(true);
    // A height of 36 + 9 × 30 = 306 fits the nine 26-high buttons placed at 32 + 30i.
    EphemerisDataPanel->setGeometry(65, 55, 180, 36 + 9 * 30);
    auto* heading = new QLabel(QStringLiteral("Ephemeris data"), EphemerisDataPanel);
    heading->setGeometry(8, 6, 164, 22);
    heading->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 9; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(ButtonCaptions[i]), EphemerisDataPanel);
        b->setObjectName(QString::fromLatin1(ButtonNames[i]));
        b->setGeometry(8, 32 + 30 * i, 164, 26);
        connect(b, &QPushButton::clicked, this, [this, i] { EphemerisButtonClick(i); });
    }
    EphemerisDataPanel->hide();

    // The panels are laid out once from the captions the core gives; only the
    // box texts change afterwards.
    const EphemerisPanelSet set = BuildEphemerisPanels(App().Ephemeris);
    for (size_t p = 0; p < set.size(); ++p) {
        const EphemerisPanel& panel = set[p];
        // A summary line counts as one box, because it spans the panel, so only ordinary rows
        // decide how many box columns the panel needs.
        int boxes = 1;
        for (const EphemerisRow& row : panel.Rows)
            boxes = std::max(boxes, int(row.IsLine ? 1 : row.Boxes.size()));
        // Captions are measured so that none is cut; the context line is
        // measured for the longest text it can hold.
        const QFontMetrics metrics(font());
        int captionWidth = CaptionWidth;
        for (const EphemerisRow& row : panel.Rows)
            if (!row.IsLine)
                captionWidth = std::max(captionWidth, metrics.horizontalAdvance(row.Caption) + 14);
        const int contextWidth = metrics.horizontalAdvance(QString::fromUtf8(
                                     "28/12/2026 23:59 UTC, observer home WWWWWWWW at 89.99° S "
                                     "179.99° W")) +
                                 8;
        const int lineWidth = captionWidth + 2 * BoxWidth;
        // The panel takes the widest of its box columns, its summary line and the longest context
        // text, plus 12. For example, a caption width of 196 with three boxes gives 196 + 3 × 122
        // = 562 before the context width is compared.
        const int width =
            std::max({captionWidth + boxes * (BoxWidth + 4), lineWidth, contextWidth}) + 12;
        const int rowsTop = TitleHeight + RowHeight;
        // For example, the three-row Time panel is 44 + 3 × 22 + 10 = 120 high.
        const int height = rowsTop + int(panel.Rows.size()) * (RowHeight + 2) + 10;

        auto* frame = new QFrame(Client);
        frame->setObjectName(QString::fromLatin1(PanelNames[p]));
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setLineWidth(2);
        frame->setAutoFillBackground(true);
        frame->setGeometry(250, 55, width, height);
        auto* title = new QLabel(panel.Title, frame);
        title->setObjectName(QString::fromLatin1(PanelNames[p]) + QStringLiteral("Title"));
        title->setGeometry(6, 4, width - 12, TitleHeight - 4);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto* context = new QLabel(frame);
        context->setObjectName(QString::fromLatin1(PanelNames[p]) + QStringLiteral("Context"));
        context->setGeometry(6, TitleHeight - 2, width - 12, RowHeight);

        QList<QList<QLabel*>> rowBoxes;
        for (int r = 0; r < panel.Rows.size(); ++r) {
            const EphemerisRow& row = panel.Rows[r];
            const int y = rowsTop + r * (RowHeight + 2);
            QList<QLabel*> labels;
            if (row.IsLine) {
                // A summary line spans the whole panel.
                QLabel* line = ValueBox(frame, QRect(6, y, width - 12, RowHeight));
                line->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
                labels.append(line);
            } else {
                auto* caption = new QLabel(row.Caption, frame);
                caption->setGeometry(6, y, captionWidth - 8, RowHeight);
                for (int b = 0; b < row.Boxes.size(); ++b)
                    labels.append(ValueBox(
                        frame, QRect(captionWidth + b * (BoxWidth + 4), y, BoxWidth, RowHeight)));
            }
            // Each entry of rowBoxes lines up with one row of the panel, which
            // WriteEphemerisPanels relies on when it fills the texts.
            rowBoxes.append(labels);
        }
        ResultPanels[p] = frame;
        ResultBoxes[p] = rowBoxes;
        frame->hide();
    }
    // The two-panel pages put their second panel under the first, so that
    // neither covers the other's boxes.
    const auto below = [this](EphemerisPanelId second, EphemerisPanelId first) {
        const QRect r = ResultPanels[size_t(first)]->geometry();
        // QRect::bottom() is the last row of pixels, so adding 1 + 6 leaves a 6-unit gap between
        // the two panels.
        ResultPanels[size_t(second)]->move(r.left(), r.bottom() + 1 + 6);
    };
    below(EphemerisPanelId::SubEarth, EphemerisPanelId::SubSolar);
    below(EphemerisPanelId::Illumination, EphemerisPanelId::Disc);
}

void TForm1::WriteEphemerisPanels()
{
    const EphemerisPanelSet set = BuildEphemerisPanels(App().Ephemeris);
    const QString context = EphemerisContextText(App());
    for (size_t p = 0; p < set.size(); ++p) {
        const EphemerisPanel& panel = set[p];
        if (auto* label = ResultPanels[p]->findChild<QLabel*>(QString::fromLatin1(PanelNames[p]) +
                                                              QStringLiteral("Context")))
            label->setText(context);
        const QList<QList<QLabel*>>& boxes = ResultBoxes[p];
        // Both limits are checked, so a panel whose row or box count differs from the one it was
        // laid out with fills only the boxes that exist.
        for (int r = 0; r < panel.Rows.size() && r < boxes.size(); ++r) {
            const EphemerisRow& row = panel.Rows[r];
            if (row.IsLine) {
                if (!boxes[r].isEmpty())
                    boxes[r][0]->setText(LineText(row));
                continue;
            }
            for (int b = 0; b < row.Boxes.size() && b < boxes[r].size(); ++b)
                boxes[r][b]->setText(row.Boxes[b].Text);
        }
    }
}

void TForm1::HideEphemerisPanels()
{
    for (QFrame* panel : ResultPanels)
        panel->hide();
}

// Every panel is hidden first, so only the listed panels remain visible. raise() puts them above
// any widget they overlap.
void TForm1::ShowEphemerisPanels(std::initializer_list<EphemerisPanelId> shown)
{
    HideEphemerisPanels();
    for (EphemerisPanelId id : shown) {
        ResultPanels[size_t(id)]->show();
        ResultPanels[size_t(id)]->raise();
    }
}

void TForm1::EphemerisButtonClick(int button)
{
    using Id = EphemerisPanelId;
    switch (button) {
    case 0:
        ShowEphemerisPanels({Id::NumericalResults});
        break;
    case 1:
        ShowEphemerisPanels({Id::Time});
        break;
    case 2:
        ShowEphemerisPanels({Id::Sun});
        // The Sun and Moon pages also hide Charts[3].
        Charts[3]->hide();
        break;
    case 3:
        ShowEphemerisPanels({Id::Moon});
        Charts[3]->hide();
        break;
    case 4:
        ShowEphemerisPanels({Id::SubSolar, Id::SubEarth});
        break;
    case 5:
        ShowEphemerisPanels({Id::Disc, Id::Illumination});
        break;
    case 6:
        ShowEphemerisPanels({Id::Axis});
        break;
    case 7:
        ShowEphemerisPanels({Id::Topocentric});
        break;
    // Close, and any number not listed above, hides the button panel and every result panel and
    // switches back to the first tab.
    default:
        HideEphemerisPanels();
        EphemerisDataPanel->hide();
        TabControl1->setCurrentIndex(0);
        break;
    }
}
