// SPDX-License-Identifier: MIT
#include <tsDIS/warfarePdus.h>

#include <tsDIS/exerciseConn.h>

#include <cstring>
#include <map>
#include <utility>

namespace {
int lengthField(const unsigned char* bytes) { return int(bytes[8]) << 8 | bytes[9]; }
}

OxFirePdu::OxFirePdu(OxBufferPlaceHolder* holder) { initRecord(RecordLength, OxFamilyWarfare, holder); }

OxFirePdu::OxFirePdu(const OxNetPduHeader* bytes, OxBufferPlaceHolder* holder) { initPdu(bytes, holder, nullptr); }

bool OxFirePdu::isSound(const unsigned char* bytes, int count) {
    return OxPduFactory::lengthIsSound(bytes, count) && bytes[2] == Kind && lengthField(bytes) >= RecordLength;
}

OxBaseMsg* OxFirePdu::create(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory*) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(header);
    return isSound(bytes, lengthField(bytes)) ? new OxFirePdu(header, holder) : nullptr;
}

OxDetonationPdu::OxDetonationPdu(OxBufferPlaceHolder* holder) { initRecord(FixedLength, OxFamilyWarfare, holder); }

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

bool OxDetonationPdu::isSound(const unsigned char* bytes, int count) {
    if (!OxPduFactory::lengthIsSound(bytes, count) || bytes[2] != Kind) return false;
    int length = lengthField(bytes);
    return length >= FixedLength && FixedLength + int(bytes[101]) * ParameterLength <= length;
}

OxBaseMsg* OxDetonationPdu::create(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory*) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(header);
    return isSound(bytes, lengthField(bytes)) ? new OxDetonationPdu(header, holder) : nullptr;
}

namespace {
// The (callback, user data) pairs registered through addCallback, each
// carried by one connection registration.
struct DetonationRegistration {
    OxDetonationCallback callback;
    void* userData;
};
std::map<std::pair<OxExerciseConn*, std::pair<OxDetonationCallback, void*>>, DetonationRegistration*>&
registrations() {
    static std::map<std::pair<OxExerciseConn*, std::pair<OxDetonationCallback, void*>>, DetonationRegistration*> all;
    return all;
}
void dispatchDetonation(OxBaseMsg* message, void* user) {
    auto* r = static_cast<DetonationRegistration*>(user);
    if (auto* detonation = dynamic_cast<OxDetonationPdu*>(message)) r->callback(detonation, r->userData);
}
}

void OxDetonationPdu::addCallback(OxExerciseConn* connection, OxDetonationCallback callback, void* userData) {
    if (!connection) return;
    auto key = std::make_pair(connection, std::make_pair(callback, userData));
    if (registrations().count(key)) return;
    auto* r = new DetonationRegistration{callback, userData};
    registrations()[key] = r;
    connection->messageFactory()->addCreator(Kind, &OxDetonationPdu::create);
    connection->addMessageCallback(Kind, dispatchDetonation, r);
}

void OxDetonationPdu::removeCallback(OxExerciseConn* connection, OxDetonationCallback callback, void* userData) {
    auto key = std::make_pair(connection, std::make_pair(callback, userData));
    auto found = registrations().find(key);
    if (found == registrations().end()) return;
    connection->removeMessageCallback(Kind, dispatchDetonation, found->second);
    delete found->second;
    registrations().erase(found);
}
