// SPDX-License-Identifier: MIT
#include <tsDISutil/reflectedLists.h>

#include <tsDISutil/emissionPdu.h>
#include <tsDISutil/entityPublisher.h>
#include <tsDIS/exerciseConn.h>
#include <ts/clock.h>

#include <algorithm>
#include <cstdio>

// Walking the list goes through the owning list. An entity with no list has no next entity.
OxReflectedEntity* OxReflectedEntity::next() const { return myList ? myList->after(this) : nullptr; }

OxVector64 OxReflectedEntity::location() const {
    // The position is dead-reckoned over the steady-clock time since the entity was last heard. If
    // the result is not finite, the last reported location is used instead.
    OxVector64 there = myState.locationAfter(OxSteadySeconds() - lastHeard());
    return OxIsFinite(there) ? there : myState.location();
}

// The unnamed bool and int arguments are ignored. Without a connection nothing is registered, so
// the list never receives anything.
OxReflectedEntityList::OxReflectedEntityList(OxExerciseConn* connection, bool, bool, int)
    : myConnection(connection) {
    if (!connection) return;
    // A creator is registered so that the connection can build entity state PDUs, and then the
    // callback, with this list as its user data. The destructor removes the same callback.
    connection->messageFactory()->addCreator(OxEntityStatePdu::Kind, &OxEntityStatePdu::create);
    connection->addMessageCallback(OxEntityStatePdu::Kind, &OxReflectedEntityList::received, this);
}

OxReflectedEntityList::~OxReflectedEntityList() {
    if (myConnection) myConnection->removeMessageCallback(OxEntityStatePdu::Kind, &OxReflectedEntityList::received, this);
}

OxReflectedEntity* OxReflectedEntityList::first() {
    // expire runs with the current steady time before each read, so first and lookup never hand
    // out an entry that the expiry has removed.
    expire(OxSteadySeconds());
    return myObjects.empty() ? nullptr : static_cast<OxReflectedEntity*>(myObjects.front().get());
}

OxReflectedEntity* OxReflectedEntityList::lookup(const OxEntityIdentifier& id) {
    expire(OxSteadySeconds());
    auto found = myIndex.find(id);
    return found == myIndex.end() ? nullptr : static_cast<OxReflectedEntity*>(found->second->get());
}

OxReflectedEntity* OxReflectedEntityList::after(const OxReflectedEntity* entity) const {
    // myIndex maps an identifier to the entity's iterator in myObjects, so the next entity is
    // found without a scan. If the id now belongs to a different object, there is no next entity.
    auto found = myIndex.find(entity->entityId());
    if (found == myIndex.end() || found->second->get() != entity) return nullptr;
    auto next = std::next(found->second);
    return next == myObjects.end() ? nullptr : static_cast<OxReflectedEntity*>(next->get());
}

void OxReflectedEntityList::removing(OxReflectedObject* object) {
    // The index entry is erased when the base removes an object, so the index never holds an
    // iterator to a removed entry.
    myIndex.erase(static_cast<OxReflectedEntity*>(object)->entityId());
}

void OxReflectedEntityList::received(OxBaseMsg* message, void* self) {
    // This static trampoline gets the list back from self and ignores messages that are not entity
    // state PDUs.
    if (auto* pdu = dynamic_cast<OxEntityStatePdu*>(message)) static_cast<OxReflectedEntityList*>(self)->receive(*pdu);
}

namespace {
// The motion as the PDU's fields carry it, which is what a receiver dead-reckons.
bool movesFinitely(const OxEntityStatePdu& pdu) {
    return OxDeadReckonsFinitely(OxDeadReckonTypes(pdu.deadReckoningAlgorithm()),
                                 {pdu.location(), pdu.linearVelocity(), pdu.linearAcceleration(), pdu.orientation(),
                                  pdu.angularVelocity()});
}
}  // namespace

