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

QMargins KnownFrameMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Watches a window for a short while after it was placed: the window system
// frames a window only when it maps it, and may map it with the client area
// where the frame was meant to be. Once the frame is there, its corner goes
// where it was meant to be. The watch ends soon after the window is on the
// screen, so that a move of the operator's own is never undone.
class FrameKeeper : public QObject
{
public:
    FrameKeeper(QWidget* window, QPoint corner) : QObject(window), window_(window), corner_(corner)
    {
        setObjectName(QStringLiteral("FrameKeeper"));
        window->installEventFilter(this);
        window->winId();
        handle_ = window->windowHandle();
        if (handle_)
            handle_->installEventFilter(this);
        // However the mapping goes, the watch does not outlive this.
        QTimer::singleShot(kLongest, this, &QObject::deleteLater);
        if (window->isVisible())
            Check();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == window_ &&
            (type == QEvent::Move || type == QEvent::Show || type == QEvent::WindowActivate))
            Check();
        if (watched == handle_ && type == QEvent::Expose && handle_->isExposed()) {
            Check();
            // On the screen now: a little longer for the window system's own
            // placement to arrive, then the window is the operator's.
            if (!ending_) {
                ending_ = true;
                QTimer::singleShot(kAfterShown, this, &QObject::deleteLater);
            }
        }
        return false;
    }

private:
    static constexpr int kLongest = 10000; // ms
    static constexpr int kAfterShown = 1000;

    void Check()
    {
        if (!window_ || !window_->isVisible() || KnownFrameMargins(window_).isNull())
            return;
        if (window_->pos() != corner_)
            window_->move(corner_);
    }

    QPointer<QWidget> window_;
    QPointer<QWindow> handle_;
    QPoint corner_;
    bool ending_ = false;
};

} // namespace

static void MoveFrame(QWidget* window, QPoint corner);

QRect FrameRect(const QWidget* window)
{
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
    window->move(corner);
    // A window on the screen with its frame moves as asked; one still to be
    // mapped (shown or shown again) is watched until it is there.
    const QWindow* handle = window->windowHandle();
    const bool onScreen = handle && handle->isExposed() && !KnownFrameMargins(window).isNull();
    if (!onScreen && QGuiApplication::platformName() == QLatin1String("xcb"))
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
