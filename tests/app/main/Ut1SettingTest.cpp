// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "../components/WorkingDirFixture.h"
#include "SettingsFile.h"

namespace
{

class Ut1SettingTest : public WorkingDirFixture
{
};

// UT1-UTC is read only from the Time section, in any case. A missing file, section or key gives 0
// without setting invalid. Text that is not a number, or a value beyond one second such as 1.5,
// also gives 0 but sets invalid.
TEST_F(Ut1SettingTest, ReadsTheKeyOrFallsBackToZero)
{
    struct Case {
        const char* name;
        const char* content; // nullptr: no file
        double expected;
        bool invalid;
    };
    const Case cases[] = {
        {"no file", nullptr, 0.0, false},
        {"as written", "[Position]\r\nLeft=1\r\n[Time]\r\nUT1-UTC=-0.1234\r\n", -0.1234, false},
        {"any case", "[time]\nut1-utc = 0.25\n", 0.25, false},
        {"key of another section", "[Position]\nUT1-UTC=0.5\n", 0.0, false},
        {"not a number", "[Time]\nUT1-UTC=abc\n", 0.0, true},
        {"beyond a second", "[Time]\nUT1-UTC=1.5\n", 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(SettingsFileName);
        if (c.content)
            WriteFile(SettingsFileName, QByteArray(c.content));
        // The flag starts opposite to the expected result, so each case proves that the read
        // writes it in both directions.
        bool invalid = !c.invalid;
        EXPECT_DOUBLE_EQ(ReadUt1MinusUtcSetting(&invalid), c.expected);
        EXPECT_EQ(invalid, c.invalid);
    }
}

// The value 0.1 is written with four decimals. A new Time section goes after the last one with a
// blank line between, an existing key is replaced on its own line, and a missing key is added
// after the section's last non-blank line.
TEST_F(Ut1SettingTest, WritingKeepsEveryOtherLine)
{
    struct Case {
        const char* name;
        const char* before; // nullptr: no file
        const char* after;
    };
    const Case cases[] = {
        {"new file", nullptr, "[Time]\r\nUT1-UTC=0.1000\r\n"},
        {"section added after the others", "[Position]\r\nLeft=5\r\n",
         "[Position]\r\nLeft=5\r\n\r\n[Time]\r\nUT1-UTC=0.1000\r\n"},
        {"key replaced in place", "[Time]\r\nUT1-UTC=0.9\r\nOther=1\r\n[Position]\r\nTop=2\r\n",
         "[Time]\r\nUT1-UTC=0.1000\r\nOther=1\r\n[Position]\r\nTop=2\r\n"},
        {"key added at the end of its section", "[Time]\r\nOther=1\r\n\r\n[Position]\r\nTop=2\r\n",
         "[Time]\r\nOther=1\r\nUT1-UTC=0.1000\r\n\r\n[Position]\r\nTop=2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(SettingsFileName);
        if (c.before)
            WriteFile(SettingsFileName, QByteArray(c.before));
        QString error;
        ASSERT_TRUE(WriteUt1MinusUtcSetting(0.1, &error)) << error.toStdString();
        EXPECT_EQ(ReadFile(SettingsFileName), QByteArray(c.after));
        // Reading back after each write returns the written 0.1.
        EXPECT_DOUBLE_EQ(ReadUt1MinusUtcSetting(), 0.1);
    }
}

// Values above one second (1.01), below minus one second (−2.0) and NaN are each refused with a
// message. The file's bytes stay exactly as before.
TEST_F(Ut1SettingTest, RefusesAnImpossibleValueAndKeepsTheFile)
{
    const QByteArray before = "[Time]\r\nUT1-UTC=0.2\r\n";
    WriteFile(SettingsFileName, before);
    for (double v : {1.01, -2.0, std::nan("")}) {
        QString error;
        EXPECT_FALSE(WriteUt1MinusUtcSetting(v, &error)) << v;
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(ReadFile(SettingsFileName), before);
    }
}

} // namespace
