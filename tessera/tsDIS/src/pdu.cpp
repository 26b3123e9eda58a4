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

__thread OxRecycledMemory theOxRecycledMemory __attribute__((tls_model("initial-exec"))) = {};

namespace {
// Under the sanitizer its allocator sees every use after free.
constexpr bool theRecycling = !OxAddressSanitizerBuild;

// Hands the thread's blocks back to the heap when the thread ends; from
// then on nothing more is kept.
struct RecycledMemoryGuard {
    ~RecycledMemoryGuard() {
        OxRecycledMemory& recycled = theOxRecycledMemory;
        recycled.ended = true;
        recycled.keeping = false;
        for (OxRecycledMemory::Block*& head : recycled.free)
            while (head) {
                OxRecycledMemory::Block* next = head->next;
                ::operator delete(static_cast<void*>(head));
                head = next;
            }
    }
};
}  // namespace

void* OxPdu::newBlock(std::size_t size) {
    if (theRecycling && OxRecycledMemory::pooledSize(size))
        return ::operator new((OxRecycledMemory::classOf(size) + 1) * OxRecycledMemory::Step);
    return ::operator new(size);
}

void OxPdu::deleteBlock(void* memory, std::size_t size) noexcept {
    OxRecycledMemory& recycled = theOxRecycledMemory;
    if (theRecycling && !recycled.ended && !recycled.guarded && OxRecycledMemory::pooledSize(size)) {
        recycled.guarded = true;
        thread_local RecycledMemoryGuard theGuard;
        (void)theGuard;
        recycled.keeping = true;
        if (recycled.keep(memory, size)) return;
    }
    ::operator delete(memory);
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

void OxPdu::lengthChanged() { setPduLength(unsigned(length())); }
