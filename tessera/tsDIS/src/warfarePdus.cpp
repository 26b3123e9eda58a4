// SPDX-License-Identifier: MIT
#include <tsDIS/warfarePdus.h>

#include <tsDIS/exerciseConn.h>

#include <memory>

namespace {
// Reads the big-endian 16-bit PDU length from header bytes 8 and 9. For example, bytes 0x01 and
// 0x20 give 256 + 32 = 288.
int lengthField(const unsigned char* bytes) { return int(bytes[8]) << 8 | bytes[9]; }
}

// Builds a new warfare-family fire PDU of RecordLength bytes.
OxFirePdu::OxFirePdu(OxBufferPlaceHolder* holder) { initRecord(RecordLength, OxFamilyWarfare, holder); }

OxFirePdu::OxFirePdu(const OxNetPduHeader* bytes, OxBufferPlaceHolder* holder) { initPdu(bytes, holder, nullptr); }

// The PDU passes only if the factory's length test holds, byte 2 carries this kind, and the stated
// length covers the whole fire record.
bool OxFirePdu::isSound(const unsigned char* bytes, int count) {
    return OxPduFactory::lengthIsSound(bytes, count) && bytes[2] == Kind && lengthField(bytes) >= RecordLength;
}

// The header's own length field serves as the byte count. A PDU that fails the checks yields null
// and no message.
OxBaseMsg* OxFirePdu::create(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory*) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(header);
    return isSound(bytes, lengthField(bytes)) ? new OxFirePdu(header, holder) : nullptr;
}

OxDetonationPdu::OxDetonationPdu(OxBufferPlaceHolder* holder) { initRecord(FixedLength, OxFamilyWarfare, holder); }

// Copies the identifiers, munition and burst description from the fire PDU. Every other field
// keeps the value initRecord gave it.
OxDetonationPdu::OxDetonationPdu(const OxFirePdu& fire, OxBufferPlaceHolder* holder) {
    initRecord(FixedLength, OxFamilyWarfare, holder);
    setExerciseId(fire.exerciseId());
    setAttackerId(fire.attackerId());
    setTargetId(fire.targetId());
    setMunitionId(fire.munitionId());
    setEventId(fire.eventId());
    setMunitionType(fire.munitionType());
    setWarhead(fire.warhead());
    setFuse(fire.fuse());
    setQuantity(fire.quantity());
    setRate(fire.rate());
}

OxDetonationPdu::OxDetonationPdu(const OxNetPduHeader* bytes, OxBufferPlaceHolder* holder) {
    initPdu(bytes, holder, nullptr);
}

// Byte 101 counts the variable parameter records. They must all fit in the stated length: with 3
// records, the length must reach FixedLength + 3 * ParameterLength.
bool OxDetonationPdu::isSound(const unsigned char* bytes, int count) {
    if (!OxPduFactory::lengthIsSound(bytes, count) || bytes[2] != Kind) return false;
    int length = lengthField(bytes);
    // The short-circuit reads byte 101 only after the length has been found to be at least
    // FixedLength.
    return length >= FixedLength && FixedLength + int(bytes[101]) * ParameterLength <= length;
}

OxBaseMsg* OxDetonationPdu::create(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory*) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(header);
    return isSound(bytes, lengthField(bytes)) ? new OxDetonationPdu(header, holder) : nullptr;
}

namespace {
// A callback and user data given to addCallback, kept by the connection,
// so that the registration lives exactly as long as the connection does.
struct DetonationRegistration : OxConnectionAttachment {
    // Holds the user's callback pair. Its address is the user pointer handed to the connection's
    // message callback.
    DetonationRegistration(OxDetonationCallback callback, void* userData) : callback(callback), userData(userData) {}
    OxDetonationCallback callback;
    void* userData;
};

// Searches the connection's attachments one by one. The dynamic_cast skips attachments of other
// types, and a match needs both the same callback and the same user data.
DetonationRegistration* registrationOf(const OxExerciseConn& connection, OxDetonationCallback callback,
                                       void* userData) {
    for (const auto& attachment : connection.attachments())
        if (auto* r = dynamic_cast<DetonationRegistration*>(attachment.get()))
            if (r->callback == callback && r->userData == userData) return r;
    return nullptr;
}

// Messages of this kind that are not OxDetonationPdu objects are ignored.
void dispatchDetonation(OxBaseMsg* message, void* user) {
    auto* r = static_cast<DetonationRegistration*>(user);
    if (auto* detonation = dynamic_cast<OxDetonationPdu*>(message)) r->callback(detonation, r->userData);
}
}  // namespace

void OxDetonationPdu::addCallback(OxExerciseConn* connection, OxDetonationCallback callback, void* userData) {
    // Returns without doing anything for a null connection, a null callback, or a pair that is
    // already registered, so each pair is dispatched at most once.
    if (!connection || !callback || registrationOf(*connection, callback, userData)) return;
    auto registration = std::make_unique<DetonationRegistration>(callback, userData);
    // Installs the creator on every registration. Repeated calls only store the same function
    // again.
    connection->messageFactory()->addCreator(Kind, &OxDetonationPdu::create);
    // The raw pointer stays valid after the move below, because only ownership passes to the
    // connection. If a step before the move throws, the unique_ptr frees the registration.
    connection->addMessageCallback(Kind, dispatchDetonation, registration.get());
    connection->attach(std::move(registration));
}

void OxDetonationPdu::removeCallback(OxExerciseConn* connection, OxDetonationCallback callback, void* userData) {
    // An unregistered pair, or a null connection, leaves everything as it is.
    DetonationRegistration* registration = connection ? registrationOf(*connection, callback, userData) : nullptr;
    if (!registration) return;
    // Safe inside the callback: the dispatch reads nothing of it after the call.
    connection->removeMessageCallback(Kind, dispatchDetonation, registration);
    // The message callback is removed first, while the registration it points to still exists.
    connection->detach(registration);
}
