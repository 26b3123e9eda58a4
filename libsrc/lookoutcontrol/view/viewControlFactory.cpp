#include <lookoutcontrol/view/viewControlFactory.h>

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
    OxLookoutControlPdu* (*received)(const OxNetViewControlPdu*, OxBufferPlaceHolder*, OxPduFactory*);
    OxLookoutControlPdu* (*created)();
    bool receivedAsStatus;  // a status form of it is received
    bool createdAsStatus;   // a status form of it is built by command
};

template <typename Message>
OxLookoutControlPdu* receive(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    return new Message(bytes, holder, factory);
}

template <typename Message>
OxLookoutControlPdu* create() {
    return new Message(nullptr);
}

// Indexed by command, 0 to 14.
const ViewControlClass theClasses[] = {
    {receive<OxAbsoluteVCPdu>, create<OxAbsoluteVCPdu>, true, true},
    {receive<OxTetherVCPdu>, create<OxTetherVCPdu>, true, true},
    {receive<OxCompassVCPdu>, create<OxCompassVCPdu>, true, true},
    {receive<OxMimicVCPdu>, create<OxMimicVCPdu>, true, true},
    {receive<OxOffsetMimicVCPdu>, create<OxOffsetMimicVCPdu>, true, true},
    {receive<OxOrbitVCPdu>, create<OxOrbitVCPdu>, true, true},
    {receive<OxTrackVCPdu>, create<OxTrackVCPdu>, true, true},
    {receive<OxTetherTrackVCPdu>, create<OxTetherTrackVCPdu>, true, true},
    {receive<OxMimicTrackVCPdu>, create<OxMimicTrackVCPdu>, true, true},
    {receive<OxGroupVCPdu>, create<OxGroupVCPdu>, true, true},
    {receive<OxModelessVCPdu>, nullptr, true, false},
    {receive<OxOptionsPdu>, create<OxOptionsPdu>, false, false},
    {receive<OxPivotVCPdu>, create<OxPivotVCPdu>, true, true},
    {receive<OxMoveVCPdu>, create<OxMoveVCPdu>, false, false},
    {receive<OxRequestStateVCPdu>, create<OxRequestStateVCPdu>, false, false},
};
constexpr int theClassCount = int(sizeof theClasses / sizeof theClasses[0]);

// The class of a command or of its status form, or null.
const ViewControlClass* classOf(int command, bool& status, bool received) {
    status = command >= OxViewerStatusOffset;
    int base = status ? command - OxViewerStatusOffset : command;
    if (base < 0 || base >= theClassCount) return nullptr;
    const ViewControlClass& found = theClasses[base];
    if (status && !(received ? found.receivedAsStatus : found.createdAsStatus)) return nullptr;
    return &found;
}

}  // namespace

OxLookoutControlPdu* OxLookoutControlPdu::createViewControl(const OxNetViewControlPdu* bytes,
                                                            OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    // The command lies at bytes 26 and 27: a shorter PDU reaches no class.
    constexpr int commandEnd = ViewerCommandOffset + 2;
    if (!bytes || uint16_t(bytes->length) < commandEnd) return nullptr;
    const auto* command = reinterpret_cast<const OxNetU16*>(reinterpret_cast<const unsigned char*>(bytes) +
                                                            ViewerCommandOffset);
    bool status = false;
    const ViewControlClass* found = classOf(uint16_t(*command), status, true);
    if (!found) return nullptr;
    OxLookoutControlPdu* message = found->received(bytes, holder, factory);
    if (status) message->setStatusCommand(true);  // already the status form: unchanged
    return message;
}

OxLookoutControlPdu* OxNewViewControlPdu(int command) {
    bool status = false;
    const ViewControlClass* found = classOf(command, status, false);
    if (!found || !found->created) return nullptr;
    OxLookoutControlPdu* message = found->created();
    if (status) message->setStatusCommand(true);
    return message;
}
