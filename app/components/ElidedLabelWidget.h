// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A one-line label that keeps its whole text (text(), the tool tip) and, when
// the text is wider than the label, draws it cut with an ellipsis instead of
// clipping it silently.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
