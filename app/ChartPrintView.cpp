// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartPrintView.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>
#include <functional>
#include <vector>

#include "ChartPrint.h"
#include "MainPaletteView.h"

namespace
{

// Logical width of the printed page; the height follows the page's shape.
constexpr double PageLogicalWidth = 1024.0;

// Fonts given in points would be sized for the printer's resolution and come
// out many times too large once the page is scaled; pixel sizes follow the
// page's scale like every other length.
QFont PixelFont(QFont font, double dpi)
{
    // A font that already has a pixel size is kept as it is. A point size is converted at the
    // view's dpi and never drops below 1 px. For example, 10 pt at 96 dpi gives lround(13.33) = 13
    // px.
    if (font.pixelSize() <= 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pointSizeF() * dpi / 72.0))));
    return font;
}

// Only exact Blue and Green map to their classes. Every other colour, including any mix, is
// treated as red.
PointColour ColourClass(const QColor& colour)
{
    if (colour == MainColours::Blue)
        return PointColour::Blue;
    if (colour == MainColours::Green)
        return PointColour::Green;
    return PointColour::Red;
}

Qt::PenStyle PenStyle(MonoLine line)
{
    switch (line) {
    case MonoLine::Dashed:
        return Qt::DashLine;
    case MonoLine::Dotted:
        return Qt::DotLine;
    case MonoLine::Solid:
        break;
    }
    return Qt::SolidLine;
}

// The three fills are white, grey and black, so markers stay distinguishable in monochrome even
// where the shapes are small.
QBrush MarkerBrush(MonoMarker marker)
{
    switch (marker) {
    case MonoMarker::Square:
        return Qt::white;
    case MonoMarker::Triangle:
        return QColor(128, 128, 128);
    case MonoMarker::Circle:
        break;
    }
    return Qt::black;
}

QScatterSeries::MarkerShape Shape(MonoMarker marker)
{
    switch (marker) {
    case MonoMarker::Square:
        return QScatterSeries::MarkerShapeRectangle;
    case MonoMarker::Triangle:
        return QScatterSeries::MarkerShapeTriangle;
    case MonoMarker::Circle:
        break;
    }
    return QScatterSeries::MarkerShapeCircle;
}

// r is the half-width of the marker. The triangle points up, with its apex r above the centre and
// its base r below.
void DrawMarker(QPainter& p, MonoMarker marker, QPointF c, double r)
{
    p.setBrush(MarkerBrush(marker));
    switch (marker) {
    case MonoMarker::Square:
        p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
        return;
    case MonoMarker::Triangle:
        p.drawPolygon(
            QPolygonF{{c.x(), c.y() - r}, {c.x() + r, c.y() + r}, {c.x() - r, c.y() + r}});
        return;
    case MonoMarker::Circle:
        break;
    }
    p.drawEllipse(c, r, r);
}

// Undo list: every change made for the page is put back in reverse order.
class Restore
{
public:
    // Undo steps run last-added first, so a state captured after an earlier change is put back
    // before that change is undone. The destructor runs when PaintChartPage returns, after the
    // painter state is restored.
    ~Restore()
    {
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it)
            (*it)();
    }
    void Add(std::function<void()> f) { undo_.push_back(std::move(f)); }

private:
    std::vector<std::function<void()>> undo_;
};

// The original fonts are captured by value before the pixel versions are set, so the undo step
// gives back exactly the screen fonts.
void UsePixelFonts(QChart* chart, double dpi, Restore& restore)
{
    const QFont title = chart->titleFont();
    chart->setTitleFont(PixelFont(title, dpi));
    restore.Add([chart, title] { chart->setTitleFont(title); });
    for (QAbstractAxis* axis : chart->axes()) {
        const QFont labels = axis->labelsFont();
        const QFont caption = axis->titleFont();
        axis->setLabelsFont(PixelFont(labels, dpi));
        axis->setTitleFont(PixelFont(caption, dpi));
        restore.Add([axis, labels, caption] {
            axis->setLabelsFont(labels);
            axis->setTitleFont(caption);
        });
    }
}

