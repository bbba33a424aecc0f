// SPDX-License-Identifier: GPL-3.0-or-later
// The seven charts of the main window, their overlay boxes, and the writing
// of sweep results into them.

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <functional>

#include "AppState.h"
#include "ChartPrint.h"
#include "ChartPrintView.h"
#include "ChartSet.h"
#include "ClickablePanelWidget.h"
#include "MainPaletteView.h"
#include "MainResultSlotsView.h"
#include "ScaledLayoutWidget.h"
#include "Unit1.h"

namespace
{

// Runs a function whenever the watched widget's font changes.
class FontChangeWatcher : public QObject
{
public:
    // Parented to the watched label, so it is destroyed with it. The function is kept and run
    // later, not now.
    FontChangeWatcher(QObject* parent, std::function<void()> changed)
        : QObject(parent), changed_(std::move(changed))
    {
    }
    // Always returns false, so the label still handles every event itself. Each FontChange queues
    // one more run of the function.
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Queued, so that it runs once the window has set every font.
        if (event->type() == QEvent::FontChange)
            QMetaObject::invokeMethod(this, changed_, Qt::QueuedConnection);
        return false;
    }

private:
    // The placement function, with its own copies of what the lambda captured.
    std::function<void()> changed_;
};

// The chart views' design-size geometry. LayoutChartOverlays scales box widths by the view's
// actual width over ChartWidth.
constexpr int ChartLeft = 6;
constexpr int ChartTop = 332;
constexpr int ChartWidth = 997;
constexpr int ChartHeight = 432;
// The result boxes of Chart2 and Chart5 at the design size.
constexpr int BoxRowHeight = 44;
// Worked example: a view twice the design width (1994) gets boxes 656 wide.
constexpr int BoxWidth = 328;

// name becomes the series' object name and title its display name. line chooses a line series over
// a circle scatter series.
struct SeriesDef {
    const char* name;
    const char* title;
    bool line;
};

// kind is both the index into Charts and the number in the view's name "Chart<kind>". The order of
// series fixes the index SeriesAt uses.
struct ChartDef {
    int kind;
    const char* title;
    const char* leftCaption;
    double leftMin, leftMax;
    const char* bottomCaption;
    double bottomMin, bottomMax, bottomStep;
    std::vector<SeriesDef> series;
    std::vector<std::pair<const char*, QColor>> legend;
};

const std::vector<ChartDef>& ChartDefs()
{
    using namespace MainColours;
    // Built once. Within each chart, series order is the index a SeriesRef names, so reordering
    // entries sends data to different series.
    static const std::vector<ChartDef> defs = {
        {1,
         "Libration Rate",
         "Libration rate Deg/min",
         0,
         0.0045,
         "UTC Hour",
         0,
         24,
         2,
         {{"Station_A", "Station_A", true},
          {"Station_B", "Station_B", true},
          {"Series5", "Station A", false},
          {"Series6", "Station B", false},
          {"Series14", "AverageLine", true},
          {"Series13", "AverageDot", false}},
         {{"Home Station A Red", Red},
          {"Dx      Station B Blue", Blue},
          {"Station B at A Green", Green}}},
        {2,
         "Signal Width",
         "Signal width Hz",
         0,
         40,
         "UTC Hour",
         0,
         24,
         2,
         {{"Series3", "Seris0", true},
          {"Series12", "Seris1", true},
          {"Series7", "Series2", false},
          {"Series8", "Series3", false},
          {"Series1", "Seris4", true},
          {"Series15", "Seris5", false}},
         {{"Home Station A Red", Red},
          {"Dx      Station A Blue", Blue},
          {"Station B at A Green", Green}}},
        {3,
         " Elevation Window",
         "Elevation in \u00b0",
         0,
         90,
         "UTC Hour",
         0,
         24,
         2,
         {{"Series2", "Station_A", false}, {"Series4", "Station_B", false}},
         {{"HomeStation A Red", Red}, {"Dx     Station B Blue", Blue}}},
        {4,
         "Spatial Offset",
         "Clockwase Spatial off set in degrees",
         -90,
         90,
         "UTC Hour",
         0,
         24,
         2,
         {{"Series10", "Spatial Station A", false}, {"Series9", "Spatial Station B", false}},
         {{"Home Station A Red", Red}, {"Dx      Station B Blue", Blue}}},
        {5,
         "Signal Width - Time Window",
         "Signal Width in Hz",
         0,
         40,
         "UTC Hour",
         0,
         24,
         1,
         {{"Series16", "Station A", false},
          {"Series17", "Station B", false},
          {"Series18", "Average", false}},
         {{"Home Station A Red", Red}, {"Dx      Station A Blue", Blue}}},
        {6,
         "Doppler",
         "Doppler Shift in Hz",
         -4000,
         4000,
         "UTC Hour",
         0,
         24,
         2,
         {{"Series19", "Station A Doppler", false}, {"Series20", "Station B Doppler", false}},
         {{"Home Station A Red", Red}, {"Dx      Station B Blue", Blue}}},
        {7,
         "Libration over 7 days",
         "Signal width Hz",
         0,
         40,
         "Hours since Start Day ",
         0,
         168,
         24,
         {{"Series11", "Series11", true},
          {"Series21", "Series21", true},
          {"PointSeries1", "Station A", false},
          {"PointSeries2", "Station B", false},
          {"Series22", "Series22", true},
          {"PointSeries3", "Station B at A", false}},
         {{"Home Station A Red", Red},
          {"Dx      Station A Blue", Blue},
          {"Station B at A Green", Green}}},
    };
    return defs;
}

