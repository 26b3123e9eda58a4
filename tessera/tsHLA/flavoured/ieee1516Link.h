// SPDX-License-Identifier: MIT
#ifndef TSHLA_IEEE1516LINK_H
#define TSHLA_IEEE1516LINK_H

// The link over either IEEE 1516 interface (2000 or 2010), whose services
// have the same names and types in namespaces of their own. Rti names that
// interface's types and makes the few calls that differ: making the
// ambassador, joining, disconnecting, naming a callback's producer (see
// tsHLA1516/src/link1516.h, tsHLA1516e/src/link1516e.h).

#include "callbackHold.h"
#include "classHandles.h"
#include "rtiLink.h"
#include "rtiText.h"

#include <tsHLA/fomModel.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class OxExerciseConn;

template <class Rti>
class OxIeee1516Link {
public:
    using Ambassador = typename Rti::Ambassador;
    using FederateAmbassador = typename Rti::FederateAmbassador;
    using Exception = typename Rti::Exception;
    using ObjectClassHandle = typename Rti::ObjectClassHandle;
    using ObjectInstanceHandle = typename Rti::ObjectInstanceHandle;
    using InteractionClassHandle = typename Rti::InteractionClassHandle;
    using AttributeHandle = typename Rti::AttributeHandle;
    using AttributeHandleSet = typename Rti::AttributeHandleSet;
    using AttributeValues = typename Rti::AttributeHandleValueMap;
    using ParameterValues = typename Rti::ParameterHandleValueMap;
    using RegionHandle = typename Rti::RegionHandle;
    using ReflectInfo = typename Rti::ReflectInfo;
    using ReceiveInfo = typename Rti::ReceiveInfo;
    // The 2010 interface reads the standard management object model with the FOM.
    static constexpr bool WithStandardMim = Rti::WithStandardMim;

    // The federate ambassador is the program's (from its creator) or, when
    // null, the toolkit's own; the link owns it either way.
    OxIeee1516Link(OxExerciseConn* conn, const OxFomModel& model, OxHlaCallbackHold&, FederateAmbassador* federate)
        : myModel(model), myFederate(federate ? federate : new FederateAmbassador), myOwnFederate(myFederate) {
        myFederate->setExerciseConn(conn);
    }
    OxIeee1516Link(const OxIeee1516Link&) = delete;
    OxIeee1516Link& operator=(const OxIeee1516Link&) = delete;
    ~OxIeee1516Link() { leave(); }

    void join(const OxRtiJoin& join) {
        rti([&] {
            myRti = Rti::ambassador();
            mySelf = Rti::join(*myRti, *myFederate, join);
            myJoined = true;
        });
        const OxFomModel& model = myModel;
        myObjectClasses.template fill<Exception>(model.objectClasses(), [&](const std::string& name) {
            return myRti->getObjectClassHandle(OxRtiWide(name));
        });
        myInteractionClasses.template fill<Exception>(model.interactionClasses(), [&](const std::string& name) {
            return myRti->getInteractionClassHandle(OxRtiWide(name));
        });
    }

    void leave() noexcept {
        if (!myRti) return;
        try {
            for (auto& region : myRegions) myRti->deleteRegion(region.second);
        } catch (...) {
            // leaving goes on: the resignation takes the regions with it
        }
        myRegions.clear();
        if (myJoined) {
            try {
                myRti->resignFederationExecution(Rti::ResignAction);
            } catch (...) {
                // a node that is gone cannot take the resignation; nothing is left to undo
            }
            myJoined = false;
        }
        Rti::disconnect(*myRti);
        myRti.reset();
    }

    // Hands on every callback waiting (waiting up to maxWait for the first).
    // Not evokeMultipleCallbacks(0, 0): OpenRTI ends it once its minimum
    // time has passed, after one or two callbacks, and a busy federation
    // would leave the program ever further behind.
    void evoke(double maxWait) {
        if (!myRti) return;
        rti([&] {
            bool more = myRti->evokeCallback(maxWait > 0 ? maxWait : 0.0);
            for (int n = 0; more && n < MaxCallbacksPerEvoke; ++n) more = myRti->evokeCallback(0.0);
        });
    }

    ObjectClassHandle objectClassHandle(int index) const { return myObjectClasses.handle(index); }
    InteractionClassHandle interactionClassHandle(int index) const {
        return myInteractionClasses.handle(index);
    }
    int objectClassIndex(const ObjectClassHandle& handle) const { return myObjectClasses.index(handle); }
    int interactionClassIndex(const InteractionClassHandle& handle) const {
        return myInteractionClasses.index(handle);
    }

