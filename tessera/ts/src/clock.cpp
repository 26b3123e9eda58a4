// SPDX-License-Identifier: MIT
#include <ts/clock.h>

#include <chrono>

namespace {
double epochSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}

double OxSteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

OxClock::OxClock() : myStart(OxSteadySeconds()) {}

OxClock::~OxClock() = default;

// Reads the wall clock on the first call only, and returns that same value on every later call.
double OxClock::absRealTime() const {
    if (!myRealTimeValid) {
        myRealTime = epochSeconds();
        myRealTimeValid = true;
    }
    return myRealTime;
}

// Measured on the steady clock from construction, so changes to the wall clock do not move it.
double OxClock::elapsedRealTime() const { return OxSteadySeconds() - myStart; }