// Only XY series are restyled; other series kinds are skipped. The per-point configuration is
// cleared so that per-point colours cannot override the mono style. Scatter series get a
// black-bordered marker of at least 6 units. Line series get a black pen of at least 1.5 units in
// the class's dash style. Pen, brush and point configuration are restored together by the last
// undo step of each series, which therefore runs before the scatter-specific one.
void UseMonoStyles(QChart* chart, Restore& restore)
{
    for (QAbstractSeries* s : chart->series()) {
        auto* series = qobject_cast<QXYSeries*>(s);
        if (!series)
            continue;
        const QPen pen = series->pen();
        const QBrush brush = series->brush();
        const auto config = series->pointsConfiguration();
        const MonoStyle style = MonoStyleFor(ColourClass(series->color()));
        series->clearPointsConfiguration();
        if (auto* points = qobject_cast<QScatterSeries*>(series)) {
            const auto shape = points->markerShape();
            const qreal size = points->markerSize();
            const QColor border = points->borderColor();
            points->setMarkerShape(Shape(style.marker));
            points->setMarkerSize(std::max(size, 6.0));
            points->setBrush(MarkerBrush(style.marker));
            points->setBorderColor(Qt::black);
            restore.Add([points, shape, size, border] {
                points->setMarkerShape(shape);
                points->setMarkerSize(size);
                points->setBorderColor(border);
            });
        } else {
            QPen mono(Qt::black, std::max(1.5, pen.widthF()), PenStyle(style.line));
            series->setPen(mono);
        }
        restore.Add([series, pen, brush, config] {
            series->setPen(pen);
            series->setBrush(brush);
            series->setPointsConfiguration(config);
        });
    }
}

// The rectangle of a child widget of the view in the chart's scene coordinates.
QRectF SceneRect(const QWidget* child, const QChartView* view)
{
    // Subtracting the viewport's offset removes the view frame, which gives coordinates inside the
    // viewport. These match the chart drawing because the scene is rendered from origin (0,0).
    const QPoint topLeft = child->mapTo(view, QPoint(0, 0)) - view->viewport()->pos();
    return QRectF(topLeft, child->size());
}

void DrawOverlays(QPainter& p, QChartView* view, bool mono, double dpi)
{
    // QLabel is itself a QFrame, so labels are skipped here and drawn in the second loop. Frames
    // are drawn first so that label text lands on top of its box. Frameless and hidden frames, and
    // the viewport, draw nothing.
    for (QFrame* frame : view->findChildren<QFrame*>()) {
        if (qobject_cast<QLabel*>(frame) || !frame->isVisibleTo(view) ||
            frame == view->viewport() || frame->frameShape() == QFrame::NoFrame)
            continue;
        const QColor ink = mono ? Qt::black : frame->palette().color(QPalette::WindowText);
        p.setPen(QPen(ink, 1));
        p.setBrush(mono ? QBrush(Qt::white) : QBrush(frame->palette().color(QPalette::Window)));
        p.drawRect(SceneRect(frame, view));
    }
    for (QLabel* label : view->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(view) || label->text().isEmpty())
            continue;
        // In mono mode the legend labels are left out here, because DrawMonoLegend lists them with
        // line and marker samples.
        if (mono && label->property(ChartLegendProperty).toBool())
            continue; // drawn with line styles instead
        p.setFont(PixelFont(label->font(), dpi));
        p.setPen(mono ? QColor(Qt::black) : label->palette().color(QPalette::WindowText));
        int flags = int(label->alignment());
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        const QRectF r = SceneRect(label, view);
        // The text is drawn whole even where the on-screen box is too small.
        p.drawText(r, flags | Qt::TextDontClip, label->text());
    }
}

// The font of the last legend label is used for every row. With no legend labels nothing is drawn.
void DrawMonoLegend(QPainter& p, QChartView* view, double dpi)
{
    const QList<QLabel*> labels = view->findChildren<QLabel*>();
    std::vector<std::pair<QString, MonoStyle>> rows;
    QFont font;
    for (QLabel* label : labels) {
        if (!label->property(ChartLegendProperty).toBool())
            continue;
        const PointColour colour = ColourClass(label->palette().color(QPalette::WindowText));
        rows.emplace_back(MonoLegendText(label->text(), colour), MonoStyleFor(colour));
        font = label->font();
    }
    if (rows.empty())
        return;
    p.setFont(PixelFont(font, dpi));
    const QFontMetricsF fm(p.font());
    const double sample = 36;
    double width = 0;
    for (const auto& [text, style] : rows)
        width = std::max(width, fm.horizontalAdvance(text));
    const double rowHeight = fm.height() + 2;
    const QRectF plot = view->chart()->plotArea();
    // The box's right edge ends 6 units inside the plot's right edge and its bottom 4 units above
    // the plot's bottom. Each row holds a 32-unit line sample, a marker of radius 3 in the middle
    // of that sample, and then the text starting sample + 6 units from the box's left edge.
    QRectF box(plot.right() - width - sample - 20, plot.bottom() - rows.size() * rowHeight - 10,
               width + sample + 14, rows.size() * rowHeight + 6);
    p.setPen(QPen(Qt::black, 0.5));
    p.setBrush(Qt::white);
    p.drawRect(box);
    double y = box.top() + 3;
    for (const auto& [text, style] : rows) {
        const double mid = y + rowHeight / 2;
        p.setPen(QPen(Qt::black, 1.5, PenStyle(style.line)));
        p.drawLine(QPointF(box.left() + 4, mid), QPointF(box.left() + sample, mid));
        p.setPen(QPen(Qt::black, 0.75));
        DrawMarker(p, style.marker, QPointF(box.left() + 4 + (sample - 4) / 2, mid), 3);
        p.setPen(Qt::black);
        p.drawText(QRectF(box.left() + sample + 6, y, width + 4, rowHeight),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextDontClip, text);
        y += rowHeight;
    }
}

} // namespace

