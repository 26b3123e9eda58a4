// SPDX-License-Identifier: MIT
#ifndef TSHLA_INTERACTIONRECEIPT_H
#define TSHLA_INTERACTIONRECEIPT_H

// The interactions a connection receives, handed to the program's
// callbacks of their class or an ancestor, as the class the program
// subscribed (a subscribed ancestor: with that class's parameters only).

#include "rtiLink.h"

#include <tsHLA/exerciseConn.h>

#include <ts/registrationList.h>

#include <string>

class OxHlaConnCore;

class OxHlaInteractionReceipt {
public:
    explicit OxHlaInteractionReceipt(OxHlaConnCore& core) : myCore(core) {}

    // Interactions of the class or a subclass (an invalid handle: of every class).
    void addCb(const OxHlaFlavour::InteractionClassHandle& cls, OxReceiveInteractionCb callback, void* user);
    void removeCb(const OxHlaFlavour::InteractionClassHandle& cls, OxReceiveInteractionCb callback, void* user);

    // From the RTI's callback.
    void received(const OxHlaFlavour::InteractionClassHandle& cls, const OxHlaValues& values,
                  const std::string& producer);

private:
    struct Registration {
        OxHlaFlavour::InteractionClassHandle cls;
        int index;  // -1: every class
        OxReceiveInteractionCb callback;
        void* user;
    };

    OxHlaConnCore& myCore;
    OxRegistrationList<Registration> myCallbacks;
};

#endif
