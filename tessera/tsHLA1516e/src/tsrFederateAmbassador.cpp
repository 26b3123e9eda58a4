#include <tsHLA1516e/tsrFederateAmbassador.h>

using namespace rti1516e;

// In the backend: each hands one callback to the connection's core.
void OxNoteNameReservation(const OxTsrFederateAmbassador* federate, const std::wstring& name, bool granted);
void OxDeliverDiscovery1516e(OxExerciseConn* conn, ObjectInstanceHandle object, ObjectClassHandle cls,
                             const std::wstring& name);
void OxDeliverReflection1516e(OxExerciseConn* conn, ObjectInstanceHandle object,
                              const AttributeHandleValueMap& values, const SupplementalReflectInfo& info);
void OxDeliverInteraction1516e(OxExerciseConn* conn, InteractionClassHandle cls,
                               const ParameterHandleValueMap& values, const SupplementalReceiveInfo& info);
void OxDeliverRemoval1516e(OxExerciseConn* conn, ObjectInstanceHandle object);
void OxDeliverProvideUpdate1516e(OxExerciseConn* conn, ObjectInstanceHandle object);
void OxDeliverConnectionLost1516e(OxExerciseConn* conn, const std::wstring& reason);

OxTsrFederateAmbassador::OxTsrFederateAmbassador() = default;
OxTsrFederateAmbassador::~OxTsrFederateAmbassador() = default;

void OxTsrFederateAmbassador::connectionLost(std::wstring const& faultDescription) {
    OxDeliverConnectionLost1516e(myConn, faultDescription);
}

void OxTsrFederateAmbassador::discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls,
                                                     std::wstring const& name) {
    OxDeliverDiscovery1516e(myConn, object, cls, name);
}

void OxTsrFederateAmbassador::discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls,
                                                     std::wstring const& name, FederateHandle) {
    discoverObjectInstance(object, cls, name);
}

void OxTsrFederateAmbassador::reflectAttributeValues(ObjectInstanceHandle object,
                                                     AttributeHandleValueMap const& values,
                                                     VariableLengthData const&, OrderType, TransportationType,
                                                     SupplementalReflectInfo info) {
    OxDeliverReflection1516e(myConn, object, values, info);
}

void OxTsrFederateAmbassador::reflectAttributeValues(ObjectInstanceHandle object,
                                                     AttributeHandleValueMap const& values,
                                                     VariableLengthData const& tag, OrderType sentOrder,
                                                     TransportationType transport, LogicalTime const&, OrderType,
                                                     SupplementalReflectInfo info) {
    reflectAttributeValues(object, values, tag, sentOrder, transport, info);
}

void OxTsrFederateAmbassador::reflectAttributeValues(ObjectInstanceHandle object,
                                                     AttributeHandleValueMap const& values,
                                                     VariableLengthData const& tag, OrderType sentOrder,
                                                     TransportationType transport, LogicalTime const&, OrderType,
                                                     MessageRetractionHandle, SupplementalReflectInfo info) {
    reflectAttributeValues(object, values, tag, sentOrder, transport, info);
}

void OxTsrFederateAmbassador::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                                 VariableLengthData const&, OrderType, TransportationType,
                                                 SupplementalReceiveInfo info) {
    OxDeliverInteraction1516e(myConn, cls, values, info);
}

void OxTsrFederateAmbassador::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                                 VariableLengthData const& tag, OrderType sentOrder,
                                                 TransportationType transport, LogicalTime const&, OrderType,
                                                 SupplementalReceiveInfo info) {
    receiveInteraction(cls, values, tag, sentOrder, transport, info);
}

void OxTsrFederateAmbassador::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                                 VariableLengthData const& tag, OrderType sentOrder,
                                                 TransportationType transport, LogicalTime const&, OrderType,
                                                 MessageRetractionHandle, SupplementalReceiveInfo info) {
    receiveInteraction(cls, values, tag, sentOrder, transport, info);
}

void OxTsrFederateAmbassador::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const&,
                                                   OrderType, SupplementalRemoveInfo) {
    OxDeliverRemoval1516e(myConn, object);
}

void OxTsrFederateAmbassador::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag,
                                                   OrderType sentOrder, LogicalTime const&, OrderType,
                                                   SupplementalRemoveInfo info) {
    removeObjectInstance(object, tag, sentOrder, info);
}

void OxTsrFederateAmbassador::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const& tag,
                                                   OrderType sentOrder, LogicalTime const&, OrderType,
                                                   MessageRetractionHandle, SupplementalRemoveInfo info) {
    removeObjectInstance(object, tag, sentOrder, info);
}

void OxTsrFederateAmbassador::provideAttributeValueUpdate(ObjectInstanceHandle object, AttributeHandleSet const&,
                                                          VariableLengthData const&) {
    OxDeliverProvideUpdate1516e(myConn, object);
}

void OxTsrFederateAmbassador::objectInstanceNameReservationSucceeded(std::wstring const& name) {
    OxNoteNameReservation(this, name, true);
}

void OxTsrFederateAmbassador::objectInstanceNameReservationFailed(std::wstring const& name) {
    OxNoteNameReservation(this, name, false);
}
