// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateEdit>

// A date field that takes a typed date whole: the text is free while it is
// typed and is read as one date on Return or when the field is left (with
// keyboard tracking off). Text that is no date puts the previous date back.
class DateTypingEdit : public QDateEdit
{
public:
    explicit DateTypingEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QValidator::State validate(QString& input, int& pos) const override;
    QDateTime dateTimeFromText(const QString& text) const override;

private:
    // Reads the field's whole text as the date, or shows the date again when
    // the text is none.
    void CommitTypedText();
};
