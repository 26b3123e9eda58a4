// SPDX-License-Identifier: MIT
// The HLA 1.3 backend of the HLA connection core.
#include "link13.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <type_traits>

namespace {

OxRtiLinkError linkError(const RTI::Exception& e) {
    std::string text = e._name ? e._name : "RTI exception";
    if (e._reason && *e._reason) text += std::string(": ") + e._reason;
    if (dynamic_cast<const RTI::ObjectAlreadyRegistered*>(&e)) return OxRtiLinkError(text, OxRtiLinkError::NameInUse);
    return OxRtiLinkError(text);
}

template <typename F>
auto rti(F work) -> decltype(work()) {
    try {
        return work();
    } catch (const RTI::Exception& e) {
        throw linkError(e);
    }
}

// A text the RTI made with new[] for the caller to delete.
std::string taken(char* text) {
    std::unique_ptr<char[]> owner(text);
    return text ? std::string(text) : std::string();
}

const RTI::ULong InvalidHandle = ~RTI::ULong(0);
// Callbacks handled by one processIncoming at most, so that a busy
// federation cannot keep it from returning.
const int MaxCallbacksPerEvoke = 10000;
// How long one tick waits for callbacks while processIncoming waits.
const double WaitSliceSeconds = 0.01;

// The file the federation is created from. OpenRTI reads a FED file
// without its routing spaces, so a federation made from one has no
// dimensions, and an IEEE 1516 federate that joins it finds no X and Y for
// its regions; the IEEE 1516-2000 form of the same FOM beside the FED file
// (its name with ".xml") declares them, so the federation is created from
// that one when it is there.
std::string creationFile(const std::string& fedFile) {
    std::size_t dot = fedFile.rfind('.');
    if (dot == std::string::npos || fedFile.find('/', dot) != std::string::npos || fedFile.substr(dot) != ".fed")
        return fedFile;
    std::string xml = fedFile.substr(0, dot) + ".xml";
    return access(xml.c_str(), R_OK) == 0 ? xml : fedFile;
}

// The set that the RTI's Factory makes, owned.
template <typename Factory>
using SetOf = std::unique_ptr<std::remove_pointer_t<decltype(Factory::create(0))>>;

// The values as such a set, each under the handle that handleOf gives its name.
template <typename Factory, typename HandleOf>
SetOf<Factory> valueSet(const OxHlaValues& values, HandleOf handleOf) {
    SetOf<Factory> set(Factory::create(RTI::ULong(values.size())));
    for (const auto& value : values)
        set->add(handleOf(value.first), reinterpret_cast<const char*>(value.second.data()),
                 RTI::ULong(value.second.size()));
    return set;
}

const char* const NoDdm = "this RTI's HLA 1.3 interface has no data distribution management";

}  // namespace

OxRtiLink13::OxRtiLink13(OxExerciseConn* conn, const OxFomModel& model, OxHlaCallbackHold& hold,
                         OxTsrFederateAmbassador* federate)
    : myModel(model),
      myHold(hold),
      myFederate(federate ? federate : new OxTsrFederateAmbassador),
      myOwnFederate(myFederate),
      myObjectClasses(InvalidHandle),
      myInteractionClasses(InvalidHandle) {
    myFederate->setExerciseConn(conn);
}

// This interface has no connect: the node's address leads the execution
// name ("pipe:///path/node.sock/Execution"). It takes the FED file and no
// federate name.
void OxRtiLink13::join(const OxRtiJoin& join) {
    rti([&] {
        myRti.reset(new RTI::RTIambassador());
        std::string execution = join.url + "/" + join.execution;
        try {
            myRti->createFederationExecution(execution.c_str(), creationFile(join.fomFiles.at(0)).c_str());
        } catch (const RTI::FederationExecutionAlreadyExists&) {
            // another federate made it first: join it
        }
        mySelf = myRti->joinFederationExecution(join.federateType.c_str(), execution.c_str(), myFederate);
        myJoined = true;
    });
    const OxFomModel& model = myModel;
    myObjectClasses.fill<RTI::Exception>(model.objectClasses(), [&](const std::string& name) {
        return myRti->getObjectClassHandle(name.c_str());
    });
    myInteractionClasses.fill<RTI::Exception>(model.interactionClasses(), [&](const std::string& name) {
        return myRti->getInteractionClassHandle(name.c_str());
    });
}

