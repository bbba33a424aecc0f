// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridIniValues.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "GridIniFile.h"
#include "GridIniSyntax.h"

namespace gridini
{

// Surrounding whitespace is dropped first, so " 1.5 " reads as 1.5. The word checks compare an
// upper-cased copy, so "nan", "Inf" and "-inf" are accepted too, and every signed NaN gives the
// same quiet NaN.
bool ParsePointReal(const QByteArray& text, double& out)
{
    const QByteArray t = text.trimmed();
    const QByteArray upper = t.toUpper();
    if (upper == "NAN" || upper == "+NAN" || upper == "-NAN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (upper == "INF" || upper == "+INF") {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (upper == "-INF") {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    // Only the characters of a plain decimal number: no hexadecimal, no words.
    if (t.isEmpty())
        return false;
    for (char c : t) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e'))
            return false;
    }
    bool ok = false;
    out = t.toDouble(&ok);
    return ok;
}

namespace
{

// Gives a display name for a known type code and nullptr for any other code, so TypeLabel can fall
// back to hex.
const char* TypeName(uint16_t type)
{
    switch (type) {
    case GridVarType::Smallint:
        return "Smallint";
    case GridVarType::Integer:
        return "Integer";
    case GridVarType::Single:
        return "Single";
    case GridVarType::Double:
        return "Double";
    case GridVarType::Currency:
        return "Currency";
    case GridVarType::Date:
        return "Date";
    case GridVarType::Boolean:
        return "Boolean";
    case GridVarType::ShortInt:
        return "ShortInt";
    case GridVarType::Byte:
        return "Byte";
    case GridVarType::Word:
        return "Word";
    case GridVarType::LongWord:
        return "LongWord";
    case GridVarType::Int64:
        return "Int64";
    case GridVarType::UInt64:
        return "UInt64";
    default:
        return nullptr;
    }
}

QString TypeLabel(uint16_t type)
{
    const char* name = TypeName(type);
    // An unknown code appears as three upper-case hex digits, e.g. 0x30 as "030", the same form
    // the type prefix takes in the file.
    return name ? QString::fromLatin1(name)
                : QStringLiteral("%1").arg(type, 3, 16, QLatin1Char('0')).toUpper();
}

// Converts a real to the named type; false with the reason when it cannot.
bool ConvertToType(double v, uint16_t type, double& out, QString& error)
{
    // This is the shared check for the integer types. It rejects NaN and infinities, rounds, and
    // checks the rounded value against inclusive bounds. For Byte, 255.4 becomes 255, but 255.6
    // becomes 256 and fails.
    auto whole = [&](double lo, double hi) {
        if (!std::isfinite(v)) {
            error = QStringLiteral("Invalid value for type (%1)").arg(TypeLabel(type));
            return false;
        }
        const double r = std::nearbyint(v); // halves to even
        if (r < lo || r > hi) {
            error = QStringLiteral("Value out of range for type (%1)").arg(TypeLabel(type));
            return false;
        }
        out = r;
        return true;
    };
    switch (type) {
    case GridVarType::Smallint:
        return whole(-32768.0, 32767.0);
    case GridVarType::Integer:
        return whole(-2147483648.0, 2147483647.0);
    case GridVarType::ShortInt:
        return whole(-128.0, 127.0);
    case GridVarType::Byte:
        return whole(0.0, 255.0);
    case GridVarType::Word:
        return whole(0.0, 65535.0);
    case GridVarType::LongWord:
        return whole(0.0, 4294967295.0);
    // The largest doubles below 2^63 and 2^64.
    case GridVarType::Int64:
        return whole(-9223372036854775808.0, 9223372036854774784.0);
    case GridVarType::UInt64:
        return whole(0.0, 18446744073709549568.0);
    case GridVarType::Single:
        // NaN and infinities pass through; only finite values beyond FLT_MAX fail. The cast then
        // rounds to single precision, so 0.1 is kept as about 0.100000001490116.
        if (std::isfinite(v) && std::fabs(v) > double(FLT_MAX)) {
            error = QStringLiteral("Value out of range for type (Single)");
            return false;
        }
        out = double(float(v));
        return true;
    case GridVarType::Currency:
        if (!std::isfinite(v) || std::fabs(v) > 922337203685477.0) {
            error = QStringLiteral("Value out of range for type (Currency)");
            return false;
        }
        // Keeps four decimals: 1.23456 times 10000 is 12345.6, which rounds to 12346, giving
        // 1.2346.
        out = std::nearbyint(v * 10000.0) / 10000.0;
        return true;
    case GridVarType::Double:
    case GridVarType::Date:
        out = v;
        return true;
    case GridVarType::Boolean:
        // Any nonzero value and NaN count as true and are stored as -1, and zero as 0, so 5 reads
        // back as -1.
        out = (v != 0 || std::isnan(v)) ? -1.0 : 0.0;
        return true;
    default:
        error = QStringLiteral("Could not convert the value into type (%1)").arg(TypeLabel(type));
        return false;
    }
}

// Formats a converted value for the round-trip check of the older form. Booleans become words and
// integer types are cast to 64-bit integers. Single uses 7 significant digits and the rest use 15,
// all in the given locale.
QString LocaleText(double v, uint16_t type, const QLocale& locale)
{
    switch (type) {
    case GridVarType::Boolean:
        return v != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case GridVarType::UInt64:
        return QString::number(quint64(v));
    case GridVarType::Smallint:
    case GridVarType::Integer:
    case GridVarType::ShortInt:
    case GridVarType::Byte:
    case GridVarType::Word:
    case GridVarType::LongWord:
    case GridVarType::Int64:
        return QString::number(qint64(v));
    case GridVarType::Single:
        return locale.toString(v, 'g', 7);
    default:
        return locale.toString(v, 'g', 15);
    }
}

GridValue Unreadable(const GridValueReader& reader, const QString& text)
{
    // Warn appends through reader.warnings, so the reader must carry a list. The cell then holds
    // the text "?" instead of a number.
    reader.Warn(QStringLiteral("Check your system locale:\n") + text);
    return GridValue::MakeText(QStringLiteral("?"));
}

GridValue ReadNumber(const QByteArray& payload, uint16_t type, const GridValueReader& reader)
{
    double converted = 0;
    QString error;
    // From version 34407, numbers are stored in the locale-free form that ParsePointReal reads.
    // Both failure paths quote the raw payload decoded as Windows-1252.
    if (reader.version >= 34407) {
        double v = 0;
        if (!ParsePointReal(payload, v)) {
            error = QStringLiteral("\"%1\" is not a valid number")
                        .arg(QString::fromLatin1(payload).trimmed());
            return Unreadable(reader, error + QStringLiteral("\n\"") + FromWin1252(payload) +
                                          QStringLiteral("\""));
        }
        if (!ConvertToType(v, type, converted, error))
            return Unreadable(reader, error + QStringLiteral("\n\"") + FromWin1252(payload) +
                                          QStringLiteral("\""));
        return GridValue::MakeNumber(converted, type);
    }

    // Older files wrote numbers in the writer's own number settings.
    const QString text = reader.DecodeWide(payload);
    const QString s = text.trimmed();
    // A default QLocale follows the system locale, hence the warning text. Group separators are
    // switched off so that formatting back does not add them.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    double v = 0;
    bool ok = false;
    if (type == GridVarType::Boolean &&
        (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
         s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)) {
        v = s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ? -1 : 0;
        ok = true;
    } else {
        v = locale.toDouble(s, &ok);
    }
    if (!ok) {
        error = QStringLiteral("\"%1\" is not a valid number").arg(s);
        return Unreadable(reader, error + QStringLiteral("\n\"") + text + QStringLiteral("\""));
    }
    if (!ConvertToType(v, type, converted, error))
        return Unreadable(reader, error + QStringLiteral("\n\"") + text + QStringLiteral("\""));
    // The converted value, formatted back, must equal the trimmed text up to case. For Integer,
    // "1.5" converts to 2 and formats as "2", so the cell becomes "?" with a note. For Boolean,
    // "1" becomes -1 and formats as "True", which fails as well.
    const QString back = LocaleText(converted, type, locale);
    if (back.compare(s, Qt::CaseInsensitive) != 0)
        return Unreadable(reader, QStringLiteral("\"") + text + QStringLiteral("\" <> \"") + back +
                                      QStringLiteral("\""));
    return GridValue::MakeNumber(converted, type);
}

} // namespace

// Returns false only for a raw value of one or two bytes or one whose first three bytes are not
// hex. Every other problem still returns true, with "?" and a note, and an empty raw value is a
// valid Empty value.
bool ReadTyped(const QByteArray& raw, const GridValueReader& reader, GridValue& out)
{
    out = GridValue();
    if (raw.isEmpty())
        return true;
    if (raw.size() < 3)
        return false;
    uint16_t type = 0;
    // The prefix is read as three hex digits of either case, e.g. "100" gives String and "00b"
    // gives Boolean.
    for (int i = 0; i < 3; ++i) {
        const char c = raw[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0)
            return false;
        type = uint16_t(type * 16 + digit);
    }
    const QByteArray payload = raw.mid(3);
    switch (type) {
    case GridVarType::Empty:
        return true;
    case GridVarType::Null:
        out = GridValue::MakeNull();
        return true;
    case GridVarType::Error: {
        int code = 0;
        // A bad error code does not reject the line: the value becomes "?" with a note.
        if (!ParseInt32(payload, code)) {
            out = Unreadable(reader, QStringLiteral("\"%1\" is not a valid error code\n\"%1\"")
                                         .arg(FromWin1252(payload)));
            return true;
        }
        out = GridValue::MakeError(code);
        return true;
    }
    case GridVarType::OleStr:
    case GridVarType::String: {
        QString text = reader.DecodeWide(payload);
        // Each export tag becomes CR LF, reversing what TypedText writes.
        text.replace(reader.exportTag, QStringLiteral("\r\n"));
        out = GridValue::MakeText(text, type);
        return true;
    }
    default:
        // Every other code, unknown ones included, goes to ReadNumber, where ConvertToType rejects
        // codes it does not handle.
        out = ReadNumber(payload, type, reader);
        return true;
    }
}

QString TypedText(const GridValue& value, const QString& exportTag)
{
    // The prefix is the type code as three upper-case hex digits, e.g. "005" for Double; a Null
    // value is the prefix alone.
    const QString code = QStringLiteral("%1").arg(value.Type, 3, 16, QLatin1Char('0')).toUpper();
    if (value.Type == GridVarType::Null)
        return code;
    if (value.Type == GridVarType::Error)
        return code + QString::number(value.ErrorCode);
    if (value.IsText()) {
        QString text = value.Text;
        // CR LF pairs are replaced first so that each pair becomes one tag, not two. A lone CR or
        // LF therefore reads back as CR LF.
        text.replace(QLatin1String("\r\n"), exportTag);
        // A lone CR or LF would split the line as surely as a pair.
        text.replace(QLatin1Char('\r'), exportTag);
        text.replace(QLatin1Char('\n'), exportTag);
        return code + text;
    }
    // A number follows its prefix in the 23-character form, e.g. 1.5 as "005
    // 1.50000000000000E+0000".
    return code + FormatGridReal(value.Number);
}

} // namespace gridini
