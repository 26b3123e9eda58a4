// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxAreaPdu.h>

#include "gfxTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Takes the bytes by value, so fixLength works on this copy and the caller's image stays as it
// was; the two trailing constructor arguments are null here, as in receiveVersion0.
std::unique_ptr<OxGfxAreaPdu> receiveCurrent(Bytes bytes) {
    fixLength(bytes);
    return std::make_unique<OxGfxAreaPdu>(received(bytes), nullptr, nullptr);
}

// Same as receiveCurrent but builds the version-0 layout, whose slots sit 12 bytes earlier and
// which has no room for the counts or names.
std::unique_ptr<OxGfxAreaPduV0> receiveVersion0(Bytes bytes) {
    fixLength(bytes);
    return std::make_unique<OxGfxAreaPduV0>(received(bytes), nullptr, nullptr);
}

// A fresh current record is 1080 bytes. Both relative locations default to 50, the counts are zero
// and the names are empty. Even the last slot, index 15, reads the zero vector.
TEST(GfxAreaPdu, NewCurrentRecord) {
    OxGfxAreaPdu pdu;
    EXPECT_EQ(pdu.length(), 1080);
    EXPECT_EQ(pdu.relativeLocation(0), 50);
    EXPECT_EQ(pdu.relativeLocation(1), 50);
    EXPECT_EQ(pdu.numPoints(), 0);
    EXPECT_EQ(pdu.numTextureTiles(), 0);
    EXPECT_EQ(pdu.textureFilename(), OxString(""));
    EXPECT_EQ(pdu.textureDirectory(), OxString(""));
    EXPECT_EQ(pdu.point(15), OxVector64());
}

// Slots are 24 bytes, three doubles, starting at 180 in the current layout and at 168 in version
// 0. Index 15 therefore lands at 180 + 15 * 24 = 540 and at 168 + 15 * 24 = 528. The expected
// images start from each record's own default bytes with only the slot bytes overwritten, so the
// hex comparison also proves that no neighbouring byte moved.
TEST(GfxAreaPdu, SlotsAtTheirOffsetsInBothByteOrders) {
    struct Slot { int index; std::size_t current, version0; };
    const Slot slots[] = {{0, 180, 168}, {1, 204, 192}, {15, 540, 528}};
    for (bool network : {true, false}) {
        // The scope's argument matches the network flag handed to putVector64, so the records and
        // the expected bytes use the same byte order.
        ByteOrderScope order(network ? 1 : 0);
        OxGfxAreaPdu current;
        OxGfxAreaPduV0 old;
        Bytes expectedCurrent = bytesOf(current), expectedOld = bytesOf(old);
        for (const Slot& slot : slots) {
            // A fractional x, a negative y and a large z exercise the sign and exponent bytes of
            // each double.
            const OxVector64 p(slot.index + 0.5, -1, 1e10);
            current.setPoint(slot.index, p);
            old.setPoint(slot.index, p);
            putVector64(expectedCurrent, slot.current, slot.index + 0.5, -1, 1e10, network);
            putVector64(expectedOld, slot.version0, slot.index + 0.5, -1, 1e10, network);
            EXPECT_EQ(current.point(slot.index), p);
            EXPECT_EQ(old.point(slot.index), p);
        }
        // Streaming the flag tags a failure with the byte order that caused it.
        EXPECT_EQ(hex(bytesOf(current)), hex(expectedCurrent)) << network;
        EXPECT_EQ(hex(bytesOf(old)), hex(expectedOld)) << network;
    }
}

// These are indexes past the 16 slots, a negative one and the int extremes, where index * 24 no
// longer fits in an int. Each must leave every byte alone on write and read back the zero vector.
TEST(GfxAreaPdu, IndexOutsideTheSlotsChangesNothing) {
    for (int index : {16, -1, INT_MIN, INT_MAX}) {
        OxGfxAreaPdu pdu;
        const Bytes before = bytesOf(pdu);
        pdu.setPoint(index, OxVector64(1, 2, 3));
        EXPECT_EQ(bytesOf(pdu), before) << index;
        EXPECT_EQ(pdu.point(index), OxVector64()) << index;
    }
}

// The point count sits in byte 1076 and the tile count in byte 1077, one unsigned byte each. So
// 300 is kept as 300 - 256 = 44 and -1 as 255, and the getters return those stored bytes.
TEST(GfxAreaPdu, CountsAreBytesOfTheCurrentLayout) {
    OxGfxAreaPdu pdu;
    pdu.setNumPoints(300);
    pdu.setNumTextureTiles(-1);
    EXPECT_EQ(bytesOf(pdu)[1076], 44);
    EXPECT_EQ(bytesOf(pdu)[1077], 255);
    EXPECT_EQ(pdu.numPoints(), 44);
    EXPECT_EQ(pdu.numTextureTiles(), 255);
    // Neither touches the slots.
    EXPECT_EQ(pdu.point(0), OxVector64());
}

