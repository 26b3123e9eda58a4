// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfxRemoteDrawer.h>
#include <lookoutcontrol/draw/objects/gfxText2DObj.h>
#include <lookoutcontrol/draw/objects/gfxText3DObj.h>

#include "gfxTestSupport.h"
#include "loopback.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Text id 5 at screen position (0.5, 0.1), red and not flashing; every test below starts from this
// object or its image.
OxGfxText2DObject hello() { return OxGfxText2DObject(5, "Hello", OxGfxVector2D(0.5, 0.1), OxGfxColor::OxGfxRed, false); }

// The record of hello(), written out byte by byte.
Bytes helloImage() {
    // The record is 156 fixed bytes plus the characters, so "Hello" gives 161: the count goes at
    // 152 and the characters at 156, with no terminator.
    Bytes bytes = newRecordImage(161, 2560);
    putMarker(bytes);
    putU32(bytes, 40, 5);
    putU32(bytes, 44, 2561);
    // Byte 48 holds the attachment type, which is 0 for a 2D text.
    bytes[48] = 0;
    bytes[50] = 50, bytes[51] = 50;
    bytes[52] = 255, bytes[55] = 255;
    // The position maps to 2p - 1 on each axis, kept in hundredths, so 0.5 gives 0 and 0.1 gives
    // -0.8.
    putVector64(bytes, 80, 0, -0.8, 0);
    putU32(bytes, 152, 5);
    std::memcpy(&bytes[156], "Hello", 5);
    return bytes;
}

TEST(GfxText2DObject, RecordOfANewText) {
    OxGfxText2DObject text = hello();
    // A new object already holds its full record, so no updatePdu is needed for the first image.
    EXPECT_EQ(hex(bytesOf(*text.pdu())), hex(helloImage()));
}

TEST(GfxText2DObject, ChangesReachTheRecordAtUpdate) {
    OxGfxText2DObject text = hello();
    text.setText("Bye");
    text.setFlashing(true);
    text.color().setAlpha(7);
    text.position() = OxGfxVector2D(0.123, 1.2);
    // The setters and the references from color() and position() change only the object, so the
    // record still shows hello until updatePdu.
    EXPECT_EQ(hex(bytesOf(*text.pdu())), hex(helloImage()));
    text.updatePdu();
    Bytes expected = helloImage();
    expected.resize(159);
    fixLength(expected);
    expected[38] = 0x04;
    expected[55] = 7;
    // 0.123 gives 2p - 1 = -0.754, which is kept as -75 hundredths. 1.2 gives 1.4, and 140 read as
    // a signed byte is -116, so the expected value is -1.16.
    putVector64(expected, 80, -0.75, -1.16, 0);
    putU32(expected, 152, 3);
    std::memcpy(&expected[156], "Bye", 3);
    EXPECT_EQ(hex(bytesOf(*text.pdu())), hex(expected));
    text.setText("");
    text.updatePdu();
    // An empty text leaves just the 156 fixed bytes and a zero count.
    EXPECT_EQ(text.pdu()->length(), 156);
    EXPECT_EQ(slice(bytesOf(*text.pdu()), 152, 4), Bytes(4, 0));
}

TEST(GfxText2DObject, CopiesOwnTheirRecords) {
    OxGfxText2DObject text = hello();
    OxGfxText2DObject copy(text);
    copy.setText("Other");
    copy.updatePdu();
    EXPECT_EQ(hex(bytesOf(*text.pdu())), hex(helloImage()));
    text.setId(7);
    // setId writes the record at once, big-endian at 40, without waiting for updatePdu.
    EXPECT_EQ(slice(bytesOf(*text.pdu()), 40, 4), (Bytes{0, 0, 0, 7}));
    assignToItself(copy);
    EXPECT_EQ(copy.text(), OxString("Other"));
}