    void subscribeObjectClass(int cls, const std::vector<std::string>& attributes, bool passive,
                              int region) {
        rti([&] {
            AttributeHandleSet set = attributeSet(cls, attributes);
            if (region < 0) {
                myRti->subscribeObjectClassAttributes(objectClassHandle(cls), set, !passive);
            } else {
                typename Rti::RegionHandleSet regions;
                regions.insert(regionHandle(region));
                typename Rti::AttributeHandleSetRegionHandleSetPairVector pairs(1, std::make_pair(set, regions));
                myRti->subscribeObjectClassAttributesWithRegions(objectClassHandle(cls), pairs, !passive);
            }
        });
    }
    void unsubscribeObjectClass(int cls) {
        rti([&] { myRti->unsubscribeObjectClass(objectClassHandle(cls)); });
    }
    void publishObjectClass(int cls, const std::vector<std::string>& attributes) {
        rti([&] { myRti->publishObjectClassAttributes(objectClassHandle(cls), attributeSet(cls, attributes)); });
    }
    void unpublishObjectClass(int cls) {
        rti([&] { myRti->unpublishObjectClass(objectClassHandle(cls)); });
    }
    void subscribeInteractionClass(int cls, bool passive, int region) {
        rti([&] {
            if (region < 0) {
                myRti->subscribeInteractionClass(interactionClassHandle(cls), !passive);
            } else {
                typename Rti::RegionHandleSet regions;
                regions.insert(regionHandle(region));
                myRti->subscribeInteractionClassWithRegions(interactionClassHandle(cls), regions, !passive);
            }
        });
    }
    void unsubscribeInteractionClass(int cls) {
        rti([&] { myRti->unsubscribeInteractionClass(interactionClassHandle(cls)); });
    }
    void publishInteractionClass(int cls) {
        rti([&] { myRti->publishInteractionClass(interactionClassHandle(cls)); });
    }
    void unpublishInteractionClass(int cls) {
        rti([&] { myRti->unpublishInteractionClass(interactionClassHandle(cls)); });
    }

    // A name is reserved first: the RTI's answer comes as a callback, which
    // wait awaits.
    ObjectInstanceHandle registerObject(int cls, const std::string& name, const OxRtiAnswerWait& wait) {
        return rti([&] {
            if (name.empty()) return myRti->registerObjectInstance(objectClassHandle(cls));
            std::wstring wideName = OxRtiWide(name);
            myRti->reserveObjectInstanceName(wideName);
            wait([&] { return myReservations.count(wideName) > 0; });
            auto answer = myReservations.find(wideName);
            bool granted = answer != myReservations.end() && answer->second;
            if (answer != myReservations.end()) myReservations.erase(answer);
            if (!granted) throw OxRtiLinkError("the name " + name + " is in use", OxRtiLinkError::NameInUse);
            return myRti->registerObjectInstance(objectClassHandle(cls), wideName);
        });
    }

    std::string objectName(const ObjectInstanceHandle& object) {
        return rti([&] { return OxRtiNarrow(myRti->getObjectInstanceName(object)); });
    }

    void updateAttributes(const ObjectInstanceHandle& object, int cls, const OxHlaValues& values) {
        rti([&] {
            myRti->updateAttributeValues(object, attributeValues(cls, values), typename Rti::VariableLengthData());
        });
    }
    void deleteObject(const ObjectInstanceHandle& object) {
        rti([&] { myRti->deleteObjectInstance(object, typename Rti::VariableLengthData()); });
    }
    void requestUpdate(const ObjectInstanceHandle& object, int cls) {
        rti([&] {
            std::vector<std::string> all;
            for (const OxFomModel::Member& m : myModel.allObjectMembers(cls)) all.push_back(m.name);
            AttributeHandleSet set = attributeSet(cls, all);
            if (!set.empty()) myRti->requestAttributeValueUpdate(object, set, typename Rti::VariableLengthData());
        });
    }
    void sendInteraction(int cls, const OxHlaValues& values) {
        rti([&] {
            ParameterValues map;
            for (const auto& value : values)
                map[myRti->getParameterHandle(interactionClassHandle(cls), OxRtiWide(value.first))] =
                    typename Rti::VariableLengthData(value.second.data(), value.second.size());
            myRti->sendInteraction(interactionClassHandle(cls), map, typename Rti::VariableLengthData());
        });
    }

    void requestAnswer(const std::string& label) {
        rti([&] {
            typename Rti::FederateHandleSet self;
            self.insert(mySelf);
            myRti->registerFederationSynchronizationPoint(OxRtiWide(label), typename Rti::VariableLengthData(),
                                                          self);
        });
    }
    void achieve(const std::string& label) {
        rti([&] { myRti->synchronizationPointAchieved(OxRtiWide(label)); });
    }

    int createRegion() {
        return rti([&] {
            typename Rti::DimensionHandleSet dimensions;
            dimensions.insert(myRti->getDimensionHandle(L"X"));
            dimensions.insert(myRti->getDimensionHandle(L"Y"));
            RegionHandle region = myRti->createRegion(dimensions);
            myRegions[++myRegionCount] = region;
            return myRegionCount;
        });
    }
    void setRegionBounds(int region, const std::string& dimension, uint64_t lower, uint64_t upper) {
        rti([&] {
            RegionHandle handle = regionHandle(region);
            myRti->setRangeBounds(handle, myRti->getDimensionHandle(OxRtiWide(dimension)),
                                  typename Rti::RangeBounds((unsigned long)lower, (unsigned long)upper));
            // No commitRegionModifications: OpenRTI's writes before the start
            // of an empty vector for every region it is given (heap
            // corruption), and its node takes no region-based subscriptions or
            // sends, so the bounds are needed on this side only.
        });
    }
    void deleteRegion(int region) noexcept {
        auto found = myRegions.find(region);
        if (found == myRegions.end()) return;
        try {
            if (myRti) myRti->deleteRegion(found->second);
        } catch (...) {
            // the region is forgotten here either way; the RTI drops it when the federate resigns
        }
        myRegions.erase(found);
    }
    uint64_t dimensionUpperBound(const std::string& dimension) {
        return rti([&] {
            return uint64_t(myRti->getDimensionUpperBound(myRti->getDimensionHandle(OxRtiWide(dimension))));
        });
    }

