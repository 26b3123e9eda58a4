// SPDX-License-Identifier: MIT
#ifndef TSHLA_PDUCARRIAGE_H
#define TSHLA_PDUCARRIAGE_H

// PDUs over HLA. A PDU of a kind given a carrying interaction class
// travels as one interaction of that class whose one parameter holds the
// whole PDU, DIS header included, byte for byte. A received parameter is
// checked before anything reads it, as a datagram is on DIS, and the
// kind's creator rebuilds the message for the kind's callbacks.

#include <ts/registrationList.h>
#include <tsDIS/pduFactory.h>
#include <tsHLA/hlaObject.h>

#include <memory>
#include <string>
#include <vector>

class OxExerciseConn;
class OxInteraction;

class OxHlaPduCarriage {
public:
    explicit OxHlaPduCarriage(OxExerciseConn& conn) : myConn(conn) {}
    OxHlaPduCarriage(const OxHlaPduCarriage&) = delete;
    OxHlaPduCarriage& operator=(const OxHlaPduCarriage&) = delete;

    // False when the connection's FOM lacks the class. A kind carried
    // already keeps its first class.
    bool carry(int kind, const std::string& className, const std::string& parameter);

    // The PDU inside a message, or null when the message holds none (a
    // plain interaction has no wire bytes).
    static const OxPdu* pduOf(const OxBaseMsg& message);
    // Fills the carrying interaction of a PDU; false (and a warning) when
    // no class carries its kind.
    bool wrap(const OxPdu& pdu, OxInteraction& carrier) const;

    OxPduFactory* factory() { return &myFactory; }
    void addCallback(int kind, OxMessageCallback callback, void* userData);
    void removeCallback(int kind, OxMessageCallback callback, void* userData);

    long malformedCount() const { return myMalformed; }
    long unhandledCount() const { return myUnhandled; }

private:
    struct Carrier {
        OxHlaPduCarriage* owner;
        int kind;
        std::string className;
        std::string parameter;
    };
    struct Registration {
        int kind;
        OxMessageCallback callback;
        void* userData;
    };

    static void receivedCb(OxInteraction* interaction, void* carrier);
    void receive(const Carrier& carrier, const OxInteraction& interaction);
    bool listened(int kind) const;
    void dispatch(int kind, OxBaseMsg* message);

    OxExerciseConn& myConn;
    OxPduFactory myFactory;
    std::vector<std::unique_ptr<Carrier>> myCarriers;
    OxRegistrationList<Registration> myRegistrations;
    long myMalformed = 0;
    long myUnhandled = 0;
};

#endif
