// SPDX-License-Identifier: GPL-3.0-or-later
#include "MoonTruthTable.h"

#include <cstdio>
#include <fstream>

// Reads the truth CSV all or nothing: a file that cannot be opened or any malformed row returns an
// empty vector with the reason in error, dropping rows already read.
std::vector<MoonTruthRow> ReadMoonTruth(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return {};
    }
    std::vector<MoonTruthRow> rows;
    std::string line;
    // Every physical line is counted, blanks and comments too, so the line in an error message is
    // the file's own line number.
    int lineNo = 0;
    // The first line that is neither blank nor a # comment holds the column names and is skipped,
    // so comments may come before it.
    bool header = true;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        if (header) { // column names
            header = false;
            continue;
        }
        MoonTruthRow r;
        // %31[^,] reads at most 31 characters before the first comma, leaving room for the
        // terminator.
        char utc[32] = {};
        int sec = 0;
        const int n = std::sscanf(line.c_str(), "%31[^,],%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", utc,
                                  &r.Station.LatitudeDeg, &r.Station.LongitudeDeg,
                                  &r.Station.HeightM, &r.ElevationDeg, &r.AzimuthDeg, &r.DistanceKm,
                                  &r.RangeRateKmS, &r.DopplerAtInstantHz, &r.EchoDopplerHz);
        // All ten fields and all six date-time numbers must parse; seconds are read as a whole
        // number, so any fraction after them is ignored.
        if (n != 10 || std::sscanf(utc, "%d-%d-%dT%d:%d:%d", &r.Instant.Year, &r.Instant.Month,
                                   &r.Instant.Day, &r.Instant.Hour, &r.Instant.Minute, &sec) != 6) {
            error = path + ": line " + std::to_string(lineNo) + " is not a truth row";
            return {};
        }
        r.Instant.Second = sec;
        r.Utc = utc;
        rows.push_back(r);
    }
    return rows;
}
