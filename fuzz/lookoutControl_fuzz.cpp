// Feeds arbitrary bytes to the DIS receive path and to every received
// control message class, calling each accessor, the text form, the parser
// and the dump; and feeds the same bytes as text to every parser.

#include <lookoutcontrol/absoluteVcPdu.h>

#include <ts/notify.h>
#include <tsDIS/exerciseConn.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

void exerciseBase(OxLookoutControlPdu& message) {
    OxEntityIdentifier viewer = message.viewerId();
    OxEntityIdentifier sender = message.senderId();
    message.viewerCommand();
    message.ignoreFlags();
    message.statusCommand();
    message.printData();
    std::string text = message.string();
    message.setFromString(text.c_str());
    message.setViewerId(sender);
    message.setSenderId(viewer);
    message.setIgnoreFlags(~0ul);
    message.setStatusCommand(true);
    message.setStatusCommand(false);
}

void exerciseAbsolute(OxAbsoluteVCPdu& message) {
    OxVector64 location = message.worldLocation();
    OxTaitBryan orientation = message.orientation();
    message.setWorldLocation(location);
    message.setOrientation(orientation);
}

// Every received message class: the class-specific accessors. New record
// classes add a line here.
void exerciseMessage(OxLookoutControlPdu& message) {
    if (auto* absolute = dynamic_cast<OxAbsoluteVCPdu*>(&message)) exerciseAbsolute(*absolute);
    exerciseBase(message);
}

// The classes a received kind-202 PDU can become, built from the bytes.
template <typename Message>
OxBaseMsg* createAs(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    return new Message(static_cast<OxNetViewControlPdu*>(header), holder, factory);
}

typedef OxBaseMsg* (*Creator)(OxNetPduHeader*, OxBufferPlaceHolder*, OxPduFactory*);
const Creator theCreators[] = {
    createAs<OxAbsoluteVCPdu>,
};
constexpr std::size_t theCreatorCount = sizeof theCreators / sizeof theCreators[0];

void received(OxBaseMsg* message, void*) {
    if (auto* control = dynamic_cast<OxLookoutControlPdu*>(message)) exerciseMessage(*control);
}

OxExerciseConn& connection() {
    // Port 0 gives a connection without sockets: only its receive path is used.
    static OxExerciseConn theConnection(0, 1, 1, 1, nullptr, false, false, false);
    static bool registered = false;
    if (!registered) {
        theConnection.addMessageCallback(OxLookoutControlPduKind, received, nullptr);
        registered = true;
    }
    return theConnection;
}

void parseEveryClass(const std::string& text) {
    OxAbsoluteVCPdu absolute;
    absolute.setFromString(text.c_str());
    absolute.string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OxNotifyLevel = 0;
    if (size < 1) return 0;
    // The first byte picks the class; the rest is the datagram as received.
    OxExerciseConn& conn = connection();
    conn.messageFactory()->addCreator(OxLookoutControlPduKind, theCreators[data[0] % theCreatorCount]);
    std::vector<unsigned char> datagram(data + 1, data + size);
    if (datagram.size() > 1) datagram[1] = 1;  // the connection's exercise
    conn.processDatagram(datagram.data(), int(datagram.size()), 1.0);

    parseEveryClass(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
