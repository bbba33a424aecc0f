// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliSupport.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Gives "tavrel-cli <command>: <message>" and then a hint to run the command's --help. It returns
// ExitUsage, so callers can write "return UsageError(...)" and end in one statement, as the
// subcommands do.
int UsageError(const QString& command, const QString& message)
{
    const QString text =
        QStringLiteral("tavrel-cli %1: %2\nTry 'tavrel-cli %1 --help'.\n").arg(command, message);
    std::fputs(text.toLocal8Bit().constData(), stderr);
    return ExitUsage;
}

bool ParseArguments(QCommandLineParser& parser, const QStringList& arguments,
                    const QString& command)
{
    // In long-option mode a single-dash word such as -date is read as --date, not as the separate
    // letters d, a, t and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(arguments)) {
        UsageError(command, parser.errorText());
        return false;
    }
    // showHelp prints the help and ends the process with ExitOk, so this branch never returns.
    if (parser.isSet(help))
        parser.showHelp(ExitOk);
    // Subcommands take options only. The first stray word is reported, and any after it are not
    // mentioned.
    if (!parser.positionalArguments().isEmpty()) {
        UsageError(
            command,
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
        return false;
    }
    return true;
}

std::optional<QString> RequiredValue(const QCommandLineParser& parser, const QString& option,
                                     const QString& command)
{
    if (!parser.isSet(option)) {
        UsageError(command, QStringLiteral("--%1 is required").arg(option));
        return std::nullopt;
    }
    return parser.value(option);
}

std::optional<long double> ParseNumber(const QString& text, long double min, long double max,
                                       QString& error)
{
    // Accepts plain decimals such as 12, -3.5, .5, 7. and 1e-3. It refuses spaces, hex, inf and
    // nan, so strtold only ever sees a plain decimal.
    static const QRegularExpression decimal(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    if (!decimal.match(text).hasMatch()) {
        error = QStringLiteral("'%1' is not a number").arg(text);
        return std::nullopt;
    }
    // The pattern admits only ASCII characters, so the Latin-1 bytes are the same text that was
    // matched.
    const QByteArray bytes = text.toLatin1();
    const long double value = std::strtold(bytes.constData(), nullptr);
    // A huge exponent such as 1e99999 passes the pattern, but strtold turns it into infinity, and
    // the finite test refuses it here. The bounds are inclusive, so -180 passes for a range of
    // -180 to 180.
    if (!std::isfinite(value) || value < min || value > max) {
        error = QStringLiteral("%1 is outside %2 to %3")
                    .arg(text)
                    .arg(static_cast<double>(min))
                    .arg(static_cast<double>(max));
        return std::nullopt;
    }
    return value;
}

std::optional<CliDate> ParseDate(const QString& text, QString& error)
{
    // The pattern checks only the shape. QDate then refuses dates such as 2023-02-29 or month 13,
    // which gives the calendar error instead of the form error.
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (m.hasMatch()) {
        const CliDate date{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
        if (QDate(date.Year, date.Month, date.Day).isValid())
            return date;
        error = QStringLiteral("'%1' is not a date of the calendar").arg(text);
        return std::nullopt;
    }
    error = QStringLiteral("'%1' is not a date of the form YYYY-MM-DD").arg(text);
    return std::nullopt;
}

std::optional<CliTime> ParseTime(const QString& text, QString& error)
{
    // Hours may have one or two digits, so 7:05 and 07:05 both pass. The range check then refuses
    // 24:00 and 12:60.
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d{1,2}):(\d{2})$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (m.hasMatch()) {
        const CliTime time{m.captured(1).toInt(), m.captured(2).toInt()};
        if (time.Hour <= 23 && time.Minute <= 59)
            return time;
        error = QStringLiteral("'%1' is not a time of day (00:00 to 23:59)").arg(text);
        return std::nullopt;
    }
    error = QStringLiteral("'%1' is not a time of the form HH:MM").arg(text);
    return std::nullopt;
}

QJsonValue JsonNumber(long double value)
{
    if (!std::isfinite(value))
        return QJsonValue(QJsonValue::Null);
    // Comparing with 0 also matches -0, so both zeros come out as a positive 0.0.
    return value == 0 ? 0.0 : static_cast<double>(value);
}

void PrintOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // fwrite writes exactly the given byte count, so the output is not cut short at an embedded
    // zero byte, as fputs would cut it.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}
