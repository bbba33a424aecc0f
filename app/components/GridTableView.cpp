// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridTableView.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <optional>

namespace
{

// The grid's colours are stored as 0x00BBGGRR; negative values name system
// colours, which have no fixed value and are left to the style.
std::optional<QColor> StoredColour(const QString& stored)
{
    // Parses the stored text as a decimal integer, e.g. "255" or "16711680". Text that is not a
    // number, a negative value (a system colour) or anything above 0xFFFFFF gives no colour, so
    // the caller falls back to the next source or to the style.
    bool ok = false;
    const qint64 v = stored.toLongLong(&ok);
    if (!ok || v < 0 || v > 0xFFFFFF)
        return std::nullopt;
    // The low byte is red, the middle green, the high byte blue: 255 (0x0000FF) is pure red and
    // 16711680 (0xFF0000) pure blue.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Background of the fixed columns on screen, and of title rows and fixed columns on paper.
const QColor kFixedColour(236, 233, 216);

} // namespace

// Only the pointer is kept; the model never deletes the grid, so the grid must outlive the model.
GridTableModel::GridTableModel(GridModel* grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid)
{
}

int GridTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The fixed rows are titles, not data rows: a grid of 10 rows with 2 fixed gives 8 model rows.
    // The clamp keeps the count at 0 if the grid has fewer rows than fixed rows.
    return std::max(0, grid_->RowCount() - grid_->FixedRows());
}

int GridTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return grid_->ColCount();
}

int GridTableModel::GridRow(const QModelIndex& index) const
{
    // Model row 0 is the first grid row after the fixed rows; IndexOf below is the inverse.
    return index.row() + grid_->FixedRows();
}

QModelIndex GridTableModel::IndexOf(int col, int gridRow) const
{
    // A fixed or out-of-range grid row gives a row outside the model, so index() returns an
    // invalid index; callers such as SelectCell test for that.
    return index(gridRow - grid_->FixedRows(), col);
}

