// SPDX-License-Identifier: GPL-3.0-or-later
#include "HintTimingWidget.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QHelpEvent>
#include <QPalette>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace
{

// The only style setting Qt offers for the wait before a tooltip appears.
class HintDelayStyle : public QProxyStyle
{
public:
    // Milliseconds before a tooltip appears; it stays 700 until Apply sets ShowAfterMs.
    int delayMs = 700;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay)
            return delayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Creates and installs the style on the first call made while a QApplication exists, and returns
// that same instance on every later call. Without an application it returns nullptr, and Apply
// then skips the delay.
HintDelayStyle* InstalledStyle()
{
    static HintDelayStyle* style = nullptr;
    if (!style && qApp) {
        style = new HintDelayStyle();
        QApplication::setStyle(style); // the application owns it from here on
    }
    return style;
}

} // namespace

// The filter is installed on the application, so it sees the events of every object and the
// tooltip handling below covers all widgets.
HintTimingFilter::HintTimingFilter(QObject* parent) : QObject(parent)
{
    if (qApp)
        qApp->installEventFilter(this);
}

void HintTimingFilter::Apply(const HintTiming& timing)
{
    // A timing with Changes false is ignored entirely, so timing_, the delay, the palette and the
    // font all keep their previous values.
    if (!timing.Changes)
        return;
    timing_ = timing;
    if (HintDelayStyle* style = InstalledStyle())
        style->delayMs = timing.ShowAfterMs;
    // The tooltip palette and font are process-wide. The background is black or yellow by
    // BlackBackground, and the font is bold Arial at 10 pt.
    QPalette p = QToolTip::palette();
    p.setColor(QPalette::ToolTipBase, timing.BlackBackground ? Qt::black : QColor(255, 255, 0));
    p.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(p);
    QFont f(QStringLiteral("Arial"), 10);
    f.setBold(true);
    QToolTip::setFont(f);
}

bool HintTimingFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Tooltip events pass through to Qt's normal handling untouched until a timing with Changes
    // set has been applied.
    if (event->type() == QEvent::ToolTip && timing_.Changes) {
        // A stay of 0 or less swallows every tooltip event, so no hint shows anywhere.
        if (timing_.StayMs <= 0)
            return true; // hints disabled
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* help = static_cast<QHelpEvent*>(event);
        // Widgets without tooltip text fall through to the normal handling.
        if (widget && !widget->toolTip().isEmpty()) {
            // Passing StayMs as the display time hides the hint after that many milliseconds.
            // Returning true keeps Qt from showing its own tooltip as well.
            QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(),
                               timing_.StayMs);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
