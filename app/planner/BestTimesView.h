// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QPointF>
#include <QWidget>
#include <array>

#include "BestTimes.h"
#include "BestTimesChart.h"

class QChartView;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QScatterSeries;
class QSpinBox;

// The "Best times" tab of the planner: the pair's windows over a date range
// ranked by their libration nodes, and a chart of the node widths, one mark
// per window coloured by path loss. Choosing a mark (or a ranked line) asks
// for that day through DayChosen; whoever owns the windows acts on it.
class BestTimesView : public QWidget
{
    Q_OBJECT
public:
    explicit BestTimesView(QWidget* parent = nullptr);

    const BestTimesResult& Result() const { return result_; }

    // Handlers, one per control event.
    void FindButtonClick();
    void MarkClicked(const QPointF& point);
    void RankedListActivated(int row);

    QDateEdit* FromDate = nullptr;
    QSpinBox* DaysSpin = nullptr;
    QPushButton* FindButton = nullptr;
    QLabel* StatusLabel = nullptr;
    QLabel* RankedHeading = nullptr;
    QListWidget* RankedList = nullptr;
    QChartView* NodeChart = nullptr;
    std::array<QScatterSeries*, BestTimesLossClassCount> LossSeries{};

Q_SIGNALS:
    void DayChosen(QDate day);

private:
    void ShowResult();

    BestTimesResult result_;
};
