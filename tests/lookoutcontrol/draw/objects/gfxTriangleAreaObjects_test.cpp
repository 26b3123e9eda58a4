// SPDX-License-Identifier: MIT
// 2D and 3D triangle objects and the 3D area object: what their updatePdu
// writes into the triangle and area records, byte by byte in both byte
// orders, and the same records drawn through the remote drawer over loopback.

#include <lookoutcontrol/draw/gfxRemoteDrawer.h>
#include <lookoutcontrol/draw/objects/gfxArea3DObj.h>
#include <lookoutcontrol/draw/objects/gfxTriangleObj.h>

#include "controlListener.h"
#include "gfxTestSupport.h"
#include "loopback.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

const double pi = 3.141592653589793;
// The colour's bytes 10, 20, 30, 40 land at 52 to 55 in every record built here.
const OxGfxColor colour(10, 20, 30, 40);

// Both casts throw std::bad_cast if the object's record is of another class.
OxGfxTrianglePdu& triangleRecord(OxGfxObject& object) { return dynamic_cast<OxGfxTrianglePdu&>(*object.pdu()); }
OxGfxAreaPdu& areaRecord(OxGfxObject& object) { return dynamic_cast<OxGfxAreaPdu&>(*object.pdu()); }

// A new current-layout record of the triangle or area (relative locations
// 50, pattern 0) with the object's identifier, type and colour.
Bytes recordImage(int length, int family, uint32_t id, uint32_t type, bool network) {
    // network true writes every multi-byte field in network byte order and false in the other
    // order, to match the ByteOrderScope a test sets.
    Bytes bytes = newLayoutImage(length, family, 1, network);
    putU32(bytes, 40, id, network);
    putU32(bytes, 44, type, network);
    bytes[50] = 50, bytes[51] = 50;
    bytes[52] = 10, bytes[53] = 20, bytes[54] = 30, bytes[55] = 40;
    return bytes;
}

// Id 8 with vertices (0, 0), (0.1, 0) and (0, 0.1), offset (0.25, 1), scale (1, 1.5) and a quarter
// turn; it is filled, uses pattern 7 and does not flash.
OxGfxTriangle2DObject flatTriangle() {
    return OxGfxTriangle2DObject(8, OxGfxVector2D(0, 0), OxGfxVector2D(0.1, 0), OxGfxVector2D(0, 0.1),
                                 OxGfxVector2D(0.25, 1), OxGfxVector2D(1, 1.5), pi / 2, colour, true, 7, false);
}

Bytes flatTriangleImage(bool network = true) {
    // Both the 2D and the 3D triangle records are 256 bytes.
    Bytes bytes = recordImage(256, 2550, 8, 2551, network);
    bytes[38] = 0x40;                                 // fill
    putVector64(bytes, 80, -0.5, 1, 0, network);      // screen bytes -50 and 100, kept as b / 100
    putU32(bytes, 152, 7, network);                   // pattern
    putVector32(bytes, 156, 1, 1.5f, 0, network);     // the scale as it is
    putVector32(bytes, 168, 0, 0, 90, network);       // degrees in phi
    putVector64(bytes, 208, 0.2, 0, 0, network);      // the vertices doubled; point 0 is (0, 0, 0)
    putVector64(bytes, 232, 0, 0.2, 0, network);
    return bytes;
}

OxGfxTriangle3DObject spatialTriangle() {
    // Id 9 with three spatial vertices, flashing.
    return OxGfxTriangle3DObject(9, OxVector64(1, 2, 3), OxVector64(4, 5, 6), OxVector64(7, 8, 9), colour, true);
}

// The record's defaults stay: attachment, pattern, fill, scale, rotation.
Bytes spatialTriangleImage(bool network = true) {
    Bytes bytes = recordImage(256, 2550, 9, 2552, network);
    bytes[38] = 0x04;  // flashing
    // 3D vertices go to 184, 208 and 232 as they are, with no doubling.
    putVector64(bytes, 184, 1, 2, 3, network);
    putVector64(bytes, 208, 4, 5, 6, network);
    putVector64(bytes, 232, 7, 8, 9, network);
    return bytes;
}

// Vertex i is (i, 2i, 1.5), so a test can rebuild any vertex from its index.
std::vector<OxVector64> vertices(int count) {
    std::vector<OxVector64> list;
    for (int i = 0; i < count; ++i) list.emplace_back(i, 2 * i, 1.5);
    return list;
}

