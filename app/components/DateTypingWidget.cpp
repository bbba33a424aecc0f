// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateTypingWidget.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "TypedDate.h"

DateTypingEdit::DateTypingEdit(QWidget* parent) : QDateEdit(parent)
{
    setKeyboardTracking(false);
    // QDateEdit puts its own text back whenever the cursor moves inside a
    // section it cannot read yet, which breaks a date typed over the whole field.
    disconnect(lineEdit(), SIGNAL(cursorPositionChanged(int, int)), this, nullptr);
}

void DateTypingEdit::keyPressEvent(QKeyEvent* event)
{
    // Printable keys go into the text as typed; the section editing of
    // QDateEdit would otherwise jump sections at a space and fix up each
    // partial section on its own.
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (printable) {
        QAbstractSpinBox::keyPressEvent(event);
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        CommitTypedText();
        event->ignore();
        Q_EMIT editingFinished();
    } else {
        QDateEdit::keyPressEvent(event);
    }
}

void DateTypingEdit::focusOutEvent(QFocusEvent* event)
{
    CommitTypedText();
    QDateEdit::focusOutEvent(event);
}

void DateTypingEdit::CommitTypedText()
{
    const std::optional<QDate> typed = ParseTypedDate(lineEdit()->text());
    if (typed && *typed >= minimumDate() && *typed <= maximumDate())
        setDate(*typed);
    else
        lineEdit()->setText(textFromDateTime(dateTime()));
}

QValidator::State DateTypingEdit::validate(QString& input, int&) const
{
    const std::optional<QDate> date = ParseTypedDate(input);
    if (date && *date >= minimumDate() && *date <= maximumDate())
        return QValidator::Acceptable;
    return QValidator::Intermediate;
}

QDateTime DateTypingEdit::dateTimeFromText(const QString& text) const
{
    const std::optional<QDate> date = ParseTypedDate(text);
    return QDateTime(date ? *date : this->date(), QTime(0, 0));
}
