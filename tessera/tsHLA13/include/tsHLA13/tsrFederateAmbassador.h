// SPDX-License-Identifier: MIT
#ifndef TSHLA13_TSRFEDERATEAMBASSADOR_H
#define TSHLA13_TSRFEDERATEAMBASSADOR_H

// The toolkit's HLA 1.3 federate ambassador: hands the RTI's callbacks to
// its connection, which runs the program's callbacks inside processIncoming;
// what those throw never reaches the RTI. A program may derive from it
// (OxExerciseConn::setFedAmbCreator) and call the base from its overrides.
// This interface lets no RTI service be called while the RTI runs a
// callback, so the ambassador keeps each callback's data and the connection
// hands them on once the RTI has returned: the program's callbacks may call
// the RTI.

#include <NullFederateAmbassador.hh>

class OxExerciseConn;

class OxTsrFederateAmbassador : public NullFederateAmbassador {
public:
    OxTsrFederateAmbassador();
    ~OxTsrFederateAmbassador() override;

    OxExerciseConn* exerciseConn() const { return myConn; }
    // Set by the connection that uses this ambassador.
    void setExerciseConn(OxExerciseConn* conn) { myConn = conn; }

    void discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle cls, const char* name) override;
    // The form with a time forwards to the one without.
    void reflectAttributeValues(RTI::ObjectHandle object, const RTI::AttributeHandleValuePairSet& values,
                                const RTI::FedTime& time, const char* tag,
                                RTI::EventRetractionHandle retraction) override;
    void reflectAttributeValues(RTI::ObjectHandle object, const RTI::AttributeHandleValuePairSet& values,
                                const char* tag) override;
    void receiveInteraction(RTI::InteractionClassHandle cls, const RTI::ParameterHandleValuePairSet& values,
                            const RTI::FedTime& time, const char* tag, RTI::EventRetractionHandle retraction) override;
    void receiveInteraction(RTI::InteractionClassHandle cls, const RTI::ParameterHandleValuePairSet& values,
                            const char* tag) override;
    void removeObjectInstance(RTI::ObjectHandle object, const RTI::FedTime& time, const char* tag,
                              RTI::EventRetractionHandle retraction) override;
    void removeObjectInstance(RTI::ObjectHandle object, const char* tag) override;
    void provideAttributeValueUpdate(RTI::ObjectHandle object, const RTI::AttributeHandleSet& attributes) override;
    // The connection's own synchronization points, of this federate alone,
    // are the RTI's answers to its publications: an override calls the base.
    void synchronizationPointRegistrationSucceeded(const char* label) override;
    void synchronizationPointRegistrationFailed(const char* label) override;
    void announceSynchronizationPoint(const char* label, const char* tag) override;

private:
    OxExerciseConn* myConn = nullptr;
};

#endif
