// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "MessageBoxes.h"

// The program's message boxes: modal QMessageBoxes placed at the screen
// position each message asks for (kept on the screen), each transient for the
// window the operator is working in.
class QtMessageBoxes : public MessageBoxes
{
public:
    explicit QtMessageBoxes(QWidget* owner = nullptr);
    void SetOwner(QWidget* owner) { owner_ = owner; }

    Answer Show(Kind kind, Buttons buttons, const QString& title, const QString& text,
                QPoint position) override;

    // The window a box shown now belongs to; nullptr when none can take it.
    QWidget* MessageOwner() const;

private:
    QPointer<QWidget> owner_;
};

// "\r" and "\r\n" of the program's messages as line breaks for the screen.
QString MessageTextForScreen(const QString& text);
