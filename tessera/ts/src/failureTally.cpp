// SPDX-License-Identifier: MIT
#include <ts/failureTally.h>

void OxFailureTally::say(OxNotifyStream* stream, const char* text, const char* what) const {
    // A first failure is reported bare; later ones add the total and the count since the last
    // report, with what naming the counted things.
    if (myCount == 1)
        stream->printf("%s.\n", text);
    else
        stream->printf("%s (%ld %s so far, %ld since the last report).\n", text, myCount, what, mySinceLastReport);
}
