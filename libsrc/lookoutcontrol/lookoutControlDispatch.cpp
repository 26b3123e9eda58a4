#include <lookoutcontrol/lookoutControlPdu.h>

#include <lookoutcontrol/draw/gfxDrawControlFactory.h>
#include <lookoutcontrol/unknownLookoutControlPdu.h>
#include <lookoutcontrol/view/viewControlFactory.h>

#include <tsDIS/exerciseConn.h>

namespace {

using DrawControlStep = OxLookoutControlPdu* (*)(const OxNetViewControlPdu*, OxBufferPlaceHolder*, OxPduFactory*);

// View control first, then draw control, then the fallback that keeps the
// bytes: every kind-202 PDU gives a message.
OxBaseMsg* createKind202(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory,
                         DrawControlStep drawControl) {
    if (!header || header->kind != OxLookoutControlPduKind) return nullptr;
    const auto* bytes = static_cast<const OxNetViewControlPdu*>(header);
    if (OxLookoutControlPdu* message = OxLookoutControlPdu::createViewControl(bytes, holder, factory))
        return message;
    if (OxLookoutControlPdu* record = drawControl(bytes, holder, factory)) return record;
    return new OxUnknownLookoutControlPdu(bytes, holder, factory);
}

}  // namespace

OxBaseMsg* OxLookoutControlPdu::create(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    return createKind202(header, holder, factory, createDrawControl);
}

OxBaseMsg* OxLookoutControlPdu::createFromNet(OxNetPduHeader* header, OxBufferPlaceHolder* holder,
                                              OxPduFactory* factory) {
    return createKind202(header, holder, factory, createDrawControlCurrent);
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