// The filename occupies bytes 564 to 819 and the directory 820 to 1075, 256 bytes each, ending
// right before the count byte 1076. Names up to 256 characters are kept whole, with no room left
// for a terminator at 256, and 300 characters are cut to 256.
TEST(GfxAreaPdu, TextureNamesFillTheirFields) {
    struct Case { std::size_t length; std::size_t kept; };
    const Case cases[] = {{0, 0}, {5, 5}, {255, 255}, {256, 256}, {300, 256}};
    for (const Case& c : cases) {
        OxGfxAreaPdu pdu;
        // A 300-character name written first and then overwritten shows that a shorter name clears
        // the rest of the field to zeros.
        pdu.setTextureFilename(OxString(std::string(300, 'f')));
        pdu.setTextureFilename(OxString(std::string(c.length, 'a')));
        pdu.setTextureDirectory(OxString(std::string(c.length, 'd')));
        const Bytes bytes = bytesOf(pdu);
        Bytes file(256, 0), directory(256, 0);
        std::memset(file.data(), 'a', c.kept);
        std::memset(directory.data(), 'd', c.kept);
        EXPECT_EQ(slice(bytes, 564, 256), file) << c.length;
        EXPECT_EQ(slice(bytes, 820, 256), directory) << c.length;
        // A full 256-byte directory must not spill into the point count that follows it.
        EXPECT_EQ(bytes[1076], 0);
        EXPECT_EQ(pdu.textureFilename().stdString(), std::string(c.kept, 'a'));
        EXPECT_EQ(pdu.textureDirectory().stdString(), std::string(c.kept, 'd'));
    }
    OxGfxAreaPdu pdu;
    // A name with an embedded NUL reads back only up to the NUL.
    pdu.setTextureFilename(OxString(std::string("ab\0cd", 5)));
    EXPECT_EQ(pdu.textureFilename(), OxString("ab"));
}

// The version-0 layout has no room for the counts and names: they read 0
// or empty and are never written, whatever the record's length.
TEST(GfxAreaPdu, Version0HasNoCountsOrNames) {
    // Starts from a current record with every count and name filled, so a version-0 record built
    // from the same bytes would expose them if it read those offsets.
    OxGfxAreaPdu filled;
    filled.setNumPoints(4);
    filled.setNumTextureTiles(3);
    filled.setTextureFilename("grass.rgb");
    filled.setTextureDirectory("textures");
    Bytes bytes = bytesOf(filled);
    putU32(bytes, 32, 7);  // no marker: a version-0 record of 1080 bytes
    putU32(bytes, 36, 2555);
    // The 0xFF padding makes any read past the version-0 layout show up as a non-zero value.
    bytes.resize(1200, 0xFF);
    // Both a fresh version-0 record and a received one are checked through the shared base
    // pointer.
    std::unique_ptr<OxGfxAreaPduBase> records[] = {std::make_unique<OxGfxAreaPduV0>(), receiveVersion0(bytes)};
    for (auto& pdu : records) {
        EXPECT_EQ(pdu->paramVersion(), 0);
        const Bytes before = bytesOf(*pdu);
        pdu->setNumPoints(5);
        pdu->setNumTextureTiles(6);
        pdu->setTextureFilename("sand.rgb");
        pdu->setTextureDirectory("t");
        EXPECT_EQ(bytesOf(*pdu), before);
        EXPECT_EQ(pdu->numPoints(), 0);
        EXPECT_EQ(pdu->numTextureTiles(), 0);
        EXPECT_EQ(pdu->textureFilename(), OxString(""));
        EXPECT_EQ(pdu->textureDirectory(), OxString(""));
        // The dump still ends with a tiling factor line of 0 and the text form with a 0 word, so
        // both forms keep their shape without the fields.
        OutputCapture capture;
        pdu->printData();
        EXPECT_EQ(capture.dumps.back().label, "tiling factor");
        EXPECT_EQ(capture.dumps.back().value, "0");
        const std::string text = pdu->string();
        EXPECT_EQ(text.substr(text.size() - 2), " 0") << text;
    }
}