    Ambassador* rtiAmbassador() { return myRti.get(); }
    FederateAmbassador* federateAmbassador() { return myFederate; }

    // For the delivery (delivery.h): a callback's values by name, and its producer.
    OxHlaValues namedAttributes(int cls, const AttributeValues& values) {
        ObjectClassHandle handle = objectClassHandle(cls);
        OxHlaValues list;
        for (const auto& value : values) list.emplace_back(attributeName(handle, value.first), bytes(value.second));
        return list;
    }
    OxHlaValues namedParameters(const InteractionClassHandle& cls, const ParameterValues& values) {
        OxHlaValues list;
        for (const auto& value : values)
            list.emplace_back(OxRtiNarrow(myRti->getParameterName(cls, value.first)), bytes(value.second));
        return list;
    }
    template <typename Info> std::string producer(const Info& info) { return Rti::producer(*myRti, info); }

    // From the delivery: the RTI's answer on a name this link reserved.
    void noteReservation(const std::wstring& name, bool granted) noexcept {
        try {
            myReservations[name] = granted;
        } catch (...) {
            // no memory: the wait ends at its bound, the name not granted
        }
    }

private:
    // Callbacks handed on by one processIncoming at most, so that a busy
    // federation cannot keep it from returning.
    static constexpr int MaxCallbacksPerEvoke = 10000;

    // Runs a call of the RTI; what the RTI throws comes out as OxRtiLinkError.
    template <typename F> static auto rti(F work) -> decltype(work()) {
        try {
            return work();
        } catch (const Exception& e) {
            throw linkError(e);
        }
    }
    static OxRtiLinkError linkError(const Exception& e) {
        std::string text = OxRtiNarrow(e.what());
        if (dynamic_cast<const typename Rti::IllegalName*>(&e))
            return OxRtiLinkError(text, OxRtiLinkError::IllegalName);
        if (dynamic_cast<const typename Rti::ObjectInstanceNameInUse*>(&e))
            return OxRtiLinkError(text, OxRtiLinkError::NameInUse);
        return OxRtiLinkError(text);
    }


    template <typename Data> static OxHlaValue bytes(const Data& data) {
        const unsigned char* start = static_cast<const unsigned char*>(data.data());
        return OxHlaValue(start, start + data.size());
    }

    // The handles of the named attributes of a class; a name the RTI does not know is left out.
    AttributeHandleSet attributeSet(int cls, const std::vector<std::string>& names) {
        AttributeHandleSet set;
        for (const std::string& name : names) {
            try {
                set.insert(myRti->getAttributeHandle(objectClassHandle(cls), OxRtiWide(name)));
            } catch (const typename Rti::NameNotFound&) {
                // left out, as said
            }
        }
        return set;
    }

    AttributeValues attributeValues(int cls, const OxHlaValues& values) {
        AttributeValues map;
        for (const auto& value : values)
            map[myRti->getAttributeHandle(objectClassHandle(cls), OxRtiWide(value.first))] =
                typename Rti::VariableLengthData(value.second.data(), value.second.size());
        return map;
    }

    std::string attributeName(const ObjectClassHandle& cls, const AttributeHandle& attribute) {
        auto key = std::make_pair(cls, attribute);
        auto found = myAttributeNames.find(key);
        if (found != myAttributeNames.end()) return found->second;
        std::string name = OxRtiNarrow(myRti->getAttributeName(cls, attribute));
        myAttributeNames[key] = name;
        return name;
    }

    RegionHandle regionHandle(int region) const {
        auto found = myRegions.find(region);
        if (found == myRegions.end()) throw OxRtiLinkError("no such region");
        return found->second;
    }

    const OxFomModel& myModel;
    // The names reserved that the RTI answered: true when granted.
    std::map<std::wstring, bool> myReservations;
    FederateAmbassador* myFederate;
    std::unique_ptr<FederateAmbassador> myOwnFederate;
    std::unique_ptr<Ambassador> myRti;
    bool myJoined = false;
    typename Rti::FederateHandle mySelf;
    OxClassHandles<ObjectClassHandle> myObjectClasses;
    OxClassHandles<InteractionClassHandle> myInteractionClasses;
    std::map<int, RegionHandle> myRegions;
    int myRegionCount = 0;
    std::map<std::pair<ObjectClassHandle, AttributeHandle>, std::string> myAttributeNames;
};

#endif
