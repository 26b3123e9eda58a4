// SPDX-License-Identifier: MIT
#ifndef TSHLA_REFLECTEDOBJECTLIST_H
#define TSHLA_REFLECTEDOBJECTLIST_H

// Lists of the remote objects of some FOM classes: a list subscribes its
// classes (all attributes), keeps every object of them (or of a subclass)
// that the connection discovers and that passes its discovery condition,
// and forgets it when the RTI removes it. A FOM without the classes leaves
// the list empty.

#include <tsHLA/exerciseConn.h>
#include <tsHLA/hlaObject.h>

#include <tsHLAutil/rprRecords.h>

#include <ts/entityIdentifier.h>
#include <ts/failureTally.h>
#include <ts/string.h>
#include <ts/vector.h>

#include <string>
#include <vector>

class OxReflectedObjectList;

// An object of a list.
class OxReflectedObject {
public:
    OxReflectedObject(OxReflectedObjectList* list, OxHlaObject* object);
    virtual ~OxReflectedObject();
    OxHlaObject* hlaObject() const { return myObject; }
    OxHlaFlavour::ObjectInstanceHandle objectId() const { return myObject->objectId(); }
    const OxString& objectName() const { return myObject->name(); }
    // The next object of the list, or null.
    OxReflectedObject* nextObject() const;

private:
    OxReflectedObjectList* myList;
    OxHlaObject* myObject;
};

typedef bool (*OxDiscoveryCondition)(OxReflectedObject* object, void* user);
typedef void (*OxReflectedObjectCb)(OxReflectedObject* object, void* user);

class OxReflectedObjectList {
public:
    // Subscribes every class named (qualified or unique leaf names) that
    // the connection's FOM has; the regions (may be null, not owned) are
    // used for the subscriptions.
    OxReflectedObjectList(OxExerciseConn* conn, const std::vector<std::string>& classNames,
                          const OxDDMRegionSet* regions = nullptr, const OxString& name = OxString());
    // Leaves the subscriptions and the callbacks; never throws.
    virtual ~OxReflectedObjectList();
    OxReflectedObjectList(const OxReflectedObjectList&) = delete;
    OxReflectedObjectList& operator=(const OxReflectedObjectList&) = delete;

    OxExerciseConn* exerciseConn() const { return myConn; }
    const OxString& name() const { return myName; }
    // The classes of the FOM that the list covers.
    const std::vector<int>& classIndices() const { return myClasses; }

    OxReflectedObject* first() const;
    int count() const { return int(myObjects.size()); }
    OxReflectedObject* lookup(const OxString& objectName) const;
    OxReflectedObject* lookup(OxHlaFlavour::ObjectInstanceHandle id) const;
    OxReflectedObject* next(const OxReflectedObject* object) const;

    // An object joins the list only when the condition (if any) holds: at
    // its discovery, or else at one of its updates (its values come after
    // its discovery).
    void setDiscoveryCondition(OxDiscoveryCondition condition, void* user);
    void clearDiscoveryCondition();
    // Called when an object joins and when one leaves, in registration
    // order; removal takes the first registration of the callback with that
    // user data. One removed during a call is not called later in it, one
    // added waits for the next (as for every callback list here).
    void addAdditionCallback(OxReflectedObjectCb callback, void* user);
    void removeAdditionCallback(OxReflectedObjectCb callback, void* user);
    void addRemovalCallback(OxReflectedObjectCb callback, void* user);
    void removeRemovalCallback(OxReflectedObjectCb callback, void* user);

    // Kept for the programs that set it; the RTI reports departures itself.
    void setTimeoutInterval(double seconds) { myTimeout = seconds; }
    double timeoutInterval() const { return myTimeout; }

protected:
    // Makes the list's object for a discovered one; lists of a kind of their
    // own override it.
    virtual OxReflectedObject* createObject(OxHlaObject* object);
    // After an object joined (after the addition callbacks) and before one
    // that left is deleted (after the removal callbacks).
    virtual void added(OxReflectedObject*) {}
    virtual void removing(OxReflectedObject*) {}

private:
    static void discovered(OxHlaObject* object, void* user);
    static void removedCb(OxHlaObject* object, void* user);
    static void pendingReflectCb(const OxStateMsg& update, OxHlaObject* object, void* user);
    static void pendingRemoveCb(OxHlaObject* object, void* user);
    void take(OxHlaObject* object);
    void drop(OxHlaObject* object);
    void forgetPending(OxHlaObject* object);

