// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLocale>

#include "../components/QStringPrinter.h"
#include "RotctldProtocol.h"

namespace
{

TEST(RotctldProtocolTest, CommandsUseAPointWhateverTheLocale)
{
    // The current default locale is saved and restored afterwards, so later tests see it
    // unchanged. German formats decimals with a comma, which the commands must not use.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Values are rounded to two decimals: 123.456 gives 123.46 and 7.004 gives 7.00. -0.004 keeps
    // its sign as -0.00.
    EXPECT_EQ(SetPositionCommand(123.456, 7.004), QByteArray("P 123.46 7.00\n"));
    EXPECT_EQ(SetPositionCommand(-0.004, -5.5), QByteArray("P -0.00 -5.50\n"));
    QLocale::setDefault(previous);
    EXPECT_EQ(GetPositionCommand(), QByteArray("p\n"));
}

TEST(RotctldProtocolTest, ReadsReportsAndPositionLines)
{
    struct Case {
        const char* line;
        std::optional<int> report;
        std::optional<double> value;
    };
    // ReportCode accepts only "RPRT" followed by an integer, with or without LF or CRLF.
    // PositionValue accepts only a bare finite number, so a labelled line, "nan" and the empty
    // line give nothing.
    const Case cases[] = {
        {"RPRT 0", 0, std::nullopt},          {"RPRT -1\n", -1, std::nullopt},
        {"RPRT -9\r\n", -9, std::nullopt},    {"RPRT x", std::nullopt, std::nullopt},
        {"RPRT", std::nullopt, std::nullopt}, {"123.450000\n", std::nullopt, 123.45},
        {"-2.5", std::nullopt, -2.5},         {"Azimuth: 90.000000", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},  {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ReportCode(c.line), c.report);
        EXPECT_EQ(PositionValue(c.line), c.value);
    }
}

TEST(RotctldProtocolTest, ErrorCodesReadAsHamlibWordsThem)
{
    struct Case {
        int code;
        const char* text;
    };
    // Positive code 1 reads the same as -1. Codes from -21 downwards fall to the unknown text.
    const Case cases[] = {
        {0, "Command completed successfully"},
        {-1, "Invalid parameter"},
        {1, "Invalid parameter"},
        {-5, "Communication timed out"},
        {-9, "Command rejected by the rig"},
        {-11, "Feature not available"},
        {-20, "Rig is not powered on"},
        {-21, "unknown Hamlib error"},
        {-1000, "unknown Hamlib error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(HamlibErrorText(c.code), QString::fromLatin1(c.text));
    }
    // ReportText puts the code line and its meaning in brackets after it.
    EXPECT_EQ(ReportText(-1), QStringLiteral("RPRT -1 (Invalid parameter)"));
}

} // namespace
