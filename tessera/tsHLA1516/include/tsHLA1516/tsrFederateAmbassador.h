// SPDX-License-Identifier: MIT
#ifndef TSHLA1516_TSRFEDERATEAMBASSADOR_H
#define TSHLA1516_TSRFEDERATEAMBASSADOR_H

// The toolkit's IEEE 1516-2000 federate ambassador: hands the RTI's
// callbacks to its connection, which runs the program's callbacks inside
// processIncoming; what those throw never reaches the RTI.

#include <RTI/NullFederateAmbassador.h>

// Declared only: the ambassador keeps a pointer to its connection and needs no definition here.
class OxExerciseConn;

// Deriving from the RTI's null ambassador gives every callback not overridden here the base's
// empty body, so only the callbacks the connection uses are written out.
class OxTsrFederateAmbassador : public rti1516::NullFederateAmbassador {
public:
    OxTsrFederateAmbassador();
    ~OxTsrFederateAmbassador() override;

    // Null until a connection sets itself through setExerciseConn; each callback hands myConn on
    // as it is.
    OxExerciseConn* exerciseConn() const { return myConn; }
    void setExerciseConn(OxExerciseConn* conn) { myConn = conn; }

    // The name arrives wide and is narrowed before it is handed on.
    void discoverObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::ObjectClassHandle cls,
                                std::wstring const& name) override;
    void reflectAttributeValues(rti1516::ObjectInstanceHandle object, rti1516::AttributeHandleValueMap const& values,
                                rti1516::VariableLengthData const& tag, rti1516::OrderType sentOrder,
                                rti1516::TransportationType transport) override;
    // The form with sent regions forwards to the form without them, so an override of that one
    // sees every reflection.
    void reflectAttributeValues(rti1516::ObjectInstanceHandle object, rti1516::AttributeHandleValueMap const& values,
                                rti1516::VariableLengthData const& tag, rti1516::OrderType sentOrder,
                                rti1516::TransportationType transport,
                                rti1516::RegionHandleSet const& sentRegions) override;
    void receiveInteraction(rti1516::InteractionClassHandle cls, rti1516::ParameterHandleValueMap const& values,
                            rti1516::VariableLengthData const& tag, rti1516::OrderType sentOrder,
                            rti1516::TransportationType transport) override;
    // Likewise for interactions: the form with regions forwards to the form without them.
    void receiveInteraction(rti1516::InteractionClassHandle cls, rti1516::ParameterHandleValueMap const& values,
                            rti1516::VariableLengthData const& tag, rti1516::OrderType sentOrder,
                            rti1516::TransportationType transport,
                            rti1516::RegionHandleSet const& sentRegions) override;
    // Only the object handle is handed on; the tag and the order are dropped.
    void removeObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::VariableLengthData const& tag,
                              rti1516::OrderType sentOrder) override;
    // The set of attributes asked for is not passed on: the delivery gets the object alone.
    void provideAttributeValueUpdate(rti1516::ObjectInstanceHandle object,
                                     rti1516::AttributeHandleSet const& attributes,
                                     rti1516::VariableLengthData const& tag) override;
    // Both outcomes of a name reservation go to the same delivery, with a flag that tells success
    // from failure.
    void objectInstanceNameReservationSucceeded(std::wstring const& name) override;
    void objectInstanceNameReservationFailed(std::wstring const& name) override;
    // The connection's own synchronization points, of this federate alone,
    // are the RTI's answers to its publications: an override calls the base.
    void synchronizationPointRegistrationSucceeded(std::wstring const& label) override;
    // The failure reason is dropped: failure and success both deliver the label as an answer.
    void synchronizationPointRegistrationFailed(std::wstring const& label,
                                                rti1516::SynchronizationFailureReason reason) override;
    void announceSynchronizationPoint(std::wstring const& label, rti1516::VariableLengthData const& tag) override;

private:
    OxExerciseConn* myConn = nullptr;
};

#endif
