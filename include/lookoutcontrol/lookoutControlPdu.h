// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_LOOKOUTCONTROLPDU_H
#define LOOKOUTCONTROL_LOOKOUTCONTROLPDU_H

#include <lookoutcontrol/returnSlot.h>
#include <lookoutcontrol/lookoutControlRegister.h>
#include <lookoutcontrol/viewerCommand.h>
#include <ts/netVectors.h>

#include <ts/entityIdentifier.h>
#include <tsNetFlavour.h>

#include <atomic>

// A field of a record at a fixed offset: its wire type W, stated once, and
// the ignore bits that giving it clears (none for a field without).
template <typename W>
struct OxRecordField {
    using Wire = W;
    static constexpr int width = int(sizeof(W));
    int offset;
    unsigned long ignore = 0;
    constexpr int end() const { return offset + width; }
    // The same bytes under other ignore bits: a record shared by two
    // messages whose viewer governs the field by different bits.
    constexpr OxRecordField<W> ignoring(unsigned long bits) const { return OxRecordField<W>{offset, bits}; }
};

// Base of every control message: a DIS PDU of kind 202 whose header goes on
// after the DIS header with the addressed viewer, the sender, the command and
// the ignore mask. On either flavour of the toolkit the message is its
// interaction over a PDU: on DIS it goes out as a datagram, on HLA as one
// ViewControl interaction that carries the whole record
// (OxLookoutControlRegister). All state lives in the wire buffer; every accessor goes
// through the bounds-checked field access below, so a received record that
// is shorter than its class's layout reads neutral values and ignores writes
// outside its bytes.
class OxLookoutControlPdu : public OxInteraction {
public:
    // Header fields after the DIS header.
    static constexpr int ViewerIdOffset = 12;      // OxNetEntityIdentifier
    static constexpr int SenderIdOffset = 18;      // OxNetEntityIdentifier
    static constexpr int ViewerCommandOffset = 26; // u16
    static constexpr int CommandEnd = ViewerCommandOffset + int(sizeof(OxNetU16));
    static constexpr int IgnoreFlagsOffset = 32;   // u32
    static constexpr int HeaderLength = 32;
    static constexpr int TextBufferSize = 400;

    // Every text form writes the buffer before it is read: only an empty
    // text to start with, not 400 zero bytes for each received message.
    OxLookoutControlPdu() {
        myText[0] = '\0';
        if (!versionIsPrinted()) printVersion();
    }
    OxLookoutControlPdu(const OxLookoutControlPdu& other);
    OxLookoutControlPdu& operator=(const OxLookoutControlPdu& other);
    OxLookoutControlPdu& operator=(OxLookoutControlPdu&& other);
    ~OxLookoutControlPdu() override = default;

    void printData() const override;
    int internalGetPduKind() const override { return OxLookoutControlPduKind; }
    // The one-line text form: the base reads nothing and writes an empty text.
    virtual void setFromString(const char* text);
    virtual const char* string() const;

    // viewerId() and senderId() share one cache: the second call overwrites
    // what the first returned.
    const OxEntityIdentifier& viewerId() const;
    const OxEntityIdentifier& senderId() const;
    OxViewerCommand viewerCommand() const {
        return OxViewerCommand(fieldValue<OxNetU16>(ViewerCommandOffset, uint16_t(0)));
    }
    unsigned long ignoreFlags() const { return fieldValue<OxNetU32>(IgnoreFlagsOffset, uint32_t(0)); }
    bool statusCommand() const;

    // The header's setters are inline: every command sets them.
    void setViewerId(const OxEntityIdentifier& id) { setFieldValue<OxNetEntityIdentifier>(ViewerIdOffset, id); }
    void setSenderId(const OxEntityIdentifier& id) { setFieldValue<OxNetEntityIdentifier>(SenderIdOffset, id); }
    void setViewerCommand(OxViewerCommand command) {
        setFieldValue<OxNetU16>(ViewerCommandOffset, uint16_t(command));
    }
    void setIgnoreFlags(unsigned long mask) {
        setFieldValue<OxNetU32>(IgnoreFlagsOffset, uint32_t(mask & 0xFFFFFFFFul));
    }
    void setStatusCommand(bool status);

    // True when received bytes reach past the command (bytes 26 and 27),
    // counting only the bytes the PDU's length field covers.
    static bool holdsCommand(const OxNetViewControlPdu* bytes) {
        return bytes && int(uint16_t(bytes->length)) >= CommandEnd;
    }
    // The command of received bytes, or -1 when they do not hold one.
    static int receivedCommand(const OxNetViewControlPdu* bytes) {
        if (!holdsCommand(bytes)) return -1;
        return uint16_t(*reinterpret_cast<const OxNetU16*>(reinterpret_cast<const unsigned char*>(bytes) +
                                                           ViewerCommandOffset));
    }

    // True for a token of digits with at most one '.' and a '-' only first.
    static bool isNumber(const char* token);

    // The message of a received view-control PDU, by its command: 0 to 14,
    // or a status form 500 to 510 or 512. Null for any other command and for
    // a PDU too short to hold one. The caller owns the result.
    static OxLookoutControlPdu* createViewControl(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                                                  OxPduFactory* factory);