QColor PointQColour(PointColour c)
{
    // Green falls through to the final return, together with any value not handled by a case.
    switch (c) {
    case PointColour::Red:
        return MainColours::Red;
    case PointColour::Blue:
        return MainColours::Blue;
    case PointColour::Green:
        break;
    }
    return MainColours::Green;
}

// Named after its slot so SlotControl can find it later. Hidden until a sweep result or the window
// shows it.
QLabel* OverlayLabel(QWidget* parent, ResultSlot slot, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(ResultSlotControlName(slot)));
    label->setProperty(ScaledLayout::FontOnlyProperty, true);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    QFont f = label->font();
    f.setPointSizeF(7.5);
    f.setBold(true);
    label->setFont(f);
    label->hide();
    return label;
}

// A result box: a heading and two text lines, in the station's colour. The
// window places it; its lines follow the box.
QFrame* ResultBox(QWidget* parent, const ExtremeSlots& slots, const char* heading,
                  const QColor& colour)
{
    // The frame takes the box slot's name. Its two text labels take the when and where slot names,
    // so sweep texts addressed to those slots land inside the box.
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(ResultSlotControlName(slots.box)));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setAutoFillBackground(true);
    frame->setProperty(ScaledLayout::FontOnlyProperty, true);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, MainColours::Cream);
    p.setColor(QPalette::WindowText, colour);
    frame->setPalette(p);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(0);
    const char* texts[] = {heading, ResultSlotControlName(slots.when),
                           ResultSlotControlName(slots.where)};
    // Label 0 is the bold fixed heading. Labels 1 and 2 start empty and are known only by their
    // object names.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(frame);
        QFont f = label->font();
        f.setPointSizeF(7.5);
        f.setBold(i == 0);
        label->setFont(f);
        label->setProperty(ScaledLayout::FontOnlyProperty, true);
        if (i == 0)
            label->setText(QString::fromLatin1(texts[i]));
        else
            label->setObjectName(QString::fromLatin1(texts[i]));
        layout->addWidget(label);
    }
    // Hidden until a sweep result shows it.
    frame->hide();
    return frame;
}

// Returns the chart's first axis of that orientation, or null if there is none or it is not a
// value axis.
QValueAxis* Axis(QChart* chart, Qt::Orientation orientation)
{
    const QList<QAbstractAxis*> axes = chart->axes(orientation);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
}

} // namespace

