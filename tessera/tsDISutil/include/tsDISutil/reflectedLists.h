// SPDX-License-Identifier: MIT
#ifndef TSDISUTIL_REFLECTEDLISTS_H
#define TSDISUTIL_REFLECTEDLISTS_H

// The entities and emitter systems other simulations publish on a DIS
// exercise, kept from their received PDUs.

#include <tsutil/emitterSystemRepository.h>
#include <tsutil/entityStateRepository.h>
#include <tsutil/reflectedObjectList.h>

#include <ts/failureTally.h>

#include <cstdint>
#include <functional>
#include <unordered_map>

class OxExerciseConn;
class OxBaseMsg;
class OxEntityStatePdu;
class OxReflectedEntityList;

class OxReflectedEntity : public OxReflectedObject {
public:
    OxReflectedEntity(OxReflectedEntityList* list, const OxEntityIdentifier& id) : myList(list), myId(id) {
        myState.setEntityId(id);
    }
    // The identifier the list knows the entity by.
    const OxEntityIdentifier& entityId() const { return myId; }
    // The last reported state (world terms).
    OxEntityStateRepository* esr() { return &myState; }
    // Where the entity is now: its last reported location dead-reckoned by
    // the algorithm it was sent with over the time since it arrived; the
    // reported location itself when that place is not finite (a state
    // carried beyond what a double holds).
    OxVector64 location() const;
    const OxEntityStateRepository* esr() const { return &myState; }
    // The entity after this one in the list, or null.
    OxReflectedEntity* next() const;
private:
    OxReflectedEntityList* myList;
    const OxEntityIdentifier myId;
    OxEntityStateRepository myState;
};

// Entities, keyed by identifier (a hash index beside the list, so that a
// received state costs the same however many entities there are); one
// leaves when its deactivated bit arrives or after the timeout interval of
// silence. A state whose motion, or the place that motion carries the
// entity to, is not finite is dropped: the entity keeps its last state (and
// the time it came), and one first heard so joins with its first good one.
class OxReflectedEntityList : public OxReflectedObjectList {
public:
    // The flags and the capacity hint are connection options with no effect here.
    OxReflectedEntityList(OxExerciseConn* connection, bool flag1, bool flag2, int capacity);
    ~OxReflectedEntityList() override;
    OxReflectedEntityList(const OxReflectedEntityList&) = delete;
    OxReflectedEntityList& operator=(const OxReflectedEntityList&) = delete;

    OxReflectedEntity* first();
    OxReflectedEntity* lookup(const OxEntityIdentifier& id);
    OxReflectedEntity* after(const OxReflectedEntity* entity) const;

    // States dropped for motion that is not finite; said on OxWarn, the
    // first and then each whose count is a power of two.
    long nonFiniteCount() const { return myNonFinite.count(); }

private:
    static void received(OxBaseMsg* message, void* self);
    void receive(const OxEntityStatePdu& pdu);
    void dropNonFinite(const OxEntityIdentifier& id);
    void removing(OxReflectedObject* object) override;
    OxExerciseConn* myConnection;
    OxFailureTally myNonFinite;
    struct IdHash {
        std::size_t operator()(const OxEntityIdentifier& id) const {
            return std::hash<uint64_t>()(uint64_t(id.site()) << 32 | uint64_t(id.host()) << 16 | id.entityNum());
        }
    };
    std::unordered_map<OxEntityIdentifier, Objects::iterator, IdHash> myIndex;
};

class OxReflectedEmitterSystem : public OxReflectedObject {
public:
    typedef void (*UpdateCallback)(OxReflectedEmitterSystem*, void*);
    explicit OxReflectedEmitterSystem(const OxEmitterSystemRepository& system) : mySystem(system) {}
    OxEmitterSystemRepository* esr() { return &mySystem; }
    void addUpdateCallback(UpdateCallback c, void* user) { myUpdates.add(c, user); }
    void removeUpdateCallback(UpdateCallback c, void* user) { myUpdates.remove(c, user); }
    void update(const OxEmitterSystemRepository& system) {
        mySystem = system;
        myUpdates.call(this);
    }
private:
    OxEmitterSystemRepository mySystem;
    OxCallbackList<OxReflectedEmitterSystem> myUpdates;
};

// Emitter systems, keyed by their carrier and emitter id number. A system
// not yet accepted by the discovery condition is asked again with its
// next PDU; one leaves when it arrives without beams or after the timeout.
class OxReflectedEmitterSystemList : public OxReflectedObjectList {
public:
    typedef void (*Callback)(OxReflectedEmitterSystem*, void*);
    OxReflectedEmitterSystemList(OxExerciseConn* connection, int capacity);
    ~OxReflectedEmitterSystemList() override;
    OxReflectedEmitterSystemList(const OxReflectedEmitterSystemList&) = delete;
    OxReflectedEmitterSystemList& operator=(const OxReflectedEmitterSystemList&) = delete;

    void addAdditionCallback(Callback c, void* user) { myAdditions.add(c, user); }
    void removeAdditionCallback(Callback c, void* user) { myAdditions.remove(c, user); }
    void addRemovalCallback(Callback c, void* user) { myRemovals.add(c, user); }
    void removeRemovalCallback(Callback c, void* user) { myRemovals.remove(c, user); }
    OxReflectedEmitterSystem* lookup(const OxEntityIdentifier& carrier, int emitterIdNumber);

private:
    static void received(OxBaseMsg* message, void* self);
    Objects::iterator find(const OxEntityIdentifier& carrier, int emitterIdNumber);
    void removing(OxReflectedObject* object) override;
    OxExerciseConn* myConnection;
    OxCallbackList<OxReflectedEmitterSystem> myAdditions;
    OxCallbackList<OxReflectedEmitterSystem> myRemovals;
};

#endif
