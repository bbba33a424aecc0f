// SPDX-License-Identifier: GPL-3.0-or-later
// Melbourne and Bremen at 1.296 GHz with open limits: the planner's test and
// its benchmark run over the same pair of stations.

#pragma once

#include "AppState.h"
#include "SampleStations.h"

inline void PlannerStations(AppState& s)
{
    PutStation(s, Station::Home, SampleMelbourne);
    PutStation(s, Station::Dx, SampleBremen);
    s.ShowStationB = 1;
    s.FrequencyGHz = 1.296L;
    s.PlannerIntervalMinutes = 30;
    s.PlannerMinHomeElevation = 0;
    s.PlannerMaxHomeElevation = 90;
    s.PlannerMinDxElevation = 0;
    s.PlannerMaxDxElevation = 90;
    s.PlannerSpatialLimit = 90;
    s.PlannerDecimals = 2;
}
