// SPDX-License-Identifier: GPL-3.0-or-later
#include "RotctldProtocol.h"

#include <array>
#include <cmath>
#include <cstdlib>

// Azimuth 123.456 and elevation 7 give "P 123.46 7.00\n".
QByteArray SetPositionCommand(double azimuthDeg, double elevationDeg)
{
    // Two decimals: finer than any rotator and than the 0.1° dead band; the
    // C-locale decimal point whatever the user's locale.
    return "P " + QByteArray::number(azimuthDeg, 'f', 2) + ' ' +
           QByteArray::number(elevationDeg, 'f', 2) + '\n';
}

QByteArray GetPositionCommand()
{
    return "p\n";
}

// Surrounding whitespace and the line end are dropped first: "RPRT -1\n" gives -1, while "RPRT x"
// or a bare "RPRT" give nothing.
std::optional<int> ReportCode(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith("RPRT "))
        return std::nullopt;
    bool ok = false;
    const int code = t.mid(5).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return code;
}

std::optional<double> PositionValue(const QByteArray& line)
{
    bool ok = false;
    // Text that parses to NaN or infinity is refused, so only finite numbers reach the caller.
    const double value = line.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString HamlibErrorText(int code)
{
    // Hamlib's rig_errcode_e in order, as its rigerror() words them.
    static const std::array<const char*, 21> texts = {
        "Command completed successfully",
        "Invalid parameter",
        "Invalid configuration",
        "Memory shortage",
        "Feature not implemented",
        "Communication timed out",
        "IO error",
        "Internal Hamlib error",
        "Protocol error",
        "Command rejected by the rig",
        "Command performed, but arg truncated, result not guaranteed",
        "Feature not available",
        "Target VFO unaccessible",
        "Communication bus error",
        "Communication bus collision",
        "NULL RIG handle or invalid pointer parameter",
        "Invalid VFO",
        "Argument out of domain of func",
        "Function deprecated",
        "Security error password not provided or crypto failure",
        "Rig is not powered on",
    };
    // The sign is dropped, so -1 and 1 both give "Invalid parameter"; any code at or past the
    // table's end gets the generic text.
    const int index = std::abs(code);
    if (index >= int(texts.size()))
        return QStringLiteral("unknown Hamlib error");
    return QString::fromLatin1(texts[size_t(index)]);
}

// ReportText(-6) gives "RPRT -6 (IO error)".
QString ReportText(int code)
{
    return QStringLiteral("RPRT %1 (%2)").arg(code).arg(HamlibErrorText(code));
}
