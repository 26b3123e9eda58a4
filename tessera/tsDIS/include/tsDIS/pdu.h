// SPDX-License-Identifier: MIT
#ifndef TSDIS_PDU_H
#define TSDIS_PDU_H

#include <ts/baseMsg.h>
#include <ts/netFields.h>

#include <cstddef>
#include <cstdint>
#include <new>

class OxPduFactory;

// Freed message memory, kept for reuse by the thread that freed it, by size
// class (multiples of 64 bytes up to 4 KiB): a connection makes and deletes
// a message for every datagram, and so goes to the heap only until it has
// warmed up. A thread keeps at most KeptBytesPerClass of each class (512
// blocks of the smallest, 8 of the largest), so that one that deletes what
// another makes (a worker fed by a receiving thread) hands the rest back to
// the heap, and one class that has filled its room leaves the others
// theirs. Taking and keeping a block are inline; the heap, the first block
// kept and the thread's end are OxPdu's out-of-line part.
struct OxRecycledMemory {
    static constexpr std::size_t Step = 64;
    static constexpr std::size_t Classes = 64;
    static constexpr std::size_t KeptBytesPerClass = 32768;
    struct Block {
        Block* next;
    };

    Block* free[Classes];
    // Blocks of each class the thread may still keep: none before its
    // guard and after its end.
    uint16_t room[Classes];
    bool guarded;   // the thread's guard, which hands the blocks back, is set up
    bool ended;     // the guard has handed everything back

    // Size 0 and sizes past the last class are never pooled.
    static constexpr bool pooledSize(std::size_t size) { return size - 1 < Step * Classes; }
    static constexpr std::size_t classOf(std::size_t size) { return (size - 1) / Step; }
    static constexpr std::size_t classSize(std::size_t sizeClass) { return (sizeClass + 1) * Step; }
    static constexpr std::size_t blockSize(std::size_t size) { return classSize(classOf(size)); }
    // How many blocks of a class a thread keeps at most.
    static constexpr unsigned mostKept(std::size_t sizeClass) {
        return unsigned(KeptBytesPerClass / classSize(sizeClass));
    }

    // A kept block of size's class, or null.
    void* take(std::size_t size) {
        if (!pooledSize(size)) return nullptr;
        const std::size_t sizeClass = classOf(size);
        Block* block = free[sizeClass];
        if (block) {
            free[sizeClass] = block->next;
            ++room[sizeClass];
        }
        return block;
    }
    // Keeps a freed block; false when this thread does not keep it.
    bool keep(void* memory, std::size_t size) {
        if (!pooledSize(size)) return false;
        const std::size_t sizeClass = classOf(size);
        if (room[sizeClass] == 0) return false;
        --room[sizeClass];
        free[sizeClass] = ::new (memory) Block{free[sizeClass]};
        return true;
    }
};
static_assert(OxRecycledMemory::mostKept(0) <= UINT16_MAX, "a class's room is counted in 16 bits");
static_assert(OxRecycledMemory::mostKept(OxRecycledMemory::Classes - 1) > 0, "every class keeps some blocks");
// The libraries are linked, never loaded later by hand, so each thread's
// lists are reached directly instead of through a lookup call.
extern __thread OxRecycledMemory theOxRecycledMemory __attribute__((tls_model("initial-exec")));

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

// A received PDU as a message's receiving constructor takes it: the bytes
// and how many of them the message keeps, the count its length field gives
// and at least a header. Made from the bytes alone it reads the length
// field; a creator that has read the field already passes what it read.
class OxReceivedPdu {
public:
    OxReceivedPdu(const OxNetPduHeader* bytes) : OxReceivedPdu(bytes, bytes ? uint16_t(bytes->length) : 0) {}
    OxReceivedPdu(const OxNetPduHeader* bytes, uint16_t lengthField)
        : myBytes(bytes),
          myCount(!bytes ? 0 : lengthField < OxNetPduHeader::Size ? OxNetPduHeader::Size : lengthField) {}

    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(myBytes); }
    int count() const { return myCount; }

private:
    const OxNetPduHeader* myBytes;
    int myCount;
};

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

    // Messages live in recycled memory (OxRecycledMemory).
    static void* operator new(std::size_t size) {
        if (void* block = theOxRecycledMemory.take(size)) return block;
        return newBlock(size);
    }
    static void operator delete(void* memory, std::size_t size) noexcept {
        if (memory && !theOxRecycledMemory.keep(memory, size)) deleteBlock(memory, size);
    }
    // The same, null when the heap has no room. A constructor that throws
    // hands the block to the heap through the delete beside it, which is
    // not told the size: so no part of such a block is left poisoned.
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        if (void* block = theOxRecycledMemory.take(size)) return block;
        return newBlockOrNull(size);
    }
    static void operator delete(void* memory, const std::nothrow_t&) noexcept { ::operator delete(memory); }
    // A class aligned beyond what the heap gives every block (SIMD lanes)
    // takes its memory straight from the heap, aligned as it asks: the
    // recycled blocks have only the heap's usual alignment. The unsized
    // delete is the one that a new-expression whose constructor throws
    // calls (neither gcc nor clang takes a sized aligned one there), and
    // the one every compiler declares globally.
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* memory, std::align_val_t alignment) noexcept {
        ::operator delete(memory, alignment);
    }
    static void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
        return ::operator new(size, alignment, std::nothrow);
    }
    static void operator delete(void* memory, std::align_val_t alignment, const std::nothrow_t&) noexcept {
        ::operator delete(memory, alignment);
    }
    // A message built in the caller's storage: the recycled memory is not
    // touched, and nothing is freed when its constructor throws.
    static void* operator new(std::size_t, void* storage) noexcept { return storage; }
    static void operator delete(void*, void*) noexcept {}
    // How many freed blocks this thread keeps now, counted in its lists.
    static std::size_t blocksKeptByThisThread();

    // The start of the wire bytes as a header, or null when the PDU holds
    // less than a header.
    virtual OxNetPduHeader* netHeader() const {
        if (length() < OxNetPduHeader::Size) return nullptr;
        return reinterpret_cast<OxNetPduHeader*>(const_cast<unsigned char*>(packet()));
    }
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
    // then the header: protocol version, exercise, kind, length. Inline, so
    // that a record built in a constructor takes its kind without a call.
    void initPdu(int length, OxBufferPlaceHolder* holder) {
        setupBuffer(length, holder);
        if (OxNetPduHeader* header = netHeader()) {
            header->protocolVersion = OxDisProtocolVersion;
            header->exerciseId = OxDisDefaultExercise;
            header->kind = (unsigned char)internalGetPduKind();
            header->length = uint16_t(this->length());
        }
    }
    // A received PDU: a copy of the bytes, as many as the header's length
    // field says (the receiver checked them against the datagram).
    OxPdu(OxReceivedPdu received, OxBufferPlaceHolder* holder)
        : OxBaseMsg(received.bytes(), received.count(), holder) {}
    // The same for a PDU already made.
    void initPdu(const OxNetPduHeader* bytes, OxBufferPlaceHolder* holder, OxPduFactory*) {
        const OxReceivedPdu received(bytes);
        setupBuffer(received.bytes(), received.count(), holder);
    }
    void lengthChanged() override;

private:
    // A block from the heap: of its whole size class when that is pooled,
    // so that any thread may keep it once freed.
    static void* newBlock(std::size_t size);
    // The same, or null when the heap has no room; no part of it poisoned.
    static void* newBlockOrNull(std::size_t size) noexcept;
    // Keeps the block when this thread may start keeping, else frees it.
    static void deleteBlock(void* memory, std::size_t size) noexcept;
};

#endif
