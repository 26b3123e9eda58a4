// SPDX-License-Identifier: MIT
#include "delivery.h"

#include <tsHLA13/tsrFederateAmbassador.h>

namespace {
using Delivery = OxDelivery;

// Hands one callback on, with a copy of what it carries.
template <typename F>
void handOn(F work) noexcept {
    // Each callback's work runs inside this try, so no exception from the copy or from the
    // delivery passes back to the RTI. A callback that throws is dropped, and the RTI goes on to
    // the next one as usual.
    try {
        work();
    } catch (...) {
        // nothing thrown here may reach the RTI: a callback whose copy found
        // no memory is the one thing given up
    }
}
}  // namespace

OxTsrFederateAmbassador::OxTsrFederateAmbassador() = default;
OxTsrFederateAmbassador::~OxTsrFederateAmbassador() = default;

void OxTsrFederateAmbassador::discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle cls,
                                                     const char* name) {
    // A null name from the RTI is handed on as an empty string, so the delivery never sees a null
    // pointer.
    handOn([&] { Delivery::discovery(myConn, object, cls, name ? name : ""); });
}

void OxTsrFederateAmbassador::reflectAttributeValues(RTI::ObjectHandle object,
                                                     const RTI::AttributeHandleValuePairSet& values,
                                                     const RTI::FedTime&, const char* tag, RTI::EventRetractionHandle) {
    // The timed form drops the time and the retraction handle and forwards to the untimed form, so
    // both forms reach one delivery.
    reflectAttributeValues(object, values, tag);
}

void OxTsrFederateAmbassador::reflectAttributeValues(RTI::ObjectHandle object,
                                                     const RTI::AttributeHandleValuePairSet& values, const char*) {
    // The values are copied out of the RTI's set here, by handle, because the delivery keeps them
    // past this callback until processIncoming hands them on. The tag is not used.
    handOn([&] { Delivery::reflection(myConn, object, OxCopyValues13(values), OxNoProducer()); });
}

void OxTsrFederateAmbassador::receiveInteraction(RTI::InteractionClassHandle cls,
                                                 const RTI::ParameterHandleValuePairSet& values, const RTI::FedTime&,
                                                 const char* tag, RTI::EventRetractionHandle) {
    // As with reflections, the timed form forwards to the untimed one.
    receiveInteraction(cls, values, tag);
}

void OxTsrFederateAmbassador::receiveInteraction(RTI::InteractionClassHandle cls,
                                                 const RTI::ParameterHandleValuePairSet& values, const char*) {
    // Parameters are copied by handle, as for reflections, and the class handle goes with them to
    // be named later.
    handOn([&] { Delivery::interaction(myConn, cls, OxCopyValues13(values), OxNoProducer()); });
}

void OxTsrFederateAmbassador::removeObjectInstance(RTI::ObjectHandle object, const RTI::FedTime&, const char* tag,
                                                   RTI::EventRetractionHandle) {
    removeObjectInstance(object, tag);
}

void OxTsrFederateAmbassador::removeObjectInstance(RTI::ObjectHandle object, const char*) {
    // Only the object handle is handed on; the tag is not used.
    Delivery::removal(myConn, object);
}

void OxTsrFederateAmbassador::provideAttributeValueUpdate(RTI::ObjectHandle object, const RTI::AttributeHandleSet&) {
    // The attributes asked for are not passed on: the delivery gets the object alone.
    Delivery::provideUpdate(myConn, object);
}

void OxTsrFederateAmbassador::synchronizationPointRegistrationSucceeded(const char* label) {
    // Success and failure of a registration are handed on alike, as the answer for that label, and
    // a null label becomes empty.
    handOn([&] { Delivery::pointAnswer(myConn, label ? label : ""); });
}

void OxTsrFederateAmbassador::synchronizationPointRegistrationFailed(const char* label) {
    handOn([&] { Delivery::pointAnswer(myConn, label ? label : ""); });
}

void OxTsrFederateAmbassador::announceSynchronizationPoint(const char* label, const char*) {
    // The announcement's tag is not used, and a null label becomes empty.
    handOn([&] { Delivery::pointAnnouncement(myConn, label ? label : ""); });
}