// Four vertices, directory "textures", file "grass.rgb", three tiles, flashing.
OxGfxArea3DObject grass() { return OxGfxArea3DObject(11, vertices(4), colour, "textures", "grass.rgb", 3, true); }

// Four points in slots 0 to 3, the others (0, 0, 0); the attachment,
// pattern, scale and rotation keep the new record's values.
Bytes grassImage(bool network = true) {
    // An area record is a fixed 1080 bytes whatever the vertex count.
    Bytes bytes = recordImage(1080, 2553, 11, 2555, network);
    bytes[38] = 0x04;
    // Point i sits at 180 + 24i, so sixteen slots of three doubles fill bytes 180 to 563.
    for (int i = 0; i < 4; ++i) putVector64(bytes, 180 + 24 * std::size_t(i), i, 2 * i, 1.5, network);
    // The file name goes at 564 and the directory at 820, each in a 256-byte field.
    std::memcpy(&bytes[564], "grass.rgb", 9);
    std::memcpy(&bytes[820], "textures", 8);
    // The vertex count and then the tile count follow, one byte each.
    bytes[1076] = 4;
    bytes[1077] = 3;
    return bytes;
}

TEST(GfxTriangleObject, RecordsInBothByteOrders) {
    for (bool network : {true, false}) {
        // The objects are built inside the scope, so their records are written in the byte order
        // it sets.
        ByteOrderScope order(network ? 1 : 0);
        OxGfxTriangle2DObject flat = flatTriangle();
        EXPECT_EQ(hex(bytesOf(*flat.pdu())), hex(flatTriangleImage(network))) << network;
        OxGfxTriangle3DObject spatial = spatialTriangle();
        EXPECT_EQ(hex(bytesOf(*spatial.pdu())), hex(spatialTriangleImage(network))) << network;
    }
}

TEST(GfxTriangle2DObject, RecordFollowsOnlyAtUpdatePdu) {
    OxGfxTriangle2DObject triangle = flatTriangle();
    // Setter and reference changes stay in the object until updatePdu.
    triangle.setVertex1(OxGfxVector2D(1, 2));
    triangle.vertex3() = OxGfxVector2D(-1, 0);
    triangle.offset() = OxGfxVector2D(0.5, 0.5);
    triangle.scale() = OxGfxVector2D(2, 3);
    triangle.setRotation(pi);
    triangle.setFill(false);
    triangle.setPattern(1);
    triangle.setFlashing(true);
    EXPECT_EQ(hex(bytesOf(*triangle.pdu())), hex(flatTriangleImage()));
    triangle.updatePdu();
    // After the update, flashing without fill gives 0x04 and offset (0.5, 0.5) maps to screen 0. A
    // rotation of pi becomes 180 degrees, vertex (1, 2) doubled is (2, 4, 0), and (-1, 0) becomes
    // (-2, 0, 0).
    Bytes expected = flatTriangleImage();
    expected[38] = 0x04;
    putVector64(expected, 80, 0, 0, 0);
    putU32(expected, 152, 1);
    putVector32(expected, 156, 2, 3, 0);
    putVector32(expected, 168, 0, 0, 180);
    putVector64(expected, 184, 2, 4, 0);
    putVector64(expected, 232, -2, 0, 0);
    EXPECT_EQ(hex(bytesOf(*triangle.pdu())), hex(expected));
}

TEST(GfxTriangle3DObject, RecordFollowsOnlyAtUpdatePdu) {
    OxGfxTriangle3DObject triangle = spatialTriangle();
    triangle.setVertex1(OxVector64(0, 0, 1));
    // vertex3() returns a writable vector, so a single component can change.
    triangle.vertex3()[0] = -7;
    triangle.setFlashing(false);
    triangle.color().setAlpha(255);
    EXPECT_EQ(hex(bytesOf(*triangle.pdu())), hex(spatialTriangleImage()));
    triangle.updatePdu();
    Bytes expected = spatialTriangleImage();
    // Without flashing, the flag byte is 0.
    expected[38] = 0;
    expected[55] = 255;
    putVector64(expected, 184, 0, 0, 1);
    putVector64(expected, 232, -7, 8, 9);
    EXPECT_EQ(hex(bytesOf(*triangle.pdu())), hex(expected));
}

