// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlannerTableView.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QStyle>
#include <algorithm>

#include "PlannerPages.h"
#include "PlannerWindows.h"

PlannerTableModel::PlannerTableModel(const PlannerTable* table, QObject* parent)
    : QAbstractTableModel(parent), table_(table)
{
}

int PlannerTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The heading row (rows[0]) becomes the column headers, so there is one model row fewer than
    // table rows. For example, 5 table rows give 4 model rows. An empty table gives 0 rather than
    // -1.
    return std::max(0, static_cast<int>(table_->rows.size()) - 1);
}

int PlannerTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : PlannerColumnCount;
}

QColor PlannerTableModel::ColourOf(CellColour colour)
{
    // Only colours that have no fixed RGB reach the switch. An invalid QColor means "no colour of
    // its own", and every caller then falls back to the palette or to plain paper.
    if (const std::optional<Rgb> rgb = PlannerColourRgb(colour))
        return QColor(rgb->r, rgb->g, rgb->b);
    switch (colour) {
    case CellColour::ButtonFace:
        // Taken from the current application palette on each call, so it follows the active style.
        return QApplication::palette().color(QPalette::Button);
    case CellColour::WindowBorder:
        // The system's border colour has no palette role of its own.
        return QColor(180, 180, 180);
    default:
        return {};
    }
}

const PlannerCell* PlannerTableModel::CellAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() < 0 || index.column() >= PlannerColumnCount)
        return nullptr;
    // Model row 0 is table row 1 because the heading row is skipped. An index past the last table
    // row yields null instead of reading out of range.
    const std::size_t row = static_cast<std::size_t>(index.row()) + 1;
    if (row >= table_->rows.size())
        return nullptr;
    return &table_->rows[row].cells[index.column()];
}

namespace
{

QVariant CellRole(const PlannerCell& cell, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole: {
        const QColor c = PlannerTableModel::ColourOf(cell.background);
        // An invalid colour gives an empty QVariant, so the view paints its own background instead
        // of an invalid brush.
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor c = PlannerTableModel::ColourOf(cell.textColour);
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    default:
        return {};
    }
}

} // namespace

QVariant PlannerTableModel::data(const QModelIndex& index, int role) const
{
    const PlannerCell* cell = CellAt(index);
    // A null cell (invalid or out-of-range index) gives an empty QVariant for every role.
    return cell ? CellRole(*cell, role) : QVariant();
}

QVariant PlannerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal headers use the heading row's cells with the same roles as data. Their Background
    // and Foreground colours therefore reach PlannerHeaderView. With no rows at all this falls
    // through to the empty result.
    if (orientation == Qt::Horizontal && section >= 0 && section < PlannerColumnCount &&
        !table_->rows.empty())
        return CellRole(table_->rows[0].cells[section], role);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

void PlannerTableModel::Reset()
{
    // Nothing happens between begin and end. The model reads table_ on every call, so the pair
    // only tells attached views to query the row count and all data again.
    beginResetModel();
    endResetModel();
}

PlannerHeaderView::PlannerHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void PlannerHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QAbstractItemModel* m = model();
    if (!m)
        return;
    const QVariant background = m->headerData(logicalIndex, orientation(), Qt::BackgroundRole);
    const QVariant foreground = m->headerData(logicalIndex, orientation(), Qt::ForegroundRole);
    // The pen and fill changes below are undone by restore(), so they do not leak into the
    // header's later painting.
    painter->save();
    painter->fillRect(rect, background.isValid() ? background.value<QBrush>()
                                                 : palette().brush(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    // Shrunk by one pixel so the right and bottom edges of the outline fall inside the section
    // rectangle.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->setPen(foreground.isValid() ? foreground.value<QBrush>().color()
                                         : palette().color(QPalette::ButtonText));
    painter->drawText(rect, Qt::AlignCenter,
                      m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString());
    painter->restore();
}

PlannerTableView::PlannerTableView(const PlannerTable* table, QWidget* parent)
    : QTableView(parent), table_(table), model_(new PlannerTableModel(table, this))
{
    setHorizontalHeader(new PlannerHeaderView(this));
    setModel(model_);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // 45 pixels is the same fallback width used by ShowTable, Print and the room computed in
    // FitFontToColumns.
    horizontalHeader()->setDefaultSectionSize(45);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setFixedHeight(RowHeight + 4);
    verticalHeader()->hide();
    // Fixed heights: a month at one minute is tens of thousands of rows.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    FitFontToColumns();
    ShowTable();
}

void PlannerTableView::FitFontToColumns()
{
    // The columns are sized for Tahoma 8 pt; a wider substitute font would
    // cut "347.12" to "347…" in a 45-pixel column, so it is made smaller.
    QFont f = font();
    f.setPointSizeF(8);
    // The cell loses its grid line and a text margin on either side; two
    // pixels more keep rounding from cutting the last digit.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // Worked example: if the focus-frame margin metric is 2, margin is 3 and room is 45 − 1 − 6 −
    // 2 = 36 pixels for the text.
    const int room = 45 - 1 - 2 * margin - 2;
    // Shrinks in 0.5 pt steps (8, 7.5, 7, …) until "000.00" fits. It stops at 6 pt even if the
    // text is still too wide.
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(QStringLiteral("000.00")) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    setFont(f);
}

