#include <tsDIS/pdu.h>

#include "addressSanitizer.h"

#include <cmath>
#include <new>

namespace {
constexpr double secondsPerHour = 3600.0;
constexpr double unitsPerHour = 2147483648.0;  // 2^31
}

double OxNetTimeStamp::time() const { return double(uint32_t(myValue) >> 1) * secondsPerHour / unitsPerHour; }

void OxNetTimeStamp::setTime(double secondsPastHour) {
    double past = std::isfinite(secondsPastHour) ? std::fmod(secondsPastHour, secondsPerHour) : 0.0;
    if (past < 0) past += secondsPerHour;
    double units = std::floor(past / secondsPerHour * unitsPerHour);
    uint32_t bits = units >= unitsPerHour ? 0x7FFFFFFFu : uint32_t(units);
    myValue = (bits << 1) | (uint32_t(myValue) & 1u);
}

void OxNetTimeStamp::setType(OxTimeStampType type) {
    myValue = (uint32_t(myValue) & ~1u) | (uint32_t(type) & 1u);
}

namespace {
// Under the sanitizer its allocator sees every use after free.
constexpr bool theRecycling = !OxAddressSanitizerBuild;

// Freed messages, by size class (multiples of 64 bytes up to 4 KiB), per
// thread. Larger ones go straight back to the heap. The lists need no
// construction or destruction of their own, so reaching them costs one
// thread-local lookup; a separate guard hands their blocks back to the heap
// when the thread ends, and from then on nothing more is pooled.
struct RecycledMemory {
    static constexpr std::size_t Step = 64;
    static constexpr std::size_t Classes = 64;

    struct Block {
        Block* next;
    };
    Block* free[Classes];
    bool guarded;  // the guard is set up
    bool ended;    // the guard has handed everything back

    static std::size_t classOf(std::size_t size) { return (size - 1) / Step; }
    bool pooled(std::size_t size) const { return theRecycling && !ended && size > 0 && size <= Step * Classes; }

    void* take(std::size_t size) {
        Block*& head = free[classOf(size)];
        if (!head) return ::operator new((classOf(size) + 1) * Step);
        Block* block = head;
        head = block->next;
        return block;
    }
    void give(void* memory, std::size_t size);
    void release() {
        ended = true;
        for (Block*& head : free)
            while (head) {
                Block* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
    }
};

// The library is linked, never loaded later by hand, so the thread's
// storage can be reached directly instead of through a lookup call.
thread_local RecycledMemory theRecycled __attribute__((tls_model("initial-exec"))) = {};

struct RecycledMemoryGuard {
    ~RecycledMemoryGuard() { theRecycled.release(); }
};

void RecycledMemory::give(void* memory, std::size_t size) {
    if (!guarded) {
        guarded = true;
        thread_local RecycledMemoryGuard theGuard;
        (void)theGuard;
    }
    Block*& head = free[classOf(size)];
    head = new (memory) Block{head};
}
}

void* OxPdu::operator new(std::size_t size) {
    RecycledMemory& recycled = theRecycled;
    return recycled.pooled(size) ? recycled.take(size) : ::operator new(size);
}

void OxPdu::operator delete(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    RecycledMemory& recycled = theRecycled;
    if (recycled.pooled(size)) recycled.give(memory, size);
    else ::operator delete(memory);
}

OxNetPduHeader* OxPdu::netHeader() const {
    if (length() < OxNetPduHeader::Size) return nullptr;
    return reinterpret_cast<OxNetPduHeader*>(const_cast<unsigned char*>(packet()));
}

int OxPdu::protocolVersion() const { return netHeader() ? netHeader()->protocolVersion : 0; }
void OxPdu::setVersion(int version) { if (netHeader()) netHeader()->protocolVersion = (unsigned char)version; }
int OxPdu::exerciseId() const { return netHeader() ? netHeader()->exerciseId : 0; }
void OxPdu::setExerciseId(int exercise) { if (netHeader()) netHeader()->exerciseId = (unsigned char)exercise; }
int OxPdu::kind() const { return netHeader() ? netHeader()->kind : 0; }
int OxPdu::protocolFamily() const { return netHeader() ? netHeader()->protocolFamily : 0; }
double OxPdu::timeStamp() const { return netHeader() ? netHeader()->timeStamp.time() : 0.0; }
OxTimeStampType OxPdu::timeStampType() const {
    return netHeader() ? netHeader()->timeStamp.type() : OxTimeStampRelative;
}
void OxPdu::setTimeStamp(double time, OxTimeStampType type) {
    if (!netHeader()) return;
    netHeader()->timeStamp.setTime(time);
    netHeader()->timeStamp.setType(type);
}
unsigned OxPdu::pduLength() const { return netHeader() ? unsigned(uint16_t(netHeader()->length)) : 0u; }
void OxPdu::setPduLength(unsigned length) { if (netHeader()) netHeader()->length = uint16_t(length); }
int OxPdu::pduStatus() const { return netHeader() ? netHeader()->pduStatus : 0; }
void OxPdu::setPduStatus(int status) { if (netHeader()) netHeader()->pduStatus = (unsigned char)status; }

void OxPdu::initPdu(int length, OxBufferPlaceHolder* holder) {
    setupBuffer(length, holder);
    if (OxNetPduHeader* header = netHeader()) {
        header->protocolVersion = OxDisProtocolVersion;
        header->exerciseId = OxDisDefaultExercise;
        header->kind = (unsigned char)internalGetPduKind();
        header->length = uint16_t(this->length());
    }
}

void OxPdu::lengthChanged() { setPduLength(unsigned(length())); }
