// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtMessageBoxesDialog.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include "FramePlacementWindow.h"

QtMessageBoxes::QtMessageBoxes(QWidget* owner) : owner_(owner) {}

namespace
{

bool CanOwn(const QWidget* window)
{
    return window && window->isVisible() && window->isEnabled();
}

} // namespace

QWidget* QtMessageBoxes::MessageOwner() const
{
    // The window the operator is working in: a box over a box, else the
    // active window, else the first visible enabled window of the program.
    // Never a disabled window, which would disable the box and, raised with
    // it, cover the window the message is about.
    if (QWidget* modal = QApplication::activeModalWidget(); CanOwn(modal))
        return modal;
    if (QWidget* active = QApplication::activeWindow(); CanOwn(active))
        return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != owner_ && (top->windowType() == Qt::Window || top->windowType() == Qt::Dialog) &&
            CanOwn(top))
            return top;
    return CanOwn(owner_) ? owner_.data() : nullptr;
}

QString MessageTextForScreen(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

MessageBoxes::Answer QtMessageBoxes::Show(Kind kind, Buttons buttons, const QString& title,
                                          const QString& text, QPoint position)
{
    QMessageBox box(MessageOwner());
    switch (kind) {
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Kind::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    case Kind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    box.setText(MessageTextForScreen(text));
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    if (position.x() >= 0 && position.y() >= 0) {
        box.adjustSize();
        PlaceFrame(&box, position);
        // The box takes its final size only as it is shown; kept on the
        // screen again with that size.
        QTimer::singleShot(0, &box, [&box, position] { PlaceFrame(&box, position); });
    }
    const int result = box.exec();
    if (buttons == Buttons::YesNo)
        return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
    return Answer::Ok;
}
