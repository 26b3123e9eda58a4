// SPDX-License-Identifier: MIT
// Decoding a received kind-202 datagram into its typed message, for every
// record family, against a hand-written decoder of the same contract.
//   build/bench/decode_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
//       --benchmark_report_aggregates_only=true
// Both sides, per datagram (a record as it comes off the wire, in a buffer
// of its own):
// - check the datagram: at least a DIS header, a length field from the
//   header to the bytes received, kind 202;
// - read the command only when the record holds it, and pick the class by
//   it (for draw-control families also by the layout marker and version),
//   refusing a record shorter than its class's fixed part: such a record
//   and every unknown command give the fallback message that keeps the bytes;
// - copy the record into the caller's reused storage, within its capacity
//   (the hand side refuses a record that does not fit, which these samples
//   never reach, where the library copies it elsewhere); a draw-control record
//   gets its class's family code as its command there;
// - make a typed message over those bytes on per-thread recycled memory,
//   hand it to a callback that reads its command through the checked
//   accessor, and delete it.
// Library: OxPduFactory::build with OxLookoutControlPdu::create, as the
// exercise connection calls it. Hand: one switch and a class template; it
// writes the family code too, which the library does for every draw-control
// record it receives (left out, the hand side did less work). Neither reads
// any field but the command: the message classes' own state beyond the
// bytes (caches, the text buffer) is the library's cost of making one.
#include <lookoutcontrol/lookoutControlPdu.h>

#include <lookoutcontrol/draw/gfxDrawControlFactory.h>
#include <lookoutcontrol/draw/records/gfxAreaPdu.h>
#include <lookoutcontrol/draw/records/gfxAttributePdu.h>
#include <lookoutcontrol/draw/records/gfxAttributeUpdatePdu.h>
#include <lookoutcontrol/draw/records/gfxCommandPdu.h>
#include <lookoutcontrol/draw/records/gfxLayerPdu.h>
#include <lookoutcontrol/draw/records/gfxLinePdu.h>
#include <lookoutcontrol/draw/records/gfxPolyObjectPdu.h>
#include <lookoutcontrol/draw/records/gfxTextPdu.h>
#include <lookoutcontrol/draw/records/gfxTrianglePdu.h>
#include <lookoutcontrol/view/modelessVcPdu.h>
#include <lookoutcontrol/view/viewControlFactory.h>
#include <tsDIS/pduFactory.h>

#include "testSupport.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <cstring>
#include <memory>
#include <new>

namespace {

// ---- The hand-written decoder ----

uint16_t readU16(const unsigned char* at) {
    uint16_t v;
    std::memcpy(&v, at, 2);
    return ntohs(v);
}
void writeU16(unsigned char* at, uint16_t value) {
    const uint16_t wire = htons(value);
    std::memcpy(at, &wire, 2);
}
uint32_t readU32(const unsigned char* at) {
    uint32_t v;
    std::memcpy(&v, at, 4);
    return ntohl(v);
}

// Freed messages kept per thread for the next one, as the library keeps its own.
struct Spare {
    Spare* next;
};
thread_local Spare* theSpares = nullptr;

// A typed message over the record's bytes; every read is checked against them.
class HandMessage {
public:
    static constexpr std::size_t BlockSize = 64;
    HandMessage(const unsigned char* bytes, int length) : myBytes(bytes), myLength(length) {}
    virtual ~HandMessage() = default;
    int command() const { return myLength >= 28 ? readU16(myBytes + 26) : 0; }

