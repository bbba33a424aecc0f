// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScaledLayoutWidget.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

// The scale ratios stay at 1.0 and nothing is recorded until CaptureDesign is called.
ScaledLayout::ScaledLayout(QSize designSize, QWidget* parent) : QWidget(parent), design_(designSize)
{
}

// The root always scales its children, as does any widget marked with the property. Otherwise only
// exact QWidget, QFrame or QGroupBox instances qualify (subclasses do not), along with any QLabel
// including its subclasses.
bool ScaledLayout::ScalesChildren(const QWidget* w) const
{
    if (w == this || w->property(ScaleChildrenProperty).toBool())
        return true;
    const QMetaObject* m = w->metaObject();
    // Plain containers only: a composite widget lays out its own parts.
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject ||
           m == &QGroupBox::staticMetaObject || qobject_cast<const QLabel*>(w) != nullptr;
}

// The walk is depth-first and adds a parent before its children, so ApplyScale places each parent
// before the children whose geometry is relative to it. Windows, qt_-named internals and
// NoScale-marked widgets are skipped together with their whole subtrees.
void ScaledLayout::Capture(QWidget* parent)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")) ||
            w->property(NoScaleProperty).toBool())
            continue;
        // The geometry is relative to the widget's own parent. Because every level scales by the
        // same ratios, the nested positions stay consistent.
        designs_.insert(w, Design{w->geometry(), w->font().pointSizeF(),
                                  w->property(FontOnlyProperty).toBool()});
        order_.append(w);
        if (ScalesChildren(w))
            Capture(w);
    }
}

// The present geometry is now the design, so the ratios go back to 1.
void ScaledLayout::CaptureDesign()
{
    designs_.clear();
    order_.clear();
    Capture(this);
    sx_ = sy_ = 1.0;
}

void ScaledLayout::ApplyScale()
{
    // Nothing happens before a capture or with an empty design size, which would otherwise divide
    // by zero.
    if (design_.isEmpty() || designs_.isEmpty())
        return;
    sx_ = double(width()) / design_.width();
    sy_ = double(height()) / design_.height();
    // Fonts take the smaller ratio so text fits both ways. With an 820×640 design shown at
    // 1640×640, sx is 2 and sy is 1, so fonts keep their design size.
    const double fontScale = std::min(sx_, sy_);
    // Widgets deleted since the capture come back as null QPointers and are skipped.
    for (const QPointer<QWidget>& w : std::as_const(order_)) {
        if (!w)
            continue;
        const Design d = designs_.value(w.data());
        // pointSizeF is -1 for a font set in pixels, so such fonts are left alone. Scaled fonts
        // never go below 4 pt.
        if (d.PointSize > 0) {
            QFont f = w->font();
            f.setPointSizeF(std::max(4.0, d.PointSize * fontScale));
            w->setFont(f);
        }
        if (d.FontOnly)
            continue;
        // Each edge is rounded on its own, not the width, so controls sharing an edge still share
        // it after scaling. For example, left 10 and width 15 at sx 1.5 give left 15 and right
        // lround(37.5) = 38, so the width is 23.
        const int left = int(std::lround(d.Geometry.left() * sx_));
        const int top = int(std::lround(d.Geometry.top() * sy_));
        const int right = int(std::lround((d.Geometry.left() + d.Geometry.width()) * sx_));
        const int bottom = int(std::lround((d.Geometry.top() + d.Geometry.height()) * sy_));
        w->setGeometry(left, top, std::max(1, right - left), std::max(1, bottom - top));
    }
}

void ScaledLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Every resize rescales, so the layout follows the window live.
    ApplyScale();
}
