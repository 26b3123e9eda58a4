// SPDX-License-Identifier: MIT
#include "connCore.h"

#include <tsHLA/publishedObject.h>

#include <ts/notify.h>

namespace {
// How long the RTI may take to answer the reservation of an object's name.
constexpr double NameReservationSeconds = 5.0;
}  // namespace

OxHlaPublishedObject::OxHlaPublishedObject(OxExerciseConn* conn, const std::string& className,
                                           const OxString& name)
    : myConn(conn), myName(name) {
    // A class the model lacks gives a negative index.
    OxHlaConnCore& core = OxHlaConnCore::of(*conn);
    OxFlavourLink* link = core.link();
    // A missing link means the connection is not joined.
    myClass = core.model().objectClassIndex(className);
    if (!link || myClass < 0) {
        OxWarn->printf("Cannot publish an object of class %s: %s\n", className.c_str(),
                       link ? "the FOM has no such class" : "the connection is not joined");
        return;
    }
    OxObjClassDesc* desc = core.registry()->objectClassDescs()[myClass];
    // When the descriptor does not publish, the constructor returns unregistered, so update,
    // provideUpdate and the destructor do nothing.
    if (!desc->publish()) return;
    // The name reservation may wait at most NameReservationSeconds for the RTI's answer.
    OxRtiAnswerWait reservation = core.answerWait(NameReservationSeconds);
    try {
        try {
            myId = link->registerObject(myClass, name.stdString(), reservation);
        } catch (const OxRtiLinkError& e) {
            // Only a refusal of a kind other than Other is retried without a name. Other goes to
            // the outer catch.
            if (e.kind() == OxRtiLinkError::Other) throw;
            OxWarn->printf("The RTI refuses the object name \"%s\" (%s); the object is registered without a name\n",
                           name.c_str(), e.what());
            myId = link->registerObject(myClass, std::string(), reservation);
        }
        // The name the RTI gave is kept, which may differ from the one asked for.
        myRtiName = OxString(link->objectName(myId));
        myRegistered = true;
        // The object joins the roster only once registered, so provideUpdate never reaches an
        // object without an id.
        core.objects().addPublished(this);
    } catch (const std::exception& e) {
        OxWarn->printf("Cannot register an object of class %s: %s\n", className.c_str(), e.what());
    }
}

OxHlaPublishedObject::~OxHlaPublishedObject() {
    if (!myRegistered) return;
    OxHlaGuarded("deleting a published object", [&] {
        // The object leaves the roster before its RTI object is deleted.
        OxHlaConnCore::of(*myConn).objects().removePublished(this);
        if (OxFlavourLink* link = OxHlaConnCore::of(*myConn).link()) link->deleteObject(myId);
    });
}

bool OxHlaPublishedObject::update(const std::vector<std::pair<std::string, OxHlaValue>>& values) {
    // The values merge into myValues by name. For example, kept {A:1, B:2} updated with {B:3, C:4}
    // becomes {A:1, B:3, C:4}. Only the given values are sent.
    for (const auto& value : values) {
        bool known = false;
        for (auto& kept : myValues)
            if (kept.first == value.first) {
                kept.second = value.second;
                known = true;
            }
        if (!known) myValues.push_back(value);
    }
    OxFlavourLink* link = OxHlaConnCore::of(*myConn).link();
    // The merge above happens even when nothing is sent, so a later provideUpdate still includes
    // these values.
    if (!myRegistered || !link || values.empty()) return false;
    try {
        link->updateAttributes(myId, myClass, values);
        return true;
    } catch (const std::exception& e) {
        OxWarn->printf("Cannot update object %s: %s\n", myName.c_str(), e.what());
        return false;
    }
}

void OxHlaPublishedObject::provideUpdate() {
    OxFlavourLink* link = OxHlaConnCore::of(*myConn).link();
    // Answers the RTI's request with every value kept so far.
    if (!myRegistered || !link || myValues.empty()) return;
    try {
        link->updateAttributes(myId, myClass, myValues);
    } catch (const std::exception& e) {
        OxWarn->printf("Cannot update object %s: %s\n", myName.c_str(), e.what());
    }
}