void PaintChartPage(QPainter& painter, QChartView* view, const ChartPage& page)
{
    QChart* chart = view->chart();
    const double dpi = view->logicalDpiY();
    // The page 10 device units in from each edge, in logical units of a
    // 1024-wide page.
    const QRect device = painter.viewport();
    // A margin of 10 device units is left on every side, and the remaining width is mapped onto
    // 1024 logical units. For example, a viewport 4800 wide gives an area of 4780, a scale of
    // about 4.67 and a logical height of area height / 4.67.
    const QRectF area(10, 10, device.width() - 20, device.height() - 20);
    const double scale = area.width() / PageLogicalWidth;
    const double logicalHeight = area.height() / scale;

    painter.save();
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QFont headerFont = PixelFont(view->font(), dpi);
    headerFont.setPixelSize(14);
    headerFont.setBold(true);
    painter.setFont(headerFont);
    painter.setPen(Qt::black);
    // One header line is the 14 px bold font's height plus 4. The mono note adds a second line of
    // the same height, and 4 more units separate the header from the chart.
    const double line = QFontMetricsF(headerFont).height() + 4;
    painter.drawText(QRectF(0, 0, PageLogicalWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                     page.header);
    double top = line;
    if (page.mono) {
        QFont note = headerFont;
        note.setBold(false);
        note.setPixelSize(12);
        painter.setFont(note);
        painter.drawText(QRectF(0, top, PageLogicalWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromLatin1(MonoPrintNote));
        top += line;
    }
    top += 4;

    Restore restore;
    const QSize onScreen = view->size();
    const QSizeF chartOnScreen = chart->size();
    const QSize size(int(PageLogicalWidth), int(logicalHeight - top));
    // Adding the frame width on both sides leaves the viewport, and so the chart, exactly at the
    // page size.
    view->resize(size + QSize(2 * view->frameWidth(), 2 * view->frameWidth()));
    // This step is added before any font or style change, so it runs last. It resizes view and
    // chart back to their screen sizes, flushes the layout events and reruns afterLayout, so that
    // the overlay boxes are placed again for the screen.
    restore.Add([view, onScreen, chart, chartOnScreen, after = page.afterLayout] {
        view->resize(onScreen);
        chart->resize(chartOnScreen);
        QCoreApplication::sendPostedEvents();
        if (after)
            after();
    });
    UsePixelFonts(chart, dpi, restore);
    if (page.mono)
        UseMonoStyles(chart, restore);
    // A hidden view gets no resize event, so the chart is sized here.
    chart->resize(size);
    // Posted layout events are flushed before afterLayout reads the new sizes, and flushed again
    // afterwards so that its moves of the overlays have taken effect before painting.
    QCoreApplication::sendPostedEvents();
    if (page.afterLayout)
        page.afterLayout();
    QCoreApplication::sendPostedEvents();

    painter.translate(0, top);
    painter.setClipRect(QRectF(QPointF(0, 0), QSizeF(size)));
    // Source and target rectangles are the same size because the painter already carries the page
    // scale. The scene is therefore copied 1:1 into logical units, and the clip keeps it inside
    // the chart's area.
    chart->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)),
                           QRectF(QPointF(0, 0), QSizeF(size)));
    DrawOverlays(painter, view, page.mono, dpi);
    if (page.mono)
        DrawMonoLegend(painter, view, dpi);
    painter.restore();
}
