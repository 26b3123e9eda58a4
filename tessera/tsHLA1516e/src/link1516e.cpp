// The IEEE 1516-2010 backend of the HLA connection core.
#include "connCore.h"

#include <tsHLA1516e/tsrFederateAmbassador.h>

#include <RTI/RTIambassadorFactory.h>
#include <RTI/RangeBounds.h>

#include <chrono>
#include <map>
#include <memory>
#include <set>

using namespace rti1516e;

namespace {

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += (c > 0 && c < 128) ? char(c) : '?';
    return out;
}

OxRtiLinkError linkError(const Exception& e) {
    std::string text = narrow(e.what());
    if (dynamic_cast<const IllegalName*>(&e)) return OxRtiLinkError(text, OxRtiLinkError::IllegalName);
    if (dynamic_cast<const ObjectInstanceNameInUse*>(&e)) return OxRtiLinkError(text, OxRtiLinkError::NameInUse);
    return OxRtiLinkError(text);
}

template <typename F> auto rti(F work) -> decltype(work()) {
    try {
        return work();
    } catch (const Exception& e) {
        throw linkError(e);
    }
}

constexpr double ReservationWaitSeconds = 5.0;

// Name reservations answered by the RTI, by name: true when granted.
std::map<std::pair<const void*, std::wstring>, bool>& reservations() {
    static std::map<std::pair<const void*, std::wstring>, bool> answers;
    return answers;
}

}  // namespace

void OxNoteNameReservation1516e(const OxTsrFederateAmbassador* federate, const std::wstring& name, bool granted) {
    reservations()[{federate, name}] = granted;
}

class OxRtiLink1516e : public OxRtiLink {
public:
    OxRtiLink1516e(OxHlaConnCore& core, OxTsrFederateAmbassador* federate)
        : myCore(core), myFederate(federate ? federate : new OxTsrFederateAmbassador), myOwnFederate(myFederate) {
        myFederate->setExerciseConn(core.conn());
    }

    ~OxRtiLink1516e() override { leave(); }

    void join(const OxRtiJoin& join) override {
        rti([&] {
            myRti = RTIambassadorFactory().createRTIambassador();
            myRti->connect(*myFederate, HLA_EVOKED, wide(join.url));
            std::vector<std::wstring> modules;
            for (const std::string& file : join.fomFiles) modules.push_back(wide(file));
            try {
                myRti->createFederationExecution(wide(join.execution), modules);
            } catch (const FederationExecutionAlreadyExists&) {
            }
            myRti->joinFederationExecution(wide(join.federateName), wide(join.federateType), wide(join.execution),
                                           modules);
            myJoined = true;
        });
        const OxFomModel& model = myCore.model();
        for (const OxFomModel::Class& cls : model.objectClasses()) {
            ObjectClassHandle handle;
            try {
                handle = myRti->getObjectClassHandle(wide(cls.qualifiedName));
            } catch (const Exception&) {
            }
            myObjectHandles.push_back(handle);
            if (handle.isValid()) myObjectIndex[handle] = int(myObjectHandles.size() - 1);
        }
        for (const OxFomModel::Class& cls : model.interactionClasses()) {
            InteractionClassHandle handle;
            try {
                handle = myRti->getInteractionClassHandle(wide(cls.qualifiedName));
            } catch (const Exception&) {
            }
            myInteractionHandles.push_back(handle);
            if (handle.isValid()) myInteractionIndex[handle] = int(myInteractionHandles.size() - 1);
        }
    }

    void leave() noexcept override {
        if (!myRti) return;
        try {
            for (auto& region : myRegions) myRti->deleteRegion(region.second);
        } catch (...) {
        }
        myRegions.clear();
        if (myJoined) {
            try {
                myRti->resignFederationExecution(CANCEL_THEN_DELETE_THEN_DIVEST);
            } catch (...) {
            }
            myJoined = false;
        }
        try {
            myRti->disconnect();
        } catch (...) {
        }
        myRti.reset();
    }

    void evoke(double maxWait) override {
        if (!myRti) return;
        rti([&] { myRti->evokeMultipleCallbacks(maxWait > 0 ? maxWait : 0.0, 0.0); });
    }

