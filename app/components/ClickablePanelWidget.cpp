// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClickablePanelWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>

ClickablePanel::ClickablePanel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAutoFillBackground(true);
    // TabFocus lets the keyboard reach keyPressEvent through Tab without a mouse click taking the
    // focus.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void ClickablePanel::SetColour(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

QColor ClickablePanel::Colour() const
{
    return palette().color(QPalette::Window);
}

void ClickablePanel::mouseReleaseEvent(QMouseEvent* event)
{
    // Clicked fires only when the left button is released inside the panel, so moving the mouse
    // off before release cancels it, as on a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

void ClickablePanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Fires for any button; the release that comes before a double click has already emitted
    // clicked once.
    Q_EMIT doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

void ClickablePanel::keyPressEvent(QKeyEvent* event)
{
    // Space, Return and Enter act as a click and are not passed on to QLabel.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        Q_EMIT clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}
