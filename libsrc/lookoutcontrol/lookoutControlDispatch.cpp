// SPDX-License-Identifier: MIT
#include <lookoutcontrol/lookoutControlPdu.h>

#include <lookoutcontrol/draw/gfxDrawControlFactory.h>
#include <lookoutcontrol/unknownLookoutControlPdu.h>
#include <lookoutcontrol/view/viewControlFactory.h>

#include <tsNetFlavour.h>

#include "receivedClass.h"

namespace {

// The class of a received record whose length field says length: by its
// command, which view-control commands hold below the draw-control family
// codes, so that the command alone picks the table. Null when the record
// is too short to hold a command (-1 finds no view-control class).
const OxReceivedClass* classOf(const OxNetViewControlPdu* bytes, int length, bool currentLayoutOnly) {
    const int command = OxLookoutControlPdu::receivedCommand(bytes);
    if (command < OxGfxCommand) return OxViewControlClassOf(command);
    if (currentLayoutOnly) return OxDrawControlClassOf(command, OxCURRENT_DRAW_CONTROL_VERSION);
    const auto* record = reinterpret_cast<const unsigned char*>(bytes);
    return OxDrawControlClassOf(command, OxDrawControlParamVersion(record, length));
}

// The fallback that keeps the bytes, out of line so that the common path
// ends in a jump to its class's receiver.
[[gnu::noinline]] OxBaseMsg* receiveUnknown(const OxNetViewControlPdu* bytes, uint16_t length,
                                            OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    return new OxUnknownLookoutControlPdu(OxReceivedPdu(bytes, length), holder, factory);
}

// Every kind-202 PDU gives a message: its class's, else the fallback. The
// length field is read once, and the message keeps what was read.
OxBaseMsg* createKind202(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory,
                         bool currentLayoutOnly) {
    if (!header || header->kind != OxLookoutControlPduKind) return nullptr;
    const auto* bytes = static_cast<const OxNetViewControlPdu*>(header);
    const int length = uint16_t(bytes->length);
    const OxReceivedClass* found = classOf(bytes, length, currentLayoutOnly);
    if (found && found->takes(length)) return found->receive(bytes, length, holder, factory);
    return receiveUnknown(bytes, uint16_t(length), holder, factory);
}

}  // namespace

OxBaseMsg* OxLookoutControlPdu::create(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    return createKind202(header, holder, factory, false);
}

OxBaseMsg* OxLookoutControlPdu::createFromNet(OxNetPduHeader* header, OxBufferPlaceHolder* holder,
                                              OxPduFactory* factory) {
    return createKind202(header, holder, factory, true);
}

OxLookoutControlPdu* OxNewLookoutControlPdu(int command) {
    if (OxLookoutControlPdu* message = OxNewViewControlPdu(command)) return message;
    return OxNewDrawControlPdu(OxViewerCommand(command));
}

void OxLookoutControlPdu::addCallback(OxExerciseConn* connection, OxMessageCallback callback, void* userData) {
    if (!connection) return;
    if (OxPduFactory* factory = connection->messageFactory()) factory->addCreator(OxLookoutControlPduKind, create);
    connection->addMessageCallback(OxLookoutControlPduKind, callback, userData);
}

void OxLookoutControlPdu::removeCallback(OxExerciseConn* connection, OxMessageCallback callback, void* userData) {
    if (connection) connection->removeMessageCallback(OxLookoutControlPduKind, callback, userData);
}