// Builds every chart in ChartDefs order and stores each view in Charts[kind]. Any method indexing
// Charts depends on this having run. Only Chart1 stays visible afterwards.
void TForm1::CreateCharts()
{
    for (const ChartDef& def : ChartDefs()) {
        auto* chart = new QChart();
        chart->setTitle(QString::fromUtf8(def.title));
        QFont titleFont = chart->titleFont();
        titleFont.setPointSizeF(10);
        titleFont.setBold(true);
        chart->setTitleFont(titleFont);
        chart->legend()->hide();
        chart->setBackgroundRoundness(0);
        chart->setMargins(QMargins(6, 6, 6, 6));

        // Both axes are parented to the chart, which owns them.
        auto* bottom = new QValueAxis(chart);
        bottom->setTitleText(QString::fromUtf8(def.bottomCaption));
        bottom->setRange(def.bottomMin, def.bottomMax);
        bottom->setTickType(QValueAxis::TicksDynamic);
        // With the anchor at 0, bottomStep 2 over 0…24 gives ticks 0, 2, …, 24. Chart7's step of
        // 24 over 0…168 gives one tick per day.
        bottom->setTickAnchor(0);
        bottom->setTickInterval(def.bottomStep);
        bottom->setLabelFormat(QStringLiteral("%g"));
        auto* left = new QValueAxis(chart);
        left->setTitleText(QString::fromUtf8(def.leftCaption));
        left->setRange(def.leftMin, def.leftMax);
        // Ten ticks across 0…0.0045 space the labels 0.0005 apart.
        if (def.kind == 1) {
            // Rates of a few thousandths of a degree a minute: "0.####".
            left->setTickCount(10);
            left->setLabelFormat(QStringLiteral("%.4g"));
        } else if (def.kind == 3 || def.kind == 4) {
            left->setTickType(QValueAxis::TicksDynamic);
            left->setTickAnchor(0);
            // Elevation 0…90 every 10 gives ten ticks. Spatial offset −90…90 every 30 gives seven.
            left->setTickInterval(def.kind == 3 ? 10 : 30);
            left->setLabelFormat(QStringLiteral("%g"));
        } else {
            // Doppler −4000…4000 with 9 ticks steps by 1000. The other charts' 0…40 with 6 ticks
            // steps by 8.
            left->setTickCount(def.kind == 6 ? 9 : 6);
            left->setLabelFormat(QStringLiteral("%g"));
        }
        chart->addAxis(bottom, Qt::AlignBottom);
        chart->addAxis(left, Qt::AlignLeft);

        // Series are added in definition order, so chart->series() indexes match the definition
        // list.
        for (const SeriesDef& s : def.series) {
            QXYSeries* series = nullptr;
            if (s.line) {
                series = new QLineSeries(chart);
            } else {
                auto* points = new QScatterSeries(chart);
                points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
                points->setMarkerSize(5.0);
                points->setBorderColor(Qt::transparent);
                series = points;
            }
            series->setObjectName(QString::fromLatin1(s.name));
            series->setName(QString::fromLatin1(s.title));
            chart->addSeries(series);
            // Axes are attached only after addSeries, as QChart requires the series to belong to
            // the chart first.
            series->attachAxis(bottom);
            series->attachAxis(left);
        }

        // Each view is a child of Client and starts at the design geometry.
        auto* view = new QChartView(chart, Client);
        view->setObjectName(QStringLiteral("Chart%1").arg(def.kind));
        view->setGeometry(ChartLeft, ChartTop, ChartWidth, ChartHeight);
        view->setRenderHint(QPainter::Antialiasing);
        // Axis labels and titles change size with every band and date; a
        // partial update leaves pieces of the old ones on screen.
        view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
        view->setCacheMode(QGraphicsView::CacheNone);
        view->setProperty(ScaledLayout::ScaleChildrenProperty, true);
        view->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Charts[def.kind] = view;

        // Legend texts: fixed coloured lines in the plot's lower right corner.
        QList<QLabel*> legend;
        // Labels are children of the view and kept in definition order.
        for (const auto& [text, colour] : def.legend) {
            auto* label = new QLabel(QString::fromLatin1(text), view);
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, colour);
            label->setPalette(p);
            QFont f = label->font();
            f.setPointSizeF(8);
            f.setBold(true);
            label->setFont(f);
            label->adjustSize();
            label->setProperty(ScaledLayout::FontOnlyProperty, true);
            label->setProperty(ChartLegendProperty, true);
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            legend.append(label);
        }
        // Stacks the labels upward from the plot's lower-right corner, the last definition entry
        // lowest, 4 px above the corner and 6 px in from its right edge.
        const auto place = [view, legend] {
            // The chart fills the viewport, so plot coordinates are viewport coordinates.
            const QRectF plot = view->chart()->plotArea();
            const QPoint corner = view->viewport()->mapToParent(plot.bottomRight().toPoint());
            int y = corner.y() - 4;
            // Worked example: corner y 400 and labels 15 high put the last label at 381 and the
            // one before at 366.
            for (int i = int(legend.size()) - 1; i >= 0; --i) {
                QLabel* label = legend[i];
                label->adjustSize();
                y -= label->height();
                label->move(corner.x() - label->width() - 6, y);
            }
        };
        // Re-placed whenever the chart moves or resizes its plot area.
        connect(chart, &QChart::plotAreaChanged, view, place);
        // The window scales the legend's font after the chart has been laid
        // out; the legend is sized again for the new font.
        for (QLabel* label : legend)
            label->installEventFilter(new FontChangeWatcher(label, place));
    }
    // Only Chart1 stays shown. ApplySelection later chooses the visible chart.
    for (int kind = 2; kind <= 7; ++kind)
        Charts[kind]->hide();

    using namespace MainColours;
    // Chart2: minimum boxes along the bottom, maximum boxes along the top.
    QWidget* c2 = Charts[2];
    // Chart5: the same layout with its own boxes, and the hour window's ends.
    QWidget* c5 = Charts[5];
    // Chart2 and Chart5 get the same four boxes and two path labels, each bound to its own slot
    // set. LayoutChartOverlays places them.
    for (const auto& [chart, slots] : {std::pair{c2, DayResultSlots}, {c5, WindowResultSlots}}) {
        ResultBox(chart, slots.homeMinimum, "Home Station Minimum Libration", Red);
        ResultBox(chart, slots.homeMaximum, "Home Station Maximum Libration", Red);
        ResultBox(chart, slots.dxMinimum, "Dx Station Minimum Libration", Blue);
        ResultBox(chart, slots.dxMaximum, "Dx Station Maximum Libration", Blue);
        OverlayLabel(chart, slots.pathMinimum, Green);
        OverlayLabel(chart, slots.pathMaximum, Green);
    }
    // The hour-window end panels are not kept here. SlotControl finds them later by object name.
    for (const ResultSlot slot : {ResultSlot::WindowStartHour, ResultSlot::WindowEndHour}) {
        auto* end = new ClickablePanel(QString(), c5);
        end->setObjectName(QString::fromLatin1(ResultSlotControlName(slot)));
        end->setCursor(Qt::ArrowCursor);
        end->setProperty(ScaledLayout::FontOnlyProperty, true);
        end->setToolTip(QStringLiteral("Hour window shown"));
    }

    // Chart4: the notice for a single station.
    QLabel* notice = OverlayLabel(Charts[4], ResultSlot::SingleStationNotice, Red);
    // The text, frame and larger font are set after creation. LayoutChartOverlays centres the
    // notice.
    notice->setText(QStringLiteral("Only one Station Selected ... No Spatial off set"));
    notice->setFrameStyle(QFrame::Panel | QFrame::Raised);
    notice->setAutoFillBackground(true);
    QFont big = notice->font();
    big.setPointSizeF(11);
    notice->setFont(big);

    // These are the three kinds LayoutChartOverlays places overlays for. The window itself
    // receives their events.
    for (int kind : {2, 4, 5})
        Charts[kind]->installEventFilter(this);

    // Chart7: a date above each day, and two result panels that stay empty.
    QChartView* c7 = Charts[7];
    QList<QLabel*> dates;
    // Unlike the other overlays, the dates are shown from the start. Wrapping is off so each date
    // stays on one line.
    for (const ResultSlot slot : WeekDateSlots) {
        QLabel* label = OverlayLabel(c7, slot, QColor(0, 0, 128));
        label->setWordWrap(false);
        label->show();
        dates.append(label);
    }
    // Two named 10×10 frames, created hidden and never filled here.
    for (const char* name : {"Panel202", "Panel203"}) {
        auto* empty = new QFrame(c7);
        empty->setObjectName(QString::fromLatin1(name));
        empty->setGeometry(6, 6, 10, 10);
        empty->hide();
    }
    // Splits the plot width into seven equal day columns. Worked example: a plot 700 wide puts
    // date k at left + 100·k, 4 px below the plot top, 100 px wide.
    const auto placeDates = [c7, dates] {
        const QRectF plot = c7->chart()->plotArea();
        const QPoint topLeft = c7->viewport()->mapToParent(plot.topLeft().toPoint());
        const double dayWidth = plot.width() / 7.0;
        for (int k = 0; k < dates.size(); ++k)
            dates[k]->setGeometry(int(topLeft.x() + k * dayWidth), topLeft.y() + 4, int(dayWidth),
                                  dates[k]->sizeHint().height());
    };
    // Re-placed whenever the plot area changes, like the legends.
    connect(c7->chart(), &QChart::plotAreaChanged, c7, placeDates);
    for (QLabel* label : dates)
        label->installEventFilter(new FontChangeWatcher(label, placeDates));
}

