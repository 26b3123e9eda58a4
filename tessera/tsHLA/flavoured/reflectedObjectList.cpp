// SPDX-License-Identifier: MIT
#include "connCore.h"

#include <tsHLA/reflectedObjectList.h>

#include <algorithm>

OxReflectedObject::OxReflectedObject(OxReflectedObjectList* list, OxHlaObject* object)
    : myList(list), myObject(object) {}

OxReflectedObject::~OxReflectedObject() = default;

// A linear search through the list; null after the last object.
OxReflectedObject* OxReflectedObject::nextObject() const { return myList->next(this); }

OxReflectedObjectList::OxReflectedObjectList(OxExerciseConn* conn, const std::vector<std::string>& classNames,
                                             const OxDDMRegionSet* regions, const OxString& name)
    : myConn(conn), myName(name) {
    // With no connection or registry the list stays empty and registers no discovery callback.
    OxClassDescRegistry* registry = conn ? conn->classDescRegistry() : nullptr;
    if (!registry) return;
    boost::shared_ptr<OxDDMRegion> region;
    // Only the first region of the set is used for the subscriptions.
    if (regions && !regions->empty()) region = *regions->begin();
    for (const std::string& className : classNames) {
        OxObjClassDesc* desc = registry->objectClassDescByName(className);
        // Class names the registry does not know are skipped.
        if (!desc) continue;
        myClasses.push_back(desc->index());
        // A class already subscribed keeps its existing subscription.
        if (!desc->subscribed()) desc->subscribe(std::wstring(), region);
    }
    // The callback is registered for every class; take filters by this list's classes.
    if (!myClasses.empty()) conn->addDiscoverObjectCb({}, &OxReflectedObjectList::discovered, this);
}

OxReflectedObjectList::~OxReflectedObjectList() {
    OxHlaGuarded("closing a reflected-object list", [&] {
        // Removes the same registration the constructor made.
        if (!myClasses.empty()) myConn->removeDiscoverObjectCb({}, &OxReflectedObjectList::discovered, this);
        // Pending objects lose both callbacks here, or a later update or removal would call into a
        // destroyed list.
        for (OxHlaObject* object : myPending) {
            object->removeReflectCb(&OxReflectedObjectList::pendingReflectCb, this);
            object->removeRemoveCb(&OxReflectedObjectList::pendingRemoveCb, this);
        }
        myPending.clear();
        for (OxReflectedObject* object : myObjects) {
            // The removal callback goes before the delete, so a later removal of the HLA object
            // does not reach this list.
            object->hlaObject()->removeRemoveCb(&OxReflectedObjectList::removedCb, this);
            delete object;
        }
        myObjects.clear();
    });
}

OxReflectedObject* OxReflectedObjectList::createObject(OxHlaObject* object) {
    // Subclasses override this to build their own object types; a null result skips the object.
    return new OxReflectedObject(this, object);
}

void OxReflectedObjectList::discovered(OxHlaObject* object, void* user) {
    static_cast<OxReflectedObjectList*>(user)->take(object);
}

void OxReflectedObjectList::removedCb(OxHlaObject* object, void* user) {
    static_cast<OxReflectedObjectList*>(user)->drop(object);
}

// Reached both at discovery and from a pending object's updates.
void OxReflectedObjectList::take(OxHlaObject* object) {
    const OxFomModel& model = OxHlaConnCore::of(*myConn).model();
    bool ours = false;
    // An object matches when its class is one of the list's classes or a descendant of one.
    for (int cls : myClasses) ours = ours || model.objectIsDescendant(object->classIndex(), cls);
    // An object already in the list is not taken twice.
    if (!ours || lookup(object->objectId())) return;
    std::unique_ptr<OxReflectedObject> candidate(createObject(object));
    if (!candidate) return;
    // On refusal, candidate is destroyed on return and the object waits for its next update.
    if (myCondition && !myCondition(candidate.get(), myConditionUser)) {
        // Asked again with the object's next update.
        if (std::find(myPending.begin(), myPending.end(), object) == myPending.end()) {
            myPending.push_back(object);
            object->addReflectCb(&OxReflectedObjectList::pendingReflectCb, this);
            object->addRemoveCb(&OxReflectedObjectList::pendingRemoveCb, this);
        }
        return;
    }
    // Once accepted, the object stops being pending and loses its pending callbacks.
    forgetPending(object);
    OxReflectedObject* joined = candidate.release();
    myObjects.push_back(joined);
    object->addRemoveCb(&OxReflectedObjectList::removedCb, this);
    // The addition callbacks run first, then the subclass's added hook.
    myAdditionCbs.call(joined);
    added(joined);
}

