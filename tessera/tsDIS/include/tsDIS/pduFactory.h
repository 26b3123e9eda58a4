// SPDX-License-Identifier: MIT
#ifndef TSDIS_PDUFACTORY_H
#define TSDIS_PDUFACTORY_H

#include <tsDIS/pdu.h>

class OxPduFactory;

// Builds a message from received bytes, or gives null.
typedef OxBaseMsg* (*OxPduCreator)(OxNetPduHeader* header, OxBufferPlaceHolder* holder,
                                   OxPduFactory* factory);

// Called with each received message of a kind; the message belongs to the
// connection and is valid during the call.
typedef void (*OxMessageCallback)(OxBaseMsg* message, void* userData);

// One creator per PDU kind.
class OxPduFactory {
public:
    OxPduFactory();
    // Registers the creator of a kind; a second registration replaces the first.
    void addCreator(int kind, OxPduCreator creator);
    OxPduCreator creator(int kind) const { return kind >= 0 && kind < 256 ? myCreators[kind] : nullptr; }

    // The message for the PDU that received bytes begin with, or null: bytes
    // shorter than a header, whose length field is below the header or above
    // the bytes received, or of a kind without a creator give null. The
    // holder, when given, is passed to the creator for the message's bytes.
    // Inline, as it runs for every PDU.
    OxBaseMsg* build(const unsigned char* bytes, int count, OxBufferPlaceHolder* holder = nullptr) {
        if (!lengthIsSound(bytes, count)) return nullptr;
        OxPduCreator create = creator(bytes[2]);
        if (!create) return nullptr;
        // Creators only read the bytes; the message copies what it keeps.
        auto* header = reinterpret_cast<OxNetPduHeader*>(const_cast<unsigned char*>(bytes));
        return create(header, holder, this);
    }

    // The length field of the PDU that the bytes begin with, when it fits
    // them; 0 when they cannot begin a PDU (fewer bytes than a header, or a
    // length field below the header or beyond the bytes). A datagram may
    // carry further PDUs after that length.
    static int soundLength(const unsigned char* bytes, int count) {
        if (!bytes || count < OxNetPduHeader::Size) return 0;
        unsigned declared = uint16_t(reinterpret_cast<const OxNetPduHeader*>(bytes)->length);
        return declared >= unsigned(OxNetPduHeader::Size) && declared <= unsigned(count) ? int(declared) : 0;
    }
    // True when the length field of the PDU that the bytes begin with fits them.
    static bool lengthIsSound(const unsigned char* bytes, int count) { return soundLength(bytes, count) > 0; }

private:
    OxPduCreator myCreators[256];
};

#endif
