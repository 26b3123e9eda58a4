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
    OxPduCreator creator(int kind) const;

    // The message for one received datagram, or null: a datagram shorter
    // than a header, whose length field is below the header or above the
    // bytes received, or of a kind without a creator gives null. The holder,
    // when given, is passed to the creator for the message's bytes.
    OxBaseMsg* build(const unsigned char* bytes, int count, OxBufferPlaceHolder* holder = nullptr);

    // True when the datagram's length field fits the datagram.
    static bool lengthIsSound(const unsigned char* bytes, int count);

private:
    OxPduCreator myCreators[256];
};

#endif