void OxReflectedEntityList::receive(const OxEntityStatePdu& pdu) {
    // The lists keep their own time: a caller may give the drain any received time.
    double now = OxSteadySeconds();
    // Stale entities expire before this PDU is applied, so a PDU that arrives late still updates
    // or recreates its entity.
    expire(now);
    OxEntityIdentifier id = pdu.entityId();
    auto known = myIndex.find(id);
    // An entity that leaves needs no place.
    bool leaving = OxEntityStateRepository::deactivatedIn(pdu.appearance());
    // A deactivating PDU skips the finiteness check. Any other PDU with non-finite motion is
    // dropped, and a known entity keeps its last state.
    if (!leaving && !movesFinitely(pdu)) return dropNonFinite(id);
    if (known != myIndex.end()) {
        auto* e = static_cast<OxReflectedEntity*>(known->second->get());
        // A known entity that deactivates is removed. remove is given the stored iterator, and
        // removing then clears the index entry.
        if (leaving) return remove(known->second);
        OxEntityPublisher::readPdu(pdu, *e->esr());
        // A known entity is updated in place and its heard time is refreshed, so it keeps its
        // place in the list.
        e->heard(now);
        return;
    }
    // A deactivation for an entity the list never held is ignored.
    if (leaving) return;
    std::unique_ptr<OxReflectedEntity> fresh(new OxReflectedEntity(this, id));
    OxEntityPublisher::readPdu(pdu, *fresh->esr());
    fresh->heard(now);
    // accepts sees the fully read state. A refused entity is destroyed with fresh.
    if (!accepts(fresh.get())) return;
    // add returns the new entry's iterator, which the index keeps for lookup and after.
    myIndex.emplace(id, add(std::move(fresh)));
}

[[gnu::cold]] void OxReflectedEntityList::dropNonFinite(const OxEntityIdentifier& id) {
    // myNonFinite decides whether this drop is reported now. The snprintf cuts the message to fit
    // 120 bytes.
    if (!myNonFinite.note()) return;
    char text[120];
    std::snprintf(text, sizeof text, "Entity list: a state of entity %s is not finite; dropped", id.string());
    myNonFinite.say(OxWarn, text, "states dropped");
}

// The int argument is ignored. As with the entity list, a null connection registers nothing.
OxReflectedEmitterSystemList::OxReflectedEmitterSystemList(OxExerciseConn* connection, int)
    : myConnection(connection) {
    if (!connection) return;
    connection->messageFactory()->addCreator(OxEmissionPdu::Kind, &OxEmissionPdu::create);
    connection->addMessageCallback(OxEmissionPdu::Kind, &OxReflectedEmitterSystemList::received, this);
}

OxReflectedEmitterSystemList::~OxReflectedEmitterSystemList() {
    if (myConnection)
        myConnection->removeMessageCallback(OxEmissionPdu::Kind, &OxReflectedEmitterSystemList::received, this);
}

OxReflectedEmitterSystemList::Objects::iterator OxReflectedEmitterSystemList::find(const OxEntityIdentifier& carrier,
                                                                                    int number) {
    // The search is a linear scan that matches both the carrier entity and the emitter number.
    return std::find_if(myObjects.begin(), myObjects.end(), [&](const std::unique_ptr<OxReflectedObject>& o) {
        const OxEmitterSystemRepository* s = static_cast<OxReflectedEmitterSystem*>(o.get())->esr();
        return s->emittingEntityId() == carrier && s->emitterIdNumber() == number;
    });
}

OxReflectedEmitterSystem* OxReflectedEmitterSystemList::lookup(const OxEntityIdentifier& carrier, int number) {
    auto found = find(carrier, number);
    return found == myObjects.end() ? nullptr : static_cast<OxReflectedEmitterSystem*>(found->get());
}

void OxReflectedEmitterSystemList::removing(OxReflectedObject* object) {
    // The removal listeners are told before the object is gone.
    myRemovals.call(static_cast<OxReflectedEmitterSystem*>(object));
}

void OxReflectedEmitterSystemList::received(OxBaseMsg* message, void* self) {
    auto* list = static_cast<OxReflectedEmitterSystemList*>(self);
    auto* pdu = dynamic_cast<OxEmissionPdu*>(message);
    if (!pdu) return;
    // The lists keep their own time: a caller may give the drain any received time.
    double now = OxSteadySeconds();
    list->expire(now);
    // One emission PDU can carry several systems, and each is matched and applied on its own.
    for (const OxEmitterSystemRepository& system : pdu->systems()) {
        auto found = list->find(system.emittingEntityId(), system.emitterIdNumber());
        if (found != list->myObjects.end()) {
            auto* known = static_cast<OxReflectedEmitterSystem*>(found->get());
            // The heard time is refreshed before the beam count decides between updating and
            // removing.
            known->heard(now);
            // A known system whose report has no beams is removed. This is what the publisher's
            // last report causes.
            if (system.beamCount() == 0) list->remove(found);
            else known->update(system);
            continue;
        }
        // An unknown system with no beams is not added.
        if (system.beamCount() == 0) continue;
        std::unique_ptr<OxReflectedEmitterSystem> fresh(new OxReflectedEmitterSystem(system));
        fresh->heard(now);
        if (!list->accepts(fresh.get())) continue;
        // The raw pointer is taken before the move empties fresh, so the addition listeners get
        // the object after the list holds it.
        OxReflectedEmitterSystem* added = fresh.get();
        list->add(std::move(fresh));
        list->myAdditions.call(added);
    }
}
