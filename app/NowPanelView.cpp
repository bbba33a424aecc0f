// SPDX-License-Identifier: GPL-3.0-or-later
#include "NowPanelView.h"

#include "NowPanelTexts.h"
#include "SettingsFile.h"

#include "MessageBoxes.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>

namespace
{

// Compares exactly every input other than the instant that moves the rise and set times: both
// sites with their UTC offsets, refraction and frequency. Ephemeris is left out because Refresh
// always asks for the precise one.
bool SameSites(const NowRequest& a, const NowRequest& b)
{
    auto same = [](const NowSite& x, const NowSite& y) {
        return x.LatitudeDeg == y.LatitudeDeg && x.LongitudeDeg == y.LongitudeDeg &&
               x.HeightM == y.HeightM && x.UtcOffsetH == y.UtcOffsetH;
    };
    return same(a.Home, b.Home) && same(a.Dx, b.Dx) && a.Refraction == b.Refraction &&
           a.FrequencyMHz == b.FrequencyMHz;
}

// An absent event never counts as passed, so a Moon that neither rises nor sets within 48 h does
// not by itself trigger a new search.
bool Passed(const std::optional<int64_t>& t, int64_t now)
{
    return t && *t <= now;
}

} // namespace

NowPanelView::NowPanelView(QWidget* parent, const QRect& geometry) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("NowPanel"));
    setGeometry(geometry);
    NowFiguresLabel = new QLabel(this);
    NowFiguresLabel->setObjectName(QStringLiteral("NowFiguresLabel"));
    // Inset 6 px on each side and 14 px from the top, which leaves room for the group box title.
    NowFiguresLabel->setGeometry(6, 14, geometry.width() - 12, geometry.height() - 15);
    NowFiguresLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    QFont small = NowFiguresLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    NowFiguresLabel->setFont(small);
    ut1MinusUtcS_ = ReadUt1MinusUtcSetting();
    // A default request and invalid figures give " Now (precise Moon) " as the title until the
    // first Refresh.
    setTitle(BuildNowPanelTexts(NowRequest{}, NowFigures{}).Title);

    Ut1Action = new QAction(QStringLiteral("UT1-UTC..."), this);
    Ut1Action->setObjectName(QStringLiteral("Ut1Action"));
    addAction(Ut1Action);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(Ut1Action, &QAction::triggered, this, &NowPanelView::Ut1ActionClick);
    // The dialog allows -1..1 s with four decimals, the same range ComputeNowFigures accepts.
    // Tests replace this function.
    AskUt1 = [this](double current) -> std::optional<double> {
        bool ok = false;
        const double v = QInputDialog::getDouble(
            this, QStringLiteral("UT1-UTC"),
            QStringLiteral("UT1-UTC in seconds (IERS Bulletin A):"), current, -1.0, 1.0, 4, &ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    };
}

void NowPanelView::Ut1ActionClick()
{
    const std::optional<double> value = AskUt1(ut1MinusUtcS_);
    if (!value)
        return;
    QString error;
    if (!WriteUt1MinusUtcSetting(*value, &error)) {
        Messages().Show(MessageBoxes::Kind::Error, MessageBoxes::Buttons::Ok, SettingsFileName,
                        QStringLiteral("UT1-UTC was not saved: ") + error, QPoint(-1, -1));
        return;
    }
    // The new value is kept only after the save succeeds. It reaches the figures at the next
    // Refresh, because nothing is recomputed here.
    ut1MinusUtcS_ = *value;
}

void NowPanelView::Refresh(const AppState& state)
{
    NowRequest q = NowRequestFromState(state, ut1MinusUtcS_, NowEphemeris::Precise);
    const int64_t now = q.UtcSeconds;
    // Searches when nothing is cached, when the minute has changed (12:00:59 and 12:01:00 differ
    // after integer division by 60), when the sites, refraction or frequency differ, or when any
    // cached event is at or before the present second.
    q.WithRiseSet = !haveRiseSet_ || now / 60 != riseSetRequest_.UtcSeconds / 60 ||
                    !SameSites(q, riseSetRequest_) || Passed(riseSet_.HomeMoonrise, now) ||
                    Passed(riseSet_.HomeMoonset, now) || Passed(riseSet_.DxMoonrise, now) ||
                    Passed(riseSet_.DxMoonset, now);
    NowFigures f = ComputeNowFigures(q);
    // Only a valid result from a search is cached. An invalid result leaves the cache and
    // haveRiseSet_ unchanged.
    if (q.WithRiseSet && f.Valid) {
        riseSetRequest_ = q;
        riseSet_ = f;
        haveRiseSet_ = true;
    } else if (f.Valid) {
        f.HomeMoonrise = riseSet_.HomeMoonrise;
        f.HomeMoonset = riseSet_.HomeMoonset;
        f.DxMoonrise = riseSet_.DxMoonrise;
        f.DxMoonset = riseSet_.DxMoonset;
    }
    const NowPanelTexts t = BuildNowPanelTexts(q, f);
    setTitle(t.Title);
    NowFiguresLabel->setText(t.Lines);
    setToolTip(t.ToolTip);
}
