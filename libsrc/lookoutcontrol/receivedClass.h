// SPDX-License-Identifier: MIT
#ifndef LIBSRC_LOOKOUTCONTROL_RECEIVEDCLASS_H
#define LIBSRC_LOOKOUTCONTROL_RECEIVEDCLASS_H

#include <lookoutcontrol/draw/gfxTypes.h>
#include <lookoutcontrol/lookoutControlPdu.h>

// How the message of one received command is made: the class's receiving
// constructor and the fewest bytes it takes. Each factory's table gives
// these, found by the command in one look-up.
struct OxReceivedClass {
    // Takes the bytes with their length field's value, which is at least
    // the class's fixed part.
    using Receiver = OxLookoutControlPdu* (*)(const OxNetViewControlPdu*, int, OxBufferPlaceHolder*, OxPduFactory*);

    // Every class's fixed part holds the command: a table that says less
    // does not compile.
    constexpr OxReceivedClass(Receiver receiver, int fewestBytes)
        : receive(receiver),
          fixedLength(fewestBytes >= OxLookoutControlPdu::CommandEnd ? fewestBytes
                                                                     : throw "a fixed part without the command") {}

    Receiver receive;
    int fixedLength;

    // True for a record whose length field says length.
    bool takes(int length) const { return length >= fixedLength; }
    // The message around the bytes, or null when they are fewer than the
    // class's fixed part.
    OxLookoutControlPdu* make(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                              OxPduFactory* factory) const {
        const int length = uint16_t(bytes->length);
        return takes(length) ? receive(bytes, length, holder, factory) : nullptr;
    }
};

// What a class's receiver is given: non-null bytes whose length field is
// at least the command's end. Only a class's make and the kind-202 creator
// call a receiver, after checking that; the compiler is told so.
inline void OxAssumeReceivable(const OxNetViewControlPdu* bytes, int length) {
    if (!bytes || length < OxLookoutControlPdu::CommandEnd || length > OxBaseMsg::MaxLength)
        __builtin_unreachable();
}

// A class's message made the whole way, as anyone may make it.
template <class Message>
[[gnu::noinline]] OxLookoutControlPdu* OxReceiveInFull(const OxNetViewControlPdu* bytes, int length,
                                                       OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    OxAssumeReceivable(bytes, length);
    return new Message(OxReceivedPdu(bytes, uint16_t(length)), holder, factory);
}

// A class's receiver; the message's base keeps the length as read. The
// common case makes the message with no call at all: once the banner is
// out, a record that is copied inline into the holder, in a recycled
// block. Any other goes the whole way.
template <class Message>
OxLookoutControlPdu* OxReceiveAs(const OxNetViewControlPdu* bytes, int length, OxBufferPlaceHolder* holder,
                                 OxPduFactory* factory) {
    OxAssumeReceivable(bytes, length);
    if (length <= OxBaseMsg::InlineCopyLength && OxLookoutControlPdu::versionIsPrinted() && holder &&
        length <= holder->capacity())
        if (void* block = theOxRecycledMemory.take(sizeof(Message)))
            return ::new (block) Message(OxReceivedPdu(bytes, uint16_t(length)), holder, factory);
    return OxReceiveInFull<Message>(bytes, length, holder, factory);
}

// The received view-control classes by command, 0 to 14, and by its status
// form (500 more), as the view-control factory's table gives them: one slot
// for every command up to the last status form, so that finding one is a
// single look-up.
struct OxViewControlIndex {
    static constexpr int Commands = OxViewerRequestState + 1;
    static constexpr int Slots = OxViewerStatusOffset + Commands;
    const OxReceivedClass* slots[Slots] = {};

    const OxReceivedClass* find(int command) const {
        return unsigned(command) < unsigned(Slots) ? slots[command] : nullptr;
    }
};
extern const OxViewControlIndex OxReceivedViewControl;

// The received draw-control classes by family code and layout, as the
// draw-control factory's table gives them.
struct OxDrawControlIndex {
    static constexpr int First = OxGfxCommand;
    static constexpr int Last = OxGfxLayer;
    // Version 0 is the old layout, every other version the current one.
    static constexpr int slotOf(int layout) { return layout == 0 ? 0 : 1; }
    const OxReceivedClass* slots[Last - First + 1][2] = {};

    const OxReceivedClass* find(int family, int layout) const {
        const unsigned at = unsigned(family - First);
        return at <= unsigned(Last - First) ? slots[at][slotOf(layout)] : nullptr;
    }
};
extern const OxDrawControlIndex OxReceivedDrawControl;

// The view-control class of a received command (0 to 14, or a status form
// of one), or null.
inline const OxReceivedClass* OxViewControlClassOf(int command) { return OxReceivedViewControl.find(command); }
// The draw-control class of a received family code in a layout (0 the old
// one, any other the current one), or null.
inline const OxReceivedClass* OxDrawControlClassOf(int family, int layout) {
    return OxReceivedDrawControl.find(family, layout);
}

#endif