    OxExerciseConn* myConn;
    OxString myName;
    std::vector<int> myClasses;
    std::vector<OxReflectedObject*> myObjects;
    std::vector<OxHlaObject*> myPending;  // refused so far by the condition
    OxDiscoveryCondition myCondition = nullptr;
    void* myConditionUser = nullptr;
    OxUserCallbackList<OxReflectedObjectCb> myAdditionCbs;
    OxUserCallbackList<OxReflectedObjectCb> myRemovalCbs;
    double myTimeout = 0.0;
};

// The lists of the RPR FOM's object classes. The boolean arguments are kept
// as given; they change nothing here.
#define OX_REFLECTED_LIST(Name, ...)                                                         \
    class Name : public OxReflectedObjectList {                                              \
    public:                                                                                  \
        Name(OxExerciseConn* conn, const OxDDMRegionSet* regions = nullptr,                  \
             const OxString& name = OxString())                                              \
            : OxReflectedObjectList(conn, {__VA_ARGS__}, regions, name) {}                   \
    };

OX_REFLECTED_LIST(OxReflectedDesignatorList, "Designator")
OX_REFLECTED_LIST(OxReflectedPilgrimObjectList, "PilgrimObject")
OX_REFLECTED_LIST(OxReflectedRadioReceiverList, "RadioReceiver")
OX_REFLECTED_LIST(OxReflectedRadioTransmitterList, "RadioTransmitter")
OX_REFLECTED_LIST(OxReflectedIffList, "IFF")
OX_REFLECTED_LIST(OxReflectedEnvironmentProcessList, "EnvironmentProcess")
OX_REFLECTED_LIST(OxReflectedGriddedDataList, "GriddedData")
OX_REFLECTED_LIST(OxReflectedActiveSonarList, "ActiveSonar")
OX_REFLECTED_LIST(OxReflectedPropulsionNoiseList, "PropulsionNoise")
OX_REFLECTED_LIST(OxReflectedAdditionalPassiveActivitiesList, "AdditionalPassiveActivities")
OX_REFLECTED_LIST(OxReflectedLinearObjectList, "LinearObject")
#undef OX_REFLECTED_LIST

// An entity of the list with its RPR values as last reported: the values
// stay neutral (0, the zero vector) until an update carries them, and when
// the bytes do not hold their type. The Spatial is the last one that gave a
// finite place: one that gives none (Other, an algorithm the RPR FOM does
// not define, bytes that do not decode) is counted in the connection's
// malformedCount(), one whose motion or dead-reckoned place is not finite in
// the list's nonFiniteCount(), and either leaves the entity where it was.
class OxReflectedEntityList;
class OxReflectedEntity : public OxReflectedObject {
public:
    OxReflectedEntity(OxReflectedEntityList* list, OxHlaObject* object);
    ~OxReflectedEntity() override;
    OxReflectedEntity(const OxReflectedEntity&) = delete;
    OxReflectedEntity& operator=(const OxReflectedEntity&) = delete;

    OxEntityIdentifier entityId() const;
    OxRprEntityType entityType() const;
    OxRprSpatial spatial() const { return mySpatial; }
    // Whether a Spatial has given the entity a place; until then location()
    // is the neutral zero vector, no place to aim at.
    bool placed() const { return mySpatialTime > 0; }
    // Where the entity is now (geocentric): the Spatial's location
    // dead-reckoned by its algorithm over the time since it arrived (the
    // location itself should that place not be finite); a frozen entity
    // stays where it was reported.
    OxVector64 location() const;
    // The Spatial's velocity as reported.
    OxVector64 velocity() const;
    OxReflectedEntity* next() const { return static_cast<OxReflectedEntity*>(nextObject()); }

private:
    static void reflected(const OxStateMsg& update, OxHlaObject* object, void* user);
    // Takes the object's latest Spatial when it gives a finite place; counts
    // one that does not when said.
    void takeSpatial(bool count);
    OxReflectedEntityList* myEntities;
    OxRprSpatial mySpatial;
    double mySpatialTime = 0.0;
};

