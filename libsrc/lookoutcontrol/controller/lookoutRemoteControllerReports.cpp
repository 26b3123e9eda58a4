// SPDX-License-Identifier: MIT
#include <lookoutcontrol/controller/lookoutRemoteController.h>

#include <tsNetFlavour.h>

const OxEntityIdentifier OxLookoutRemoteController::SEND_TO_ALL = OxEntityIdentifier::nullId();

OxLookoutRemoteController::CbStruct::CbStruct(const OxEntityIdentifier& filterId, ViewModeChangeCallback callback,
                                              void* userData)
    : filterId(filterId), callback(callback), userData(userData) {}

OxLookoutRemoteController::CbStruct::~CbStruct() = default;

// One delivery under way. The controller's destructor marks every one of
// them, so that none touches the controller after its callback returns.
struct OxLookoutRemoteController::Delivery {
    Delivery* outer;
    bool destroyed;
};

namespace {
using CbStruct = OxLookoutRemoteController::CbStruct;
CbStruct* registrationOf(OxListItem* item) { return static_cast<CbStruct*>(item->data()); }
}

// On HLA the connection first needs the control messages registered (on
// DIS that does nothing).
void OxLookoutRemoteController::listen() {
    if (!myConnection) return;
    OxLookoutControlRegister(myConnection);
    OxLookoutControlPdu::addCallback(myConnection, processLookoutControlCb, this);
}

void OxLookoutRemoteController::stopListening() {
    if (myConnection) OxLookoutControlPdu::removeCallback(myConnection, processLookoutControlCb, this);
    // Deliveries under way (the controller is destroyed from inside a
    // callback) stop without touching it again.
    for (Delivery* delivery = myDeliveries; delivery; delivery = delivery->outer) delivery->destroyed = true;
    myDeliveries = nullptr;
    while (OxListItem* item = myCallbacks->first()) delete static_cast<CbStruct*>(myCallbacks->remove(item));
}

void OxLookoutRemoteController::processLookoutControlCb(OxBaseMsg* message, void* controller) {
    // Kind 202 is also the toolkit's view-control kind: take only ours.
    const auto* control = dynamic_cast<const OxLookoutControlPdu*>(message);
    if (control && controller) static_cast<OxLookoutRemoteController*>(controller)->processLookoutControl(control);
}

void OxLookoutRemoteController::addViewModeChangeCallback(ViewModeChangeCallback callback, void* userData,
                                                          const OxEntityIdentifier& viewerId) {
    myCallbacks->add(new CbStruct(viewerId, callback, userData));
}

void OxLookoutRemoteController::removeViewModeChangeCallback(ViewModeChangeCallback callback, void* userData,
                                                             const OxEntityIdentifier& viewerId) {
    for (OxListItem* item = myCallbacks->first(); item; item = item->next()) {
        CbStruct* registration = registrationOf(item);
        if (registration->callback == callback && registration->userData == userData &&
            registration->filterId == viewerId)
            registration->removed = true;
    }
    if (!myDeliveries) sweepRemoved();
}

// Unlinks and deletes the registrations taken back; only between deliveries.
void OxLookoutRemoteController::sweepRemoved() const {
    OxListItem* item = myCallbacks->first();
    while (item) {
        OxListItem* next = item->next();
        if (registrationOf(item)->removed) delete static_cast<CbStruct*>(myCallbacks->remove(item));
        item = next;
    }
}

void OxLookoutRemoteController::processLookoutControl(const OxLookoutControlPdu* message) const {
    if (!message) return;
    if (myIgnoreCommandsSentFromUs && OxEntityIdentifier(message->senderId()) == controllerId()) return;
    // A copy: a callback may ask the message for its sender, which shares the cache.
    const OxEntityIdentifier viewer = message->viewerId();

    // Leaves the delivery however it ends; the last one out frees what was
    // taken back meanwhile. Nothing is touched once the controller is gone.
    struct Frame {
        const OxLookoutRemoteController* controller;
        Delivery delivery;
        ~Frame() {
            if (delivery.destroyed) return;
            controller->myDeliveries = delivery.outer;
            if (!delivery.outer) controller->sweepRemoved();
        }
    } frame{this, {myDeliveries, false}};
    myDeliveries = &frame.delivery;

    // The registrations present now: items are only unlinked between
    // deliveries, and those added meanwhile come after them.
    int count = 0;
    for (OxListItem* item = myCallbacks->first(); item; item = item->next()) ++count;
    OxListItem* item = myCallbacks->first();
    for (int i = 0; i < count && item; ++i) {
        const CbStruct registration = *registrationOf(item);
        if (!registration.removed && (registration.filterId == SEND_TO_ALL || registration.filterId == viewer)) {
            registration.callback(*message, registration.userData);
            if (frame.delivery.destroyed) return;
        }
        item = item->next();
    }
}
