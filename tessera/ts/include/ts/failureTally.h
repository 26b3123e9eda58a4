// SPDX-License-Identifier: MIT
#ifndef TS_FAILURETALLY_H
#define TS_FAILURETALLY_H

// The count of one kind of failure, said sparingly: the first one, then
// each whose count is a power of two, so that a failure that comes with
// every call fills no log and a rare one is never missed.

#include <ts/notify.h>

class OxFailureTally {
public:
    long count() const { return myCount; }

    // Counts one failure; true when this one is to be said.
    bool note() {
        ++myCount;
        if (myCount & (myCount - 1)) return false;
        mySinceLastReport = myCount - myReported;
        myReported = myCount;
        return true;
    }

    // Writes the failure just noted to the stream: the text and "." for the
    // first, then the text and " (<count> <what> so far, <since> since the
    // last report).", what naming the failures in the plural.
    void say(OxNotifyStream* stream, const char* text, const char* what) const;

private:
    long myCount = 0;
    // The count when the last failure was said, and the failures it stood for.
    long myReported = 0;
    long mySinceLastReport = 0;
};

#endif
