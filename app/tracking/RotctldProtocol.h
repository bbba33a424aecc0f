// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Hamlib's rotctld protocol, the default (not the extended) form: one command
// a line; "P az el" answers "RPRT n", "p" answers two lines (azimuth, then
// elevation) or "RPRT n" when it fails. n is 0 or minus a Hamlib error code.

QByteArray SetPositionCommand(double azimuthDeg, double elevationDeg);
QByteArray GetPositionCommand();

// The n of an "RPRT n" line; nothing when the line is something else.
std::optional<int> ReportCode(const QByteArray& line);

// A line holding one number, as the answer to "p" gives them.
std::optional<double> PositionValue(const QByteArray& line);

// Hamlib's meaning of an error code, given with or without its minus sign:
// "Invalid parameter" for -1. Codes Hamlib does not define give
// "unknown Hamlib error".
QString HamlibErrorText(int code);

// "RPRT -1 (Invalid parameter)".
QString ReportText(int code);
