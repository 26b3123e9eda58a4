// SPDX-License-Identifier: MIT
#include "delivery.h"

#include <tsHLA1516/tsrFederateAmbassador.h>

using namespace rti1516;

namespace {
using Delivery = OxDelivery;
}  // namespace

OxTsrFederateAmbassador::OxTsrFederateAmbassador() = default;
OxTsrFederateAmbassador::~OxTsrFederateAmbassador() = default;

void OxTsrFederateAmbassador::discoverObjectInstance(ObjectInstanceHandle object, ObjectClassHandle cls,
                                                     std::wstring const& name) {
    // The RTI's wide name is narrowed for the delivery.
    Delivery::discovery(myConn, object, cls, OxRtiNarrow(name));
}

void OxTsrFederateAmbassador::reflectAttributeValues(ObjectInstanceHandle object,
                                                     AttributeHandleValueMap const& values,
                                                     VariableLengthData const&, OrderType, TransportationType) {
    // The RTI's map is passed on as it is. The tag, order and transport are not used, and no
    // producer is named.
    Delivery::reflection(myConn, object, values, OxNoProducer());
}

void OxTsrFederateAmbassador::reflectAttributeValues(ObjectInstanceHandle object,
                                                     AttributeHandleValueMap const& values,
                                                     VariableLengthData const& tag, OrderType sentOrder,
                                                     TransportationType transport, RegionHandleSet const&) {
    // Forwarding through the virtual form without regions lets a program's override of that one
    // see the reflections of both forms.
    reflectAttributeValues(object, values, tag, sentOrder, transport);
}

void OxTsrFederateAmbassador::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                                 VariableLengthData const&, OrderType, TransportationType) {
    // Interactions take the same path as reflections: the map goes on as it is, with no producer.
    Delivery::interaction(myConn, cls, values, OxNoProducer());
}

void OxTsrFederateAmbassador::receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const& values,
                                                 VariableLengthData const& tag, OrderType sentOrder,
                                                 TransportationType transport, RegionHandleSet const&) {
    // The sent regions are dropped here, as they are for reflections.
    receiveInteraction(cls, values, tag, sentOrder, transport);
}

void OxTsrFederateAmbassador::removeObjectInstance(ObjectInstanceHandle object, VariableLengthData const&,
                                                   OrderType) {
    // Removal carries the object handle alone.
    Delivery::removal(myConn, object);
}

void OxTsrFederateAmbassador::provideAttributeValueUpdate(ObjectInstanceHandle object, AttributeHandleSet const&,
                                                          VariableLengthData const&) {
    // Only the object is handed on. The attributes asked for and the tag are dropped, so the
    // delivery decides what to update.
    Delivery::provideUpdate(myConn, object);
}

void OxTsrFederateAmbassador::objectInstanceNameReservationSucceeded(std::wstring const& name) {
    // Unlike discovery, the name stays wide here. true marks a reservation that succeeded.
    Delivery::nameReservation(myConn, name, true);
}

void OxTsrFederateAmbassador::objectInstanceNameReservationFailed(std::wstring const& name) {
    // false marks the same delivery as a failed reservation.
    Delivery::nameReservation(myConn, name, false);
}

void OxTsrFederateAmbassador::synchronizationPointRegistrationSucceeded(std::wstring const& label) {
    // Success and failure meet in one answer for the label, so the delivery sees no difference
    // between them.
    Delivery::pointAnswer(myConn, OxRtiNarrow(label));
}

void OxTsrFederateAmbassador::synchronizationPointRegistrationFailed(std::wstring const& label, SynchronizationFailureReason) {
    Delivery::pointAnswer(myConn, OxRtiNarrow(label));
}

void OxTsrFederateAmbassador::announceSynchronizationPoint(std::wstring const& label, VariableLengthData const&) {
    // The announcement's tag is not handed on.
    Delivery::pointAnnouncement(myConn, OxRtiNarrow(label));
}
