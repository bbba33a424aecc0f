// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "TypedDate.h"

namespace
{

TEST(TypedDate, ReadsAWholeDateOrNothing)
{
    struct Case {
        const char* text;
        QDate expected; // invalid: no date
    };
    // Valid inputs cover spelled months in any case with extra spaces, and numeric forms with
    // slashes, dots or dashes. The rest must give no value at all: a missing year, an unknown
    // month, an impossible day, or a leap day in a common year.
    const Case cases[] = {
        {"16 May 2010", QDate(2010, 5, 16)},
        {"  16   may 2010 ", QDate(2010, 5, 16)},
        {"1 January 2031", QDate(2031, 1, 1)},
        {"3 Sep 1999", QDate(1999, 9, 3)},
        {"16/5/2010", QDate(2010, 5, 16)},
        {"16.05.2010", QDate(2010, 5, 16)},
        {"2010-05-16", QDate(2010, 5, 16)},
        {"29 February 2024", QDate(2024, 2, 29)},
        // Incomplete or impossible dates are no date.
        {"29 February 2023", QDate()},
        {"16 May", QDate()},
        {"16 Ma 2010", QDate()},
        {"32/1/2010", QDate()},
        {"", QDate()},
        {"tomorrow", QDate()},
    };
    for (const Case& c : cases) {
        const std::optional<QDate> date = ParseTypedDate(QString::fromLatin1(c.text));
        if (c.expected.isValid()) {
            ASSERT_TRUE(date.has_value()) << c.text;
            // The dates are compared as ISO strings, so a failure prints readable dates.
            EXPECT_EQ(date->toString(Qt::ISODate).toStdString(),
                      c.expected.toString(Qt::ISODate).toStdString())
                << c.text;
        } else {
            // Google Test builds the streamed message only when the check fails, which is exactly
            // when date holds a value. That makes the dereference safe to reach.
            EXPECT_FALSE(date.has_value())
                << c.text << " read as " << date->toString().toStdString();
        }
    }
}

} // namespace