void OxRtiLink13::leave() noexcept {
    if (!myRti) return;
    if (myJoined) {
        try {
            myRti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
        } catch (...) {
            // a node that is gone cannot take the resignation; nothing is left to undo
        }
        myJoined = false;
    }
    try {
        myRti.reset();
    } catch (...) {
        // the ambassador's own ending may throw; leaving must not
    }
}

// Ticks until the RTI has nothing more (waiting up to maxWait for a first
// callback), holding the core throughout: the callbacks are handed on once
// the ticks are done, by the drain that called this.
void OxRtiLink13::evoke(double maxWait) {
    if (!myRti) return;
    OxHlaCallbackHold::Holding holding(myHold);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, maxWait));
    rti([&] {
        for (;;) {
            for (int n = 0; n < MaxCallbacksPerEvoke && myRti->tick(0.0, 0.0); ++n) {
            }
            if (myHold.holdsCallbacks() || maxWait <= 0) break;
            double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) break;
            myRti->tick(std::min(left, WaitSliceSeconds), 0.0);
        }
    });
}

std::unique_ptr<RTI::AttributeHandleSet> OxRtiLink13::attributeSet(int cls, const std::vector<std::string>& names) {
    std::unique_ptr<RTI::AttributeHandleSet> set(RTI::AttributeHandleSetFactory::create(RTI::ULong(names.size())));
    const MemberNames& known = attributeNames(cls);
    for (const std::string& name : names)
        for (const auto& member : known)
            if (member.second == name) set->add(member.first);
    return set;
}

void OxRtiLink13::subscribeObjectClass(int cls, const std::vector<std::string>& attributes, bool passive,
                                       int region) {
    if (region >= 0) throw OxRtiLinkError(NoDdm);
    rti([&] {
        myRti->subscribeObjectClassAttributes(objectClassHandle(cls), *attributeSet(cls, attributes),
                                              passive ? RTI::RTI_FALSE : RTI::RTI_TRUE);
    });
}
void OxRtiLink13::unsubscribeObjectClass(int cls) {
    rti([&] { myRti->unsubscribeObjectClass(objectClassHandle(cls)); });
}
void OxRtiLink13::publishObjectClass(int cls, const std::vector<std::string>& attributes) {
    rti([&] { myRti->publishObjectClass(objectClassHandle(cls), *attributeSet(cls, attributes)); });
}
void OxRtiLink13::unpublishObjectClass(int cls) {
    rti([&] { myRti->unpublishObjectClass(objectClassHandle(cls)); });
}
void OxRtiLink13::subscribeInteractionClass(int cls, bool passive, int region) {
    if (region >= 0) throw OxRtiLinkError(NoDdm);
    rti([&] {
        myRti->subscribeInteractionClass(interactionClassHandle(cls), passive ? RTI::RTI_FALSE : RTI::RTI_TRUE);
    });
}
void OxRtiLink13::unsubscribeInteractionClass(int cls) {
    rti([&] { myRti->unsubscribeInteractionClass(interactionClassHandle(cls)); });
}
void OxRtiLink13::publishInteractionClass(int cls) {
    rti([&] { myRti->publishInteractionClass(interactionClassHandle(cls)); });
}
void OxRtiLink13::unpublishInteractionClass(int cls) {
    rti([&] { myRti->unpublishInteractionClass(interactionClassHandle(cls)); });
}

// Names beginning with "HLA" are the RTI's own. This interface would ask
// for such a name without checking it, and OpenRTI's refusal then ends the
// whole program (an error no one catches, in its own thread); it is refused
// here instead.
RTI::ObjectHandle OxRtiLink13::registerObject(int cls, const std::string& name, const OxRtiAnswerWait&) {
    if (name.compare(0, 3, "HLA") == 0)
        throw OxRtiLinkError("names beginning with \"HLA\" are reserved for the RTI", OxRtiLinkError::IllegalName);
    return rti([&] {
        if (name.empty()) return myRti->registerObjectInstance(objectClassHandle(cls));
        return myRti->registerObjectInstance(objectClassHandle(cls), name.c_str());
    });
}