// Kind 4 only centres the notice. Past that branch, kind 2 uses DayResultSlots and every other
// kind uses WindowResultSlots.
void TForm1::LayoutChartOverlays(int kind)
{
    QChartView* view = ChartView(kind);
    const int w = view->width();
    const int h = view->height();
    if (kind == 4) {
        // Worked example: a 1000×500 view gives x 280, y 225, width 440, and a height of at least
        // 50.
        if (QWidget* notice = SlotControl(ResultSlot::SingleStationNotice))
            notice->setGeometry(w / 2 - w * 22 / 100, h / 2 - h / 20, w * 44 / 100,
                                std::max(notice->sizeHint().height(), h / 10));
        return;
    }
    // Boxes keep the window's text size; their width follows the chart's.
    const double fontScale = std::min(Client->ScaleX(), Client->ScaleY());
    // Worked example: 44 at a scale of 1.5 gives rows 66 high. A 997-wide view keeps boxes 328
    // wide.
    const int rowHeight = int(std::lround(BoxRowHeight * fontScale));
    const int boxWidth = int(std::lround(BoxWidth * double(w) / ChartWidth));
    const int gap = 6;
    const int top = 3;
    const int bottom = h - rowHeight - 4;
    const int centreLeft = gap + boxWidth + gap;
    // The strip between the two side boxes, with gaps on both sides. At w 997 and boxWidth 328,
    // centreLeft is 340 and centreWidth is 317.
    const int centreWidth = w - 2 * (boxWidth + 2 * gap);
    // The plot is inset by a row at top and bottom, so the boxes sit outside it instead of
    // covering points.
    view->chart()->setMargins(QMargins(6, rowHeight + 6, 6, rowHeight + 6));
    const ExtremeResultSlots& slots = kind == 2 ? DayResultSlots : WindowResultSlots;
    // n and places pair by index. Maxima go on the top row and minima on the bottom; home is left,
    // Dx right, the path label in the centre.
    const ResultSlot n[6] = {slots.homeMaximum.box, slots.dxMaximum.box, slots.pathMaximum,
                             slots.homeMinimum.box, slots.dxMinimum.box, slots.pathMinimum};
    const QRect places[6] = {
        {gap, top, boxWidth, rowHeight},
        {w - gap - boxWidth, top, boxWidth, rowHeight},
        {centreLeft, top, centreWidth, rowHeight},
        {gap, bottom, boxWidth, rowHeight},
        {w - gap - boxWidth, bottom, boxWidth, rowHeight},
        {centreLeft, bottom, centreWidth, rowHeight},
    };
    // A slot with no control is skipped.
    for (int i = 0; i < 6; ++i)
        if (QWidget* box = SlotControl(n[i]))
            box->setGeometry(places[i]);
    // The end panels sit just above the bottom row, at the two ends of the centre strip, 60×20 at
    // design scale.
    if (kind == 5) {
        const int endHeight = int(std::lround(20 * fontScale));
        const int endWidth = int(std::lround(60 * fontScale));
        if (QWidget* start = SlotControl(ResultSlot::WindowStartHour))
            start->setGeometry(centreLeft, bottom - endHeight - 4, endWidth, endHeight);
        if (QWidget* end = SlotControl(ResultSlot::WindowEndHour))
            end->setGeometry(centreLeft + centreWidth - endWidth, bottom - endHeight - 4, endWidth,
                             endHeight);
    }
}

