// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/viewControlFactory.h>

#include "receivedClass.h"

#include <lookoutcontrol/view/absoluteVcPdu.h>
#include <lookoutcontrol/view/compassVcPdu.h>
#include <lookoutcontrol/view/groupVcPdu.h>
#include <lookoutcontrol/view/mimicTrackVcPdu.h>
#include <lookoutcontrol/view/mimicVcPdu.h>
#include <lookoutcontrol/view/modelessVcPdu.h>
#include <lookoutcontrol/view/moveVcPdu.h>
#include <lookoutcontrol/options/optionsPdu.h>
#include <lookoutcontrol/view/orbitVcPdu.h>
#include <lookoutcontrol/view/pivotVcPdu.h>
#include <lookoutcontrol/view/requestStateVcPdu.h>
#include <lookoutcontrol/view/tetherTrackVcPdu.h>
#include <lookoutcontrol/view/tetherVcPdu.h>
#include <lookoutcontrol/view/trackVcPdu.h>

namespace {

// How each command's message is made, received and new.
struct ViewControlClass {
    OxReceivedClass received;
    OxLookoutControlPdu* (*created)();
    bool receivedAsStatus;  // a status form of it is received
    bool createdAsStatus;   // a status form of it is built by command
};

template <typename Message>
OxLookoutControlPdu* create() {
    return new Message(nullptr);
}

// A received view-control record of any length reads neutral values for
// the fields it lacks: its class needs only the command.
template <typename Message>
constexpr ViewControlClass both(bool receivedAsStatus, bool createdAsStatus) {
    return {{OxReceiveAs<Message>, OxLookoutControlPdu::CommandEnd}, create<Message>, receivedAsStatus, createdAsStatus};
}

template <typename Message>
constexpr ViewControlClass receivedOnly(bool receivedAsStatus) {
    return {{OxReceiveAs<Message>, OxLookoutControlPdu::CommandEnd}, nullptr, receivedAsStatus, false};
}

// Indexed by command, 0 to 14.
constexpr ViewControlClass theClasses[] = {
    both<OxAbsoluteVCPdu>(true, true),
    both<OxTetherVCPdu>(true, true),
    both<OxCompassVCPdu>(true, true),
    both<OxMimicVCPdu>(true, true),
    both<OxOffsetMimicVCPdu>(true, true),
    both<OxOrbitVCPdu>(true, true),
    both<OxTrackVCPdu>(true, true),
    both<OxTetherTrackVCPdu>(true, true),
    both<OxMimicTrackVCPdu>(true, true),
    both<OxGroupVCPdu>(true, true),
    receivedOnly<OxModelessVCPdu>(true),
    both<OxOptionsPdu>(false, false),
    both<OxPivotVCPdu>(true, true),
    both<OxMoveVCPdu>(false, false),
    both<OxRequestStateVCPdu>(false, false),
};
constexpr int theClassCount = int(sizeof theClasses / sizeof theClasses[0]);

// The class built for a command or for its status form, or null.
const ViewControlClass* createdClassOf(int command, bool& status) {
    status = command >= OxViewerStatusOffset;
    int base = status ? command - OxViewerStatusOffset : command;
    if (base < 0 || base >= theClassCount) return nullptr;
    const ViewControlClass& found = theClasses[base];
    if (status && !found.createdAsStatus) return nullptr;
    return &found;
}

// The received classes by command and status form, for a look-up in one
// step. A received status form already carries its status command.
constexpr OxViewControlIndex receivedIndex() {
    static_assert(theClassCount == OxViewControlIndex::Commands, "a class for each command");
    OxViewControlIndex index;
    for (int command = 0; command < theClassCount; ++command) {
        index.slots[command] = &theClasses[command].received;
        if (theClasses[command].receivedAsStatus)
            index.slots[OxViewerStatusOffset + command] = &theClasses[command].received;
    }
    return index;
}

}  // namespace

const OxViewControlIndex OxReceivedViewControl = receivedIndex();

OxLookoutControlPdu* OxLookoutControlPdu::createViewControl(const OxNetViewControlPdu* bytes,
                                                            OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    const OxReceivedClass* found = OxViewControlClassOf(receivedCommand(bytes));
    return found ? found->make(bytes, holder, factory) : nullptr;
}

OxLookoutControlPdu* OxNewViewControlPdu(int command) {
    bool status = false;
    const ViewControlClass* found = createdClassOf(command, status);
    if (!found || !found->created) return nullptr;
    OxLookoutControlPdu* message = found->created();
    if (status) message->setStatusCommand(true);
    return message;
}
