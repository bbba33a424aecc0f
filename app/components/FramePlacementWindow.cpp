// SPDX-License-Identifier: GPL-3.0-or-later
#include "FramePlacementWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ScreenPlacement.h"

namespace
{

// Only X11 frames windows after they are mapped, and only there the widget's
// own record of its frame can lag behind the window system's.
bool FramedLater()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QMargins KnownFrameMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Watches a window for a short while after it was placed: the window system
// frames a window only when it maps it, reports the frame a moment later, and
// may map it with the client area where the frame was meant to be. Until the
// window is on the screen with its frame at the corner meant for it, the frame
// is put there. The watch then ends, so that a move of the operator's own is
// never undone, and it never outlives a few seconds.
class FrameKeeper : public QObject
{
public:
    FrameKeeper(QWidget* window, QPoint corner) : QObject(window), window_(window), corner_(corner)
    {
        setObjectName(QStringLiteral("FrameKeeper"));
        window->winId();
        handle_ = window->windowHandle();
        if (handle_)
            handle_->installEventFilter(this);
        connect(&poll_, &QTimer::timeout, this, &FrameKeeper::Check);
        poll_.start(kPollMs);
        QTimer::singleShot(kLongestMs, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == handle_ &&
            (event->type() == QEvent::Expose || event->type() == QEvent::Move))
            Check();
        return false;
    }

private:
    static constexpr int kPollMs = 50;
    static constexpr int kSettledMs = 500;
    static constexpr int kLongestMs = 10000;

    void Check()
    {
        // The window's own view of its frame, not the widget's, which may
        // still hold the frame of before the window was shown again.
        if (!window_ || !handle_ || !window_->isVisible() || !handle_->isExposed() ||
            handle_->frameMargins().isNull()) {
            settled_ = 0;
            return;
        }
        const QPoint frame = handle_->framePosition();
        // After a request, the window system's answer is awaited (for a while)
        // before the frame is looked at again.
        if (awaiting_ > 0 && frame == beforeRequest_) {
            --awaiting_;
            return;
        }
        awaiting_ = 0;
        const QPoint error = corner_ - frame;
        if (!error.isNull() && corrections_ < kMostCorrections) {
            // Window managers differ in whether a requested position is the
            // frame's or the client area's: the request is corrected by what
            // is still missing until the frame stands where it should.
            requested_ += error;
            ++corrections_;
            beforeRequest_ = frame;
            awaiting_ = kAwaitPolls;
            handle_->setFramePosition(requested_);
            settled_ = 0;
            return;
        }
        settled_ += kPollMs;
        if (settled_ >= kSettledMs)
            deleteLater();
    }

    static constexpr int kMostCorrections = 4;
    static constexpr int kAwaitPolls = 20;
    QPointer<QWidget> window_;
    QPointer<QWindow> handle_;
    QPoint corner_;
    QPoint requested_ = corner_;
    int corrections_ = 0;
    int awaiting_ = 0;
    QPoint beforeRequest_;
    QTimer poll_;
    int settled_ = 0;
};

} // namespace

static void MoveFrame(QWidget* window, QPoint corner);

QPoint FramePosition(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (FramedLater() && handle && !handle->frameMargins().isNull())
        return handle->framePosition();
    return window->pos();
}

QRect FrameRect(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (FramedLater() && handle && !handle->frameMargins().isNull())
        return handle->frameGeometry();
    const QRect frame = window->frameGeometry();
    if (frame.size() != window->size())
        return frame;
    return QRect(window->pos(), window->size().grownBy(KnownFrameMargins(window)));
}

static void MoveFrame(QWidget* window, QPoint corner)
{
    const QList<QObject*> keepers =
        window->findChildren<QObject*>(QStringLiteral("FrameKeeper"), Qt::FindDirectChildrenOnly);
    qDeleteAll(keepers);
    // A window on the screen with its frame moves as asked; one still to be
    // mapped (shown or shown again) is watched until it is there.
    QWindow* handle = window->windowHandle();
    if (!FramedLater()) {
        window->move(corner);
        return;
    }
    if (handle && handle->isExposed() && !handle->frameMargins().isNull()) {
        handle->setFramePosition(corner);
        return;
    }
    window->move(corner);
    new FrameKeeper(window, corner);
}

QPoint PlaceFrame(QWidget* window, QPoint at)
{
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = window->screen();
    QRect frame = FrameRect(window);
    frame.moveTopLeft(at);
    const QPoint corner = screen ? KeepOnScreen(frame, screen->availableGeometry()) : at;
    MoveFrame(window, corner);
    return corner;
}

void ReturnFrame(QWidget* window, QPoint at)
{
    MoveFrame(window, at);
}