    ObjectClassHandle objectClassHandle(int index) const override {
        return index >= 0 && index < int(myObjectHandles.size()) ? myObjectHandles[index] : ObjectClassHandle();
    }
    InteractionClassHandle interactionClassHandle(int index) const override {
        return index >= 0 && index < int(myInteractionHandles.size()) ? myInteractionHandles[index]
                                                                       : InteractionClassHandle();
    }
    int objectClassIndex(const ObjectClassHandle& handle) const override {
        auto found = myObjectIndex.find(handle);
        return found == myObjectIndex.end() ? -1 : found->second;
    }
    int interactionClassIndex(const InteractionClassHandle& handle) const override {
        auto found = myInteractionIndex.find(handle);
        return found == myInteractionIndex.end() ? -1 : found->second;
    }
    bool isValid(const ObjectClassHandle& handle) const override { return handle.isValid(); }
    bool isValid(const InteractionClassHandle& handle) const override { return handle.isValid(); }

    AttributeHandleSet attributeSet(int cls, const std::vector<std::string>& names) {
        AttributeHandleSet set;
        for (const std::string& name : names) {
            try {
                set.insert(myRti->getAttributeHandle(objectClassHandle(cls), wide(name)));
            } catch (const NameNotFound&) {
            }
        }
        return set;
    }