    // The creator of kind 202: null unless the kind byte is 202; else the
    // view-control message of the command, else the draw-control record of
    // the layout the marker announces, else an OxUnknownLookoutControlPdu.
    // The PDU's bytes are those its length field covers, which the
    // connection checked against the datagram; nothing past them is read.
    // The caller owns the result.
    static OxBaseMsg* create(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory);
    // The same, taking every draw-control record for the current layout.
    static OxBaseMsg* createFromNet(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory* factory);

    // The draw-control record of received bytes: the layout by the marker
    // (version 0 the old one, any other version the current one), the class
    // by the family code at byte 26. Null for any other family and for
    // fewer bytes than the class's fixed part. The caller owns the result.
    static OxLookoutControlPdu* createDrawControl(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                                                  OxPduFactory* factory);
    static OxLookoutControlPdu* createDrawControlCurrent(const OxNetViewControlPdu* bytes,
                                                         OxBufferPlaceHolder* holder, OxPduFactory* factory);
    static OxLookoutControlPdu* createDrawControlV0(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder,
                                                    OxPduFactory* factory);

    // Reception on a connection (the caller's): registers create as the
    // creator of kind 202 and the callback, with its user data, for kind
    // 202. While the connection is drained, the callback gets every
    // received control message, which belongs to the connection and lives
    // for the call. removeCallback takes the registration back; the creator
    // stays. A null connection does nothing.
    static void addCallback(OxExerciseConn* connection, OxMessageCallback callback, void* userData);
    static void removeCallback(OxExerciseConn* connection, OxMessageCallback callback, void* userData);

    // The draw-control layout version of kind-202 bytes: the u16 at byte 36
    // when the marker 0x600DF00D is at byte 32, else 0. Only the bytes that
    // the PDU's length field covers are read: fewer than 38 read as 0.
    static int drawControlParamVersion(const OxNetViewControlPdu* bytes);

protected:
    // A new record: length zero bytes (in the holder's storage when they
    // fit) with the DIS header and the command.
    OxLookoutControlPdu(int length, OxViewerCommand command, OxBufferPlaceHolder* holder) : OxLookoutControlPdu() {
        initPdu(length, holder);
        setViewerCommand(command);
    }
    // A received record: a copy of the bytes its length field covers.
    OxLookoutControlPdu(OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory*)
        : OxInteraction(afterVersion(bytes), holder) {
        myText[0] = '\0';
    }

    // The wire field of type F at offset, or null when it does not lie
    // wholly inside the record.
    template <typename F>
    F* wireField(int offset) {
        return fits(offset, int(sizeof(F))) ? reinterpret_cast<F*>(packet() + offset) : nullptr;
    }
    template <typename F>
    const F* wireField(int offset) const {
        return fits(offset, int(sizeof(F))) ? reinterpret_cast<const F*>(packet() + offset) : nullptr;
    }
    // A field's value, or the neutral value when the field lies outside.
    template <typename F, typename V>
    V fieldValue(int offset, V neutral) const {
        const F* field = wireField<F>(offset);
        return field ? V(*field) : neutral;
    }
    // Writes a field; does nothing when the field lies outside.
    template <typename F, typename V>
    void setFieldValue(int offset, const V& value) {
        if (F* field = wireField<F>(offset)) *field = value;
    }
    // A described field's value, or the neutral value when the record does
    // not hold it; the setter then writes nothing.
    template <typename W, typename V>
    V get(const OxRecordField<W>& field, V neutral) const {
        return fieldValue<W>(field.offset, neutral);
    }
    template <typename W, typename V>
    void set(const OxRecordField<W>& field, const V& value) {
        setFieldValue<W>(field.offset, value);
    }
    template <typename W>
    bool holds(const OxRecordField<W>& field) const { return fits(field.offset, field.width); }
    bool fits(int offset, int width) const { return offset >= 0 && width >= 0 && offset <= length() - width; }

    // Formats into the text buffer, cut at TextBufferSize - 1 characters.
    const char* formatText(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    char* textBuffer() const { return myText; }

private:
    // Says once per process which version of the interface is in use; a
    // thread that makes its first message meanwhile waits until it is out.
    static void printVersion();
    // True once the banner is out: after it, every message is made without
    // a call.
    static bool versionIsPrinted() { return theVersionIsPrinted.load(std::memory_order_acquire); }
    // The same before a received message's base is built, so that none of
    // the message's stores waits for the check: gives bytes back.
    static OxReceivedPdu afterVersion(OxReceivedPdu bytes) {
        if (!versionIsPrinted()) printVersion();
        return bytes;
    }
    static std::atomic<bool> theVersionIsPrinted;
    // The receivers of the library's own creators make a message with no
    // call once the banner is out.
    template <class Message>
    friend OxLookoutControlPdu* OxReceiveAs(const OxNetViewControlPdu*, int, OxBufferPlaceHolder*, OxPduFactory*);

    mutable OxReturnSlot<OxEntityIdentifier> myIdCache;
    mutable char myText[TextBufferSize];
};

// A new outgoing message for a command: the view-control message
// (OxNewViewControlPdu), else the draw-control record of the current layout
// (OxNewDrawControlPdu), else null. The caller owns the result.
OxLookoutControlPdu* OxNewLookoutControlPdu(int command);

#endif
