// SPDX-License-Identifier: GPL-3.0-or-later
#include "ElidedLabelWidget.h"

#include <QPainter>

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    const QRect area = contentsRect();
    // Line breaks become two spaces, so a text of several lines is drawn as one line.
    const QString line = text().split(u'\n').join(QStringLiteral("  "));
    // QLabel paints as usual only when the text fits and has no line break; otherwise the joined
    // line is cut with an ellipsis and drawn here in the label's text colour and alignment.
    if (fontMetrics().horizontalAdvance(line) <= area.width() && !text().contains(u'\n')) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, int(alignment()),
                     fontMetrics().elidedText(line, Qt::ElideRight, area.width()));
}
