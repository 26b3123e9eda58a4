// SPDX-License-Identifier: MIT
#ifndef TSHLA13_LINK13_H
#define TSHLA13_LINK13_H

// The HLA 1.3 backend of the HLA connection core. This interface lets no
// RTI service be called while the RTI ticks: the link holds the core for
// the whole of a tick, so the federate ambassador's callbacks are kept, each
// with a copy of its values, and handed on in the same processIncoming once
// the RTI has returned; their values are named then.

#include "classHandles.h"
#include "connCore.h"
#include "delivery.h"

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

class OxRtiLink13 : public OxRtiLink {
public:
    using ObjectClassHandle = RTI::ObjectClassHandle;
    using ObjectInstanceHandle = RTI::ObjectHandle;
    using InteractionClassHandle = RTI::InteractionClassHandle;
    using AttributeValues = OxValues13;
    using ParameterValues = OxValues13;
    // This interface's callbacks name no producer.
    using ReflectInfo = OxNoProducer;
    using ReceiveInfo = OxNoProducer;
    using Delivery = OxDelivery<OxRtiLink13>;

    OxRtiLink13(OxHlaConnCore& core, OxTsrFederateAmbassador* federate);
    ~OxRtiLink13() override { leave(); }

    void join(const OxRtiJoin& join) override;
    void leave() noexcept override;
    void evoke(double maxWait) override;

    RTI::ObjectClassHandle objectClassHandle(int index) const override { return myObjectClasses.handle(index); }
    RTI::InteractionClassHandle interactionClassHandle(int index) const override {
        return myInteractionClasses.handle(index);
    }
    int objectClassIndex(const RTI::ObjectClassHandle& handle) const override {
        return myObjectClasses.index(handle);
    }
    int interactionClassIndex(const RTI::InteractionClassHandle& handle) const override {
        return myInteractionClasses.index(handle);
    }

    void subscribeObjectClass(int cls, const std::vector<std::string>& attributes, bool passive,
                              int region) override;
    void unsubscribeObjectClass(int cls) override;
    void publishObjectClass(int cls, const std::vector<std::string>& attributes) override;
    void unpublishObjectClass(int cls) override;
    void subscribeInteractionClass(int cls, bool passive, int region) override;
    void unsubscribeInteractionClass(int cls) override;
    void publishInteractionClass(int cls) override;
    void unpublishInteractionClass(int cls) override;

    RTI::ObjectHandle registerObject(int cls, const std::string& name) override;
    std::string objectName(const RTI::ObjectHandle& object) override;
    void updateAttributes(const RTI::ObjectHandle& object, int cls, const OxHlaValues& values) override;
    void deleteObject(const RTI::ObjectHandle& object) override;
    void requestUpdate(const RTI::ObjectHandle& object, int cls) override;
    void sendInteraction(int cls, const OxHlaValues& values) override;
    void requestAnswer(const std::string& label) override;
    void achieve(const std::string& label) override;

    // This interface has no data distribution management: each throws.
    int createRegion() override;
    void setRegionBounds(int region, const std::string& dimension, uint64_t lower, uint64_t upper) override;
    void deleteRegion(int) noexcept override {}
    uint64_t dimensionUpperBound(const std::string& dimension) override;

    RTI::RTIambassador* rtiAmbassador() override { return myRti.get(); }
    OxTsrFederateAmbassador* federateAmbassador() override { return myFederate; }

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

    OxHlaConnCore& myCore;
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