QChartView* TForm1::ChartView(int kind) const
{
    // Null outside 1…7, and every caller below checks for it.
    if (kind < 1 || kind > 7)
        return nullptr;
    return Charts[kind];
}

// index is the position in the chart's series list, which follows ChartDefs order. Null for a
// missing chart, an index out of range, or a non-XY series.
QXYSeries* TForm1::SeriesAt(int chart, int index) const
{
    QChartView* view = ChartView(chart);
    if (!view)
        return nullptr;
    const QList<QAbstractSeries*> series = view->chart()->series();
    if (index < 0 || index >= series.size())
        return nullptr;
    return qobject_cast<QXYSeries*>(series[index]);
}

// Each part of the setting is optional. Min and max together set the range; one alone changes only
// that end. A missing chart or axis is ignored silently.
void TForm1::ApplyAxis(const AxisSetting& setting)
{
    QChartView* view = ChartView(setting.chart);
    if (!view)
        return;
    QValueAxis* axis =
        Axis(view->chart(), setting.axis == ChartAxis::Bottom ? Qt::Horizontal : Qt::Vertical);
    if (!axis)
        return;
    if (setting.caption)
        axis->setTitleText(*setting.caption);
    if (setting.minimum && setting.maximum)
        axis->setRange(*setting.minimum, *setting.maximum);
    else if (setting.minimum)
        axis->setMin(*setting.minimum);
    else if (setting.maximum)
        axis->setMax(*setting.maximum);
}

