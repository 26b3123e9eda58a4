// SPDX-License-Identifier: MIT
#include <tsHLA/warfareInteractions.h>

#include <tsHLA/classDescRegistry.h>

#include <cstdlib>
#include <memory>
#include <vector>

// The null ends the list; a detonation built from a fire copies these parameters.
const char* const OxWarfareInteraction::sharedParameters[] = {
    "FiringObjectIdentifier", "TargetObjectIdentifier", "MunitionObjectIdentifier", "EventIdentifier",
    "MunitionType", "WarheadType", "FuseType", "QuantityFired", "RateOfFire", nullptr};

namespace {
// The value of a parameter decoded by read, when it holds exactly that.
template <typename Read>
bool decodeWhole(const OxHlaValue* value, Read read) {
    // An absent parameter is false, and so is one with bytes left after read, so a longer value
    // reads as the caller's default.
    if (!value) return false;
    OxRprDecoder in(*value);
    read(in);
    return in.atEnd();
}
}

OxString OxWarfareInteraction::objectId(const char* name) const {
    std::string id;
    // An absent or not exactly decoded parameter gives the default OxString.
    if (!decodeWhole(parameter(name), [&](OxRprDecoder& in) { id = in.objectId(); })) return OxString();
    return OxString(id);
}

void OxWarfareInteraction::setObjectId(const char* name, const OxString& id) {
    OxRprEncoder out;
    out.objectId(id.stdString());
    setParameter(name, out.take());
}

int OxWarfareInteraction::u16(const char* name) const {
    uint16_t value = 0;
    // 0 comes back both for a stored 0 and for an absent or odd-sized value.
    if (!decodeWhole(parameter(name), [&](OxRprDecoder& in) { value = in.u16(); })) return 0;
    return value;
}

void OxWarfareInteraction::setU16(const char* name, int value) {
    OxRprEncoder out;
    // Values outside 0..65535 wrap: 70000 is stored as 4464.
    out.u16(static_cast<uint16_t>(value));
    setParameter(name, out.take());
}

OxVector64 OxWarfareInteraction::worldLocation(const char* name) const {
    double xyz[3] = {0, 0, 0};
    if (!decodeWhole(parameter(name), [&](OxRprDecoder& in) {
            // Three 64-bit floats in x, y, z order; any failure gives the default OxVector64.
            for (double& v : xyz) v = in.f64();
        }))
        return OxVector64();
    return OxVector64(xyz[0], xyz[1], xyz[2]);
}

void OxWarfareInteraction::setWorldLocation(const char* name, const OxVector64& location) {
    OxRprEncoder out;
    for (int i = 0; i < 3; ++i) out.f64(location[i]);
    setParameter(name, out.take());
}

OxVector64 OxWarfareInteraction::floatVector(const char* name) const {
    float xyz[3] = {0, 0, 0};
    if (!decodeWhole(parameter(name), [&](OxRprDecoder& in) {
            // Stored as 32-bit floats, so setFloatVector narrows and this widens: a value
            // round-trips only at single precision.
            for (float& v : xyz) v = in.f32();
        }))
        return OxVector64();
    return OxVector64(xyz[0], xyz[1], xyz[2]);
}

void OxWarfareInteraction::setFloatVector(const char* name, const OxVector64& vector) {
    OxRprEncoder out;
    for (int i = 0; i < 3; ++i) out.f32(static_cast<float>(vector[i]));
    setParameter(name, out.take());
}

OxString OxWarfareInteraction::eventId() const {
    OxRprEventIdentifier event;
    const OxHlaValue* value = parameter("EventIdentifier");
    if (!value || !OxRprDecode(*value, event)) return OxString();
    // The text is "count issuer", or the count alone when there is no issuer: count 7 with issuer
    // "A" gives "7 A".
    return OxString(std::to_string(event.count) + (event.issuer.empty() ? "" : " " + event.issuer));
}

void OxWarfareInteraction::setEventId(const OxString& text) {
    // "count issuer": the count is 16 bits on the wire.
    const std::string whole = text.stdString();
    std::size_t space = whole.find(' ');
    OxRprEventIdentifier event;
    // Text before the first space is parsed as a count: non-digits give 0 and values past 65535
    // wrap, so "65537 X" gives count 1 and issuer "X". The issuer takes everything after that
    // space, later spaces included.
    event.count = static_cast<uint16_t>(std::strtoul(whole.substr(0, space).c_str(), nullptr, 10));
    if (space != std::string::npos) event.issuer = whole.substr(space + 1);
    setParameter("EventIdentifier", OxRprEncode(event));
}

OxRprEntityType OxWarfareInteraction::munitionType() const {
    OxRprEntityType type;
    const OxHlaValue* value = parameter("MunitionType");
    // Unlike the other getters, the result of OxRprDecode is not checked; an absent parameter
    // gives the default-constructed type.
    if (value) OxRprDecode(*value, type);
    return type;
}