QString GridTableModel::CellText(int col, int gridRow) const
{
    QString text = grid_->CellText(col, gridRow);
    // Stored line breaks are CR LF; the view and the editor see LF only, and setData turns them
    // back.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int col = index.column();
    const int row = GridRow(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CellText(col, row);
    case Qt::TextAlignmentRole:
        // Numbers are right-aligned and everything else left-aligned, both vertically centred.
        if (grid_->Value(col, row).IsNumber())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        // Background precedence: the cell's own colour, then the fixed-column colour, then the
        // column's colour. An empty variant lets the style paint the default.
        if (const GridCell* cell = grid_->Cell(col, row)) {
            auto it = cell->Settings.find(QStringLiteral("Cell.Color"));
            if (it != cell->Settings.end())
                if (auto colour = StoredColour(*it))
                    return QBrush(*colour);
        }
        if (col < grid_->FixedCols())
            return QBrush(kFixedColour);
        auto section = grid_->ColumnSettings.find(QStringLiteral("Col.Color"));
        if (section != grid_->ColumnSettings.end()) {
            auto entry = section->find(col);
            if (entry != section->end())
                if (auto colour = StoredColour(entry->second))
                    return QBrush(*colour);
        }
        return {};
    }
    case Qt::ForegroundRole:
        if (const GridCell* cell = grid_->Cell(col, row)) {
            auto it = cell->Settings.find(QStringLiteral("Cell.Font.Color"));
            if (it != cell->Settings.end())
                if (auto colour = StoredColour(*it))
                    return QBrush(*colour);
        }
        return {};
    case Qt::ToolTipRole:
        if (const GridCell* cell = grid_->Cell(col, row))
            return cell->Settings.value(QStringLiteral("Hint"));
        return {};
    default:
        return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only display text is supplied; fonts, alignment and other header roles stay at the view's
    // defaults.
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + grid_->FixedRows();
    QStringList lines;
    for (int row = 0; row < grid_->FixedRows(); ++row)
        lines << CellText(section, row);
    // A column title is the text of that column in every fixed row, one per line: fixed rows
    // "Name" and "Unit" give "Name\nUnit". With no fixed rows the title is empty.
    return lines.join(QLatin1Char('\n'));
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editable only while the grid-wide switch is on and the column is not fixed; setData checks
    // the same flags, so a programmatic edit obeys the same rule.
    if (editing_ && index.column() >= grid_->FixedCols())
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int col = index.column();
    const int row = GridRow(index);
    QString text = value.toString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CR LF is first collapsed to LF so existing pairs are not doubled into CR CR LF, then every
    // LF becomes CR LF: "a\r\nb" and "a\nb" both store as "a\r\nb".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Empty text clears the cell's value; it does not store an empty string through SetText.
    if (text.isEmpty()) {
        GridCell* cell = grid_->EditCell(col, row);
        if (!cell)
            return false;
        cell->Value = GridValue();
    } else if (!grid_->SetText(col, row, text)) {
        // A refused text leaves the cell unchanged and emits no change signal.
        return false;
    }
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void GridTableModel::Reset()
{
    // An empty begin/end pair is enough to make every attached view query counts and data again.
    beginResetModel();
    endResetModel();
}

void GridTableModel::RowChanged(int gridRow)
{
    const int r = gridRow - grid_->FixedRows();
    // Changes to fixed rows and to rows past the end are ignored here.
    if (r < 0 || r >= rowCount())
        return;
    Q_EMIT dataChanged(index(r, 0), index(r, std::max(0, columnCount() - 1)));
}

namespace
{

// Text editors that take no more characters than their column holds.
class MaxLengthDelegate : public QStyledItemDelegate
{
public:
    MaxLengthDelegate(std::function<int(int)> maxLength, QObject* parent)
        : QStyledItemDelegate(parent), maxLength_(std::move(maxLength))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* line = qobject_cast<QLineEdit*>(editor);
        // With no function, or a result of 0 or less, there is no limit; editors that are not
        // QLineEdit are returned untouched.
        const int most = maxLength_ ? maxLength_(index.column()) : 0;
        if (line && most > 0)
            line->setMaxLength(most);
        return editor;
    }

private:
    std::function<int(int)> maxLength_;
};

} // namespace

void GridTableView::SetColumnMaxLength(std::function<int(int col)> maxLength)
{
    // Each call installs a new delegate, parented to the view.
    setItemDelegate(new MaxLengthDelegate(std::move(maxLength), this));
}

GridTableView::GridTableView(GridModel* grid, QWidget* parent)
    : QTableView(parent), model_(new GridTableModel(grid, this)), frozen_(new QTableView(this))
{
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    SetEditingEnabled(false);

    frozen_->setObjectName(QStringLiteral("FixedColumns"));
    frozen_->setModel(model_);
    // Sharing the selection model keeps the current cell and selection identical in both views.
    frozen_->setSelectionModel(selectionModel());
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->horizontalHeader()->setHighlightSections(false);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    // The main viewport goes beneath the overlay so the fixed columns paint over the cells
    // scrolled under them.
    viewport()->stackUnder(frozen_);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                // Width changes of fixed columns in the main header are copied to the overlay,
                // whose width is then recomputed.
                if (section < Grid().FixedCols()) {
                    frozen_->setColumnWidth(section, size);
                    UpdateFrozenGeometry();
                }
            });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { frozen_->setRowHeight(section, size); });
    // The two vertical scroll bars follow each other so rows stay aligned; a scroll bar emits
    // valueChanged only when its value changes, so the pair does not loop.
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                // The model index is turned into grid coordinates before anyone outside sees it.
                if (current.isValid())
                    Q_EMIT CurrentCellChanged(current.column(), model_->GridRow(current));
            });
    auto doubleClicked = [this](const QModelIndex& index) {
        if (index.isValid())
            Q_EMIT CellDoubleClicked(index.column(), model_->GridRow(index));
    };
    connect(this, &QAbstractItemView::doubleClicked, this, doubleClicked);
    connect(frozen_, &QAbstractItemView::doubleClicked, this, doubleClicked);
    // A click in the fixed columns makes that cell current in the main view too.
    connect(frozen_, &QAbstractItemView::pressed, this,
            [this](const QModelIndex& index) { setCurrentIndex(index); });

    // Runs after all connections exist, so the first sizes reach both views.
    Reload();
}