void TForm1::ApplySweepResult(const SweepResult& result)
{
    // Steps run in this order: clear, axes, points, texts, visibility, repaint, progress. Texts
    // and visibility therefore come after the new data.
    for (const SeriesRef& ref : result.clearedSeries)
        if (QXYSeries* series = SeriesAt(ref.chart, ref.series))
            series->clear();
    for (const AxisSetting& setting : result.axes)
        ApplyAxis(setting);
    // Each entry replaces all points of its series. Unknown series are skipped.
    for (const auto& [ref, points] : result.points) {
        QXYSeries* series = SeriesAt(ref.chart, ref.series);
        if (!series)
            continue;
        QList<QPointF> xy;
        xy.reserve(qsizetype(points.size()));
        for (const ChartPoint& p : points)
            xy.append(QPointF(p.Hours(), p.value));
        // The series takes its first point's colour. Only points that differ from it get a
        // per-index colour. Worked example: Red, Red, Green gives a red series with point 2 green.
        if (!points.empty()) {
            const QColor colour = PointQColour(points.front().colour);
            series->setColor(colour);
            // A point in another colour than the series keeps its own.
            QHash<int, QHash<QXYSeries::PointConfiguration, QVariant>> own;
            for (int i = 0; i < int(points.size()); ++i)
                if (points[size_t(i)].colour != points.front().colour)
                    own[i][QXYSeries::PointConfiguration::Color] =
                        PointQColour(points[size_t(i)].colour);
            // Cleared first, so per-point colours from an earlier sweep do not stay on indices
            // that are now the series colour.
            series->clearPointsConfiguration();
            if (!own.isEmpty())
                series->setPointsConfiguration(own);
        }
        series->replace(xy);
    }
    // Only labels take texts. A slot naming any other widget type is ignored.
    for (const auto& [slot, text] : result.texts)
        if (auto* label = qobject_cast<QLabel*>(SlotControl(slot)))
            label->setText(text);
    for (const auto& [slot, shown] : result.shown)
        if (QWidget* widget = SlotControl(slot)) {
            // Shown overlays are raised above the chart and any siblings created later.
            widget->setVisible(shown);
            if (shown)
                widget->raise();
        }
    RepaintCharts();
    // The maximum is kept at least 1 and the position clamped into 0…maximum. Worked example:
    // maximum 0 and position 5 give 1 and 1.
    ProgressBar1->setMaximum(std::max(1, result.progress.maximum));
    ProgressBar1->setValue(std::clamp(result.progress.position, 0, ProgressBar1->maximum()));
}

