// SPDX-License-Identifier: MIT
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
using Block = OxRecycledMemory::Block;

// Blocks are reused unless the build asks for the plain heap.
constexpr bool theRecycling = !OxPlainHeapBuild;

// Under the address sanitizer a thread keeps its blocks in lists of this
// file's own, which the inline paths never find filled (so every message
// is made and deleted here), and a block is poisoned while it is kept: a
// use of a deleted message is seen until its block is taken again. The
// part of a block past its message stays poisoned, so that a read past the
// message is seen too.
__thread OxRecycledMemory thePoisonedMemory __attribute__((tls_model("initial-exec"))) = {};

OxRecycledMemory& theKeptHere() { return OxAddressSanitizerBuild ? thePoisonedMemory : theOxRecycledMemory; }

void* takePoisoned(std::size_t size) {
    Block* head = thePoisonedMemory.free[OxRecycledMemory::classOf(size)];
    if (!head) return nullptr;
    OxUnpoison(head, sizeof *head);
    void* block = thePoisonedMemory.take(size);
    OxUnpoison(block, size);
    return block;
}

void freeBlock(void* memory, std::size_t blockSize) {
    OxUnpoison(memory, blockSize);
    ::operator delete(memory);
}

// Hands the thread's blocks back to the heap when the thread ends; from
// then on nothing more is kept.
struct RecycledMemoryGuard {
    ~RecycledMemoryGuard() {
        OxRecycledMemory& recycled = theKeptHere();
        recycled.ended = true;
        for (uint16_t& room : recycled.room) room = 0;
        for (std::size_t sizeClass = 0; sizeClass < OxRecycledMemory::Classes; ++sizeClass) {
            const std::size_t blockSize = OxRecycledMemory::classSize(sizeClass);
            for (Block*& head = recycled.free[sizeClass]; head;) {
                OxUnpoison(head, sizeof *head);
                Block* next = head->next;
                freeBlock(head, blockSize);
                head = next;
            }
        }
    }
};
}  // namespace

void* OxPdu::newBlock(std::size_t size) {
    if (!theRecycling || !OxRecycledMemory::pooledSize(size)) return ::operator new(size);
    if (OxAddressSanitizerBuild)
        if (void* block = takePoisoned(size)) return block;
    const std::size_t blockSize = OxRecycledMemory::blockSize(size);
    unsigned char* block = static_cast<unsigned char*>(::operator new(blockSize));
    OxPoison(block + size, blockSize - size);
    return block;
}

void* OxPdu::newBlockOrNull(std::size_t size) noexcept {
    try {
        void* block = newBlock(size);
        if (theRecycling && OxRecycledMemory::pooledSize(size)) OxUnpoison(block, OxRecycledMemory::blockSize(size));
        return block;
    } catch (...) {
        return nullptr;
    }
}

void OxPdu::deleteBlock(void* memory, std::size_t size) noexcept {
    if (!theRecycling || !OxRecycledMemory::pooledSize(size)) return ::operator delete(memory);
    OxRecycledMemory& recycled = theKeptHere();
    if (!recycled.guarded && !recycled.ended) {
        recycled.guarded = true;
        thread_local RecycledMemoryGuard theGuard;
        (void)theGuard;
        for (std::size_t sizeClass = 0; sizeClass < OxRecycledMemory::Classes; ++sizeClass)
            recycled.room[sizeClass] = uint16_t(OxRecycledMemory::mostKept(sizeClass));
    }
    const std::size_t blockSize = OxRecycledMemory::blockSize(size);
    if (!recycled.keep(memory, size)) return freeBlock(memory, blockSize);
    OxPoison(memory, blockSize);
}

// Reads the lists, poisoned or not.
__attribute__((no_sanitize("address"))) std::size_t OxPdu::blocksKeptByThisThread() {
    std::size_t count = 0;
    for (const Block* head : theKeptHere().free)
        for (const Block* block = head; block; block = block->next) ++count;
    return count;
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
