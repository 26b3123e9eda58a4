// SPDX-License-Identifier: MIT
#include <tsDIS/pdu.h>

#include "testSupport.h"

#include <gtest/gtest.h>

namespace {

// A PDU of kind 99 built the way record classes build theirs.
class TestPdu : public OxPdu {
public:
    // Builds a fresh record of length bytes, inside the holder's storage when one is given; the
    // tests below show the header filled in (version, kind 99, length in bytes 8 and 9) and every
    // other byte zero.
    explicit TestPdu(int length, OxBufferPlaceHolder* holder = nullptr) { initPdu(length, holder); }
    // Copies a received datagram, taking its length from bytes 8 and 9 rather than from the
    // buffer's size.
    TestPdu(const OxNetPduHeader* bytes) { initPdu(bytes, nullptr, nullptr); }
    int internalGetPduKind() const override { return 99; }
};

TEST(Pdu, NewPduHasItsHeaderAndZeroes) {
    TestPdu pdu(20);
    Bytes bytes = bytesOf(pdu);
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(bytes[0], OxDisProtocolVersion);
    EXPECT_EQ(bytes[2], 99);
    // The length goes big-endian into bytes 8 and 9, so 20 reads as 0, 20.
    EXPECT_EQ(slice(bytes, 8, 2), (Bytes{0, 20}));
    EXPECT_EQ(slice(bytes, 12, 8), Bytes(8, 0));
    EXPECT_EQ(pdu.kind(), 99);
    EXPECT_EQ(pdu.pduLength(), 20u);
}

TEST(Pdu, HeaderAccessors) {
    TestPdu pdu(12);
    pdu.setVersion(7);
    pdu.setExerciseId(3);
    pdu.setPduStatus(0x81);
    pdu.setPduLength(0x12345);
    EXPECT_EQ(pdu.protocolVersion(), 7);
    EXPECT_EQ(pdu.exerciseId(), 3);
    EXPECT_EQ(pdu.pduStatus(), 0x81);
    // The length field holds 16 bits, so 0x12345 keeps only 0x2345.
    EXPECT_EQ(pdu.pduLength(), 0x2345u);
    pdu.setTimeStamp(1800.0, OxTimeStampAbsolute);
    // Bytes 4 to 7 carry the stamp as DIS encodes it: the hour spans 2^31 units, so 1800 s is
    // 2^30, shifted up one bit to 0x80000000, and the lowest bit set to 1 marks it absolute; the
    // read-back is only near 1800 because of those units.
    EXPECT_EQ(slice(bytesOf(pdu), 4, 4), (Bytes{0x80, 0x00, 0x00, 0x01}));
    EXPECT_NEAR(pdu.timeStamp(), 1800.0, 1e-5);
    EXPECT_EQ(pdu.timeStampType(), OxTimeStampAbsolute);
    pdu.setStatus(5);
    pdu.setReceivedTime(2.5);
    EXPECT_EQ(pdu.status(), 5);
    EXPECT_EQ(pdu.receivedTime(), 2.5);
}

TEST(Pdu, ResizingKeepsBytesAndTheHeaderLength) {
    TestPdu pdu(16);
    pdu.packet()[12] = 0xAA;
    pdu.packet()[15] = 0xBB;
    // Inserting 2 zero bytes at 13 keeps 0xAA at 12 and moves 0xBB from 15 to 17; the header
    // length follows each change.
    ASSERT_TRUE(pdu.insertBytes(13, 2));
    EXPECT_EQ(slice(bytesOf(pdu), 12, 6), (Bytes{0xAA, 0, 0, 0, 0, 0xBB}));
    EXPECT_EQ(pdu.pduLength(), 18u);
    // Deleting 3 bytes from 12 drops 0xAA and the two inserted zeros, so 0xBB lands at 14.
    ASSERT_TRUE(pdu.deleteBytes(12, 3));
    EXPECT_EQ(slice(bytesOf(pdu), 12, 3), (Bytes{0, 0, 0xBB}));
    EXPECT_EQ(pdu.pduLength(), 15u);
    // Growing appends zeros after the kept bytes.
    ASSERT_TRUE(pdu.changeSize(20));
    EXPECT_EQ(slice(bytesOf(pdu), 14, 6), (Bytes{0xBB, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pdu.pduLength(), 20u);
}

TEST(Pdu, RefusesSizesAndPositionsOutside) {
    TestPdu pdu(16);
    Bytes before = bytesOf(pdu);
    // Sizes must lie in 0 to 65535 and insert positions in 0 to the length, and no change may push
    // the length past 65535: 16 + 65520 is 65536, and deleting 7 from 10 would reach byte 17 of a
    // 16-byte record. Each refusal leaves the bytes as they were.
    EXPECT_FALSE(pdu.changeSize(65536));
    EXPECT_FALSE(pdu.changeSize(-1));
    EXPECT_FALSE(pdu.insertBytes(17, 1));
    EXPECT_FALSE(pdu.insertBytes(-1, 1));
    EXPECT_FALSE(pdu.insertBytes(4, 65535 - 16 + 1));
    EXPECT_FALSE(pdu.deleteBytes(10, 7));
    EXPECT_FALSE(pdu.deleteBytes(0, -1));
    EXPECT_EQ(bytesOf(pdu), before);
    // 65535 itself is still accepted.
    EXPECT_TRUE(pdu.changeSize(65535));
    EXPECT_EQ(pdu.pduLength(), 65535u);
}

TEST(Pdu, HolderStorageIsUsedAndNeverOverrun) {
    unsigned char storage[32];
    std::fill(std::begin(storage), std::end(storage), 0xEE);
    OxBufferPlaceHolder holder(storage, 24);
    // 20 bytes fit the holder's 24, so the record lives in the caller's storage and zeroes only
    // its own 20 bytes.
    TestPdu pdu(20, &holder);
    EXPECT_EQ(pdu.packet(), storage);
    EXPECT_EQ(storage[19], 0);   // zeroed
    EXPECT_EQ(storage[20], 0xEE);
    pdu.packet()[13] = 0x42;
    // Growing past the holder moves the bytes, copied across, into storage the record owns,
    // without writing beyond the holder's 24 bytes.
    ASSERT_TRUE(pdu.changeSize(40));  // beyond the holder: moves out
    EXPECT_NE(pdu.packet(), storage);
    EXPECT_EQ(pdu.packet()[13], 0x42);
    EXPECT_EQ(storage[24], 0xEE);
    EXPECT_EQ(pdu.pduLength(), 40u);

    OxBufferPlaceHolder small(storage, 8);
    // A holder smaller than the record is not used at all.
    TestPdu tooBig(20, &small);
    EXPECT_NE(tooBig.packet(), storage);
    EXPECT_EQ(tooBig.length(), 20);
}

TEST(Pdu, CopiesAreDeep) {
    TestPdu a(16);
    a.packet()[12] = 1;
    // The copy and the assignment (which also grows c from 12 to 16 bytes) each get bytes of their
    // own, so a later change to a leaves both at 1.
    TestPdu b(a);
    TestPdu c(12);
    c = a;
    a.packet()[12] = 2;
    EXPECT_EQ(b.packet()[12], 1);
    EXPECT_EQ(c.packet()[12], 1);
    EXPECT_EQ(c.length(), 16);
    // Self-assignment must keep the bytes intact.
    assignToItself(c);
    EXPECT_EQ(c.packet()[12], 1);
}

TEST(Pdu, ReceivedPduCopiesTheDeclaredLength) {
    Bytes wire(30, 0x11);
    wire[8] = 0;
    wire[9] = 24;
    // The datagram has 30 bytes but declares 24; only those 24 are copied, into storage the record
    // owns.
    TestPdu received(reinterpret_cast<const OxNetPduHeader*>(wire.data()));
    EXPECT_EQ(received.length(), 24);
    EXPECT_NE(received.packet(), wire.data());
    EXPECT_EQ(received.packet()[23], 0x11);
}

// A PDU made by the receiving constructor, as a creator makes one.
class ReceivedTestPdu : public OxPdu {
public:
    // Passes the received wrapper and the holder straight to the base's receiving constructor.
    ReceivedTestPdu(OxReceivedPdu received, OxBufferPlaceHolder* holder) : OxPdu(received, holder) {}
    int internalGetPduKind() const override { return 99; }
};

// A datagram of length bytes, each its own value, with its length field.
Bytes patterned(int length) {
    // Each byte is i * 7 + 3 cut to 8 bits (3, 10, 17, ...), so a byte copied to the wrong place
    // shows; bytes 8 and 9 are then overwritten with the big-endian length.
    Bytes bytes(std::size_t(length), 0);
    for (int i = 0; i < length; ++i) bytes[std::size_t(i)] = uint8_t(i * 7 + 3);
    bytes[8] = uint8_t(length >> 8);
    bytes[9] = uint8_t(length);
    return bytes;
}

// Every length, across each way a received record is copied (the short,
// inline and long copies), into a holder and into storage of its own: the
// bytes arrive whole and not one byte past them is written.
TEST(Pdu, ReceivedBytesArriveWholeAtEveryLength) {
    for (int length = OxNetPduHeader::Size; length <= 300; ++length) {
        SCOPED_TRACE(length);
        const Bytes wire = patterned(length);
        Bytes storage(400, 0xEE);
        OxBufferPlaceHolder holder(storage.data(), int(storage.size()));
        const auto* header = reinterpret_cast<const OxNetPduHeader*>(wire.data());
        // Storage of 400 bytes filled with 0xEE takes any length up to 300, and the byte just past
        // the record must still read 0xEE.
        ReceivedTestPdu inHolder(OxReceivedPdu(header), &holder);
        ASSERT_EQ(inHolder.packet(), storage.data());
        EXPECT_EQ(bytesOf(inHolder), wire);
        EXPECT_EQ(storage[std::size_t(length)], 0xEE);

        // Here the length is passed explicitly and no holder is given, so the record copies into
        // its own storage.
        ReceivedTestPdu own(OxReceivedPdu(header, uint16_t(length)), nullptr);
        EXPECT_EQ(bytesOf(own), wire);
    }
}

// A holder over the received bytes themselves, or overlapping them: the
// record still holds what was received.
TEST(Pdu, ReceivedBytesSurviveAHolderOverThem) {
    for (int length : {20, 40, 100, 200, 300}) {
        for (int shift : {0, 1, 8, 17}) {
            SCOPED_TRACE(testing::Message() << length << " bytes, holder " << shift << " on");
            const Bytes wire = patterned(length);
            Bytes buffer(512, 0);
            std::copy(wire.begin(), wire.end(), buffer.begin());
            // Shift 0 puts the holder exactly over the received bytes; shifts 1, 8 and 17 make it
            // start inside them, so the copy's source and destination overlap.
            OxBufferPlaceHolder holder(buffer.data() + shift, int(buffer.size()) - shift);
            ReceivedTestPdu received(OxReceivedPdu(reinterpret_cast<const OxNetPduHeader*>(buffer.data())), &holder);
            EXPECT_EQ(bytesOf(received), wire);
        }
    }
}

TEST(Pdu, DefaultPduHasNoHeader) {
    // A default record has no buffer: length 0, no header, kind 0, and setting the exercise id
    // changes nothing.
    OxPdu empty;
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.netHeader(), nullptr);
    EXPECT_EQ(empty.kind(), 0);
    empty.setExerciseId(3);
    EXPECT_EQ(empty.exerciseId(), 0);
}

}  // namespace