void TForm1::ApplySelection(const ChartSelection& selection)
{
    // Panels in the selection turn yellow or back to the button face. Slots that are not
    // ClickablePanels are ignored.
    for (const auto& [slot, yellow] : selection.yellow)
        if (auto* panel = qobject_cast<ClickablePanel*>(SlotControl(slot)))
            panel->SetColour(yellow ? MainColours::Yellow : MainColours::ButtonFace(panel));
    // Only the chart whose kind equals visibleChart is shown. A value outside 1…7 hides all seven.
    for (int kind = 1; kind <= 7; ++kind)
        Charts[kind]->setVisible(kind == selection.visibleChart);
    for (const ResultSlot slot : selection.hiddenBoxes)
        if (QWidget* widget = SlotControl(slot))
            widget->hide();
}

void TForm1::ClearCharts()
{
    // The free function decides which series to empty and which slots to hide. This method only
    // applies that to the widgets.
    const ClearChartsData data = ::ClearCharts();
    for (const SeriesRef& ref : data.series)
        if (QXYSeries* series = SeriesAt(ref.chart, ref.series))
            series->clear();
    for (const ResultSlot slot : data.hidden)
        if (QWidget* widget = SlotControl(slot))
            widget->hide();
    RepaintCharts();
}

// Updates the scene, the viewport and the view itself for every chart, whether visible or not.
void TForm1::RepaintCharts()
{
    // The whole chart, overlays included, is drawn again from its new state.
    for (int kind = 1; kind <= 7; ++kind) {
        Charts[kind]->scene()->update();
        Charts[kind]->viewport()->update();
        Charts[kind]->update();
    }
}

void TForm1::ComputeChartForPrint(int chart)
{
    // The chart is computed for the calculation date without changing which
    // chart the window shows.
    AppState& s = App();
    // s.SweepKind is restored before the result is checked, so even a failed selection leaves it
    // unchanged.
    const int32_t shown = s.SweepKind;
    const std::optional<SelectChartResult> r = ::SelectChart(s, chart, ProgressMaximum());
    s.SweepKind = shown;
    if (!r)
        return;
    ApplySweepResult(r->sweep);
    // Both limits are nullopt, so only the bottom caption changes, to the calculation date.
    ApplyAxis({chart, ChartAxis::Bottom, DateAxisCaption(chart, s.CalcYear, s.CalcMonth, s.CalcDay),
               std::nullopt, std::nullopt});
    Recalculate();
}

// Returns false when the chart number is outside 1…7 or the painter cannot start on the printer.
// Otherwise it returns painter.end().
bool TForm1::PrintChart(QPrinter& printer, int chart)
{
    QChartView* view = ChartView(chart);
    if (!view)
        return false;
    // The chart is filled before painting starts, so the page shows the calculation date's data.
    ComputeChartForPrint(chart);
    printer.setPageOrientation(QPageLayout::Landscape);
    // MonoPrint 1 prints in grayscale and marks the page as mono. Any other value prints in
    // colour.
    printer.setColorMode(App().MonoPrint == 1 ? QPrinter::GrayScale : QPrinter::Color);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    ChartPage page;
    page.header = PrintHeaderLine(App());
    page.mono = App().MonoPrint == 1;
    // The charts with overlay boxes have them laid out again for the page's size before painting.
    if (chart == 2 || chart == 4 || chart == 5)
        page.afterLayout = [this, chart] { LayoutChartOverlays(chart); };
    PaintChartPage(painter, view, page);
    return painter.end();
}
