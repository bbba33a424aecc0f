// SPDX-License-Identifier: GPL-3.0-or-later
#include "EphemerisCalls.h"

#include "OwnEphemeris.h"
#include "Pellor_sunmoon.h"

const EphemerisCalls& RealEphemerisCalls()
{
    // Built on the first call only, as a function-local static, so every default argument of the
    // sweeps gets a reference to this one table.
    static const EphemerisCalls calls = [] {
        EphemerisCalls c;
        c.DataToDLL = ::DataToDLL;
        c.GetElevation = ::GetElevation;
        c.GetAzimuth = ::GetAzimuth;
        c.GetDecTopo = ::GetDecTopo;
        c.GetGHA = ::GetGHA;
        c.GetDoppler = ::GetDoppler;
        c.GetPolarity = ::GetPolarity;
        c.GetDB = ::GetDB;
        c.ComputeEphemeris = ::ComputeOwnEphemeris;
        return c;
    }();
    return calls;
}
