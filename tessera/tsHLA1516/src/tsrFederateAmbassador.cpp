#include <tsHLA1516/tsrFederateAmbassador.h>

using namespace rti1516;

// In the backend: each hands one callback to the connection's core.
void OxNoteNameReservation(const OxTsrFederateAmbassador* federate, const std::wstring& name, bool granted);
void OxDeliverDiscovery1516(OxExerciseConn* conn, ObjectInstanceHandle object, ObjectClassHandle cls,
                            const std::wstring& name);
void OxDeliverReflection1516(OxExerciseConn* conn, ObjectInstanceHandle object,
                             const AttributeHandleValueMap& values);
void OxDeliverInteraction1516(OxExerciseConn* conn, InteractionClassHandle cls,
                              const ParameterHandleValueMap& values);
void OxDeliverRemoval1516(OxExerciseConn* conn, ObjectInstanceHandle object);
void OxDeliverProvideUpdate1516(OxExerciseConn* conn, ObjectInstanceHandle object);

OxTsrFederateAmbassador::OxTsrFederateAmbassador() = default;
OxTsrFederateAmbassador::~OxTsrFederateAmbassador() = default;

void OxTsrFederateAmbassador::discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls,
                                                     std::wstring const& name) {
    OxDeliverDiscovery1516(myConn, object, cls, name);
}

void OxTsrFederateAmbassador::reflectAttributeValues(ObjectInstanceHandle object,
                                                     AttributeHandleValueMap const& values,
                                                     VariableLengthData const&, OrderType, TransportationType) {
    OxDeliverReflection1516(myConn, object, values);
}

void OxTsrFederateAmbassador::reflectAttributeValues(ObjectInstanceHandle object,
                                                     AttributeHandleValueMap const& values,
                                                     VariableLengthData const& tag, OrderType sentOrder,
                                                     TransportationType transport, RegionHandleSet const&) {
    reflectAttributeValues(object, values, tag, sentOrder, transport);
}

void OxTsrFederateAmbassador::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                                 VariableLengthData const&, OrderType, TransportationType) {
    OxDeliverInteraction1516(myConn, cls, values);
}

void OxTsrFederateAmbassador::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                                 VariableLengthData const& tag, OrderType sentOrder,
                                                 TransportationType transport, RegionHandleSet const&) {
    receiveInteraction(cls, values, tag, sentOrder, transport);
}

void OxTsrFederateAmbassador::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const&,
                                                   OrderType) {
    OxDeliverRemoval1516(myConn, object);
}

void OxTsrFederateAmbassador::provideAttributeValueUpdate(ObjectInstanceHandle object, AttributeHandleSet const&,
                                                          VariableLengthData const&) {
    OxDeliverProvideUpdate1516(myConn, object);
}

void OxTsrFederateAmbassador::objectInstanceNameReservationSucceeded(std::wstring const& name) {
    OxNoteNameReservation(this, name, true);
}

void OxTsrFederateAmbassador::objectInstanceNameReservationFailed(std::wstring const& name) {
    OxNoteNameReservation(this, name, false);
}
