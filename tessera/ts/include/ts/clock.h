// SPDX-License-Identifier: MIT
#ifndef TS_CLOCK_H
#define TS_CLOCK_H

// Seconds of a steady clock (from an arbitrary start; never goes back).
double OxSteadySeconds();

// A connection's clock: real time since its construction, absolute real
// time (seconds since the epoch) and a simulation time the program sets.
class OxClock {
public:
    OxClock();
    virtual ~OxClock();

    // Seconds since the epoch, cached until the next call that refreshes it.
    double absRealTime() const;
    // Seconds since this clock was made.
    double elapsedRealTime() const;
    double simTime() const { return mySimTime; }
    void setSimTime(double time) { mySimTime = time; }

protected:
    // False makes the next absRealTime read the system clock again.
    mutable bool myRealTimeValid = false;

private:
    mutable double myRealTime = 0.0;
    double myStart;
    double mySimTime = 0.0;
};

#endif
