// The HLA 1.3 backend of the HLA connection core.
#include "connCore.h"
#include "heldCallback.h"

#include <tsHLA13/tsrFederateAmbassador.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <memory>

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
// without its routing spaces, and a federation made so refuses every IEEE
// 1516 federate whose FOM gives its classes dimensions; the IEEE 1516-2000
// form of the same FOM beside the FED file (its name with ".xml") keeps
// them, so the federation is created from that one when it is there.
std::string creationFile(const std::string& fedFile) {
    std::size_t dot = fedFile.rfind('.');
    if (dot == std::string::npos || fedFile.find('/', dot) != std::string::npos || fedFile.substr(dot) != ".fed")
        return fedFile;
    std::string xml = fedFile.substr(0, dot) + ".xml";
    return access(xml.c_str(), R_OK) == 0 ? xml : fedFile;
}

const char* const NoDdm = "this RTI's HLA 1.3 interface has no data distribution management";

// Handles of one class's attributes or parameters, with their names.
typedef std::map<RTI::ULong, std::string> MemberNames;

}  // namespace

class OxRtiLink13 : public OxRtiLink {
public:
    OxRtiLink13(OxHlaConnCore& core, OxTsrFederateAmbassador* federate)
        : myCore(core), myFederate(federate ? federate : new OxTsrFederateAmbassador), myOwnFederate(myFederate) {
        myFederate->setExerciseConn(core.conn());
    }

    ~OxRtiLink13() override { leave(); }

    // This interface has no connect: the node's address leads the execution
    // name ("pipe:///path/node.sock/Execution"). It takes the FED file and
    // no federate name.
    void join(const OxRtiJoin& join) override {
        rti([&] {
            myRti.reset(new RTI::RTIambassador());
            std::string execution = join.url + "/" + join.execution;
            try {
                myRti->createFederationExecution(execution.c_str(), creationFile(join.fomFiles.at(0)).c_str());
            } catch (const RTI::FederationExecutionAlreadyExists&) {
            }
            myRti->joinFederationExecution(join.federateType.c_str(), execution.c_str(), myFederate);
            myJoined = true;
        });
        const OxFomModel& model = myCore.model();
        for (const OxFomModel::Class& cls : model.objectClasses()) {
            RTI::ULong handle = InvalidHandle;
            try {
                handle = myRti->getObjectClassHandle(cls.qualifiedName.c_str());
            } catch (const RTI::Exception&) {
            }
            myObjectHandles.push_back(handle);
            if (handle != InvalidHandle) myObjectIndex[handle] = int(myObjectHandles.size() - 1);
        }
        for (const OxFomModel::Class& cls : model.interactionClasses()) {
            RTI::ULong handle = InvalidHandle;
            try {
                handle = myRti->getInteractionClassHandle(cls.qualifiedName.c_str());
            } catch (const RTI::Exception&) {
            }
            myInteractionHandles.push_back(handle);
            if (handle != InvalidHandle) myInteractionIndex[handle] = int(myInteractionHandles.size() - 1);
        }
    }

    void leave() noexcept override {
        if (!myRti) return;
        if (myJoined) {
            try {
                myRti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
            } catch (...) {
            }
            myJoined = false;
        }
        try {
            myRti.reset();
        } catch (...) {
        }
        myHeld.clear();
    }

