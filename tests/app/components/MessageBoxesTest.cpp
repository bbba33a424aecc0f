// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxes.h"

#include <gtest/gtest.h>

namespace
{

using MB = MessageBoxes;

TEST(ScriptedMessageBoxes, AnswersFromTheQueueThenByTheButtonsAndRecordsEverything)
{
    // While this object lives, Messages() goes to the scripted boxes. Queued answers are used
    // first; once the queue is empty, each box gets the answer its buttons imply.
    ScopedScriptedMessages scripted;
    scripted.boxes.answers = {MB::Answer::No};
    EXPECT_EQ(
        Messages().Show(MB::Kind::Confirmation, MB::Buttons::YesNo, "t", "first", QPoint(400, 300)),
        MB::Answer::No);
    // The queue is empty here, so a Yes/No box answers Yes, and the Ok box below answers Ok.
    EXPECT_EQ(
        Messages().Show(MB::Kind::Confirmation, MB::Buttons::YesNo, "t", "second", QPoint(-1, -1)),
        MB::Answer::Yes);
    EXPECT_EQ(Messages().Show(MB::Kind::Warning, MB::Buttons::Ok, "t", "third", QPoint(-1, -1)),
              MB::Answer::Ok);
    // Every box is recorded with its kind, text and requested position, so the tests can check all
    // three.
    ASSERT_EQ(scripted.boxes.shown.size(), 3u);
    EXPECT_EQ(scripted.boxes.shown[0].text, "first");
    EXPECT_EQ(scripted.boxes.shown[0].position, QPoint(400, 300));
    EXPECT_EQ(scripted.boxes.shown[2].kind, MB::Kind::Warning);
}

TEST(ScriptedMessageBoxes, AScopeRestoresThePreviousBoxes)
{
    // Scopes nest: the inner one takes the calls while it lives, and destroying it restores the
    // outer one, which then records only the later box.
    ScopedScriptedMessages outer;
    {
        ScopedScriptedMessages inner;
        Messages().Show(MB::Kind::Information, MB::Buttons::Ok, "t", "inner", QPoint(-1, -1));
        EXPECT_EQ(inner.boxes.shown.size(), 1u);
    }
    Messages().Show(MB::Kind::Information, MB::Buttons::Ok, "t", "outer", QPoint(-1, -1));
    ASSERT_EQ(outer.boxes.shown.size(), 1u);
    EXPECT_EQ(outer.boxes.shown[0].text, "outer");
}

} // namespace
