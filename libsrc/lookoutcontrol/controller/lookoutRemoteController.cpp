// SPDX-License-Identifier: MIT
#include <lookoutcontrol/controller/lookoutRemoteController.h>

#include <ts/notify.h>
#include <tsNetFlavour.h>

#include <cstring>

namespace {
// Puts the message's own identifiers back when send() leaves, however it
// leaves. They are kept as the wire bytes they were: the same values,
// without a round trip through identifier objects.
class IdentityRestorer {
public:
    static constexpr int First = OxLookoutControlPdu::ViewerIdOffset;
    static constexpr int Count =
        OxLookoutControlPdu::SenderIdOffset + int(sizeof(OxNetEntityIdentifier)) - First;  // viewer and sender

    explicit IdentityRestorer(OxLookoutControlPdu& message)
        : myMessage(message), myHeld(message.length() >= First + Count) {
        if (myHeld) std::memcpy(mySaved, message.packet() + First, Count);
    }
    ~IdentityRestorer() {
        if (myHeld && myMessage.length() >= First + Count) std::memcpy(myMessage.packet() + First, mySaved, Count);
    }
    IdentityRestorer(const IdentityRestorer&) = delete;
    IdentityRestorer& operator=(const IdentityRestorer&) = delete;

private:
    OxLookoutControlPdu& myMessage;
    bool myHeld;
    unsigned char mySaved[Count];
};
}

OxLookoutRemoteController::OxLookoutRemoteController(OxCustomRemoteControlSender* sender,
                                                     const OxEntityIdentifier& target)
    : myTargetId(target), myCallbacks(new OxList), myCustomSender(sender) {}

OxLookoutRemoteController::OxLookoutRemoteController(OxExerciseConn* connection, const OxEntityIdentifier& target)
    : myTargetId(target), myCallbacks(new OxList), myConnection(connection) {
    listen();
}

OxLookoutRemoteController::~OxLookoutRemoteController() {
    stopListening();
    delete myCallbacks;
    if (myOwnsConnection) delete myConnection;
}

void OxLookoutRemoteController::setTargetLookoutId(const OxEntityIdentifier& id) { myTargetId = id; }

const OxEntityIdentifier& OxLookoutRemoteController::targetLookoutId() const { return myTargetId; }

void OxLookoutRemoteController::setControllerId(const OxEntityIdentifier& id) { myControllerId = id; }

const OxEntityIdentifier& OxLookoutRemoteController::controllerId() const { return myControllerId; }

void OxLookoutRemoteController::setIgnoreCommandsSentFromUs(bool ignore) { myIgnoreCommandsSentFromUs = ignore; }

bool OxLookoutRemoteController::send(const OxLookoutControlPdu& message) const {
    // The message is the caller's and only lent to us: its identifiers are
    // changed for the send and restored before we return.
    OxLookoutControlPdu& stamped = const_cast<OxLookoutControlPdu&>(message);
    IdentityRestorer restorer(stamped);
    stamped.setViewerId(targetLookoutId());
    stamped.setSenderId(controllerId());
    // A custom sender cannot refuse: what it is handed counts as sent.
    bool sent = myConnection || myCustomSender;
    if (myConnection && !myConnection->sendMessage(stamped)) sent = false;
    if (myCustomSender)
        myCustomSender->sendBytes(reinterpret_cast<const char*>(stamped.packet()), stamped.length());
    return sent;
}
