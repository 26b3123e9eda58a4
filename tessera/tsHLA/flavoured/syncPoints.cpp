// SPDX-License-Identifier: MIT
#include "syncPoints.h"

#include "guarded.h"

#include <ts/notify.h>

void OxHlaSyncPoints::achieveEveryPoint(OxSyncPointCb achieved, void* user) {
    myAchievesEveryPoint = true;
    myAchieved = achieved;
    myUser = user;
}

void OxHlaSyncPoints::announced(const std::string& label) noexcept {
    // Erasing the label ends its tracking, so the same label announced again counts as the
    // federation's.
    bool ours = myOwn.erase(label) > 0;
    if (!ours && !myAchievesEveryPoint) return;
    try {
        // The flag keeps achieveAnnounced from warning about, or telling the program of, this
        // connection's own points.
        myAnnounced.emplace_back(label, ours);
    } catch (...) {
        // a point not ended stays until the federate resigns: nothing is lost
    }
}

void OxHlaSyncPoints::refused(const std::string& label, const char* why) const {
    OxWarn->printf("Cannot achieve the synchronization point \"%s\": %s\n", label.c_str(), why);
}

void OxHlaSyncPoints::tell(const std::string& label) const {
    if (!myAchieved) return;
    // Copies are called, so a callback that calls achieveEveryPoint again does not change the
    // pointer in use.
    OxSyncPointCb callback = myAchieved;
    void* user = myUser;
    OxHlaGuarded("a synchronization point callback", [&] { callback(label.c_str(), user); });
}
