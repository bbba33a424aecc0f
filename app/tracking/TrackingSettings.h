// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The window's tracking settings, kept in section "Tracking" of "TavrelS.ini".
struct TrackingSettings {
    QString Host = QStringLiteral("127.0.0.1");
    int Port = 4533; // rotctld's own default
    double DeadBandDeg = 0.1;
    double MinElevationDeg = 0.0;
};

// Reads "Host", "Port", "DeadBand" and "MinElevation". A missing key keeps its
// default; a value that is not acceptable keeps the default too and adds a
// line to problems saying which and why.
TrackingSettings ReadTrackingSettings(QStringList* problems = nullptr);

// Writes "Host" and "Port" only, as the window changes nothing else: a dead
// band or minimum elevation the operator typed stays as typed, even one that
// could not be read. Other sections and keys stay; on failure the old file
// stays and error says why.
bool WriteTrackingEndpoint(const QString& host, int port, QString* error = nullptr);

// "host:port" into its parts. Hosts are names or IPv4 addresses; an IPv6
// address goes in brackets ("[::1]:4533"). Nothing on a malformed text, with
// the reason in error.
bool ParseEndpoint(const QString& text, QString* host, int* port, QString* error);