void OxWarfareInteraction::setMunitionType(const OxRprEntityType& type) {
    setParameter("MunitionType", OxRprEncode(type));
}

int OxFireInteraction::fireMissionIndex() const {
    uint32_t value = 0;
    if (!decodeWhole(parameter("FireMissionIndex"), [&](OxRprDecoder& in) { value = in.u32(); })) return 0;
    return static_cast<int>(value);
}

void OxFireInteraction::setFireMissionIndex(int index) {
    OxRprEncoder out;
    out.u32(static_cast<uint32_t>(index));
    setParameter("FireMissionIndex", out.take());
}

float OxFireInteraction::range() const {
    float value = 0;
    // The range is in metres; it is 0 when the parameter is absent or not exactly one 32-bit
    // float.
    if (!decodeWhole(parameter("FireControlSolutionRange"), [&](OxRprDecoder& in) { value = in.f32(); })) return 0;
    return value;
}

void OxFireInteraction::setRange(float metres) {
    OxRprEncoder out;
    out.f32(metres);
    setParameter("FireControlSolutionRange", out.take());
}

OxDetonationInteraction::OxDetonationInteraction(const OxFireInteraction& fire)
    : OxWarfareInteraction("MunitionDetonation") {
    // Only the shared parameters that the fire carries are copied, and absent ones stay absent;
    // FireMissionIndex and FireControlSolutionRange are not in the list.
    for (const char* const* name = sharedParameters; *name; ++name)
        if (const OxHlaValue* value = fire.parameter(*name)) setParameter(*name, *value);
}

int OxDetonationInteraction::result() const {
    uint8_t value = 0;
    if (!decodeWhole(parameter("DetonationResultCode"), [&](OxRprDecoder& in) { value = in.octet(); })) return 0;
    return value;
}

void OxDetonationInteraction::setResult(int result) {
    // The value is written as a single raw byte, without the encoder, so results outside 0..255
    // wrap: 256 is stored as 0.
    setParameter("DetonationResultCode", OxHlaValue{static_cast<unsigned char>(result)});
}

namespace {
struct DetonationRegistration {
    OxExerciseConn* conn;
    OxDetonationCallback callback;
    void* user;
};
// Each registration is held on the heap, so the pointer handed to the connection as user stays
// valid while the vector grows. There is one per addCallback call, duplicates included.
std::vector<std::unique_ptr<DetonationRegistration>> theDetonationRegistrations;

void detonationReceived(OxInteraction* interaction, void* user) {
    DetonationRegistration* registration = static_cast<DetonationRegistration*>(user);
    // The wrapper lives only for this delivery, so the program's callback must not keep its
    // pointer.
    OxDetonationInteraction detonation(*interaction);
    registration->callback(&detonation, registration->user);
}

OxInterClassDesc* detonationClass(OxExerciseConn* conn) {
    // A null connection or registry gives null, and addCallback then does nothing.
    OxClassDescRegistry* registry = conn ? conn->classDescRegistry() : nullptr;
    return registry ? registry->interactionClassDescByName("MunitionDetonation") : nullptr;
}
}

void OxDetonationInteraction::addCallback(OxExerciseConn* conn, OxDetonationCallback callback, void* user,
                                          boost::shared_ptr<OxDDMRegion> region) {
    OxInterClassDesc* desc = detonationClass(conn);
    if (!desc || !callback) return;
    // The class is subscribed only the first time; while it is subscribed, a region given later is
    // not applied.
    if (!desc->subscribed()) desc->subscribe(std::wstring(), region);
    theDetonationRegistrations.emplace_back(new DetonationRegistration{conn, callback, user});
    // The registration's address doubles as the user pointer, which lets detonationReceived find
    // the program's callback and lets removeCallback match the same entry.
    conn->addReceiveInteractionCb(desc->handle(), &detonationReceived, theDetonationRegistrations.back().get());
}

void OxDetonationInteraction::removeCallback(OxExerciseConn* conn, OxDetonationCallback callback, void* user,
                                             boost::shared_ptr<OxDDMRegion>) {
    OxInterClassDesc* desc = detonationClass(conn);
    for (auto it = theDetonationRegistrations.begin(); it != theDetonationRegistrations.end(); ++it) {
        DetonationRegistration* r = it->get();
        // An entry matches only on connection, callback and user together; the region argument is
        // not compared.
        if (r->conn != conn || r->callback != callback || r->user != user) continue;
        if (desc) conn->removeReceiveInteractionCb(desc->handle(), &detonationReceived, r);
        theDetonationRegistrations.erase(it);
        // Only the first match is removed, so a callback added twice needs two calls. The class
        // subscription stays in place.
        return;
    }
}
