#include <tsHLAsim/entityPublisher.h>

#include <tsHLAsim/rprState.h>

#include <ts/notify.h>

OxEntityPublisher::OxEntityPublisher(const OxEntityType& type, OxExerciseConn* connection, const char* name,
                                     const OxDDMRegionSet*)
    : myConnection(connection),
      myObject(new OxHlaPublishedObject(connection, OxRprEntityClassOf(type), OxString(name))) {
    myState.setEntityType(type);
}

OxEntityPublisher::~OxEntityPublisher() = default;

bool OxEntityPublisher::tick() {
    double now = myConnection ? myConnection->connectionClock()->simTime() : 0.0;
    OxEntityUpdateRule::Reason reason = myRule.check(myState, now, myTimeThreshold);
    if (reason == OxEntityUpdateRule::NoUpdate) return false;
    if (reason == OxEntityUpdateRule::NotFinite) {
        if (!myWarnedNotFinite) OxWarn->printf("Entity %s: its state is not finite; not sent\n", name().c_str());
        myWarnedNotFinite = true;
        return false;
    }
    if (!myObject->update(OxRprEntityAttributes(myState))) return false;
    myRule.sent(myState, now);
    ++mySent;
    return true;
}
