// SPDX-License-Identifier: MIT
#ifndef TSUTIL_REFLECTEDOBJECTLIST_H
#define TSUTIL_REFLECTEDOBJECTLIST_H

#include <ts/userCallbackList.h>

#include <algorithm>
#include <limits>
#include <list>
#include <memory>
#include <utility>

// An object of the exercise that another simulation publishes.
class OxReflectedObject {
public:
    virtual ~OxReflectedObject() = default;
    double lastHeard() const { return myLastHeard; }
    // Times only go forward.
    void heard(double time) { myLastHeard = time; }
private:
    double myLastHeard = 0.0;
};

// Callbacks with their user data, called in registration order. A callback
// may add and remove callbacks during a call: one removed is not called
// again, even later in that call; one added waits for the next call.
template <typename T>
class OxCallbackList {
public:
    typedef void (*Callback)(T*, void*);
    void add(Callback c, void* user) { myEntries.add(c, user); }
    // Removes every registration of the callback with that user data.
    void remove(Callback c, void* user) { myEntries.removeAll(c, user); }
    void call(T* object) const { myEntries.call(object); }
private:
    // A call marks the list as calling, which a const call may do.
    mutable OxUserCallbackList<Callback> myEntries;
};

// The objects of one class that other simulations publish, in the order of
// their discovery. An object joins when the discovery condition (if any)
// accepts it and leaves when it has been silent for the timeout interval.
class OxReflectedObjectList {
public:
    typedef bool (*OxDiscoveryCondition)(OxReflectedObject* object, void* userData);

    virtual ~OxReflectedObjectList() = default;
    void setTimeoutInterval(double seconds) { myTimeout = seconds; }
    double timeoutInterval() const { return myTimeout; }
    void setDiscoveryCondition(OxDiscoveryCondition condition, void* userData) {
        myCondition = condition;
        myConditionData = userData;
    }
    void clearDiscoveryCondition() { setDiscoveryCondition(nullptr, nullptr); }
    int count() const { return int(myObjects.size()); }

protected:
    // A list position stays valid until its object leaves.
    typedef std::list<std::unique_ptr<OxReflectedObject>> Objects;

    bool accepts(OxReflectedObject* candidate) const {
        return !myCondition || myCondition(candidate, myConditionData);
    }
    Objects::iterator add(std::unique_ptr<OxReflectedObject> object) {
        myEarliestHeard = std::min(myEarliestHeard, object->lastHeard());
        return myObjects.insert(myObjects.end(), std::move(object));
    }
    // Removes the objects silent for longer than the timeout interval. No
    // object was heard before the earliest time noted, so while that is
    // recent enough the list is not walked.
    void expire(double now) {
        if (myTimeout <= 0 || now - myEarliestHeard <= myTimeout) return;
        Objects gone;
        myEarliestHeard = std::numeric_limits<double>::infinity();
        for (auto at = myObjects.begin(); at != myObjects.end();) {
            auto next = std::next(at);
            if (now - (*at)->lastHeard() > myTimeout) gone.splice(gone.end(), myObjects, at);
            else myEarliestHeard = std::min(myEarliestHeard, (*at)->lastHeard());
            at = next;
        }
        for (const auto& object : gone) removing(object.get());
    }
    void remove(Objects::iterator at) {
        std::unique_ptr<OxReflectedObject> gone = std::move(*at);
        myObjects.erase(at);
        removing(gone.get());
    }
    // Called with an object that has just left the list, before it is deleted.
    virtual void removing(OxReflectedObject*) {}

    Objects myObjects;

private:
    double myTimeout = 0.0;
    double myEarliestHeard = std::numeric_limits<double>::infinity();
    OxDiscoveryCondition myCondition = nullptr;
    void* myConditionData = nullptr;
};

#endif
