#ifndef TSUTIL_REFLECTEDOBJECTLIST_H
#define TSUTIL_REFLECTEDOBJECTLIST_H

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// An object of the exercise that another simulation publishes.
class OxReflectedObject {
public:
    virtual ~OxReflectedObject() = default;
    double lastHeard() const { return myLastHeard; }
    void heard(double time) { myLastHeard = time; }
private:
    double myLastHeard = 0.0;
};

// Callbacks with their user data, called in registration order. Removal
// during a call is safe: the call works on a copy.
template <typename T>
class OxCallbackList {
public:
    typedef void (*Callback)(T*, void*);
    void add(Callback c, void* user) { myEntries.emplace_back(c, user); }
    void remove(Callback c, void* user) {
        myEntries.erase(std::remove(myEntries.begin(), myEntries.end(), std::make_pair(c, user)), myEntries.end());
    }
    void call(T* object) const {
        std::vector<std::pair<Callback, void*>> copy = myEntries;
        for (const auto& e : copy) e.first(object, e.second);
    }
private:
    std::vector<std::pair<Callback, void*>> myEntries;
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
    bool accepts(OxReflectedObject* candidate) const {
        return !myCondition || myCondition(candidate, myConditionData);
    }
    // Removes the objects silent for longer than the timeout interval.
    void expire(double now) {
        for (std::size_t i = 0; i < myObjects.size();) {
            if (myTimeout > 0 && now - myObjects[i]->lastHeard() > myTimeout) removeAt(i);
            else ++i;
        }
    }
    void removeAt(std::size_t i) {
        std::unique_ptr<OxReflectedObject> gone = std::move(myObjects[i]);
        myObjects.erase(myObjects.begin() + long(i));
        removing(gone.get());
    }
    // Called with an object that has just left the list, before it is deleted.
    virtual void removing(OxReflectedObject*) {}

    std::vector<std::unique_ptr<OxReflectedObject>> myObjects;

private:
    double myTimeout = 0.0;
    OxDiscoveryCondition myCondition = nullptr;
    void* myConditionData = nullptr;
};

#endif