void PlannerTableView::ShowTable()
{
    // The reset comes first so the view knows the new row count before spans are set against the
    // new row indices.
    model_->Reset();
    for (int col = 0; col < PlannerColumnCount; ++col) {
        const int width = table_->columnWidths[col];
        // A width of zero or less means the table holds no width for that column, so 45 is used.
        setColumnWidth(col, width > 0 ? width : 45);
    }
    // Spans from an earlier table are removed. Without this, joined cells from a previous run
    // would stay over unrelated rows.
    clearSpans();
    for (std::size_t r = 1; r < table_->rows.size(); ++r) {
        const auto& cells = table_->rows[r].cells;
        for (int col = 0; col < PlannerColumnCount; ++col)
            if (cells[col].span > 1)
                setSpan(static_cast<int>(r) - 1, col, 1,
                        std::min(cells[col].span, PlannerColumnCount - col));
    }
}

bool PlannerTableView::Print(QPrinter& printer) const
{
    QPainter painter;
    // If the printer cannot be started, the method returns before any drawing.
    if (!painter.begin(&printer))
        return false;
    const PlannerTable& table = *table_;
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    // The page rectangle is moved to the origin because the painter's coordinates on a printer
    // start at the top-left of the paintable area.
    const QRectF page(0, 0, area.width(), area.height());

    std::array<double, PlannerColumnCount> widths{};
    double total = 0;
    for (int col = 0; col < PlannerColumnCount; ++col) {
        widths[col] = table.columnWidths[col] > 0 ? table.columnWidths[col] : 45;
        total += widths[col];
    }
    // Spreads the columns over the page width. For example, a total of 720 on a page 4800 pixels
    // wide gives a scale of 6.67, so a 45-wide column prints 300 pixels wide.
    const double scale = page.width() / total;

    QFont font = this->font();
    font.setPointSizeF(7);
    QFont titleFont = font;
    titleFont.setPointSizeF(8);
    titleFont.setBold(true);
    painter.setFont(font);
    // Measured through the painter on the printer device, so the row height is in printer pixels,
    // the same units as page.
    const double rowHeight = painter.fontMetrics().height() * 1.3;
    // Two lines for the title (it wraps when long), one for the footer.
    const double titleHeight = QFontMetricsF(titleFont, &printer).height() * 2.4;
    const double footerHeight = rowHeight * 1.5;

    auto drawRow = [&](const PlannerRow& row, double y) {
        double x = page.left();
        for (int col = 0; col < PlannerColumnCount;) {
            const PlannerCell& cell = row.cells[col];
            // The span is clamped to at least 1 and at most the remaining columns. A span of 0
            // therefore still advances col and cannot loop forever.
            const int span = std::clamp(cell.span, 1, PlannerColumnCount - col);
            double w = 0;
            for (int k = col; k < col + span; ++k)
                w += widths[k] * scale;
            const QRectF rect(x, y, w, rowHeight);
            const QColor background = PlannerTableModel::ColourOf(cell.background);
            // An invalid background leaves the paper unfilled. Text with no colour of its own
            // prints black.
            if (background.isValid())
                painter.fillRect(rect, background);
            painter.setPen(Qt::gray);
            painter.drawRect(rect);
            const QColor text = PlannerTableModel::ColourOf(cell.textColour);
            painter.setPen(text.isValid() ? text : QColor(Qt::black));
            painter.drawText(rect, Qt::AlignCenter, cell.text);
            x += w;
            col += span;
        }
    };

    // The title is left empty when the run has no valid first date.
    const QString title = table.run.from.isValid() ? PlannerTitle(table.run) : QString();
    const int rowsPerPage =
        static_cast<int>((page.height() - titleHeight - footerHeight - rowHeight) / rowHeight);
    // PlannerPages decides each page's row range and any carried day label; this loop only draws
    // what it returns.
    const std::vector<PlannerPage> pages = PlannerPages(table, rowsPerPage);
    const int pageCount = static_cast<int>(pages.size());
    for (int n = 0; n < pageCount; ++n) {
        // A new page is started only between pages. If that fails, the painter is ended and false
        // is returned.
        if (n > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        painter.setPen(Qt::black);
        painter.setFont(titleFont);
        painter.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
        painter.setFont(font);
        double y = page.top() + titleHeight;
        if (!table.rows.empty()) {
            // The heading row is repeated at the top of every page.
            drawRow(table.rows[0], y);
            y += rowHeight;
        }
        const PlannerPage& p = pages[n];
        if (!p.dayCarried.isEmpty()) {
            // Wider than a day label: the label and "(continued)" must fit.
            constexpr int Span = 5;
            PlannerRow carried;
            // The label spans the first five columns in blue on yellow. The remaining columns get
            // blank white cells so the row fills the page width.
            carried.cells[0] = PlannerCell{p.dayCarried + QStringLiteral(" (continued)"),
                                           CellColour::Yellow, CellColour::Blue, Span};
            for (int col = Span; col < PlannerColumnCount; ++col)
                carried.cells[col] = PlannerCell{QString(), CellColour::White, CellColour::Blue, 1};
            drawRow(carried, y);
            y += rowHeight;
        }
        // firstRow and lastRow are inclusive table-row indices, not model rows.
        for (int r = p.firstRow; r <= p.lastRow; ++r) {
            drawRow(table.rows[r], y);
            y += rowHeight;
        }
        painter.setPen(Qt::black);
        // The footer is anchored to the page bottom however many rows were printed above it.
        painter.drawText(
            QRectF(page.left(), page.bottom() - footerHeight, page.width(), footerHeight),
            Qt::AlignHCenter | Qt::AlignBottom, PlannerPageFooter(n + 1, pageCount));
    }
    // Returns end()'s result, so a failure while finishing the print job is still reported.
    return painter.end();
}
