// SPDX-License-Identifier: MIT
// An application of the installed library: steers a viewer to an absolute
// position over a loopback DIS exercise and checks what a listener hears.
#include <lookoutcontrol/view/absoluteVcPdu.h>
#include <lookoutcontrol/controller/lookoutRemoteController.h>
#include <tsDIS/exerciseConn.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {
// The callback fills this buffer. It stays empty until a lookout-control message arrives, and the
// polling loop uses that as its stop condition.
std::vector<unsigned char> theHeard;

OxBaseMsg* createAbsolute(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    return new OxAbsoluteVCPdu(static_cast<OxNetViewControlPdu*>(header), holder, factory);
}

void heard(OxBaseMsg* message, void*) {
    theHeard.assign(message->packet(), message->packet() + message->length());
}
}

int main() {
    // The port falls between 30000 and 49999 and depends on the process id, so concurrent runs in
    // different processes usually get different ports.
    const int port = 30000 + int(getpid() % 20000);
    OxExerciseConn::InitializationStatus status;
    OxExerciseConn listener(port, 1, 2, 2, &status, false, false, false);
    if (status != OxExerciseConn::OxConnectionGood) {
        std::printf("listener did not come up: %d\n", int(status));
        return 1;
    }
    // The creator has to be registered for the kind so that incoming packets are built as absolute
    // view-control messages before the callback sees them.
    listener.messageFactory()->addCreator(OxLookoutControlPduKind, createAbsolute);
    listener.addMessageCallback(OxLookoutControlPduKind, heard, nullptr);

    OxLookoutRemoteController controller(port, 1, 1, 1, OxEntityIdentifier(1, 2, 3));
    OxAbsoluteVCPdu message;
    message.setWorldLocation(OxVector64(10, 20, 30));
    controller.send(message);
    // The listener is polled at most 100 times at 0.02 each, about two seconds, and stops as soon
    // as something is heard.
    for (int i = 0; i < 100 && theHeard.empty(); ++i) listener.processIncoming(0.02, 0.0);

    std::vector<unsigned char> expected(message.packet(), message.packet() + message.length());
    const unsigned char viewer[6] = {0, 1, 0, 2, 0, 3};
    // The expected bytes are the sent message with the six bytes at offset 12 replaced by the
    // controller's identifier 1, 2, 3 as three two-byte big-endian values. That is what the
    // sending controller is expected to write into the message.
    std::memcpy(expected.data() + 12, viewer, sizeof viewer);
    if (theHeard != expected) {
        std::printf("the listener heard %zu bytes, not the stamped message\n", theHeard.size());
        return 1;
    }
    std::printf("consumer: heard the absolute message, %zu bytes\n", theHeard.size());
    return 0;
}