TEST(GfxTriangleObject, CopiesOwnTheirRecords) {
    OxGfxTriangle2DObject flat = flatTriangle();
    OxGfxTriangle2DObject flatCopy(flat);
    flatCopy.setPattern(99);
    flatCopy.updatePdu();
    EXPECT_EQ(hex(bytesOf(*flat.pdu())), hex(flatTriangleImage()));
    // Assignment copies the record as well as the fields, so the two compare equal byte for byte.
    flat = flatCopy;
    EXPECT_EQ(bytesOf(*flat.pdu()), bytesOf(*flatCopy.pdu()));
    // Assigning the object to itself must keep pattern 99.
    flat = static_cast<OxGfxTriangle2DObject&>(flat);
    EXPECT_EQ(flat.pattern(), 99u);

    OxGfxTriangle3DObject spatial = spatialTriangle();
    OxGfxTriangle3DObject spatialCopy(spatial);
    spatialCopy.setVertex2(OxVector64());
    spatialCopy.updatePdu();
    EXPECT_EQ(hex(bytesOf(*spatial.pdu())), hex(spatialTriangleImage()));
    // setId reaches the record without updatePdu.
    spatial.setId(70);
    EXPECT_EQ(slice(bytesOf(*spatial.pdu()), 40, 4), (Bytes{0, 0, 0, 70}));
    // The copy's new second vertex does not reach the original's record.
    EXPECT_EQ(triangleRecord(spatial).point(1), OxVector64(4, 5, 6));
}

TEST(GfxArea3DObject, RecordInBothByteOrders) {
    for (bool network : {true, false}) {
        ByteOrderScope order(network ? 1 : 0);
        OxGfxArea3DObject area = grass();
        EXPECT_EQ(hex(bytesOf(*area.pdu())), hex(grassImage(network))) << network;
    }
    OxGfxArea3DObject area = grass();
    EXPECT_EQ(area.textureDirectory(), OxString("textures"));
    EXPECT_EQ(area.textureFilename(), OxString("grass.rgb"));
    EXPECT_EQ(area.numTextureTiles(), 3);
}

// The object keeps every vertex; the record holds the first 16 and the
// count's low eight bits, the tiles' low eight bits, names of 256 bytes.
TEST(GfxArea3DObject, WhatTheRecordHasNoRoomFor) {
    struct Case {
        int vertices;
        int tiles;
        std::size_t nameLength;
        int sentPoints, sentTiles;
        std::size_t sentNameLength;
    };
    // In these cases 300 vertices give a count of 300 - 256 = 44, 260 tiles give 4 and -1 gives
    // 255. A 300-byte name keeps its first 256 bytes, and a 256-byte name fits with no byte to
    // spare.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {16, 255, 255, 16, 255, 255},
        {20, 260, 300, 20, 4, 256},
        {300, -1, 256, 44, 255, 256},
    };
    for (const Case& c : cases) {
        const std::string name(c.nameLength, 'n');
        OxGfxArea3DObject area(11, vertices(c.vertices), colour, name.c_str(), "f", c.tiles, false);
        OxGfxAreaPdu& record = areaRecord(area);
        // numPoints reads back the count byte, so 20 vertices read back as 20 though only 16
        // points are stored.
        EXPECT_EQ(record.numPoints(), c.sentPoints) << c.vertices;
        EXPECT_EQ(record.numTextureTiles(), c.sentTiles) << c.tiles;
        EXPECT_EQ(record.textureDirectory().stdString(), name.substr(0, c.sentNameLength)) << c.nameLength;
        EXPECT_EQ(area.textureDirectory().stdString(), name);
        // Slots past the vertex count stay zero, and vertices past the sixteenth are not written.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(record.point(i), i < c.vertices ? OxVector64(i, 2 * i, 1.5) : OxVector64()) << i;
        // The object still holds its last vertex, even the 300th; with no vertices the index is
        // -1, which gives the zero vector.
        EXPECT_EQ(area.vertex(c.vertices - 1), c.vertices ? OxVector64(c.vertices - 1, 2 * (c.vertices - 1), 1.5)
                                                           : OxVector64());
        EXPECT_EQ(area.pdu()->length(), 1080);
    }
}