void OxReflectedObjectList::pendingReflectCb(const OxStateMsg&, OxHlaObject* object, void* user) {
    static_cast<OxReflectedObjectList*>(user)->take(object);
}

void OxReflectedObjectList::pendingRemoveCb(OxHlaObject* object, void* user) {
    // A pending object that is removed is simply forgotten.
    static_cast<OxReflectedObjectList*>(user)->forgetPending(object);
}

void OxReflectedObjectList::forgetPending(OxHlaObject* object) {
    auto found = std::find(myPending.begin(), myPending.end(), object);
    if (found == myPending.end()) return;
    myPending.erase(found);
    object->removeReflectCb(&OxReflectedObjectList::pendingReflectCb, this);
    object->removeRemoveCb(&OxReflectedObjectList::pendingRemoveCb, this);
}

void OxReflectedObjectList::drop(OxHlaObject* object) {
    auto found = std::find_if(myObjects.begin(), myObjects.end(),
                              [&](OxReflectedObject* o) { return o->hlaObject() == object; });
    if (found == myObjects.end()) return;
    OxReflectedObject* gone = *found;
    myObjects.erase(found);
    object->removeRemoveCb(&OxReflectedObjectList::removedCb, this);
    // Removal callbacks and removing run before the delete, so both still see a live object.
    myRemovalCbs.call(gone);
    removing(gone);
    delete gone;
}

OxReflectedObject* OxReflectedObjectList::first() const { return myObjects.empty() ? nullptr : myObjects.front(); }

OxReflectedObject* OxReflectedObjectList::next(const OxReflectedObject* object) const {
    auto found = std::find(myObjects.begin(), myObjects.end(), object);
    // For example, in the list [a, b], next(a) is b, and next(b) or next of an unknown object is
    // null.
    if (found == myObjects.end() || ++found == myObjects.end()) return nullptr;
    return *found;
}

OxReflectedObject* OxReflectedObjectList::lookup(const OxString& objectName) const {
    // Returns the first object with that name.
    for (OxReflectedObject* o : myObjects)
        if (o->objectName() == objectName) return o;
    return nullptr;
}

OxReflectedObject* OxReflectedObjectList::lookup(OxHlaFlavour::ObjectInstanceHandle id) const {
    for (OxReflectedObject* o : myObjects)
        if (o->objectId() == id) return o;
    return nullptr;
}

void OxReflectedObjectList::setDiscoveryCondition(OxDiscoveryCondition condition, void* user) {
    // The condition applies to later takes only. Objects already in the list stay.
    myCondition = condition;
    myConditionUser = user;
}

// Clears the condition; from then on every matching object is taken at once.
void OxReflectedObjectList::clearDiscoveryCondition() { setDiscoveryCondition(nullptr, nullptr); }

void OxReflectedObjectList::addAdditionCallback(OxReflectedObjectCb callback, void* user) {
    myAdditionCbs.add(callback, user);
}
void OxReflectedObjectList::removeAdditionCallback(OxReflectedObjectCb callback, void* user) {
    myAdditionCbs.remove(callback, user);
}
void OxReflectedObjectList::addRemovalCallback(OxReflectedObjectCb callback, void* user) {
    myRemovalCbs.add(callback, user);
}
void OxReflectedObjectList::removeRemovalCallback(OxReflectedObjectCb callback, void* user) {
    myRemovalCbs.remove(callback, user);
}