    void subscribeObjectClass(int cls, const std::vector<std::string>& attributes, bool passive,
                              int region) override {
        rti([&] {
            AttributeHandleSet set = attributeSet(cls, attributes);
            if (region < 0) {
                myRti->subscribeObjectClassAttributes(objectClassHandle(cls), set, !passive);
            } else {
                RegionHandleSet regions;
                regions.insert(regionHandle(region));
                AttributeHandleSetRegionHandleSetPairVector pairs(1, std::make_pair(set, regions));
                myRti->subscribeObjectClassAttributesWithRegions(objectClassHandle(cls), pairs, !passive);
            }
        });
    }
    void unsubscribeObjectClass(int cls) override {
        rti([&] { myRti->unsubscribeObjectClass(objectClassHandle(cls)); });
    }
    void publishObjectClass(int cls, const std::vector<std::string>& attributes) override {
        rti([&] { myRti->publishObjectClassAttributes(objectClassHandle(cls), attributeSet(cls, attributes)); });
    }
    void unpublishObjectClass(int cls) override {
        rti([&] { myRti->unpublishObjectClass(objectClassHandle(cls)); });
    }
    void subscribeInteractionClass(int cls, bool passive, int region) override {
        rti([&] {
            if (region < 0) {
                myRti->subscribeInteractionClass(interactionClassHandle(cls), !passive);
            } else {
                RegionHandleSet regions;
                regions.insert(regionHandle(region));
                myRti->subscribeInteractionClassWithRegions(interactionClassHandle(cls), regions, !passive);
            }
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

    ObjectInstanceHandle registerObject(int cls, const std::string& name) override {
        return rti([&] {
            if (name.empty()) return myRti->registerObjectInstance(objectClassHandle(cls));
            std::wstring wideName = wide(name);
            myRti->reserveObjectInstanceName(wideName);
            auto key = std::make_pair(static_cast<const void*>(myFederate), wideName);
            auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(ReservationWaitSeconds);
            while (!reservations().count(key) && std::chrono::steady_clock::now() < deadline)
                myRti->evokeCallback(0.05);
            auto answer = reservations().find(key);
            bool granted = answer != reservations().end() && answer->second;
            if (answer != reservations().end()) reservations().erase(answer);
            if (!granted) throw OxRtiLinkError("the name " + name + " is in use", OxRtiLinkError::NameInUse);
            return myRti->registerObjectInstance(objectClassHandle(cls), wideName);
        });
    }

    std::string objectName(const ObjectInstanceHandle& object) override {
        return rti([&] { return narrow(myRti->getObjectInstanceName(object)); });
    }

    AttributeHandleValueMap attributeValues(int cls, const OxHlaValues& values) {
        AttributeHandleValueMap map;
        for (const auto& value : values)
            map[myRti->getAttributeHandle(objectClassHandle(cls), wide(value.first))] =
                VariableLengthData(value.second.data(), value.second.size());
        return map;
    }

    void updateAttributes(const ObjectInstanceHandle& object, int cls, const OxHlaValues& values) override {
        rti([&] { myRti->updateAttributeValues(object, attributeValues(cls, values), VariableLengthData()); });
    }
    void deleteObject(const ObjectInstanceHandle& object) override {
        rti([&] { myRti->deleteObjectInstance(object, VariableLengthData()); });
    }
    void requestUpdate(const ObjectInstanceHandle& object, int cls) override {
        rti([&] {
            AttributeHandleSet all;
            for (const OxFomModel::Member& m : myCore.model().allObjectMembers(cls)) {
                try {
                    all.insert(myRti->getAttributeHandle(objectClassHandle(cls), wide(m.name)));
                } catch (const NameNotFound&) {
                }
            }
            if (!all.empty()) myRti->requestAttributeValueUpdate(object, all, VariableLengthData());
        });
    }
    void sendInteraction(int cls, const OxHlaValues& values) override {
        rti([&] {
            ParameterHandleValueMap map;
            for (const auto& value : values)
                map[myRti->getParameterHandle(interactionClassHandle(cls), wide(value.first))] =
                    VariableLengthData(value.second.data(), value.second.size());
            myRti->sendInteraction(interactionClassHandle(cls), map, VariableLengthData());
        });
    }

    int createRegion() override {
        return rti([&] {
            DimensionHandleSet dimensions;
            dimensions.insert(myRti->getDimensionHandle(L"X"));
            dimensions.insert(myRti->getDimensionHandle(L"Y"));
            RegionHandle region = myRti->createRegion(dimensions);
            myRegions[++myRegionCount] = region;
            return myRegionCount;
        });
    }
    void setRegionBounds(int region, const std::string& dimension, uint64_t lower, uint64_t upper) override {
        rti([&] {
            RegionHandle handle = regionHandle(region);
            myRti->setRangeBounds(handle, myRti->getDimensionHandle(wide(dimension)),
                                  RangeBounds((unsigned long)lower, (unsigned long)upper));
            RegionHandleSet set;
            set.insert(handle);
            myRti->commitRegionModifications(set);
        });
    }
    void deleteRegion(int region) noexcept override {
        auto found = myRegions.find(region);
        if (found == myRegions.end()) return;
        try {
            if (myRti) myRti->deleteRegion(found->second);
        } catch (...) {
        }
        myRegions.erase(found);
    }
    uint64_t dimensionUpperBound(const std::string& dimension) override {
        return rti([&] { return uint64_t(myRti->getDimensionUpperBound(myRti->getDimensionHandle(wide(dimension)))); });
    }

    RTIambassador* rtiAmbassador() override { return myRti.get(); }
    OxTsrFederateAmbassador* federateAmbassador() override { return myFederate; }

    // The name of a federate, asked once.
    std::string federateName(const FederateHandle& federate) {
        auto found = myFederateNames.find(federate);
        if (found != myFederateNames.end()) return found->second;
        std::string name;
        try {
            name = narrow(myRti->getFederateName(federate));
        } catch (const Exception&) {
        }
        myFederateNames[federate] = name;
        return name;
    }

    std::string attributeName(const ObjectClassHandle& cls, const AttributeHandle& attribute) {
        auto key = std::make_pair(cls, attribute);
        auto found = myAttributeNames.find(key);
        if (found != myAttributeNames.end()) return found->second;
        std::string name = narrow(myRti->getAttributeName(cls, attribute));
        myAttributeNames[key] = name;
        return name;
    }

    std::string parameterName(const InteractionClassHandle& cls, const ParameterHandle& parameter) {
        return narrow(myRti->getParameterName(cls, parameter));
    }

private:
    RegionHandle regionHandle(int region) const {
        auto found = myRegions.find(region);
        if (found == myRegions.end()) throw OxRtiLinkError("no such region");
        return found->second;
    }

    OxHlaConnCore& myCore;
    OxTsrFederateAmbassador* myFederate;
    std::unique_ptr<OxTsrFederateAmbassador> myOwnFederate;
    std::unique_ptr<RTIambassador> myRti;
    bool myJoined = false;
    std::vector<ObjectClassHandle> myObjectHandles;
    std::vector<InteractionClassHandle> myInteractionHandles;
    std::map<ObjectClassHandle, int> myObjectIndex;
    std::map<InteractionClassHandle, int> myInteractionIndex;
    std::map<int, RegionHandle> myRegions;
    int myRegionCount = 0;
    std::map<FederateHandle, std::string> myFederateNames;
    std::map<std::pair<ObjectClassHandle, AttributeHandle>, std::string> myAttributeNames;
};

OxRtiLink* OxNewRtiLink(OxHlaConnCore& core, OxTsrFederateAmbassador* federate) {
    return new OxRtiLink1516e(core, federate);
}

OxRtiLink1516e* OxLink1516e(OxExerciseConn* conn) {
    return conn ? dynamic_cast<OxRtiLink1516e*>(conn->core().anyLink()) : nullptr;
}

// What the federate ambassador hands on, in the core's terms.
void OxDeliverDiscovery1516e(OxExerciseConn* conn, ObjectInstanceHandle object, ObjectClassHandle cls,
                             const std::wstring& name) {
    if (!OxLink1516e(conn)) return;
    OxHlaConnCore::guarded("a discovery", [&] { conn->core().discovered(object, cls, narrow(name), std::string()); });
}

void OxDeliverReflection1516e(OxExerciseConn* conn, ObjectInstanceHandle object,
                              const AttributeHandleValueMap& values, const SupplementalReflectInfo& info) {
    OxRtiLink1516e* link = OxLink1516e(conn);
    if (!link) return;
    OxHlaConnCore::guarded("a reflection", [&] {
        OxHlaObject* target = conn->core().object(object);
        if (!target) return;
        ObjectClassHandle cls = link->objectClassHandle(target->classIndex());
        OxHlaValues list;
        for (const auto& value : values) {
            const unsigned char* bytes = static_cast<const unsigned char*>(value.second.data());
            list.emplace_back(link->attributeName(cls, value.first),
                              OxHlaValue(bytes, bytes + value.second.size()));
        }
        std::string producer = info.hasProducingFederate ? link->federateName(info.producingFederate) : "";
        conn->core().reflected(object, list, producer);
    });
}

void OxDeliverInteraction1516e(OxExerciseConn* conn, InteractionClassHandle cls,
                               const ParameterHandleValueMap& values, const SupplementalReceiveInfo& info) {
    OxRtiLink1516e* link = OxLink1516e(conn);
    if (!link) return;
    OxHlaConnCore::guarded("an interaction", [&] {
        OxHlaValues list;
        for (const auto& value : values) {
            const unsigned char* bytes = static_cast<const unsigned char*>(value.second.data());
            list.emplace_back(link->parameterName(cls, value.first), OxHlaValue(bytes, bytes + value.second.size()));
        }
        std::string producer = info.hasProducingFederate ? link->federateName(info.producingFederate) : "";
        conn->core().received(cls, list, producer);
    });
}

void OxDeliverRemoval1516e(OxExerciseConn* conn, ObjectInstanceHandle object) {
    if (!OxLink1516e(conn)) return;
    OxHlaConnCore::guarded("a removal", [&] { conn->core().removed(object); });
}

void OxDeliverProvideUpdate1516e(OxExerciseConn* conn, ObjectInstanceHandle object) {
    if (!OxLink1516e(conn)) return;
    OxHlaConnCore::guarded("an update request", [&] { conn->core().provideUpdate(object); });
}

void OxDeliverConnectionLost1516e(OxExerciseConn* conn, const std::wstring& reason) {
    if (!OxLink1516e(conn)) return;
    OxHlaConnCore::guarded("a lost connection", [&] { conn->core().rtiLost("connection lost: " + narrow(reason)); });
}