TEST(GfxArea3DObject, VertexIndexes) {
    OxGfxArea3DObject area = grass();
    // Index 4 is one past the four vertices. Reads out of range give (0, 0, 0) and writes there
    // are ignored, so the updated record still equals grassImage.
    EXPECT_EQ(area.vertex(4), OxVector64());
    EXPECT_EQ(area.vertex(-1), OxVector64());
    area.setVertex(4, OxVector64(9, 9, 9));
    area.setVertex(-1, OxVector64(9, 9, 9));
    area.updatePdu();
    EXPECT_EQ(hex(bytesOf(*area.pdu())), hex(grassImage()));

    area.setVertex(0, OxVector64(5, 5, 5));
    area.setTextureFilename("sand.rgb");
    area.setTextureDirectory("t");
    area.setNumTextureTiles(1);
    area.setFlashing(false);
    // Changes to vertices, names, tiles and flashing all wait for updatePdu.
    EXPECT_EQ(hex(bytesOf(*area.pdu())), hex(grassImage()));
    area.updatePdu();
    Bytes expected = grassImage();
    expected[38] = 0;
    putVector64(expected, 180, 5, 5, 5);
    // The update clears each whole name field before copying, so no tail of the longer old names
    // remains.
    std::memset(&expected[564], 0, 256);
    std::memcpy(&expected[564], "sand.rgb", 8);
    std::memset(&expected[820], 0, 256);
    expected[820] = 't';
    expected[1077] = 1;
    EXPECT_EQ(hex(bytesOf(*area.pdu())), hex(expected));
}

TEST(GfxArea3DObject, CopiesOwnTheirRecords) {
    OxGfxArea3DObject area = grass();
    OxGfxArea3DObject copy(area);
    copy.setVertex(2, OxVector64(1, 1, 1));
    copy.updatePdu();
    EXPECT_EQ(hex(bytesOf(*area.pdu())), hex(grassImage()));
    // This one has six vertices, so the assignment below must also drop the extra two.
    OxGfxArea3DObject other(12, vertices(6), colour, "", "", 0, false);
    other = copy;
    // After the assignment other has copy's four vertices, so index 5 is out of range and reads
    // zero.
    EXPECT_EQ(other.vertex(5), OxVector64());
    EXPECT_EQ(other.vertex(2), OxVector64(1, 1, 1));
    // Assignment also takes the copy's id.
    EXPECT_EQ(other.id(), 11u);
    EXPECT_EQ(bytesOf(*other.pdu()), bytesOf(*copy.pdu()));
    other = static_cast<OxGfxArea3DObject&>(other);
    EXPECT_EQ(bytesOf(*other.pdu()), bytesOf(*copy.pdu()));
}

TEST(GfxTriangleAreaObjectsLoopback, RecordsReachAnotherConnection) {
    LoopbackExercise exercise;
    ASSERT_TRUE(exercise.good());
    // A second listener on the same port; the checks below read back the class and string form of
    // each record it decodes.
    ControlListener viewer(exercise.port);
    ASSERT_EQ(viewer.status, OxExerciseConn::OxConnectionGood);
    std::vector<std::string> texts;
    {
        OxLookoutRemoteDrawer drawer(&exercise.connection, OxEntityIdentifier(1, 1, 1), 1);
        for (OxGfxObject* object : std::vector<OxGfxObject*>{new OxGfxTriangle2DObject(flatTriangle()),
                                                             new OxGfxTriangle3DObject(spatialTriangle()),
                                                             new OxGfxArea3DObject(grass())}) {
            drawer.add(object);
            // Each record's string is taken right after add, while the drawer is still alive.
            texts.push_back(object->pdu()->string());
        }
    }
    // The raw receiver must have all three records before the decoded side is checked.
    ASSERT_TRUE(exercise.receiver.waitFor(3));
    // The viewer's side reads them as triangle and area records with the
    // sent values.
    ASSERT_TRUE(viewer.waitFor(3));
    const std::type_info* classes[] = {&typeid(OxGfxTrianglePdu), &typeid(OxGfxTrianglePdu), &typeid(OxGfxAreaPdu)};
    for (std::size_t i = 0; i < 3; ++i) {
        // The 2D and 3D triangles are both expected to decode as the same triangle record class.
        EXPECT_EQ(*viewer.classes[i], *classes[i]) << i;
        EXPECT_EQ(viewer.texts[i], texts[i]) << i;
    }
    // Each image is built in network order, the default when no ByteOrderScope is set.
    const Bytes images[] = {flatTriangleImage(), spatialTriangleImage(), grassImage()};
    for (std::size_t i = 0; i < 3; ++i) {
        Bytes expected = images[i];
        putEntity(expected, 18, 3, 9, 0);  // the drawer's sender identifier
        EXPECT_EQ(hex(exercise.receiver.received[i]), hex(expected)) << i;
    }
}

}  // namespace
