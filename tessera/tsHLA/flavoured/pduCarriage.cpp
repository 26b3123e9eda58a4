// SPDX-License-Identifier: MIT
#include "pduCarriage.h"

#include "connCore.h"

#include <tsHLA/classDescRegistry.h>
#include <tsHLA/exerciseConn.h>
#include <tsHLA/interaction.h>

#include <ts/notify.h>

namespace {
// The parameter is the PDU: at least a header, a length field that counts
// exactly its bytes, and the kind its class carries.
bool wholePdu(const OxHlaValue& record, int kind) {
    // A record shorter than a header is rejected before the header is read through the cast below.
    if (record.size() < std::size_t(OxNetPduHeader::Size)) return false;
    const auto* header = reinterpret_cast<const OxNetPduHeader*>(record.data());
    // The header's length must equal the record size. For example, a 144-byte record whose header
    // says 144 passes, but trailing bytes or a truncated record fail. The kind must also be the
    // carrier's.
    return uint16_t(header->length) == record.size() && header->kind == kind;
}
}  // namespace

bool OxHlaPduCarriage::carry(int kind, const std::string& className, const std::string& parameter) {
    // A kind already carried returns true without looking up the new class.
    for (const auto& carrier : myCarriers)
        if (carrier->kind == kind) return true;
    OxClassDescRegistry* registry = myConn.classDescRegistry();
    // With no registry, or a class name it does not know, nothing is registered and the call
    // returns false.
    OxInterClassDesc* desc = registry ? registry->interactionClassDescByName(className) : nullptr;
    if (!desc) return false;
    // Each Carrier has its own heap allocation, so its address stays fixed as the vector grows.
    // That matters because the address is the user data of the receive callback.
    myCarriers.emplace_back(new Carrier{this, kind, desc->qualifiedName(), parameter});
    myConn.addReceiveInteractionCb(desc->handle(), receivedCb, myCarriers.back().get());
    return true;
}

const OxPdu* OxHlaPduCarriage::pduOf(const OxBaseMsg& message) {
    // Null when the message is not a PDU, or is a PDU with no network header.
    const auto* pdu = dynamic_cast<const OxPdu*>(&message);
    return pdu && pdu->netHeader() ? pdu : nullptr;
}

bool OxHlaPduCarriage::wrap(const OxPdu& pdu, OxInteraction& carrier) const {
    // The first carrier of the PDU's kind supplies the class and parameter name.
    for (const auto& entry : myCarriers)
        if (entry->kind == pdu.kind()) {
            carrier.setInteractionClassName(entry->className);
            // The parameter gets exactly pdu.length() bytes of the packet, header included.
            carrier.setParameter(entry->parameter, OxHlaValue(pdu.packet(), pdu.packet() + pdu.length()));
            return true;
        }
    OxWarn->printf("No interaction class carries PDUs of kind %d\n", pdu.kind());
    return false;
}

void OxHlaPduCarriage::addCallback(int kind, OxMessageCallback callback, void* userData) {
    // Null callbacks are not stored.
    if (callback) myRegistrations.add({kind, callback, userData});
}

void OxHlaPduCarriage::removeCallback(int kind, OxMessageCallback callback, void* userData) {
    // Every matching registration is removed, including duplicates.
    myRegistrations.removeAll([&](const Registration& r) {
        return r.kind == kind && r.callback == callback && r.userData == userData;
    });
}

void OxHlaPduCarriage::receivedCb(OxInteraction* interaction, void* carrier) {
    const auto* entry = static_cast<const Carrier*>(carrier);
    // Null interactions or carriers are ignored.
    if (interaction && entry) entry->owner->receive(*entry, *interaction);
}

bool OxHlaPduCarriage::listened(int kind) const {
    return myRegistrations.any([kind](const Registration& r) { return r.kind == kind; });
}

void OxHlaPduCarriage::receive(const Carrier& carrier, const OxInteraction& interaction) {
    const OxHlaValue* record = interaction.parameter(carrier.parameter);
    // Every bad record is counted, whether or not anyone listens for the kind.
    if (!record || !wholePdu(*record, carrier.kind)) {
        ++myMalformed;
        return;
    }
    // Nobody listens: the interaction's own callbacks have it.
    if (!listened(carrier.kind)) return;
    // The factory returns null when it cannot build the bytes, and that is counted as unhandled.
    std::unique_ptr<OxBaseMsg> message(myFactory.build(record->data(), int(record->size())));
    if (!message) {
        ++myUnhandled;
        return;
    }
    // The message is stamped with the connection clock's real time before any callback sees it.
    message->setReceivedTime(myConn.connectionClock()->absRealTime());
    dispatch(carrier.kind, message.get());
}

void OxHlaPduCarriage::dispatch(int kind, OxBaseMsg* message) {
    myRegistrations.dispatch([kind, message](const Registration& r) {
        // Every registration for the kind gets the same message, each call wrapped in
        // OxHlaGuarded.
        if (r.kind == kind) OxHlaGuarded("a message callback", [&] { r.callback(message, r.userData); });
    });
}
