// SPDX-License-Identifier: MIT
#include "delivery.h"

#include <tsHLA1516e/tsrFederateAmbassador.h>

using namespace rti1516e;

namespace {
using Delivery = OxDelivery;
}  // namespace

OxTsrFederateAmbassador::OxTsrFederateAmbassador() = default;
OxTsrFederateAmbassador::~OxTsrFederateAmbassador() = default;

// The RTI's wide-character fault text is narrowed with OxRtiNarrow before Delivery gets it. The
// names and labels below are narrowed the same way, except the reserved object names, which go on
// as wide strings.
void OxTsrFederateAmbassador::connectionLost(std::wstring const& faultDescription) {
    Delivery::connectionLost(myConn, OxRtiNarrow(faultDescription));
}

// Every callback hands its data to a Delivery function together with myConn, so the RTI callbacks
// reach the connection core only through Delivery.
void OxTsrFederateAmbassador::discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls,
                                                     std::wstring const& name) {
    Delivery::discovery(myConn, object, cls, OxRtiNarrow(name));
}

// This overload also names the producing federate, but it drops that handle and takes the plain
// path, so both discoveries reach Delivery::discovery the same way.
void OxTsrFederateAmbassador::discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls,
                                                     std::wstring const& name, FederateHandle) {
    discoverObjectInstance(object, cls, name);
}

// Only the object, its values and the supplemental reflect info reach Delivery::reflection; the
// tag, sent order and transport are ignored.
void OxTsrFederateAmbassador::reflectAttributeValues(ObjectInstanceHandle object,
                                                     AttributeHandleValueMap const& values,
                                                     VariableLengthData const&, OrderType, TransportationType,
                                                     SupplementalReflectInfo info) {
    Delivery::reflection(myConn, object, values, info);
}

// The time-stamped overloads drop the logical time and receive order (and, in the next one, the
// retraction handle) and forward to the receive-order overload, so timed and untimed reflections
// are delivered alike.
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

// As with reflections, only the class, values and supplemental receive info reach
// Delivery::interaction; the tag, order and transport are ignored.
void OxTsrFederateAmbassador::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                                 VariableLengthData const&, OrderType, TransportationType,
                                                 SupplementalReceiveInfo info) {
    Delivery::interaction(myConn, cls, values, info);
}

// Timestamped interactions lose their time and order here and take the receive-order path, as does
// the retraction overload below.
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

// A removal passes just the object handle. The tag, order and removal info are dropped, and the
// two timed overloads below forward here.
void OxTsrFederateAmbassador::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const&,
                                                   OrderType, SupplementalRemoveInfo) {
    Delivery::removal(myConn, object);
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

// The attribute set asked for and the tag are ignored: Delivery::provideUpdate gets only the
// object, so a request for some attributes is answered for the object as a whole.
void OxTsrFederateAmbassador::provideAttributeValueUpdate(ObjectInstanceHandle object, AttributeHandleSet const&,
                                                          VariableLengthData const&) {
    Delivery::provideUpdate(myConn, object);
}

// Success and failure share one Delivery call and are told apart by the flag.
void OxTsrFederateAmbassador::objectInstanceNameReservationSucceeded(std::wstring const& name) {
    Delivery::nameReservation(myConn, name, true);
}

void OxTsrFederateAmbassador::objectInstanceNameReservationFailed(std::wstring const& name) {
    Delivery::nameReservation(myConn, name, false);
}

// Registration success and failure give the core the same answer. The failure reason is dropped,
// so the core learns only that the label was answered.
void OxTsrFederateAmbassador::synchronizationPointRegistrationSucceeded(std::wstring const& label) {
    Delivery::pointAnswer(myConn, OxRtiNarrow(label));
}

void OxTsrFederateAmbassador::synchronizationPointRegistrationFailed(std::wstring const& label, SynchronizationPointFailureReason) {
    Delivery::pointAnswer(myConn, OxRtiNarrow(label));
}

// The announcement's user tag is dropped; only the narrowed label goes on.
void OxTsrFederateAmbassador::announceSynchronizationPoint(std::wstring const& label, VariableLengthData const&) {
    Delivery::pointAnnouncement(myConn, OxRtiNarrow(label));
}
