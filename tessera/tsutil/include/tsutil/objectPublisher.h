// SPDX-License-Identifier: MIT
#ifndef TSUTIL_OBJECTPUBLISHER_H
#define TSUTIL_OBJECTPUBLISHER_H

#include <tsutil/entityStateRepository.h>

// Base of the publishers: the longest time between two updates.
class OxObjectPublisher {
public:
    OxObjectPublisher() : myTimeThreshold(theDfltTimeThreshold) {}
    virtual ~OxObjectPublisher() = default;
    static void setDfltTimeThreshold(double seconds) { theDfltTimeThreshold = seconds; }
    static double dfltTimeThreshold() { return theDfltTimeThreshold; }
    double timeThreshold() const { return myTimeThreshold; }
    void setTimeThreshold(double seconds) { myTimeThreshold = seconds; }
protected:
    double myTimeThreshold;
private:
    static double theDfltTimeThreshold;
};

// When an entity publisher sends: on its first tick; when what a receiver
// dead-reckons from the last update is off by more than the translation
// threshold, or turned by more than the rotation threshold (its trace below
// the trace threshold); when anything but the motion changed; and after the
// time threshold. A state that is not finite is never sent.
class OxEntityUpdateRule {
public:
    static void setDfltTranslationThreshold(double metres) { theTranslation = metres; }
    static void setDfltRotationThreshold(double radians) { theRotation = radians; }
    static void setDfltTraceThreshold(double trace) { theTrace = trace; }
    static double dfltTranslationThreshold() { return theTranslation; }
    static double dfltRotationThreshold() { return theRotation; }
    static double dfltTraceThreshold() { return theTrace; }

    enum Reason { NoUpdate, FirstUpdate, Moved, Turned, Changed, Heartbeat, NotFinite };
    Reason check(const OxEntityStateRepository& state, double now, double timeThreshold) const;
    void sent(const OxEntityStateRepository& state, double now);
    bool everSent() const { return mySent; }

private:
    static double theTranslation;
    static double theRotation;
    static double theTrace;
    bool mySent = false;
    double mySentTime = 0.0;
    long mySentRevision = 0;
    OxKinematicState mySentState;
};

#endif