    // Ticks until the RTI has nothing more (waiting up to maxWait for a
    // first callback), then hands the callbacks held meanwhile to the core.
    void evoke(double maxWait) override {
        if (!myRti) return;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, maxWait));
        rti([&] {
            for (;;) {
                for (int n = 0; n < MaxCallbacksPerEvoke && myRti->tick(0.0, 0.0); ++n) {
                }
                if (!myHeld.empty() || maxWait <= 0) break;
                double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
                if (left <= 0) break;
                myRti->tick(std::min(left, WaitSliceSeconds), 0.0);
            }
        });
        handOver();
    }

    void hold(OxHeldCallback13 callback) { myHeld.push_back(std::move(callback)); }

    RTI::ObjectClassHandle objectClassHandle(int index) const override {
        return index >= 0 && index < int(myObjectHandles.size()) ? myObjectHandles[index] : InvalidHandle;
    }
    RTI::InteractionClassHandle interactionClassHandle(int index) const override {
        return index >= 0 && index < int(myInteractionHandles.size()) ? myInteractionHandles[index] : InvalidHandle;
    }
    int objectClassIndex(const RTI::ObjectClassHandle& handle) const override {
        auto found = myObjectIndex.find(handle);
        return found == myObjectIndex.end() ? -1 : found->second;
    }
    int interactionClassIndex(const RTI::InteractionClassHandle& handle) const override {
        auto found = myInteractionIndex.find(handle);
        return found == myInteractionIndex.end() ? -1 : found->second;
    }

    std::unique_ptr<RTI::AttributeHandleSet> attributeSet(int cls, const std::vector<std::string>& names) {
        std::unique_ptr<RTI::AttributeHandleSet> set(RTI::AttributeHandleSetFactory::create(RTI::ULong(names.size())));
        const MemberNames& known = attributeNames(cls);
        for (const std::string& name : names)
            for (const auto& member : known)
                if (member.second == name) set->add(member.first);
        return set;
    }

    void subscribeObjectClass(int cls, const std::vector<std::string>& attributes, bool passive, int region) override {
        if (region >= 0) throw OxRtiLinkError(NoDdm);
        rti([&] {
            myRti->subscribeObjectClassAttributes(objectClassHandle(cls), *attributeSet(cls, attributes),
                                                  passive ? RTI::RTI_FALSE : RTI::RTI_TRUE);
        });
    }
    void unsubscribeObjectClass(int cls) override {
        rti([&] { myRti->unsubscribeObjectClass(objectClassHandle(cls)); });
    }
    void publishObjectClass(int cls, const std::vector<std::string>& attributes) override {
        rti([&] { myRti->publishObjectClass(objectClassHandle(cls), *attributeSet(cls, attributes)); });
    }
    void unpublishObjectClass(int cls) override {
        rti([&] { myRti->unpublishObjectClass(objectClassHandle(cls)); });
    }
    void subscribeInteractionClass(int cls, bool passive, int region) override {
        if (region >= 0) throw OxRtiLinkError(NoDdm);
        rti([&] {
            myRti->subscribeInteractionClass(interactionClassHandle(cls), passive ? RTI::RTI_FALSE : RTI::RTI_TRUE);
        });
    }
    void unsubscribeInteractionClass(int cls) override {
        rti([&] { myRti->unsubscribeInteractionClass(interactionClassHandle(cls)); });
    }
    void publishInteractionClass(int cls) override {
        rti([&] { myRti->publishInteractionClass(interactionClassHandle(cls)); });
    }
    void unpublishInteractionClass(int cls) override {
        rti([&] { myRti->unpublishInteractionClass(interactionClassHandle(cls)); });
    }

    // Names beginning with "HLA" are the RTI's own. This interface would
    // ask for such a name without checking it, and OpenRTI's refusal then
    // ends the whole program (an error no one catches, in its own thread);
    // it is refused here instead.
    RTI::ObjectHandle registerObject(int cls, const std::string& name) override {
        if (name.compare(0, 3, "HLA") == 0)
            throw OxRtiLinkError("names beginning with \"HLA\" are reserved for the RTI", OxRtiLinkError::IllegalName);
        return rti([&] {
            if (name.empty()) return myRti->registerObjectInstance(objectClassHandle(cls));
            return myRti->registerObjectInstance(objectClassHandle(cls), name.c_str());
        });
    }

    std::string objectName(const RTI::ObjectHandle& object) override {
        return rti([&] { return taken(myRti->getObjectInstanceName(object)); });
    }

    void updateAttributes(const RTI::ObjectHandle& object, int cls, const OxHlaValues& values) override {
        rti([&] {
            std::unique_ptr<RTI::AttributeHandleValuePairSet> set(
                RTI::AttributeSetFactory::create(RTI::ULong(values.size())));
            for (const auto& value : values)
                set->add(myRti->getAttributeHandle(value.first.c_str(), objectClassHandle(cls)),
                         reinterpret_cast<const char*>(value.second.data()), RTI::ULong(value.second.size()));
            myRti->updateAttributeValues(object, *set, "");
        });
    }
    void deleteObject(const RTI::ObjectHandle& object) override {
        rti([&] { myRti->deleteObjectInstance(object, ""); });
    }
    void requestUpdate(const RTI::ObjectHandle& object, int cls) override {
        rti([&] {
            std::vector<std::string> all;
            for (const auto& member : attributeNames(cls)) all.push_back(member.second);
            std::unique_ptr<RTI::AttributeHandleSet> set = attributeSet(cls, all);
            if (!set->isEmpty()) myRti->requestObjectAttributeValueUpdate(object, *set);
        });
    }
    void sendInteraction(int cls, const OxHlaValues& values) override {
        rti([&] {
            std::unique_ptr<RTI::ParameterHandleValuePairSet> set(
                RTI::ParameterSetFactory::create(RTI::ULong(values.size())));
            for (const auto& value : values)
                set->add(myRti->getParameterHandle(value.first.c_str(), interactionClassHandle(cls)),
                         reinterpret_cast<const char*>(value.second.data()), RTI::ULong(value.second.size()));
            myRti->sendInteraction(interactionClassHandle(cls), *set, "");
        });
    }

    int createRegion() override { throw OxRtiLinkError(NoDdm); }
    void setRegionBounds(int, const std::string&, uint64_t, uint64_t) override { throw OxRtiLinkError(NoDdm); }
    void deleteRegion(int) noexcept override {}
    uint64_t dimensionUpperBound(const std::string&) override { throw OxRtiLinkError(NoDdm); }

    RTI::RTIambassador* rtiAmbassador() override { return myRti.get(); }
    OxTsrFederateAmbassador* federateAmbassador() override { return myFederate; }

