#ifndef LIBSRC_LOOKOUTCONTROL_RECEIVEDCLASS_H
#define LIBSRC_LOOKOUTCONTROL_RECEIVEDCLASS_H

#include <lookoutcontrol/lookoutControlPdu.h>

// How the message of one received command is made: the class's receiving
// constructor and the fewest bytes it takes. Each factory's table gives
// these, found by the command in one look-up.
struct OxReceivedClass {
    using Receiver = OxLookoutControlPdu* (*)(const OxNetViewControlPdu*, OxBufferPlaceHolder*, OxPduFactory*);
    Receiver receive;
    int fixedLength;

    // The message around the bytes, or null when they are fewer than the
    // class's fixed part.
    OxLookoutControlPdu* make(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                              OxPduFactory* factory) const {
        return uint16_t(bytes->length) >= fixedLength ? receive(bytes, holder, factory) : nullptr;
    }
};

template <class Message>
OxLookoutControlPdu* OxReceiveAs(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                                 OxPduFactory* factory) {
    return new Message(bytes, holder, factory);
}

// The view-control class of a received command (0 to 14, or a status form
// of one), or null.
const OxReceivedClass* OxViewControlClassOf(int command);
// The draw-control class of a received family code in a layout (0 the old
// one, any other the current one), or null.
const OxReceivedClass* OxDrawControlClassOf(int family, int layout);

#endif
