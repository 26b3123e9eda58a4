// SPDX-License-Identifier: MIT
#ifndef TSHLA13_LINK13_H
#define TSHLA13_LINK13_H

// The HLA 1.3 backend of the HLA connection core. This interface lets no
// RTI service be called while the RTI ticks: the link holds the core for
// the whole of a tick, so the federate ambassador's callbacks are kept, each
// with a copy of its values, and handed on in the same processIncoming once
// the RTI has returned; their values are named then.

#include "callbackHold.h"
#include "classHandles.h"
#include "rtiLink.h"

#include <tsHLA/fomModel.h>

#include <tsHLA13/tsrFederateAmbassador.h>

#include <RTI.hh>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The values of an attribute or parameter set, by handle, as kept for the delivery.
typedef std::vector<std::pair<RTI::ULong, OxHlaValue>> OxValues13;

template <typename Set>
OxValues13 OxCopyValues13(const Set& set) {
    OxValues13 values;
    for (RTI::ULong i = 0; i < set.size(); ++i) {
        RTI::ULong length = 0;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(set.getValuePointer(i, length));
        values.emplace_back(set.getHandle(i), bytes ? OxHlaValue(bytes, bytes + length) : OxHlaValue());
    }
    return values;
}

class OxRtiLink13 {
public:
    using ObjectClassHandle = RTI::ObjectClassHandle;
    using ObjectInstanceHandle = RTI::ObjectHandle;
    using InteractionClassHandle = RTI::InteractionClassHandle;
    using AttributeValues = OxValues13;
    using ParameterValues = OxValues13;
    // This interface's callbacks name no producer.
    using ReflectInfo = OxNoProducer;
    using ReceiveInfo = OxNoProducer;
    static constexpr bool WithStandardMim = false;

    // The federate ambassador is the program's (from its creator) or, when
    // null, the toolkit's own; the link owns it either way. It holds the
    // callbacks while it ticks.
    OxRtiLink13(OxExerciseConn* conn, const OxFomModel& model, OxHlaCallbackHold& hold,
                OxTsrFederateAmbassador* federate);
    OxRtiLink13(const OxRtiLink13&) = delete;
    OxRtiLink13& operator=(const OxRtiLink13&) = delete;
    ~OxRtiLink13() { leave(); }

    void join(const OxRtiJoin& join);
    void leave() noexcept;
    void evoke(double maxWait);

    RTI::ObjectClassHandle objectClassHandle(int index) const { return myObjectClasses.handle(index); }
    RTI::InteractionClassHandle interactionClassHandle(int index) const {
        return myInteractionClasses.handle(index);
    }
    int objectClassIndex(const RTI::ObjectClassHandle& handle) const {
        return myObjectClasses.index(handle);
    }
    int interactionClassIndex(const RTI::InteractionClassHandle& handle) const {
        return myInteractionClasses.index(handle);
    }

    void subscribeObjectClass(int cls, const std::vector<std::string>& attributes, bool passive,
                              int region);
    void unsubscribeObjectClass(int cls);
    void publishObjectClass(int cls, const std::vector<std::string>& attributes);
    void unpublishObjectClass(int cls);
    void subscribeInteractionClass(int cls, bool passive, int region);
    void unsubscribeInteractionClass(int cls);
    void publishInteractionClass(int cls);
    void unpublishInteractionClass(int cls);

    // This interface reserves no name: wait is not needed.
    RTI::ObjectHandle registerObject(int cls, const std::string& name, const OxRtiAnswerWait& wait);
    std::string objectName(const RTI::ObjectHandle& object);
    void updateAttributes(const RTI::ObjectHandle& object, int cls, const OxHlaValues& values);
    void deleteObject(const RTI::ObjectHandle& object);
    void requestUpdate(const RTI::ObjectHandle& object, int cls);
    void sendInteraction(int cls, const OxHlaValues& values);
    void requestAnswer(const std::string& label);
    void achieve(const std::string& label);

    // This interface has no data distribution management: each throws.
    int createRegion();
    void setRegionBounds(int region, const std::string& dimension, uint64_t lower, uint64_t upper);
    void deleteRegion(int) noexcept {}
    uint64_t dimensionUpperBound(const std::string& dimension);

    RTI::RTIambassador* rtiAmbassador() { return myRti.get(); }
    OxTsrFederateAmbassador* federateAmbassador() { return myFederate; }

    // For the delivery (delivery.h): a callback's values by name (a handle
    // this link does not know is left out), and its producer.
    OxHlaValues namedAttributes(int cls, const OxValues13& values) { return named(attributeNames(cls), values); }
    OxHlaValues namedParameters(RTI::InteractionClassHandle cls, const OxValues13& values);
    std::string producer(const OxNoProducer&) const { return std::string(); }

private:
    // Handles of one class's attributes or parameters, with their names.
    typedef std::map<RTI::ULong, std::string> MemberNames;

    std::unique_ptr<RTI::AttributeHandleSet> attributeSet(int cls, const std::vector<std::string>& names);
    const MemberNames& attributeNames(int cls);
    const MemberNames& parameterNames(int cls);
    template <typename Members, typename Lookup>
    static const MemberNames& cached(std::map<int, MemberNames>& cache, int cls, Members members, Lookup handle);
    static OxHlaValues named(const MemberNames& names, const OxValues13& values);

    const OxFomModel& myModel;
    OxHlaCallbackHold& myHold;
    OxTsrFederateAmbassador* myFederate;
    std::unique_ptr<OxTsrFederateAmbassador> myOwnFederate;
    std::unique_ptr<RTI::RTIambassador> myRti;
    bool myJoined = false;
    RTI::FederateHandle mySelf = 0;
    OxClassHandles<RTI::ObjectClassHandle> myObjectClasses;
    OxClassHandles<RTI::InteractionClassHandle> myInteractionClasses;
    std::map<int, MemberNames> myAttributeNames;
    std::map<int, MemberNames> myParameterNames;
};

#endif