    static void* operator new(std::size_t) {
        if (Spare* spare = theSpares) {
            theSpares = spare->next;
            return spare;
        }
        return ::operator new(BlockSize);
    }
    static void operator delete(void* memory) noexcept { theSpares = new (memory) Spare{theSpares}; }

private:
    const unsigned char* myBytes;
    int myLength;
};

// One class per command or family code and layout.
template <int Code, int Layout = 0>
class HandRecord : public HandMessage {
public:
    using HandMessage::HandMessage;
};
static_assert(sizeof(HandRecord<0>) <= HandMessage::BlockSize, "recycled block size");

// The draw-control family in the layout the record announces; the record
// takes the family code of its class (a current-layout segmented line is a
// line).
template <int Family, int CurrentFamily = Family>
HandMessage* handDrawRecord(unsigned char* bytes, int length, bool current, int currentFixed, int v0Fixed) {
    if (current) {
        if (length < currentFixed) return new HandRecord<-1>(bytes, length);
        writeU16(bytes + 26, CurrentFamily);
        return new HandRecord<Family, 1>(bytes, length);
    }
    if (length < v0Fixed) return new HandRecord<-1>(bytes, length);
    writeU16(bytes + 26, Family);
    return new HandRecord<Family, 0>(bytes, length);
}

HandMessage* handDecode(const unsigned char* datagram, int count, unsigned char* storage, int capacity) {
    if (count < 12) return nullptr;
    const int length = readU16(datagram + 8);
    if (length < 12 || length > count || datagram[2] != 202) return nullptr;
    if (length > capacity) return nullptr;  // the library moves such a record out of the caller's storage
    std::memcpy(storage, datagram, std::size_t(length));
    const int command = length >= 28 ? readU16(storage + 26) : -1;
    const bool current = length >= 38 && readU32(storage + 32) == 0x600DF00Du && readU16(storage + 36) != 0;
    switch (command) {
#define VIEW(code) \
    case code: return new HandRecord<code>(storage, length);
#define VIEW_AND_STATUS(code) VIEW(code) VIEW(code + 500)
        VIEW_AND_STATUS(0) VIEW_AND_STATUS(1) VIEW_AND_STATUS(2) VIEW_AND_STATUS(3) VIEW_AND_STATUS(4)
        VIEW_AND_STATUS(5) VIEW_AND_STATUS(6) VIEW_AND_STATUS(7) VIEW_AND_STATUS(8) VIEW_AND_STATUS(9)
        VIEW_AND_STATUS(10) VIEW(11) VIEW_AND_STATUS(12) VIEW(13) VIEW(14)
#define DRAW(code, record) \
    case code: return handDrawRecord<code>(storage, length, current, record::RecordLength.current, record::RecordLength.version0);
        DRAW(2510, OxGfxCommandPdu) DRAW(2540, OxGfxPolyObjectPdu) DRAW(2550, OxGfxTrianglePdu)
        DRAW(2553, OxGfxAreaPdu) DRAW(2560, OxGfxTextPdu) DRAW(2570, OxGfxAttributePdu)
        DRAW(2580, OxGfxAttributeUpdatePdu) DRAW(2590, OxGfxLayerPdu)
    case 2520:
        return handDrawRecord<2520>(storage, length, current, OxGfxLinePdu::CurrentLength, OxGfxLinePdu::SingleLengthV0);
    case 2530:
        return handDrawRecord<2530, 2520>(storage, length, current, OxGfxLinePdu::CurrentLength,
                                    OxGfxLinePdu::SegmentedLengthV0);
#undef DRAW
#undef VIEW_AND_STATUS
#undef VIEW
    default: return new HandRecord<-1>(storage, length);
    }
}

// ---- Samples: one record of each family as it comes off the wire ----

Bytes bytesOfOwned(OxLookoutControlPdu* message) {
    std::unique_ptr<OxLookoutControlPdu> owned(message);
    return bytesOf(*owned);
}
Bytes viewSample(int command) {
    if (command == OxViewerModeless) return bytesOfOwned(new OxModelessVCPdu);
    return bytesOfOwned(OxNewViewControlPdu(command));
}
Bytes drawSample(int type) { return bytesOfOwned(OxNewDrawControlPdu(OxViewerCommand(type))); }
Bytes drawV0Sample(int type) { return bytesOfOwned(OxNewDrawControlPduV0(OxViewerCommand(type))); }
Bytes unknownSample(int command) {
    Bytes bytes = viewSample(OxViewerAbsolute);
    bytes[26] = uint8_t(command >> 8);  // a command no class takes
    bytes[27] = uint8_t(command);
    return bytes;
}

long theCommands = 0;
void takeLibrary(OxBaseMsg* message) {
    theCommands += static_cast<OxLookoutControlPdu*>(message)->viewerCommand();
}
void takeHand(HandMessage* message) { theCommands += message->command(); }

void BM_LibraryDecode(benchmark::State& state, Bytes (*sampleOf)(int), int code) {
    const Bytes sample = sampleOf(code);
    OxPduFactory factory;
    factory.addCreator(OxLookoutControlPduKind, OxLookoutControlPdu::create);
    std::vector<unsigned char> storage(65536);
    OxBufferPlaceHolder holder(storage.data(), int(storage.size()));
    void (*volatile callback)(OxBaseMsg*) = takeLibrary;
    for (auto _ : state) {
        std::unique_ptr<OxBaseMsg> message(factory.build(sample.data(), int(sample.size()), &holder));
        callback(message.get());
    }
    benchmark::DoNotOptimize(theCommands);
}

void BM_HandDecode(benchmark::State& state, Bytes (*sampleOf)(int), int code) {
    const Bytes sample = sampleOf(code);
    std::vector<unsigned char> storage(65536);
    HandMessage* (*volatile decode)(const unsigned char*, int, unsigned char*, int) = handDecode;
    void (*volatile callback)(HandMessage*) = takeHand;
    for (auto _ : state) {
        std::unique_ptr<HandMessage> message(
            decode(sample.data(), int(sample.size()), storage.data(), int(storage.size())));
        callback(message.get());
    }
    benchmark::DoNotOptimize(theCommands);
}

// The samples are made when a benchmark starts, not while the program loads.
#define DECODE_PAIR(name, sampleOf, code)                   \
    BENCHMARK_CAPTURE(BM_LibraryDecode, name, sampleOf, code); \
    BENCHMARK_CAPTURE(BM_HandDecode, name, sampleOf, code)

DECODE_PAIR(absolute, viewSample, OxViewerAbsolute);
DECODE_PAIR(tether, viewSample, OxViewerTether);
DECODE_PAIR(compass, viewSample, OxViewerCompass);
DECODE_PAIR(mimic, viewSample, OxViewerMimic);
DECODE_PAIR(turret, viewSample, OxViewerTurret);
DECODE_PAIR(orbit, viewSample, OxViewerOrbit);
DECODE_PAIR(track, viewSample, OxViewerTrack);
DECODE_PAIR(tetherTrack, viewSample, OxViewerTetherTrack);
DECODE_PAIR(mimicTrack, viewSample, OxViewerMimicTrack);
DECODE_PAIR(group, viewSample, OxViewerGroup);
DECODE_PAIR(modeless, viewSample, OxViewerModeless);
DECODE_PAIR(options, viewSample, OxViewerOptions);
DECODE_PAIR(pivot, viewSample, OxViewerPivot);
DECODE_PAIR(move, viewSample, OxViewerMove);
DECODE_PAIR(requestState, viewSample, OxViewerRequestState);
DECODE_PAIR(statusOrbit, viewSample, OxViewerStatusOrbit);
DECODE_PAIR(drawCommand, drawSample, OxGfxCommandRemove);
DECODE_PAIR(drawCommandV0, drawV0Sample, OxGfxCommandRemove);
DECODE_PAIR(drawLayer, drawSample, OxGfxLayer);
DECODE_PAIR(drawLayerV0, drawV0Sample, OxGfxLayer);
DECODE_PAIR(drawLine, drawSample, OxGfx2DLine);
DECODE_PAIR(drawLineV0, drawV0Sample, OxGfx2DLine);
DECODE_PAIR(drawSegmentedLineV0, drawV0Sample, OxGfx2DSegmentedLine);
DECODE_PAIR(drawShape, drawSample, OxGfxCircle);
DECODE_PAIR(drawShapeV0, drawV0Sample, OxGfxCircle);
DECODE_PAIR(drawTriangle, drawSample, OxGfx2DTriangle);
DECODE_PAIR(drawTriangleV0, drawV0Sample, OxGfx2DTriangle);
DECODE_PAIR(drawArea, drawSample, OxGfx3DArea);
DECODE_PAIR(drawText, drawSample, OxGfx2DText);
DECODE_PAIR(drawTextV0, drawV0Sample, OxGfx2DText);
DECODE_PAIR(drawAttribute, drawSample, OxGfxAttributeGroupTemplate);
DECODE_PAIR(drawAttributeV0, drawV0Sample, OxGfxAttributeGroupTemplate);
DECODE_PAIR(drawAttributeUpdate, drawSample, OxGfxAttributeValueSet);
DECODE_PAIR(drawAttributeUpdateV0, drawV0Sample, OxGfxAttributeValueSet);
DECODE_PAIR(unknown, unknownSample, 99);

}  // namespace
