// SPDX-License-Identifier: MIT
#ifndef KITE_MODCLOCK_H
#define KITE_MODCLOCK_H

#include <ts/clock.h>

// The connection clock of the simulator: its real time is always read fresh.
class OxModClock : public OxClock {
public:
    virtual double absRealTime() {
        myRealTimeValid = false;
        return OxClock::absRealTime();
    }
};

#endif
