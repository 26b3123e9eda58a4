// SPDX-License-Identifier: MIT
#ifndef TSHLA1516E_TSRFEDERATEAMBASSADOR_H
#define TSHLA1516E_TSRFEDERATEAMBASSADOR_H

// The toolkit's IEEE 1516-2010 federate ambassador: hands the RTI's
// callbacks to its connection, which runs the program's callbacks. A program
// may derive from it (OxExerciseConn::setFedAmbCreator) and call the base
// from its overrides. The RTI calls it only inside processIncoming (evoked
// callbacks); an exception thrown by a toolkit or program callback is caught
// and reported on OxWarn, never passed to the RTI.

#include <RTI/NullFederateAmbassador.h>

class OxExerciseConn;

class OxTsrFederateAmbassador : public rti1516e::NullFederateAmbassador {
public:
    OxTsrFederateAmbassador();
    ~OxTsrFederateAmbassador() override;

    OxExerciseConn* exerciseConn() const { return myConn; }
    // Set by the connection that uses this ambassador.
    void setExerciseConn(OxExerciseConn* conn) { myConn = conn; }

    void connectionLost(std::wstring const& faultDescription) override;

    // The form with the producing federate forwards to the three-argument
    // form, so that an override of that one sees every discovery.
    void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle cls,
                                std::wstring const& name) override;
    void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle cls,
                                std::wstring const& name, rti1516e::FederateHandle producer) override;

    void reflectAttributeValues(rti1516e::ObjectInstanceHandle object,
                                rti1516e::AttributeHandleValueMap const& values,
                                rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                rti1516e::TransportationType transport,
                                rti1516e::SupplementalReflectInfo info) override;
    void reflectAttributeValues(rti1516e::ObjectInstanceHandle object,
                                rti1516e::AttributeHandleValueMap const& values,
                                rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                                rti1516e::OrderType receivedOrder,
                                rti1516e::SupplementalReflectInfo info) override;
    void reflectAttributeValues(rti1516e::ObjectInstanceHandle object,
                                rti1516e::AttributeHandleValueMap const& values,
                                rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                                rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                                rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction,
                                rti1516e::SupplementalReflectInfo info) override;

    void receiveInteraction(rti1516e::InteractionClassHandle cls, rti1516e::ParameterHandleValueMap const& values,
                            rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                            rti1516e::TransportationType transport,
                            rti1516e::SupplementalReceiveInfo info) override;
    void receiveInteraction(rti1516e::InteractionClassHandle cls, rti1516e::ParameterHandleValueMap const& values,
                            rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                            rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                            rti1516e::OrderType receivedOrder, rti1516e::SupplementalReceiveInfo info) override;
    void receiveInteraction(rti1516e::InteractionClassHandle cls, rti1516e::ParameterHandleValueMap const& values,
                            rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                            rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                            rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction,
                            rti1516e::SupplementalReceiveInfo info) override;

    void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                              rti1516e::OrderType sentOrder, rti1516e::SupplementalRemoveInfo info) override;
    void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                              rti1516e::OrderType sentOrder, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType receivedOrder, rti1516e::SupplementalRemoveInfo info) override;
    void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                              rti1516e::OrderType sentOrder, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle retraction,
                              rti1516e::SupplementalRemoveInfo info) override;

    void provideAttributeValueUpdate(rti1516e::ObjectInstanceHandle object,
                                     rti1516e::AttributeHandleSet const& attributes,
                                     rti1516e::VariableLengthData const& tag) override;
    void objectInstanceNameReservationSucceeded(std::wstring const& name) override;
    void objectInstanceNameReservationFailed(std::wstring const& name) override;
    // The connection's own synchronization points, of this federate alone,
    // are the RTI's answers to its publications: an override calls the base.
    void synchronizationPointRegistrationSucceeded(std::wstring const& label) override;
    void synchronizationPointRegistrationFailed(std::wstring const& label,
                                                rti1516e::SynchronizationPointFailureReason reason) override;
    void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const& tag) override;

private:
    OxExerciseConn* myConn = nullptr;
};

#endif