TEST(GfxText3DObject, Attachments) {
    struct Case { OxGfx3DAttachPoint point; int type; std::size_t at; Bytes wire; };
    Bytes entity(6), object(4), location(24);
    putEntity(entity, 0, 1, 2, 3);
    putU32(object, 0, 12);
    putVector64(location, 0, 1, 2, 3);
    const Case cases[] = {
        {OxGfx3DAttachPoint(OxEntityIdentifier(1, 2, 3)), 2, 56, entity},
        {OxGfx3DAttachPoint(12, 75.9), 3, 68, object},
        {OxGfx3DAttachPoint(OxVector64(1, 2, 3)), 0, 80, location},
        {OxGfx3DAttachPoint(), 0, 80, Bytes(24, 0)},
    };
    // Each attachment kind writes its own place: an entity's six bytes at 56, an object's id at
    // 68, a location's three doubles at 80. An empty attach point reads as a zero location.
    for (const Case& c : cases) {
        OxGfxText3DObject text(6, "x", c.point, OxVector64(0, 0, 10), OxGfxColor::OxGfxGreen, true);
        const Bytes bytes = bytesOf(*text.pdu());
        EXPECT_EQ(bytes[48], c.type);
        EXPECT_EQ(slice(bytes, c.at, c.wire.size()), c.wire) << c.type;
        // Byte 50 stays 50 except in the object case, where the given 75.9 is expected truncated
        // to 75.
        EXPECT_EQ(bytes[50], c.type == 3 ? 75 : 50);
        EXPECT_EQ(bytes[38], 0x04);
        EXPECT_EQ(slice(bytes, 52, 4), (Bytes{0, 255, 0, 255}));
        Bytes offset(24);
        putVector64(offset, 0, 0, 0, 10);
        EXPECT_EQ(slice(bytes, 128, 24), offset);
        EXPECT_EQ(slice(bytes, 44, 4), (Bytes{0, 0, 0x0A, 0x02}));  // 2562
    }
}

TEST(GfxText3DObject, ChangesReachTheRecordAtUpdate) {
    OxGfxText3DObject text(6, "x", OxGfx3DAttachPoint(), OxVector64(), OxGfxColor(), false);
    const Bytes before = bytesOf(*text.pdu());
    text.attachment().setDrawObjectId(3);
    text.enuOffset() = OxVector64(1, 1, 1);
    text.setText("yz");
    // Changes made through attachment() and enuOffset() are also held back until updatePdu.
    EXPECT_EQ(bytesOf(*text.pdu()), before);
    text.updatePdu();
    const Bytes after = bytesOf(*text.pdu());
    // Setting a draw-object id turns the attachment into the object kind, type 3, and "yz" makes
    // the record 156 + 2 bytes.
    EXPECT_EQ(after[48], 3);
    EXPECT_EQ(after.size(), 158u);
    EXPECT_EQ(text.attachment().attachmentType(), OxGfx3DAttachObject);
}

// Texts drawn through the remote drawer reach another connection byte for byte.
TEST(GfxTextObjectLoopback, TextsReachAnotherConnection) {
    LoopbackExercise exercise;
    ASSERT_TRUE(exercise.good());
    LoopbackReceiver& receiver = exercise.receiver;
    Bytes flat = helloImage();
    putEntity(flat, 18, 3, 9, 0);  // the drawer's sender identifier
    Bytes spatial;
    {
        OxLookoutRemoteDrawer drawer(&exercise.connection, OxEntityIdentifier(1, 1, 1), 1);
        drawer.add(new OxGfxText2DObject(hello()));
        auto* text3 = new OxGfxText3DObject(8, "over there", OxGfx3DAttachPoint(OxEntityIdentifier(1, 2, 3)),
                                            OxVector64(0, 0, 5), OxGfxColor::OxGfxYellow, true);
        drawer.add(text3);
        // The bytes are copied inside the block, so text3 is not read after the drawer is gone.
        spatial = bytesOf(*text3->pdu());
    }
    // The two texts are expected first, in the order they were added.
    ASSERT_TRUE(receiver.waitFor(4));
    EXPECT_EQ(hex(receiver.received[0]), hex(flat));
    EXPECT_EQ(hex(receiver.received[1]), hex(spatial));
    // The ten characters of "over there" follow the count at 156.
    EXPECT_EQ(slice(receiver.received[1], 156, 10), Bytes(spatial.begin() + 156, spatial.end()));
    EXPECT_EQ(slice(receiver.received[1], 18, 6), (Bytes{0, 3, 0, 9, 0, 0}));
}

}  // namespace
