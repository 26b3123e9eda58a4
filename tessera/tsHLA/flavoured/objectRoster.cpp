// SPDX-License-Identifier: MIT
#include "objectRoster.h"

#include "connCore.h"

#include <tsHLA/publishedObject.h>

// Destroying myObjects deletes every discovered object the roster still holds.
OxHlaObjectRoster::~OxHlaObjectRoster() = default;

void OxHlaObjectRoster::addDiscoverCb(const OxHlaFlavour::ObjectClassHandle& cls, OxDiscoverObjectCb callback,
                                      void* user) {
    // A null callback is never stored, so dispatch never has to test for one.
    if (!callback) return;
    OxFlavourLink* link = myCore.anyLink();
    // The class index is fixed here. With no link yet, or a class the link does not know, it is
    // -1, and discovered then passes objects of every class to this callback.
    myDiscoverCbs.add({cls, link ? link->objectClassIndex(cls) : -1, callback, user});
}

void OxHlaObjectRoster::removeDiscoverCb(const OxHlaFlavour::ObjectClassHandle& cls, OxDiscoverObjectCb callback,
                                         void* user) {
    // Only the first matching registration goes, so a callback added twice is still called once
    // after one removal.
    myDiscoverCbs.removeFirst(
        [&](const Registration& r) { return r.callback == callback && r.user == user && r.cls == cls; });
}

OxHlaObject* OxHlaObjectRoster::object(const OxHlaFlavour::ObjectInstanceHandle& object) const {
    auto found = myObjects.find(object);
    // Null for a handle never discovered, or one already removed.
    return found == myObjects.end() ? nullptr : found->second.get();
}

void OxHlaObjectRoster::discovered(const OxHlaFlavour::ObjectInstanceHandle& object,
                                   const OxHlaFlavour::ObjectClassHandle& cls, const std::string& name) {
    OxFlavourLink* anyLink = myCore.anyLink();
    int index = anyLink ? anyLink->objectClassIndex(cls) : -1;
    if (index < 0) return;  // a class this connection's FOM does not have
    // The subscriptions may map the index to another one. That index is the one stored in the
    // object and matched against the registrations below.
    if (OxSubscriptionTree* subscriptions = myCore.objectSubscriptions()) index = subscriptions->shownClass(index);
    // operator[] inserts an empty slot for a new handle. A handle that already has an object
    // returns early and calls no callback twice.
    std::unique_ptr<OxHlaObject>& slot = myObjects[object];
    if (slot) return;  // discovered already
    slot.reset(new OxHlaObject(myCore.conn(), object, index, name));
    OxHlaObject* discovered = slot.get();
    const OxFomModel& model = myCore.model();
    {
        OxHlaCallbackHold::Inside inside(myCore.hold());
        myDiscoverCbs.dispatch([&](const Registration& r) {
            // Returning true skips this registration and goes on to the next. A registration
            // matches only the object's class or an ancestor of it.
            if (r.index >= 0 && !model.objectIsDescendant(index, r.index)) return true;
            OxHlaGuarded("a discovery callback", [&] { r.callback(discovered, r.user); });
            // The lookup is by handle rather than through discovered, because a callback that
            // removed the object has freed that pointer.
            return this->object(object) != nullptr;  // none after one that removed it
        });
    }
    // The values are asked for only after every discovery callback has run, and only while a link
    // exists.
    if (OxFlavourLink* link = myCore.link())
        OxHlaGuarded("asking for the values of a discovered object", [&] { link->requestUpdate(object, index); });
}

void OxHlaObjectRoster::reflected(const OxHlaFlavour::ObjectInstanceHandle& object, const OxHlaValues& values,
                                  const std::string& producer) {
    // A reflection for a handle never discovered, or already removed, is ignored.
    OxHlaObject* target = this->object(object);
    if (!target) return;
    OxStateMsg update(target->classIndex(), values);
    OxHlaCallbackHold::Inside inside(myCore.hold());
    OxHlaGuarded("a reflect callback", [&] { target->reflect(update, producer); });
}

void OxHlaObjectRoster::removed(const OxHlaFlavour::ObjectInstanceHandle& object) {
    auto found = myObjects.find(object);
    if (found == myObjects.end()) return;
    // The object is taken out of the map before its callback runs. During the callback object()
    // returns null for it, and a nested removed for the same handle returns early.
    std::unique_ptr<OxHlaObject> gone = std::move(found->second);
    myObjects.erase(found);
    OxHlaCallbackHold::Inside inside(myCore.hold());
    OxHlaGuarded("a remove callback", [&] { gone->removed(); });
}

void OxHlaObjectRoster::provideUpdate(const OxHlaFlavour::ObjectInstanceHandle& object) {
    // Unregistered objects have no id, so only registered ones are compared against the handle.
    for (OxHlaPublishedObject* published : myPublished)
        if (published->registered() && published->objectId() == object) published->provideUpdate();
}