std::string OxRtiLink13::objectName(const RTI::ObjectHandle& object) {
    return rti([&] { return taken(myRti->getObjectInstanceName(object)); });
}

void OxRtiLink13::updateAttributes(const RTI::ObjectHandle& object, int cls, const OxHlaValues& values) {
    rti([&] {
        auto set = valueSet<RTI::AttributeSetFactory>(values, [&](const std::string& name) {
            return myRti->getAttributeHandle(name.c_str(), objectClassHandle(cls));
        });
        myRti->updateAttributeValues(object, *set, "");
    });
}
void OxRtiLink13::deleteObject(const RTI::ObjectHandle& object) {
    rti([&] { myRti->deleteObjectInstance(object, ""); });
}
void OxRtiLink13::requestUpdate(const RTI::ObjectHandle& object, int cls) {
    rti([&] {
        std::vector<std::string> all;
        for (const auto& member : attributeNames(cls)) all.push_back(member.second);
        std::unique_ptr<RTI::AttributeHandleSet> set = attributeSet(cls, all);
        if (!set->isEmpty()) myRti->requestObjectAttributeValueUpdate(object, *set);
    });
}
void OxRtiLink13::sendInteraction(int cls, const OxHlaValues& values) {
    rti([&] {
        auto set = valueSet<RTI::ParameterSetFactory>(values, [&](const std::string& name) {
            return myRti->getParameterHandle(name.c_str(), interactionClassHandle(cls));
        });
        myRti->sendInteraction(interactionClassHandle(cls), *set, "");
    });
}

void OxRtiLink13::requestAnswer(const std::string& label) {
    rti([&] {
        std::unique_ptr<RTI::FederateHandleSet> self(RTI::FederateHandleSetFactory::create(1));
        self->add(mySelf);
        myRti->registerFederationSynchronizationPoint(label.c_str(), "", *self);
    });
}
void OxRtiLink13::achieve(const std::string& label) {
    rti([&] { myRti->synchronizationPointAchieved(label.c_str()); });
}

int OxRtiLink13::createRegion() { throw OxRtiLinkError(NoDdm); }
void OxRtiLink13::setRegionBounds(int, const std::string&, uint64_t, uint64_t) { throw OxRtiLinkError(NoDdm); }
uint64_t OxRtiLink13::dimensionUpperBound(const std::string&) { throw OxRtiLinkError(NoDdm); }

OxHlaValues OxRtiLink13::namedParameters(RTI::InteractionClassHandle cls, const OxValues13& values) {
    int index = interactionClassIndex(cls);
    return index >= 0 ? named(parameterNames(index), values) : OxHlaValues();
}

// The members of a class, its ancestors' included, by handle; asked of the
// RTI once per class.
template <typename Members, typename Lookup>
const OxRtiLink13::MemberNames& OxRtiLink13::cached(std::map<int, MemberNames>& cache, int cls, Members members,
                                                    Lookup handle) {
    auto found = cache.find(cls);
    if (found != cache.end()) return found->second;
    MemberNames& names = cache[cls];
    for (const OxFomModel::Member& member : members()) {
        try {
            names[handle(member.name)] = member.name;
        } catch (const RTI::Exception&) {
            // a member the federation's class lacks has no handle to name
        }
    }
    return names;
}

const OxRtiLink13::MemberNames& OxRtiLink13::attributeNames(int cls) {
    return cached(
        myAttributeNames, cls, [&] { return myModel.allObjectMembers(cls); },
        [&](const std::string& name) { return myRti->getAttributeHandle(name.c_str(), objectClassHandle(cls)); });
}

const OxRtiLink13::MemberNames& OxRtiLink13::parameterNames(int cls) {
    return cached(
        myParameterNames, cls, [&] { return myModel.allInteractionMembers(cls); },
        [&](const std::string& name) { return myRti->getParameterHandle(name.c_str(), interactionClassHandle(cls)); });
}

OxHlaValues OxRtiLink13::named(const MemberNames& names, const OxValues13& values) {
    OxHlaValues list;
    for (const auto& value : values) {
        auto name = names.find(value.first);
        if (name != names.end()) list.emplace_back(name->second, value.second);
    }
    return list;
}
