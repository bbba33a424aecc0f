// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommands.h"
#include "SweepCommands.h"

namespace
{

// Each entry pairs the word that selects a command with a one-line description and the function
// that runs it. A new command needs a row here and a Run function declared in CliCommands.h or
// SweepCommands.h, the two headers this file includes.
const CliCommand Commands[] = {
    {"ephemeris", "the program's own Moon ephemeris, panel by panel", RunEphemerisCommand},
    {"antenna", "wavelength, beam widths, Moon diameter, beam-width ratio and factor",
     RunAntennaCommand},
    {"setup", "the set-up file Tavrel.DAT as the program holds it after start-up", RunSetupCommand},
    {"stations", "a station list: size and rows, or the row the fast find selects",
     RunStationsCommand},
    {"day", "libration rate and signal width over the day, minima and maxima", RunDayCommand},
    {"window", "signal width over the day shown between the start and end hours", RunWindowCommand},
    {"week", "signal width over seven days", RunWeekCommand},
    {"elevation", "Moon elevation at both stations over the day", RunElevationCommand},
    {"doppler", "each station's echo Doppler over the day", RunDopplerCommand},
    {"spatial", "spatial offset of both stations over the day", RunSpatialCommand},
    {"planner", "the planner table over a range of dates", RunPlannerCommand},
    {"windows", "the common Moon windows of the planner table, also as JSON, CSV or iCalendar",
     RunWindowsCommand},
    {"best", "the best times of a station pair: libration nodes of the common windows, ranked",
     RunBestCommand},
    {"track", "steer the home antenna to the Moon through Hamlib's rotctld", RunTrackCommand},
    {"now", "the figures of one moment: Moon, echo Doppler and delay, rise and set", RunNowCommand},
};

} // namespace

// Returns a view over the static array, so nothing is copied and the view stays valid for the
// whole run; entries come in the order written above.
std::span<const CliCommand> CliCommandTable()
{
    return Commands;
}
