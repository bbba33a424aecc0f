// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxes.h"

namespace
{

// Set by SetMessages and never owned; nullptr sends Messages() to the fallback.
MessageBoxes* installed = nullptr;

} // namespace

MessageBoxes::~MessageBoxes() = default;

// Returns the installed instance when there is one, else a scripted fallback created on first use
// that records each message and answers Yes or Ok.
MessageBoxes& Messages()
{
    if (installed)
        return *installed;
    // Never freed: a message may still be shown while the program shuts down.
    static auto* fallback = new ScriptedMessageBoxes();
    return *fallback;
}

void SetMessages(MessageBoxes* boxes)
{
    installed = boxes;
}

// Each call records the message and takes one queued answer, which is returned as queued whatever
// the buttons are. With the queue empty, YesNo gets Yes and Ok gets Ok.
MessageBoxes::Answer ScriptedMessageBoxes::Show(Kind kind, Buttons buttons, const QString& title,
                                                const QString& text, QPoint position)
{
    shown.push_back({kind, buttons, title, text, position});
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

// The active instance is taken before this one is installed, so nested scopes restore their
// predecessors in reverse order as they end.
ScopedScriptedMessages::ScopedScriptedMessages() : previous_(&Messages())
{
    SetMessages(&boxes);
}

ScopedScriptedMessages::~ScopedScriptedMessages()
{
    SetMessages(previous_);
}
