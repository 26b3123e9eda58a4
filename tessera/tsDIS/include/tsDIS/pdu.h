#ifndef TSDIS_PDU_H
#define TSDIS_PDU_H

#include <ts/baseMsg.h>
#include <ts/netFields.h>

#include <cstddef>
#include <cstdint>

class OxPduFactory;

enum OxTimeStampType : int { OxTimeStampRelative = 0, OxTimeStampAbsolute = 1 };

// The DIS time stamp: bit 0 the type, bits 1 to 31 the time past the hour
// in units of 3600 / 2^31 seconds.
class OxNetTimeStamp {
public:
    double time() const;
    OxTimeStampType type() const { return OxTimeStampType(uint32_t(myValue) & 1u); }
    void setTime(double secondsPastHour);
    void setType(OxTimeStampType type);
private:
    OxNetU32 myValue;
};

// The 12-byte DIS PDU header image.
struct OxNetPduHeader {
    static constexpr int Size = 12;
    unsigned char protocolVersion;
    unsigned char exerciseId;
    unsigned char kind;
    unsigned char protocolFamily;
    OxNetTimeStamp timeStamp;
    OxNetU16 length;
    unsigned char pduStatus;
    unsigned char padding;
};
static_assert(sizeof(OxNetPduHeader) == OxNetPduHeader::Size, "DIS header layout");

// Received bytes of a view-control PDU: a DIS header and what follows it.
struct OxNetViewControlPdu : OxNetPduHeader {};

// The toolkit's PDU kind of view-control PDUs.
constexpr int OxViewControlPduKind = 202;

// Defaults that a new PDU's header carries.
constexpr int OxDisProtocolVersion = 6;
constexpr int OxDisDefaultExercise = 1;

// A DIS PDU: the wire bytes start with the DIS header. The HLA flavours
// carry PDUs too, whole inside interactions: this class and the factory
// are a library of their own (libtsDISpdu) that every flavour links.
class OxPdu : public OxBaseMsg {
public:
    OxPdu() = default;
    OxPdu(const OxPdu&) = default;
    OxPdu& operator=(const OxPdu&) = default;
    ~OxPdu() override = default;

    // A connection makes and deletes a message for every datagram: their
    // memory is kept for reuse by the thread that freed it, so that the
    // receive path does not go to the heap once it has warmed up.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    // The start of the wire bytes as a header, or null when the PDU holds
    // less than a header.
    virtual OxNetPduHeader* netHeader() const;
    // The kind written into the header of a new PDU.
    virtual int internalGetPduKind() const { return 0; }

    int protocolVersion() const;
    void setVersion(int version);
    int exerciseId() const;
    void setExerciseId(int exercise);
    int kind() const;
    int protocolFamily() const;
    double timeStamp() const;
    OxTimeStampType timeStampType() const;
    void setTimeStamp(double time, OxTimeStampType type);
    unsigned pduLength() const;
    void setPduLength(unsigned length);
    int pduStatus() const;
    void setPduStatus(int status);

protected:
    // A new PDU: length zero bytes (in the holder's storage when it fits),
    // then the header: protocol version, exercise, kind, length.
    void initPdu(int length, OxBufferPlaceHolder* holder);
    // A received PDU: a copy of the bytes, as many as the header's length
    // field says (the receiver checked them against the datagram).
    void initPdu(const OxNetPduHeader* bytes, OxBufferPlaceHolder* holder, OxPduFactory*) {
        int count = bytes ? int(uint16_t(bytes->length)) : 0;
        if (count < OxNetPduHeader::Size) count = bytes ? OxNetPduHeader::Size : 0;
        setupBuffer(reinterpret_cast<const unsigned char*>(bytes), count, holder);
    }
    void lengthChanged() override;
};

#endif