// A current record cut short holds only the fields that lie wholly inside.
TEST(GfxAreaPdu, ShortReceivedRecord) {
    // The cuts sit on field boundaries. Slot 15 ends at 540 + 24 = 564, the filename at 564 + 256
    // = 820 and the directory at 1076, and the point count takes byte 1076. Each pair of cuts one
    // byte apart shows a field appearing only once its last byte is inside.
    OxGfxAreaPdu sent;
    sent.setPoint(15, OxVector64(1, 2, 3));
    sent.setTextureFilename("grass.rgb");
    sent.setTextureDirectory("textures");
    sent.setNumPoints(16);
    sent.setNumTextureTiles(2);
    const Bytes full = bytesOf(sent);
    // Each flag says whether that field should read its sent value at this cut. The tiles flag is
    // false in every case because byte 1077 is never inside.
    struct Case { std::size_t cut; bool slot15, file, directory, count, tiles; };
    const Case cases[] = {
        {563, false, false, false, false, false}, {564, true, false, false, false, false},
        {819, true, false, false, false, false},  {820, true, true, false, false, false},
        {1076, true, true, true, false, false},   {1077, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        auto pdu = receiveCurrent(slice(full, 0, c.cut));
        EXPECT_EQ(pdu->point(15), c.slot15 ? OxVector64(1, 2, 3) : OxVector64()) << c.cut;
        EXPECT_EQ(pdu->textureFilename(), OxString(c.file ? "grass.rgb" : "")) << c.cut;
        EXPECT_EQ(pdu->textureDirectory(), OxString(c.directory ? "textures" : "")) << c.cut;
        EXPECT_EQ(pdu->numPoints(), c.count ? 16 : 0) << c.cut;
        EXPECT_EQ(pdu->numTextureTiles(), c.tiles ? 2 : 0) << c.cut;
        const Bytes before = bytesOf(*pdu);
        // Only fields past the cut are written, and the image must not change. The tile count is
        // written each time because it is always past the cut.
        if (!c.file) pdu->setTextureFilename("x");
        if (!c.directory) pdu->setTextureDirectory("x");
        if (!c.count) pdu->setNumPoints(1);
        pdu->setNumTextureTiles(1);
        if (!c.slot15) pdu->setPoint(15, OxVector64(9, 9, 9));
        EXPECT_EQ(hex(bytesOf(*pdu)), hex(before)) << c.cut;
        // Dumping, printing and reparsing the short record run for every cut with no result
        // checked, only that they complete.
        OutputCapture capture;
        pdu->printData();
        std::string text = pdu->string();
        pdu->setFromString(text.c_str());
    }
}

// The dump follows the count, not the slots: slots past 16 read (0, 0, 0).
TEST(GfxAreaPdu, DumpListsAsManyPointsAsTheCountSays) {
    // A count above the 16 slots, such as 20 or 255, still yields that many Point lines, and those
    // past the slots show the zero vector.
    for (int count : {4, 20, 255}) {
        OxGfxAreaPdu pdu;
        pdu.setNumPoints(count);
        pdu.setPoint(15, OxVector64(1, 2, 3));
        pdu.setTextureFilename("f");
        pdu.setTextureDirectory("d");
        pdu.setNumTextureTiles(3);
        OutputCapture capture;
        pdu.printData();
        std::size_t points = 0;
        for (const OxDumpRecord& line : capture.dumps)
            if (line.label == "Point") ++points;
        EXPECT_EQ(points, std::size_t(count));
        // The three closing lines are the filename, the directory and the tiling factor. The
        // fourth from last must show the zero vector and the fifth from last the count as text.
        const std::size_t n = capture.dumps.size();
        EXPECT_EQ(capture.dumps[n - 3].label, "texture filename");
        EXPECT_EQ(capture.dumps[n - 3].value, "f");
        EXPECT_EQ(capture.dumps[n - 2].label, "texture directory");
        EXPECT_EQ(capture.dumps[n - 2].value, "d");
        EXPECT_EQ(capture.dumps[n - 1].label, "tiling factor");
        EXPECT_EQ(capture.dumps[n - 1].value, "3");
        EXPECT_EQ(capture.dumps[n - 4].value, OxVector64().string().stdString());
        EXPECT_EQ(capture.dumps[n - 5].value, std::to_string(count));
    }
}

// This shared fixture is object 3 of type OxGfx3DArea with four points whose x carries a fraction,
// y a sign and z a scale. It also has slot 12 set past the count, both names, and a tile count of
// 6.
OxGfxAreaPdu fourPointArea() {
    OxGfxAreaPdu pdu;
    pdu.setObjectId(OxNetU32(3));
    pdu.setType(OxNetU32(OxGfx3DArea));
    pdu.setNumPoints(4);
    for (int i = 0; i < 4; ++i) pdu.setPoint(i, OxVector64(i + 0.1, -i, 1000 * i));
    pdu.setPoint(12, OxVector64(7, 7, 7));  // beyond the count, still sent
    pdu.setTextureDirectory("textures/ground");
    pdu.setTextureFilename("grass.rgb");
    pdu.setNumTextureTiles(6);
    return pdu;
}

// The text form is the shape's own text followed by the area's part, so the check first compares
// that prefix and then reads the area's words after it.
TEST(GfxAreaPdu, TextFormListsEverySlot) {
    OxGfxAreaPdu pdu = fourPointArea();
    const std::string text = pdu.string();
    EXPECT_GT(text.size(), 400u);
    // The shape's 27 fields, two blanks, the count and 48 coordinates.
    const std::string shape = pdu.OxGfxPolyObjectPduBase::string();
    ASSERT_EQ(text.compare(0, shape.size(), shape), 0) << text;
    // After two blanks and the count come the slots in order. Slot 0 is (0.1, 0, 0), printed with
    // six decimals, and then slot 1 begins 1.100000 -1.
    EXPECT_EQ(text.substr(shape.size(), 43), "  4 0.100000 0.000000 0.000000 1.100000 -1.") << text;
    // Slot 12's three sevens are followed by slot 13's zero x, so slots are printed regardless of
    // the count of 4.
    EXPECT_NE(text.find(" 7.000000 7.000000 7.000000 0.000000"), std::string::npos);
    // The text ends with slot 15's y and z, then the directory before the filename, then the tile
    // count.
    const std::string tail = " 0.000000 0.000000 textures/ground grass.rgb 6";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
}

// Parsing the fixture's text back restores the id, the count, every slot to single precision, both
// names and the tile count. Relative location 0 still reads 50.
TEST(GfxAreaPdu, TextRoundTrip) {
    OxGfxAreaPdu pdu = fourPointArea();
    OxGfxAreaPdu parsed;
    parsed.setFromString(pdu.string());
    EXPECT_EQ(uint32_t(parsed.objectId()), 3u);
    EXPECT_EQ(parsed.numPoints(), 4);
    for (int i = 0; i < 16; ++i)
        for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(parsed.point(i)[axis], pdu.point(i)[axis]) << i;
    // Read back at single precision.
    EXPECT_EQ(parsed.point(1), OxVector64(1.1f, -1, 1000));
    EXPECT_EQ(parsed.textureDirectory(), OxString("textures/ground"));
    EXPECT_EQ(parsed.textureFilename(), OxString("grass.rgb"));
    EXPECT_EQ(parsed.numTextureTiles(), 6);
    EXPECT_EQ(parsed.relativeLocation(0), 50);
}

// Names are words of the text: a blank inside or an empty name shifts
// what follows.
TEST(GfxAreaPdu, TextureNamesThatDoNotSurviveTheText) {
    // The directory "my textures" becomes two words. The directory reads "my", the filename
    // "textures", and the tile count gets the word "grass.rgb", which reads as 0.
    OxGfxAreaPdu pdu = fourPointArea();
    pdu.setTextureDirectory("my textures");
    OxGfxAreaPdu parsed;
    parsed.setFromString(pdu.string());
    EXPECT_EQ(parsed.textureDirectory(), OxString("my"));
    EXPECT_EQ(parsed.textureFilename(), OxString("textures"));
    EXPECT_EQ(parsed.numTextureTiles(), 0);

    // An empty directory prints no word, so every later value moves one place left. The filename
    // lands in the directory, "6" lands in the filename, and nothing is left for the tile count.
    pdu.setTextureDirectory("");
    OxGfxAreaPdu shifted;
    shifted.setFromString(pdu.string());
    EXPECT_EQ(shifted.textureDirectory(), OxString("grass.rgb"));
    EXPECT_EQ(shifted.textureFilename(), OxString("6"));
    EXPECT_EQ(shifted.numTextureTiles(), 0);
}

// Parsing the plain shape text resets the area fields that fourPointArea set instead of keeping
// them.
TEST(GfxAreaPdu, ParserOfAShortText) {
    OxGfxAreaPdu pdu = fourPointArea();
    // What the text does not supply counts as 0 or empty.
    pdu.setFromString(OxGfxPolyObjectPdu().string());
    EXPECT_EQ(pdu.numPoints(), 0);
    EXPECT_EQ(pdu.point(0), OxVector64());
    EXPECT_EQ(pdu.textureFilename(), OxString(""));
    // A count of 2 and a single coordinate fill only slot 0's x. Everything after reads zero and
    // the filename stays empty.
    pdu.setFromString((std::string(OxGfxPolyObjectPdu().string()) + "  2 1.5").c_str());
    EXPECT_EQ(pdu.numPoints(), 2);
    EXPECT_EQ(pdu.point(0), OxVector64(1.5, 0, 0));
    EXPECT_EQ(pdu.point(1), OxVector64());
    EXPECT_EQ(pdu.textureFilename(), OxString(""));
    // Longest words kept: 256 characters.
    std::string text = std::string(OxGfxPolyObjectPdu().string()) + "  0";
    // The 48 zeros fill all 16 slots, so the 300-character word that follows is the directory.
    for (int i = 0; i < 48; ++i) text += " 0";
    text += " " + std::string(300, 'd') + " f 1";
    pdu.setFromString(text.c_str());
    EXPECT_EQ(pdu.textureDirectory().stdString(), std::string(256, 'd'));
}
}  // namespace