private:
    // The attributes of a class, its ancestors' included, by handle; asked
    // of the RTI once per class.
    const MemberNames& attributeNames(int cls) {
        auto found = myAttributeNames.find(cls);
        if (found != myAttributeNames.end()) return found->second;
        MemberNames& names = myAttributeNames[cls];
        for (const OxFomModel::Member& member : myCore.model().allObjectMembers(cls)) {
            try {
                names[myRti->getAttributeHandle(member.name.c_str(), objectClassHandle(cls))] = member.name;
            } catch (const RTI::Exception&) {
            }
        }
        return names;
    }

    const MemberNames& parameterNames(int cls) {
        auto found = myParameterNames.find(cls);
        if (found != myParameterNames.end()) return found->second;
        MemberNames& names = myParameterNames[cls];
        for (const OxFomModel::Member& member : myCore.model().allInteractionMembers(cls)) {
            try {
                names[myRti->getParameterHandle(member.name.c_str(), interactionClassHandle(cls))] = member.name;
            } catch (const RTI::Exception&) {
            }
        }
        return names;
    }

    static OxHlaValues named(const MemberNames& names, const std::vector<std::pair<RTI::ULong, OxHlaValue>>& values) {
        OxHlaValues list;
        for (const auto& value : values) {
            auto name = names.find(value.first);
            if (name != names.end()) list.emplace_back(name->second, value.second);
        }
        return list;
    }

    // Runs the callbacks held during the ticks, in the order the RTI made
    // them; the program's callbacks may call the RTI from here.
    void handOver() {
        std::deque<OxHeldCallback13> held;
        held.swap(myHeld);
        for (const OxHeldCallback13& callback : held) {
            OxHlaConnCore::guarded("a callback of the RTI", [&] {
                switch (callback.kind) {
                case OxHeldCallback13::Discover:
                    myCore.discovered(callback.handle, callback.objectClass, callback.name, std::string());
                    break;
                case OxHeldCallback13::Reflect:
                    if (OxHlaObject* target = myCore.object(callback.handle))
                        myCore.reflected(callback.handle, named(attributeNames(target->classIndex()), callback.values),
                                         std::string());
                    break;
                case OxHeldCallback13::Receive: {
                    int cls = interactionClassIndex(callback.handle);
                    if (cls >= 0)
                        myCore.received(callback.handle, named(parameterNames(cls), callback.values), std::string());
                    break;
                }
                case OxHeldCallback13::Remove:
                    myCore.removed(callback.handle);
                    break;
                case OxHeldCallback13::ProvideUpdate:
                    myCore.provideUpdate(callback.handle);
                    break;
                }
            });
            if (!myRti) break;  // the connection left meanwhile
        }
    }

    OxHlaConnCore& myCore;
    OxTsrFederateAmbassador* myFederate;
    std::unique_ptr<OxTsrFederateAmbassador> myOwnFederate;
    std::unique_ptr<RTI::RTIambassador> myRti;
    bool myJoined = false;
    std::vector<RTI::ULong> myObjectHandles;
    std::vector<RTI::ULong> myInteractionHandles;
    std::map<RTI::ULong, int> myObjectIndex;
    std::map<RTI::ULong, int> myInteractionIndex;
    std::map<int, MemberNames> myAttributeNames;
    std::map<int, MemberNames> myParameterNames;
    std::deque<OxHeldCallback13> myHeld;
};

OxRtiLink* OxNewRtiLink(OxHlaConnCore& core, OxTsrFederateAmbassador* federate) {
    return new OxRtiLink13(core, federate);
}

void OxHoldCallback13(OxExerciseConn* conn, OxHeldCallback13 callback) noexcept {
    try {
        if (OxRtiLink13* link = conn ? dynamic_cast<OxRtiLink13*>(conn->core().anyLink()) : nullptr)
            link->hold(std::move(callback));
    } catch (...) {
    }
}