class OxReflectedEntityList : public OxReflectedObjectList {
public:
    OxReflectedEntityList(OxExerciseConn* conn, bool flag = false, const OxDDMRegionSet* regions = nullptr)
        : OxReflectedObjectList(conn, {"BaseEntity"}, regions), myFlag(flag) {}
    bool flag() const { return myFlag; }

    // Every object of this list is an OxReflectedEntity.
    OxReflectedEntity* first() const { return static_cast<OxReflectedEntity*>(OxReflectedObjectList::first()); }
    OxReflectedEntity* lookup(const OxString& objectName) const {
        return static_cast<OxReflectedEntity*>(OxReflectedObjectList::lookup(objectName));
    }
    OxReflectedEntity* lookup(OxHlaFlavour::ObjectInstanceHandle id) const {
        return static_cast<OxReflectedEntity*>(OxReflectedObjectList::lookup(id));
    }

    // Spatial values dropped because their motion, or the place it carries
    // the entity to, is not finite; said on OxWarn, the first and then each
    // whose count is a power of two.
    long nonFiniteCount() const { return myNonFinite.count(); }

protected:
    OxReflectedObject* createObject(OxHlaObject* object) override;

private:
    friend class OxReflectedEntity;
    void dropNonFinite(const OxReflectedEntity& entity);
    bool myFlag;
    OxFailureTally myNonFinite;
};

class OxReflectedAggregateList : public OxReflectedObjectList {
public:
    OxReflectedAggregateList(OxExerciseConn* conn, bool flag = false, const OxDDMRegionSet* regions = nullptr,
                             const OxString& name = OxString())
        : OxReflectedObjectList(conn, {"AggregateEntity"}, regions, name), myFlag(flag) {}
    bool flag() const { return myFlag; }
private:
    bool myFlag;
};

// An emitter system of the list with its RPR values as last reported
// (neutral until an update carries them).
class OxReflectedEmitterSystem : public OxReflectedObject {
public:
    typedef void (*UpdateCallback)(OxReflectedEmitterSystem* system, void* user);
    OxReflectedEmitterSystem(OxReflectedObjectList* list, OxHlaObject* object);
    ~OxReflectedEmitterSystem() override;
    OxReflectedEmitterSystem(const OxReflectedEmitterSystem&) = delete;
    OxReflectedEmitterSystem& operator=(const OxReflectedEmitterSystem&) = delete;

    OxEntityIdentifier emittingEntityId() const;   // EntityIdentifier
    OxString emittingEntityName() const;            // HostObjectIdentifier: the carrier's object name
    int emitterName() const;                        // EmitterType
    int emitterFunction() const;                    // EmitterFunctionCode
    int emitterIdNumber() const;                    // EmitterIndex
    OxVector64 locationOnEntity() const;            // RelativePosition

    // Called after every update of the system.
    void addUpdateCallback(UpdateCallback callback, void* user);
    void removeUpdateCallback(UpdateCallback callback, void* user);

private:
    static void reflected(const OxStateMsg& update, OxHlaObject* object, void* user);
    OxUserCallbackList<UpdateCallback> myUpdates;
};

class OxReflectedEmitterSystemList : public OxReflectedObjectList {
public:
    typedef void (*Callback)(OxReflectedEmitterSystem* system, void* user);
    OxReflectedEmitterSystemList(OxExerciseConn* conn, bool flag = true,
                                 const OxDDMRegionSet* regions = nullptr, const OxString& name = OxString())
        : OxReflectedObjectList(conn, {"EmitterSystem"}, regions, name), myFlag(flag) {}
    bool flag() const { return myFlag; }

    // Every object of this list is an OxReflectedEmitterSystem.
    using OxReflectedObjectList::addAdditionCallback;
    using OxReflectedObjectList::removeAdditionCallback;
    using OxReflectedObjectList::addRemovalCallback;
    using OxReflectedObjectList::removeRemovalCallback;
    void addAdditionCallback(Callback callback, void* user);
    void removeAdditionCallback(Callback callback, void* user);
    void addRemovalCallback(Callback callback, void* user);
    void removeRemovalCallback(Callback callback, void* user);

protected:
    OxReflectedObject* createObject(OxHlaObject* object) override;
    void added(OxReflectedObject* object) override;
    void removing(OxReflectedObject* object) override;

private:
    bool myFlag;
    OxUserCallbackList<Callback> myAdditions;
    OxUserCallbackList<Callback> myRemovals;
};

#endif