int GridTableView::FrozenWidth() const
{
    int width = 0;
    // Adds the widths of the visible fixed columns only: fixed columns of 60 and 40 pixels with
    // the second hidden give 60.
    for (int col = 0; col < std::min(Grid().FixedCols(), model_->columnCount()); ++col) {
        if (!isColumnHidden(col))
            width += columnWidth(col);
    }
    return width;
}

void GridTableView::ApplySizes()
{
    const GridModel& grid = Grid();
    // Row heights below 12 pixels are raised to 12.
    const int defaultHeight = std::max(12, grid.DefaultRowHeight());
    verticalHeader()->setDefaultSectionSize(defaultHeight);
    frozen_->verticalHeader()->setDefaultSectionSize(defaultHeight);
    // Allows columns of width 0.
    horizontalHeader()->setMinimumSectionSize(0);
    for (int col = 0; col < model_->columnCount(); ++col) {
        const bool hidden = grid.ColumnHidden(col);
        setColumnHidden(col, hidden);
        setColumnWidth(col, std::max(0, grid.ColumnWidth(col)));
        frozen_->setColumnHidden(col, hidden || col >= grid.FixedCols());
        frozen_->setColumnWidth(col, std::max(0, grid.ColumnWidth(col)));
    }
    auto heights = grid.RowSettings.find(QStringLiteral("RowHeights"));
    if (heights != grid.RowSettings.end()) {
        // RowHeights is keyed by grid row; fixed rows, rows past the end and values that are not
        // integers are skipped, and negative heights become 0.
        for (const auto& [row, value] : *heights) {
            const int r = row - grid.FixedRows();
            bool ok = false;
            const int h = value.toInt(&ok);
            if (ok && r >= 0 && r < model_->rowCount()) {
                setRowHeight(r, std::max(0, h));
                frozen_->setRowHeight(r, std::max(0, h));
            }
        }
    }
    for (int r = 0; r < model_->rowCount(); ++r) {
        // Hidden rows are hidden in both views so the rows stay aligned.
        if (grid.RowHidden(r + grid.FixedRows())) {
            setRowHidden(r, true);
            frozen_->setRowHidden(r, true);
        }
    }
}

void GridTableView::Reload()
{
    // The reset comes first so the counts are current; sizes then apply to the new rows and
    // columns, and the overlay geometry last, as it depends on the widths.
    model_->Reset();
    ApplySizes();
    frozen_->setVisible(Grid().FixedCols() > 0);
    UpdateFrozenGeometry();
}

void GridTableView::SetEditingEnabled(bool enabled)
{
    // Both the model flag and the view's triggers change, so cells are neither editable nor open
    // an editor while editing is off.
    model_->SetEditingEnabled(enabled);
    setEditTriggers(enabled ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers);
}

int GridTableView::CurrentGridRow() const
{
    const QModelIndex current = currentIndex();
    // Since model rows start after the fixed rows, 0 is also a real current row only when the grid
    // has no fixed rows.
    return current.isValid() ? model_->GridRow(current) : 0;
}

int GridTableView::CurrentGridCol() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : 0;
}

void GridTableView::SelectCell(int col, int gridRow)
{
    const QModelIndex index = model_->IndexOf(col, gridRow);
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // The base class is called directly, so the fixed-column handling of the override below does
    // not apply here.
    QTableView::scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void GridTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    UpdateFrozenGeometry();
}

