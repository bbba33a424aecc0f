// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextCodec.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace
{

TEST(TextCodec, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    // All 256 byte values are included, so every single byte must survive the round trip.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(ToWin1252(FromWin1252(all)), all);
}

TEST(TextCodec, CharactersMapToTheCodePage)
{
    struct Case {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("45°"), QByteArray("45\xB0")},
        {QString(QChar(0x20AC)), QByteArray("\x80")}, // euro sign
        {QString(QChar(0x0178)), QByteArray("\x9F")}, // Y with diaeresis
        {QStringLiteral("Zürich"), QByteArray("Z\xFCrich")},
        {QString(QChar(0x03A9)), QByteArray("?")},               // Greek omega: not in the page
        {QString::fromUcs4(U"a\U0001F600b"), QByteArray("a?b")}, // one '?' per character
    };
    // A character outside the code page becomes exactly one '?', even when it needs a surrogate
    // pair in UTF-16.
    for (const Case& c : cases) {
        EXPECT_EQ(ToWin1252(c.text), c.bytes) << c.text.toStdString();
        // A '?' cannot say which character it replaced, so cases containing one are checked in one
        // direction only.
        if (!c.bytes.contains('?'))
            EXPECT_EQ(FromWin1252(c.bytes), c.text);
    }
}

} // namespace
