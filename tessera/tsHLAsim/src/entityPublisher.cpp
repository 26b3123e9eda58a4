// SPDX-License-Identifier: MIT
#include <tsHLAsim/entityPublisher.h>

#include <tsHLAsim/rprState.h>

#include <ts/notify.h>

// Asked for its values (a federate discovered it), the entity's object sends
// the entity's current state rather than the last one sent: receivers
// dead-reckon from the time a state arrives.
class OxEntityPublisher::Object : public OxHlaPublishedObject {
public:
    // The owner pointer lets the object reach the publisher's state; the publisher owns this
    // object through myObject, so the owner outlives it.
    Object(OxEntityPublisher* owner, OxExerciseConn* connection, const std::string& className, const OxString& name)
        : OxHlaPublishedObject(connection, className, name), myOwner(owner) {}
    // When sendCurrent declines (never sent, or the state not finite), the base class answers the
    // request instead.
    void provideUpdate() override {
        if (!myOwner->sendCurrent()) OxHlaPublishedObject::provideUpdate();
    }
private:
    OxEntityPublisher* myOwner;
};

// The RPR class is fixed from the type argument when the object is made; the state takes the same
// type afterwards.
OxEntityPublisher::OxEntityPublisher(const OxEntityType& type, OxExerciseConn* connection, const char* name,
                                     const OxDDMRegionSet*)
    : myConnection(connection), myObject(new Object(this, connection, OxRprEntityClassOf(type), OxString(name))) {
    myState.setEntityType(type);
}

OxEntityPublisher::~OxEntityPublisher() = default;

double OxEntityPublisher::now() const { return myConnection ? myConnection->connectionClock()->simTime() : 0.0; }

bool OxEntityPublisher::tick() {
    // The rule decides from the state, the clock's time and the threshold. A non-finite state is
    // warned about once in the publisher's life and is never sent.
    OxEntityUpdateRule::Reason reason = myRule.check(myState, now(), myTimeThreshold);
    if (reason == OxEntityUpdateRule::NoUpdate) return false;
    if (reason == OxEntityUpdateRule::NotFinite) {
        if (!myWarnedNotFinite) OxWarn->printf("Entity %s: its state is not finite; not sent\n", name().c_str());
        myWarnedNotFinite = true;
        return false;
    }
    return send(now());
}

// A failed update leaves the rule untold, so it still asks for an update on the next tick; the
// count grows only on success.
bool OxEntityPublisher::send(double now) {
    if (!myObject->update(OxRprEntityAttributes(myState))) return false;
    myRule.sent(myState, now);
    ++mySent;
    return true;
}

// everSent is checked first, so an entity that tick has not yet sent is not sent on a discovery
// request either.
bool OxEntityPublisher::sendCurrent() {
    return myRule.everSent() && OxIsFinite(myState.kinematicState()) && send(now());
}
