// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "QtMessageBoxesDialog.h"

namespace
{

TEST(QtMessageBoxesTest, ShowsAtThePositionAndReturnsTheButtonPressed)
{
    struct Case {
        MessageBoxes::Kind kind;
        MessageBoxes::Buttons buttons;
        QMessageBox::StandardButton press;
        MessageBoxes::Answer answer;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {MessageBoxes::Kind::Confirmation, MessageBoxes::Buttons::YesNo, QMessageBox::No,
         MessageBoxes::Answer::No, QMessageBox::Question},
        {MessageBoxes::Kind::Warning, MessageBoxes::Buttons::YesNo, QMessageBox::Yes,
         MessageBoxes::Answer::Yes, QMessageBox::Warning},
        {MessageBoxes::Kind::Information, MessageBoxes::Buttons::Ok, QMessageBox::Ok,
         MessageBoxes::Answer::Ok, QMessageBox::Information},
        {MessageBoxes::Kind::Error, MessageBoxes::Buttons::Ok, QMessageBox::Ok,
         MessageBoxes::Answer::Ok, QMessageBox::Critical},
    };
    QtMessageBoxes boxes;
    for (const Case& c : cases) {
        QPoint seenAt;
        QString seenText;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        bool hadButton = false;
        // The box is modal: look at it and answer from the event loop it runs.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seenAt = box->pos();
            seenText = box->text();
            seenIcon = box->icon();
            QAbstractButton* button = box->button(c.press);
            hadButton = button != nullptr;
            if (button)
                button->click();
            else
                box->reject();
        });
        const MessageBoxes::Answer answer =
            boxes.Show(c.kind, c.buttons, QString(), QStringLiteral("First\r\rSecond\r\nThird"),
                       QPoint(400, 300));
        EXPECT_TRUE(hadButton);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(seenAt, QPoint(400, 300));
        EXPECT_EQ(seenText, QStringLiteral("First\n\nSecond\nThird"));
        EXPECT_EQ(seenIcon, c.icon);
    }
}

// Shows one box with `boxes` and reports the window it belongs to, whether it
// could be clicked and where its frame stood.
struct SeenBox {
    QWidget* parent = nullptr;
    bool enabled = false;
    QRect frame;
};

SeenBox ShowOne(QtMessageBoxes& boxes, QPoint position)
{
    SeenBox seen;
    // Looked at once the box is up and has settled where it goes.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = {box->parentWidget(), box->isEnabled(), box->frameGeometry()};
            box->button(QMessageBox::Ok)->click();
        });
    });
    boxes.Show(MessageBoxes::Kind::Information, MessageBoxes::Buttons::Ok, QString(),
               QStringLiteral("A message"), position);
    return seen;
}

void Activate(QWidget* window)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 500))
        QApplication::setActiveWindow(window);
}

TEST(QtMessageBoxesTest, BelongsToTheWindowInUseNeverToADisabledOne)
{
    QWidget main;
    QWidget working;
    main.show();
    QtMessageBoxes boxes(&main);

    // The main window disabled behind a working window: the box belongs to
    // the working window, so the window system keeps both above the main one.
    working.show();
    main.setEnabled(false);
    Activate(&working);
    SeenBox seen = ShowOne(boxes, QPoint(-1, -1));
    EXPECT_EQ(seen.parent, &working);
    EXPECT_TRUE(seen.enabled);

    // Nothing of the program active: the first window that can take it, the
    // disabled main window still passed over.
    QApplication::setActiveWindow(nullptr);
    seen = ShowOne(boxes, QPoint(-1, -1));
    EXPECT_EQ(seen.parent, &working);
    EXPECT_TRUE(seen.enabled);

    // The main window alone and enabled again: it owns the box.
    working.hide();
    main.setEnabled(true);
    Activate(&main);
    seen = ShowOne(boxes, QPoint(-1, -1));
    EXPECT_EQ(seen.parent, &main);
    EXPECT_TRUE(seen.enabled);
}

TEST(QtMessageBoxesTest, StaysOnTheScreen)
{
    QtMessageBoxes boxes;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Placed by the main window's offsets near the screen's far corner.
    const SeenBox seen = ShowOne(boxes, screen.bottomRight() - QPoint(20, 20));
    EXPECT_TRUE(screen.contains(seen.frame)) << seen.frame.x() << "," << seen.frame.y();
    EXPECT_GT(seen.frame.x(), screen.center().x());
}

} // namespace
