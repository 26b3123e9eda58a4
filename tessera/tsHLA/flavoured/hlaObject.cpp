// SPDX-License-Identifier: MIT
#include "connCore.h"

#include <tsHLA/hlaObject.h>
#include <tsHLA/valueText.h>

#include <ts/clock.h>

#include <algorithm>
#include <iostream>

namespace {
// The FOM datatype of an attribute of a class (or of one of its ancestors).
std::string attributeType(const OxFomModel& model, int cls, const std::string& attribute) {
    // A negative class index has nothing to look up; the empty type also comes back when no member
    // of the class carries the name, and with duplicate names the first member found wins.
    if (cls < 0) return std::string();
    for (const OxFomModel::Member& m : model.allObjectMembers(cls))
        if (m.name == attribute) return m.datatype;
    return std::string();
}
}  // namespace

OxStateMsg::OxStateMsg(int classIndex, std::vector<std::pair<std::string, OxHlaValue>> values)
    : myClassIndex(classIndex), myValues(std::move(values)) {}

// Linear search over the values in arrival order: the first pair with the name wins, and null
// means this update does not carry that attribute.
const OxHlaValue* OxStateMsg::value(const std::string& attribute) const {
    for (const auto& v : myValues)
        if (v.first == attribute) return &v.second;
    return nullptr;
}

void OxStateMsg::printRaw(OxExerciseConn* conn, OxHlaFlavour::ObjectClassHandle cls) const {
    (void)conn, (void)cls;
    // The hex text is cut to 2 + 2 × size characters, so a 3-byte value prints 8 characters.
    for (const auto& v : myValues)
        std::cout << "  " << OxHlaPrintable(v.first) << " (" << v.second.size()
                  << " bytes): " << OxHlaHexText(v.second.data(), v.second.size()).substr(0, 2 + 2 * v.second.size())
                  << "\n";
}

void OxStateMsg::printFormatted(const OxHlaObject* object, bool full) const {
    // With no object there is no class to name and no model to decode by, so nothing is printed.
    if (!object) return;
    const OxFomModel& model = OxHlaConnCore::of(*object->exerciseConn()).model();
    std::cout << "Class: " << object->className() << "\n";
    std::cout << "Name: " << OxHlaPrintable(object->name().stdString()) << "\n";
    for (const auto& v : myValues) {
        std::cout << "  " << OxHlaPrintable(v.first);
        // Without full only the names are listed; with it each value is decoded by the datatype
        // its name has in the object's class, found through attributeType.
        if (full)
            std::cout << ": "
                      << OxHlaValueText(model, attributeType(model, object->classIndex(), v.first), v.second.data(),
                                        v.second.size());
        std::cout << "\n";
    }
}

OxHlaObject::OxHlaObject(OxExerciseConn* conn, OxHlaFlavour::ObjectInstanceHandle id, int classIndex,
                         const std::string& name)
    : myConn(conn), myId(id), myClassIndex(classIndex), myName(name) {}

OxHlaObject::~OxHlaObject() = default;

OxHlaFlavour::ObjectClassHandle OxHlaObject::objectClassHandle() const {
    return OxHlaConnCore::of(*myConn).anyLink()->objectClassHandle(myClassIndex);
}

const std::string& OxHlaObject::className() const {
    // The model's class table is indexed without a check, so myClassIndex must be a valid index
    // into it.
    return OxHlaConnCore::of(*myConn).model().objectClasses()[myClassIndex].qualifiedName;
}

// Null for an attribute no reflect has carried yet.
const OxHlaValue* OxHlaObject::attribute(const std::string& name) const {
    auto found = myAttributes.find(name);
    return found == myAttributes.end() ? nullptr : &found->second;
}

// 0.0 for an attribute never reflected; other times are OxSteadySeconds values taken by reflect.
double OxHlaObject::attributeTime(const std::string& name) const {
    auto found = myAttributeTimes.find(name);
    return found == myAttributeTimes.end() ? 0.0 : found->second;
}

void OxHlaObject::addReflectCb(OxReflectCb callback, void* user) { myReflectCbs.add(callback, user); }
void OxHlaObject::removeReflectCb(OxReflectCb callback, void* user) { myReflectCbs.remove(callback, user); }
void OxHlaObject::addRemoveCb(OxRemoveCb callback, void* user) { myRemoveCbs.add(callback, user); }
void OxHlaObject::removeRemoveCb(OxRemoveCb callback, void* user) { myRemoveCbs.remove(callback, user); }

// Updates merge: attributes missing from this update keep their last value and time, and every
// attribute in it gets the same timestamp.
void OxHlaObject::reflect(const OxStateMsg& update, const std::string& updater) {
    double now = OxSteadySeconds();
    for (const auto& v : update.values()) {
        myAttributes[v.first] = v.second;
        myAttributeTimes[v.first] = now;
    }
    // An update with no updater name keeps the one recorded earlier.
    if (!updater.empty()) myUpdater = updater;
    // A list that takes the object at this update registers its own
    // callback now, which sees this update.
    myReflectCbs.callAdded([](const auto& work) { OxHlaGuarded("a reflect callback", work); }, update, this);
}

void OxHlaObject::removed() {
    // The remove callbacks run before both lists are cleared, so they still see the object as it
    // was.
    myRemoveCbs.callAdded([](const auto& work) { OxHlaGuarded("a remove callback", work); }, this);
    // Gone: nothing of it is called again.
    myRemoveCbs.clear();
    myReflectCbs.clear();
}
