// SPDX-License-Identifier: GPL-3.0-or-later
#include "BestTimesView.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValueAxis>

#include "AppState.h"
#include "BestTimesExport.h"

namespace
{

// Builds and drives the best-times tab, made of a row of date, day-count and search controls, a
// scatter chart with one series per path-loss class, and a fixed-width ranked list under a
// matching heading. Pressing the button runs FindBestTimes on the shared application state and
// stores the result in result_. ShowResult then refills the chart, status and list from it.
// Clicking a mark or activating a list line emits DayChosen with that window's UTC date, and the
// view itself does nothing further with the choice.
QColor ToColor(const Rgb& c)
{
    return QColor(c.r, c.g, c.b);
}

} // namespace

BestTimesView::BestTimesView(QWidget* parent) : QWidget(parent)
{
    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("From (UTC)"), this));
    FromDate = new QDateEdit(QDateTime::currentDateTimeUtc().date(), this);
    FromDate->setObjectName(QStringLiteral("FromDate"));
    FromDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    FromDate->setCalendarPopup(true);
    controls->addWidget(FromDate);
    controls->addWidget(new QLabel(QStringLiteral("Days"), this));
    DaysSpin = new QSpinBox(this);
    DaysSpin->setObjectName(QStringLiteral("DaysSpin"));
    // The span runs from 1 to 366 days; 28 sets the chart's default range before any search.
    DaysSpin->setRange(1, 366);
    DaysSpin->setValue(28);
    controls->addWidget(DaysSpin);
    FindButton = new QPushButton(QStringLiteral("Find best times"), this);
    FindButton->setObjectName(QStringLiteral("FindButton"));
    FindButton->setToolTip(QStringLiteral(
        "For each common Moon window of the home and Dx station (the planner's limits, every "
        "minute): the narrowest B@A path width, ranked with path loss, elevation and Sun"));
    controls->addWidget(FindButton);
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    controls->addWidget(StatusLabel, 1);

    RankedHeading = new QLabel(BestTimesHeading(), this);
    RankedHeading->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    RankedList = new QListWidget(this);
    RankedList->setObjectName(QStringLiteral("RankedList"));
    RankedList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("B@A path width at the libration node of each window"));
    auto* timeAxis = new QDateTimeAxis;
    timeAxis->setFormat(QStringLiteral("dd MMM"));
    timeAxis->setTitleText(QStringLiteral("Node time (UTC)"));
    auto* widthAxis = new QValueAxis;
    widthAxis->setTitleText(QStringLiteral("Node width (Hz)"));
    chart->addAxis(timeAxis, Qt::AlignBottom);
    chart->addAxis(widthAxis, Qt::AlignLeft);
    // Series are made in loss-class order, so LossSeries[i] holds class i and ShowResult fills it
    // straight from the chart data's series[i].
    for (int i = 0; i < BestTimesLossClassCount; ++i) {
        auto* series = new QScatterSeries;
        series->setName(QString::fromUtf8(BestTimesLossClasses[i].name));
        series->setColor(ToColor(BestTimesLossClasses[i].colour));
        // Border and fill share the class colour, so each mark reads as one solid colour.
        series->setBorderColor(ToColor(BestTimesLossClasses[i].colour));
        series->setMarkerSize(10);
        chart->addSeries(series);
        series->attachAxis(timeAxis);
        series->attachAxis(widthAxis);
        // A click reports the clicked point, and MarkClicked uses only its x value to find the
        // day.
        connect(series, &QScatterSeries::clicked, this, &BestTimesView::MarkClicked);
        LossSeries[i] = series;
    }
    NodeChart = new QChartView(chart, this);
    NodeChart->setObjectName(QStringLiteral("NodeChart"));
    NodeChart->setRenderHint(QPainter::Antialiasing);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(NodeChart, 3);
    layout->addWidget(RankedHeading);
    layout->addWidget(RankedList, 2);

    connect(FindButton, &QPushButton::clicked, this, &BestTimesView::FindButtonClick);
    connect(RankedList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { RankedListActivated(RankedList->row(item)); });
    // Run once on the empty result, so the axes get the default date range and the status line is
    // set before any search.
    ShowResult();
}

void BestTimesView::FindButtonClick()
{
    // FindBestTimes runs on the GUI thread. Override cursors stack, so the set and restore calls
    // must stay paired around it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    result_ = FindBestTimes(App(), FromDate->date(), DaysSpin->value());
    QApplication::restoreOverrideCursor();
    ShowResult();
}

void BestTimesView::MarkClicked(const QPointF& point)
{
    // The x value is milliseconds since 1970 as a double; BestTimesChartDay rounds it and takes
    // the UTC date, so a mark at 23:59 UTC keeps its own day.
    Q_EMIT DayChosen(BestTimesChartDay(point.x()));
}

void BestTimesView::RankedListActivated(int row)
{
    // Rows outside the result, such as -1 for an item not in the list, are ignored.
    if (row >= 0 && row < static_cast<int>(result_.times.size()))
        Q_EMIT DayChosen(result_.times[row].node.date());
}

void BestTimesView::ShowResult()
{
    // The range comes from the controls as they are now; right after a search these are the values
    // just used.
    const BestTimesChartData data =
        BestTimesChart(result_.times, FromDate->date(), DaysSpin->value());
    for (int i = 0; i < BestTimesLossClassCount; ++i) {
        QList<QPointF> points;
        for (const BestTimesMark& m : data.series[i])
            points.append(QPointF(static_cast<qreal>(m.msecs), m.widthHz));
        LossSeries[i]->replace(points);
    }
    QChart* chart = NodeChart->chart();
    // The constructor added one axis per orientation, so first() is the time axis here and the
    // width axis below.
    chart->axes(Qt::Horizontal)
        .first()
        ->setRange(QDateTime::fromMSecsSinceEpoch(data.fromMsecs, Qt::UTC),
                   QDateTime::fromMSecsSinceEpoch(data.toMsecs, Qt::UTC));
    chart->axes(Qt::Vertical).first()->setRange(0.0, data.widthAxisMaxHz);

    // The list is cleared before the checks, so an error or an unsearched state never leaves old
    // rows; the chart has already been refilled.
    RankedList->clear();
    // An error takes precedence over every other status, and the list stays empty.
    if (!result_.error.isEmpty()) {
        StatusLabel->setText(QStringLiteral("Cannot rank: %1.").arg(result_.error));
        return;
    }
    // A result whose run has no valid start date is treated as one that no search has filled.
    if (!result_.run.from.isValid()) {
        StatusLabel->setText(QStringLiteral("Press \"Find best times\"."));
        return;
    }
    StatusLabel->setText(result_.times.empty()
                             ? QStringLiteral("No common window within the planner's limits.")
                             : QStringLiteral("%1 windows, best first. Click a mark to choose "
                                              "its day.")
                                   .arg(result_.times.size()));
    // Rows use the same BestTimeRow formatting as the text export, and the fixed-pitch font lines
    // them up under RankedHeading.
    for (const BestTime& t : result_.times)
        RankedList->addItem(BestTimeRow(t));
}
