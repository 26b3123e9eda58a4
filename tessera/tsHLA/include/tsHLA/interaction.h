// SPDX-License-Identifier: MIT
#ifndef TSHLA_INTERACTION_H
#define TSHLA_INTERACTION_H

// An HLA interaction: its class and parameter values. A message so that
// the connection's sendMessage takes it. Its wire bytes, when it has any,
// are a PDU's (OxPdu): a PDU of a kind that the connection carries
// (OxExerciseConn::carryPdus) is sent whole as one parameter of its
// carrying class, and a received one is rebuilt from that parameter.

#include <tsHLA/hlaObject.h>
#include <tsDIS/pdu.h>

#include <string>
#include <utility>
#include <vector>

class OxExerciseConn;

class OxInteraction : public OxPdu {
public:
    OxInteraction() = default;
    // An interaction of the named class (qualified or unique leaf name).
    explicit OxInteraction(const std::string& className);
    OxInteraction(const OxInteraction&) = default;
    OxInteraction& operator=(const OxInteraction&) = default;
    ~OxInteraction() override;

    const std::string& interactionClassName() const { return myClassName; }
    void setInteractionClassName(const std::string& name) { myClassName = name; }
    OxExerciseConn* exerciseConn() const { return myConn; }
    // The federate that sent it, as the RTI named it; empty when unknown.
    const std::string& producingFederateName() const { return myProducer; }

    const std::vector<std::pair<std::string, OxHlaValue>>& parameters() const { return myParameters; }
    // Null when the interaction has no such parameter.
    const OxHlaValue* parameter(const std::string& name) const;
    // Sets (or replaces) a parameter's value.
    void setParameter(const std::string& name, const OxHlaValue& value);
    void clearParameters() { myParameters.clear(); }

    // Standard output: "  <parameter> (<n> bytes): <hex>" per parameter,
    // after "Interaction: <class>" when the argument is non-zero.
    void printRaw(int withClass = 1) const;
    // "Interaction: <class>", then "  <parameter>: <decoded value>".
    void printFormatted() const;

    // Used by the connection for received interactions.
    void setReceived(OxExerciseConn* conn, const std::string& className, const std::string& producer);

protected:
    // A received PDU (OxPdu's).
    OxInteraction(OxReceivedPdu received, OxBufferPlaceHolder* holder) : OxPdu(received, holder) {}

private:
    std::string myClassName;
    OxExerciseConn* myConn = nullptr;
    std::string myProducer;
    std::vector<std::pair<std::string, OxHlaValue>> myParameters;
};

#endif
