#include "heldCallback.h"

#include <tsHLA13/tsrFederateAmbassador.h>

namespace {
// Nothing thrown here reaches the RTI (a callback lost to a failed allocation
// is the one thing given up).
template <typename F>
void hold(OxExerciseConn* conn, F make) noexcept {
    try {
        OxHoldCallback13(conn, make());
    } catch (...) {
    }
}
}  // namespace

OxTsrFederateAmbassador::OxTsrFederateAmbassador() = default;
OxTsrFederateAmbassador::~OxTsrFederateAmbassador() = default;

void OxTsrFederateAmbassador::discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle cls,
                                                     const char* name) {
    hold(myConn, [&] { return OxHeldCallback13{OxHeldCallback13::Discover, object, cls, name ? name : "", {}}; });
}

void OxTsrFederateAmbassador::reflectAttributeValues(RTI::ObjectHandle object,
                                                     const RTI::AttributeHandleValuePairSet& values,
                                                     const RTI::FedTime&, const char* tag, RTI::EventRetractionHandle) {
    reflectAttributeValues(object, values, tag);
}

void OxTsrFederateAmbassador::reflectAttributeValues(RTI::ObjectHandle object,
                                                     const RTI::AttributeHandleValuePairSet& values, const char*) {
    hold(myConn, [&] {
        return OxHeldCallback13{OxHeldCallback13::Reflect, object, 0, std::string(), OxHeldValues13(values)};
    });
}

void OxTsrFederateAmbassador::receiveInteraction(RTI::InteractionClassHandle cls,
                                                 const RTI::ParameterHandleValuePairSet& values, const RTI::FedTime&,
                                                 const char* tag, RTI::EventRetractionHandle) {
    receiveInteraction(cls, values, tag);
}

void OxTsrFederateAmbassador::receiveInteraction(RTI::InteractionClassHandle cls,
                                                 const RTI::ParameterHandleValuePairSet& values, const char*) {
    hold(myConn, [&] {
        return OxHeldCallback13{OxHeldCallback13::Receive, cls, 0, std::string(), OxHeldValues13(values)};
    });
}

void OxTsrFederateAmbassador::removeObjectInstance(RTI::ObjectHandle object, const RTI::FedTime&, const char* tag,
                                                   RTI::EventRetractionHandle) {
    removeObjectInstance(object, tag);
}

void OxTsrFederateAmbassador::removeObjectInstance(RTI::ObjectHandle object, const char*) {
    hold(myConn, [&] { return OxHeldCallback13{OxHeldCallback13::Remove, object, 0, std::string(), {}}; });
}

void OxTsrFederateAmbassador::provideAttributeValueUpdate(RTI::ObjectHandle object, const RTI::AttributeHandleSet&) {
    hold(myConn, [&] { return OxHeldCallback13{OxHeldCallback13::ProvideUpdate, object, 0, std::string(), {}}; });
}