void GridTableView::UpdateFrozenGeometry()
{
    // Placed just right of the vertical header and inside the frame, as tall as header plus
    // viewport so both headers line up.
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), FrozenWidth(),
                         viewport()->height() + horizontalHeader()->height());
}

QModelIndex GridTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // Moving left must not leave the new cell hidden under the fixed columns.
    if (cursorAction == MoveLeft && current.column() >= Grid().FixedCols() &&
        visualRect(current).topLeft().x() < FrozenWidth()) {
        // Scrolls left just far enough that the cell starts at the overlay's right edge: with
        // FrozenWidth 100 and the cell's left edge at x = 40, the scroll value drops by 60.
        const int newValue =
            horizontalScrollBar()->value() + visualRect(current).topLeft().x() - FrozenWidth();
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void GridTableView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The fixed columns never scroll sideways.
    if (index.column() >= Grid().FixedCols())
        QTableView::scrollTo(index, hint);
    else if (index.isValid())
        QTableView::scrollTo(
            model_->index(index.row(), std::min(Grid().FixedCols(), model_->columnCount() - 1)),
            hint);
}

bool GridTableView::Print(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const GridModel& grid = Grid();
    // The paint rectangle in device pixels; the painter's origin is already its top-left corner,
    // hence the area starting at 0, 0.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF area(0, 0, page.width(), page.height());

    std::vector<int> columns;
    double totalWidth = 0;
    for (int col = 0; col < grid.ColCount(); ++col) {
        // Only visible columns with a positive width are printed.
        if (grid.ColumnHidden(col) || grid.ColumnWidth(col) <= 0)
            continue;
        columns.push_back(col);
        totalWidth += grid.ColumnWidth(col);
    }
    if (columns.empty() || totalWidth <= 0) {
        painter.end();
        // Nothing to print still ends the job normally and counts as success.
        return true;
    }
    // Scales the grid's widths to fill the page width: columns of 200 and 300 on a 2500-pixel page
    // get scale 5, so 1000 and 1500 pixels.
    const double scale = area.width() / totalWidth;

    QFont font = this->font();
    font.setPointSizeF(8);
    painter.setFont(font);
    // Each printed row is 1.5 times the 8-point line height, with 15% of that as side padding.
    const double rowHeight = painter.fontMetrics().height() * 1.5;
    const double pad = rowHeight * 0.15;

    auto drawRow = [&](int row, double y, bool title) {
        double x = area.left();
        for (int col : columns) {
            const double w = grid.ColumnWidth(col) * scale;
            const QRectF cell(x, y, w, rowHeight);
            if (title || col < grid.FixedCols())
                painter.fillRect(cell, kFixedColour);
            painter.drawRect(cell);
            const bool number = grid.Value(col, row).IsNumber();
            painter.drawText(
                cell.adjusted(pad, 0, -pad, 0),
                (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                model_->CellText(col, row).replace(QLatin1Char('\n'), QLatin1Char(' ')));
            x += w;
        }
    };
    // Draws every fixed row as a title and returns the y just below them; it runs at the top of
    // each page.
    auto drawTitles = [&](double y) {
        for (int row = 0; row < grid.FixedRows(); ++row, y += rowHeight)
            drawRow(row, y, true);
        return y;
    };

    // A pen of width 0 draws one-device-pixel lines at any printer resolution.
    painter.setPen(QPen(Qt::black, 0));
    double y = drawTitles(area.top());
    for (int row = grid.FixedRows(); row < grid.RowCount(); ++row) {
        if (grid.RowHidden(row))
            continue;
        // A row that would cross the bottom starts a new page with the titles repeated; a failed
        // new page ends the job and returns false.
        if (y + rowHeight > area.bottom()) {
            if (!printer.newPage()) {
                painter.end();
                return false;
            }
            y = drawTitles(area.top());
        }
        drawRow(row, y, false);
        y += rowHeight;
    }
    // The result of ending the painter is the result of the print.
    return painter.end();
}
