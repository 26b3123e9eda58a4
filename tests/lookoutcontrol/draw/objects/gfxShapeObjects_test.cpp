// SPDX-License-Identifier: MIT
// Ellipse, rectangle, ellipsoid, cuboid and cylinder objects: what their
// updatePdu writes into the shape record, byte by byte in both byte orders,
// and the same records drawn through the remote drawer over loopback.

#include <lookoutcontrol/draw/gfxRemoteDrawer.h>
#include <lookoutcontrol/draw/objects/gfxCylinderObj.h>
#include <lookoutcontrol/draw/objects/gfxEllRectObj.h>
#include <lookoutcontrol/draw/objects/gfxEllipsoidCuboidObj.h>

#include "controlListener.h"
#include "gfxTestSupport.h"
#include "loopback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

const double pi = 3.141592653589793;
const double inf = std::numeric_limits<double>::infinity();
const OxGfxColor colour(10, 20, 30, 40);

// A reference dynamic_cast throws std::bad_cast if the record is not a shape record, so the test
// fails instead of reading a wrong type.
OxGfxPolyObjectPdu& shapeRecord(OxGfxObject& object) { return dynamic_cast<OxGfxPolyObjectPdu&>(*object.pdu()); }

// A new current-layout shape record (relative locations 100, pattern
// 0x00FFFFFF) with the object's identifier, type and colour.
Bytes shapeImage(uint32_t id, uint32_t type, bool network) {
    // The helpers take the same byte-order flag as the objects, so the identifier at 40 and the
    // type at 44 line up in either order.
    Bytes bytes = newLayoutImage(180, 2540, 1, network);
    putU32(bytes, 40, id, network);
    putU32(bytes, 44, type, network);
    bytes[50] = 100, bytes[51] = 100;
    bytes[52] = 10, bytes[53] = 20, bytes[54] = 30, bytes[55] = 40;
    putU32(bytes, 152, 0x00FFFFFF, network);
    return bytes;
}

// ---- ellipse and rectangle: one table over the two classes

using FlatShapeMaker = std::function<std::unique_ptr<OxGfxEllRectBase>(const OxGfxVector2D& position)>;
// One row per flat class: a name for messages, its record type, and a maker in which only the
// position varies.
struct FlatShape {
    const char* name;
    uint32_t type;
    FlatShapeMaker make;
};
const FlatShape flatShapes[] = {
    {"ellipse", 2541,
     [](const OxGfxVector2D& position) {
         // Rotation pi/2, fill on, pattern 7, flashing on, size (0.1, 0.2); the rectangle row
         // passes the same arguments.
         return std::make_unique<OxGfxEllipseObject>(5, position, OxGfxVector2D(0.1, 0.2), pi / 2, colour, true, 7,
                                                     true);
     }},
    {"rectangle", 2543,
     [](const OxGfxVector2D& position) {
         return std::make_unique<OxGfxRectangleObject>(5, position, OxGfxVector2D(0.1, 0.2), pi / 2, colour, true,
                                                       7, true);
     }},
};

// The record of a flat shape made at (0.25, 1).
Bytes flatShapeImage(uint32_t type, bool network = true) {
    Bytes bytes = shapeImage(5, type, network);
    bytes[38] = 0x44;                                // fill and flashing
    putVector64(bytes, 80, -0.5, 1, 0, network);     // screen bytes -50 and 100, kept as b / 100
    putU32(bytes, 152, 7, network);                  // pattern
    putVector32(bytes, 156, 0.2f, 0.4f, 0, network); // the size doubled
    putVector32(bytes, 168, 0, 0, 90, network);      // degrees in phi
    return bytes;
}

// Each object is made while the byte-order scope is alive, so its record is built in that order
// and must match the image built with the same flag.
TEST(GfxEllRectObject, RecordInBothByteOrders) {
    for (const FlatShape& shape : flatShapes) {
        for (bool network : {true, false}) {
            ByteOrderScope order(network ? 1 : 0);
            auto object = shape.make(OxGfxVector2D(0.25, 1));
            EXPECT_EQ(hex(bytesOf(*object->pdu())), hex(flatShapeImage(shape.type, network)))
                << shape.name << " network " << network;
        }
    }
}

// x goes through (2x − 1) × 100 into a signed byte and back divided by 100. So 0.123 gives −75, or
// −0.75; 1.5 gives 200, which wraps to −56; and −0.5 gives −200, which wraps to 56. 1e300 clamps
// to the int32 maximum, whose low byte 0xFF reads as −0.01. No case attaches the shape.
TEST(GfxEllRectObject, ScreenPositionEncoding) {
    struct Case {
        double v;
        double kept;  // the wire byte / 100
    };
    const Case cases[] = {
        {0, -1}, {0.5, 0}, {1, 1}, {0.123, -0.75}, {1.5, -0.56}, {-0.5, 0.56},
        // Never a conversion of a non-finite or huge double: 0, or the clamped
        // int32 range's low byte.
        {std::nan(""), 0}, {inf, 0}, {-inf, 0}, {1e300, -0.01}, {-1e300, 0},
    };
    for (const FlatShape& shape : flatShapes) {
        for (const Case& c : cases) {
            auto object = shape.make(OxGfxVector2D(c.v, 0.5));
            OxGfxPolyObjectPdu& record = shapeRecord(*object);
            EXPECT_EQ(record.position(0), OxVector64(c.kept, 0, 0)) << shape.name << " " << c.v;
            EXPECT_EQ(record.attachmentType(), OxGfxAttachablePdu::OxVcObjectNoAttach);
        }
    }
}

// The setters and the modifiable size() and color() references change only the object, so the
// bytes stay as before. After updatePdu: fill and flashing cleared, red 255, position (1, 1),
// pattern 8, size doubled to (2, 4), and pi written as 180 degrees.
TEST(GfxEllRectObject, RecordFollowsOnlyAtUpdatePdu) {
    for (const FlatShape& shape : flatShapes) {
        auto object = shape.make(OxGfxVector2D(0.5, 0.5));
        const Bytes before = bytesOf(*object->pdu());
        object->setPosition(OxGfxVector2D(1, 1));
        object->size() = OxGfxVector2D(1, 2);
        object->setRotation(pi);
        object->color().setRed(255);
        object->setFill(false);
        object->setPattern(8);
        object->setFlashing(false);
        EXPECT_EQ(hex(bytesOf(*object->pdu())), hex(before)) << shape.name;
        object->updatePdu();
        Bytes expected = before;
        expected[38] = 0;
        expected[52] = 255;
        putVector64(expected, 80, 1, 1, 0);
        putU32(expected, 152, 8);
        putVector32(expected, 156, 2, 4, 0);
        putVector32(expected, 168, 0, 0, 180);
        EXPECT_EQ(hex(bytesOf(*object->pdu())), hex(expected)) << shape.name;
    }
}

TEST(GfxEllRectObject, CopiesOwnTheirRecords) {
    // The copy owns its own record: its pattern change leaves the ellipse's bytes untouched.
    // Assignment then carries pattern and record across, and self-assignment keeps them.
    OxGfxEllipseObject ellipse(5, OxGfxVector2D(0.5, 0.5), OxGfxVector2D(0.1, 0.1), 0, colour, false, 7, false);
    const Bytes before = bytesOf(*ellipse.pdu());
    OxGfxEllipseObject copy(ellipse);
    copy.setPattern(99);
    copy.updatePdu();
    EXPECT_EQ(bytesOf(*ellipse.pdu()), before);
    EXPECT_EQ(uint32_t(shapeRecord(copy).pattern()), 99u);
    ellipse = copy;
    EXPECT_EQ(ellipse.pattern(), 99u);
    EXPECT_EQ(bytesOf(*ellipse.pdu()), bytesOf(*copy.pdu()));
    OxGfxEllipseObject& self = ellipse;
    ellipse = self;
    EXPECT_EQ(bytesOf(*ellipse.pdu()), bytesOf(*copy.pdu()));
    // The identifier alone reaches the record at once.
    ellipse.setId(77);
    EXPECT_EQ(slice(bytesOf(*ellipse.pdu()), 40, 4), (Bytes{0, 0, 0, 77}));
    // The record still holds pattern 99 from the assignment, so setId rewrote only the identifier
    // bytes.
    EXPECT_EQ(uint32_t(shapeRecord(ellipse).pattern()), 99u);
}

// ---- ellipsoid and cuboid: one base, the same bytes apart from the type

using SolidMaker = std::function<std::unique_ptr<OxGfxEllipsoidCuboidBase>(const OxGfx3DAttachPoint&)>;
struct Solid {
    const char* name;
    uint32_t type;
    SolidMaker make;
};
// Both solids use identifier 3, dimensions 2, 4 and 6, offset (1, 2, 3), rotation (0.5, 0, −0.25),
// flashing. The ellipsoid takes its dimensions as a vector, the cuboid as three numbers.
const Solid solids[] = {
    {"ellipsoid", 2542,
     [](const OxGfx3DAttachPoint& at) {
         return std::make_unique<OxGfxEllipsoidObject>(3, at, OxVector64(2, 4, 6), OxVector64(1, 2, 3),
                                                       OxTaitBryan(0.5, 0, -0.25), colour, true);
     }},
    {"cuboid", 2544,
     [](const OxGfx3DAttachPoint& at) {
         return std::make_unique<OxGfxCuboidObject>(3, at, 2, 4, 6, OxVector64(1, 2, 3), OxTaitBryan(0.5, 0, -0.25),
                                                    colour, true);
     }},
};

// The record of a solid made on drawing object 12 at 75 percent.
Bytes solidImage(uint32_t id, uint32_t type, bool network = true) {
    Bytes bytes = shapeImage(id, type, network);
    bytes[38] = 0x04;  // flashing
    bytes[48] = 3;     // on a drawing object...
    bytes[50] = 75;    // ...at 75 percent; the second end keeps 100
    // The drawing-object identifier of a solid's attachment goes at 68.
    putU32(bytes, 68, 12, network);
    putVector64(bytes, 128, 1, 2, 3, network);          // the offset
    putVector32(bytes, 156, 4, 8, 12, network);         // the dimensions doubled
    putVector32(bytes, 168, 0.5f, 0, -0.25f, network);  // radians as they are
    return bytes;
}

// Ellipsoid and cuboid records differ only in the type at 44, in either byte order.
TEST(GfxEllipsoidCuboidObject, RecordInBothByteOrders) {
    for (const Solid& solid : solids) {
        for (bool network : {true, false}) {
            ByteOrderScope order(network ? 1 : 0);
            auto object = solid.make(OxGfx3DAttachPoint(12, 75));
            EXPECT_EQ(hex(bytesOf(*object->pdu())), hex(solidImage(3, solid.type, network)))
                << solid.name << " network " << network;
        }
    }
}

// The type byte, and where each kind of attachment is written: a location at 80, an entity at 56,
// an object identifier at 68. Nowhere is written as type 0 with a zero location, the same as a
// location. The object percentage in byte 50 is truncated (50.9 gives 50), 256 wraps to 0, NaN
// gives 0 and 1e300 gives 255. Byte 51 stays 100 throughout.
TEST(GfxEllipsoidCuboidObject, Attachments) {
    struct Case {
        const char* what;
        OxGfx3DAttachPoint point;
        int type;
        std::size_t at;
        Bytes wire;
        uint8_t relative0;
    };
    // The expected wire fragments are built with the same helpers as the full images.
    Bytes entity(6), object(4), location(24), origin(24, 0);
    putEntity(entity, 0, 1, 2, 3);
    putU32(object, 0, 12);
    putVector64(location, 0, 7, 8, 9);
    OxGfx3DAttachPoint nanPercent(12, std::nan("")), hugePercent(12, 1e300), wrapped(12, 256);
    const Case cases[] = {
        {"nowhere, written as the origin", OxGfx3DAttachPoint(), 0, 80, origin, 100},
        {"location", OxGfx3DAttachPoint(OxVector64(7, 8, 9)), 0, 80, location, 100},
        {"entity", OxGfx3DAttachPoint(OxEntityIdentifier(1, 2, 3)), 2, 56, entity, 100},
        {"object", OxGfx3DAttachPoint(12, 50.9), 3, 68, object, 50},
        {"object at 256 percent", wrapped, 3, 68, object, 0},
        {"object at NaN percent", nanPercent, 3, 68, object, 0},
        {"object at 1e300 percent", hugePercent, 3, 68, object, 255},
    };
    for (const Solid& solid : solids) {
        for (const Case& c : cases) {
            auto made = solid.make(c.point);
            const Bytes bytes = bytesOf(*made->pdu());
            EXPECT_EQ(bytes[48], c.type) << solid.name << " " << c.what;
            EXPECT_EQ(hex(slice(bytes, c.at, c.wire.size())), hex(c.wire)) << solid.name << " " << c.what;
            EXPECT_EQ(bytes[50], c.relative0) << solid.name << " " << c.what;
            EXPECT_EQ(bytes[51], 100) << solid.name << " " << c.what;
        }
    }
}

// The cuboid's record scale is its length, width and height doubled: (1, 2, 3) gives (2, 4, 6).
// After the setters and updatePdu it becomes (20, 40, 60), and the rotation is written in radians
// as given. diameters() is a modifiable reference, and setDiameters(1, 1, 1) gives the scale (2,
// 2, 2).
TEST(GfxEllipsoidCuboidObject, AccessorsAndUpdate) {
    OxGfxCuboidObject cuboid(4, OxGfx3DAttachPoint(OxEntityIdentifier(1, 2, 3)), 1, 2, 3, OxVector64(),
                             OxGfxCuboidObject::zeros, colour, false);
    EXPECT_EQ(shapeRecord(cuboid).scale(), OxVector64(2, 4, 6));
    cuboid.setLength(10);
    cuboid.setWidth(20);
    cuboid.setHeight(30);
    cuboid.enuOffset() = OxVector64(0, 0, 5);
    cuboid.rotation() = OxTaitBryan(1, 2, 3);
    const Bytes before = bytesOf(*cuboid.pdu());
    EXPECT_EQ(cuboid.length(), 10);
    EXPECT_EQ(cuboid.width(), 20);
    EXPECT_EQ(cuboid.height(), 30);
    cuboid.updatePdu();
    Bytes expected = before;
    putVector64(expected, 128, 0, 0, 5);
    putVector32(expected, 156, 20, 40, 60);
    putVector32(expected, 168, 1, 2, 3);
    EXPECT_EQ(hex(bytesOf(*cuboid.pdu())), hex(expected));

    OxGfxEllipsoidObject ellipsoid(3, OxGfx3DAttachPoint(), OxVector64(2, 4, 6), OxVector64(),
                                   OxGfxEllipsoidObject::zeros, colour, false);
    ellipsoid.diameters()[2] = 1;
    EXPECT_EQ(ellipsoid.diameters(), OxVector64(2, 4, 1));
    ellipsoid.setDiameters(OxVector64(1, 1, 1));
    ellipsoid.updatePdu();
    EXPECT_EQ(shapeRecord(ellipsoid).scale(), OxVector64(2, 2, 2));
}

// ---- cylinder

TEST(GfxCylinderObject, OneEndedInBothByteOrders) {
    for (bool network : {true, false}) {
        ByteOrderScope order(network ? 1 : 0);
        // A cylinder on a location keeps type byte 0. The location goes at 80, the offset at 128,
        // and the scale is the length followed by the two diameters. The end attachment of this
        // one-ended constructor is none.
        OxGfxCylinderObject cylinder(6, OxGfx3DAttachPoint(OxVector64(7, 8, 9)), 10, OxGfxVector2D(1, 2),
                                     OxVector64(0, 0, 1), OxTaitBryan(0.5, 0.25, 0), colour, false);
        Bytes expected = shapeImage(6, 2545, network);
        putVector64(expected, 80, 7, 8, 9, network);
        putVector64(expected, 128, 0, 0, 1, network);
        putVector32(expected, 156, 10, 1, 2, network);  // length and diameters, not doubled
        putVector32(expected, 168, 0.5f, 0.25f, 0, network);
        EXPECT_EQ(hex(bytesOf(*cylinder.pdu())), hex(expected)) << network;
        EXPECT_EQ(cylinder.endAttachment().attachmentType(), OxGfx3DAttachNone);
    }
}

// An entity-to-object cylinder, with object 9 at 60 percent, flashing, and no length passed. It is
// made on the heap so that the loopback test can hand it to the drawer.
OxGfxCylinderObject* twoEndedCylinder() {
    return new OxGfxCylinderObject(6, OxGfx3DAttachPoint(OxEntityIdentifier(1, 2, 3)), OxGfx3DAttachPoint(9, 60),
                                   OxGfxVector2D(1, 2), OxVector64(), colour, true);
}

Bytes twoEndedCylinderImage(bool network = true) {
    Bytes bytes = shapeImage(6, 2545, network);
    bytes[38] = 0x04;
    bytes[48] = 8;  // entity to object
    // Only the object end sets a relative byte (51 = 60); the entity start keeps 100.
    bytes[51] = 60;
    putEntity(bytes, 56, 1, 2, 3, network);
    putU32(bytes, 72, 9, network);
    putVector32(bytes, 156, 0, 1, 2, network);  // length 0 until one is set
    return bytes;
}

TEST(GfxCylinderObject, TwoEndedInBothByteOrders) {
    for (bool network : {true, false}) {
        ByteOrderScope order(network ? 1 : 0);
        std::unique_ptr<OxGfxCylinderObject> cylinder(twoEndedCylinder());
        EXPECT_EQ(hex(bytesOf(*cylinder->pdu())), hex(twoEndedCylinderImage(network))) << network;
    }
}

// Byte 48 takes a different type value for each pair, and only object ends set a relative byte.
// This constructor takes no rotation, so the record's rotation stays at the default for every
// pair.
TEST(GfxCylinderObject, PairsOfEnds) {
    struct Case {
        const char* what;
        OxGfx3DAttachPoint start, end;
        int type;
        uint8_t relative0, relative1;
    };
    const OxGfx3DAttachPoint nowhere, location(OxVector64(4, 5, 6)), entity(OxEntityIdentifier(1, 2, 3));
    const OxGfx3DAttachPoint object(7, 30), other(9, 60);
    const Case cases[] = {
        {"nowhere to location", nowhere, location, 1, 100, 100},
        {"entity to location", entity, location, 4, 100, 100},
        {"object to location", object, location, 5, 30, 100},
        {"nowhere to entity", nowhere, entity, 6, 100, 100},
        {"location to object", location, other, 7, 100, 60},
        {"object to entity", object, entity, 9, 30, 100},
        {"entity to entity", entity, entity, 10, 100, 100},
        {"object to object", object, other, 11, 30, 60},
        // An end attached nowhere makes the cylinder one-ended: the start
        // alone, and only its relative location.
        {"object to nowhere", object, nowhere, 3, 30, 100},
        {"entity to nowhere", entity, nowhere, 2, 100, 100},
        {"nowhere to nowhere", nowhere, nowhere, 0, 100, 100},
    };
    for (const Case& c : cases) {
        OxGfxCylinderObject cylinder(6, c.start, c.end, OxGfxVector2D(1, 2), OxVector64(), colour, false);
        const Bytes bytes = bytesOf(*cylinder.pdu());
        EXPECT_EQ(bytes[48], c.type) << c.what;
        EXPECT_EQ(bytes[50], c.relative0) << c.what;
        EXPECT_EQ(bytes[51], c.relative1) << c.what;
        EXPECT_EQ(shapeRecord(cylinder).rotation(), OxTaitBryan()) << c.what;
    }
}

// The end change waits for updatePdu: the type stays 4 (entity to location) until then and becomes
// 2 (entity alone) after. The length 3 reaches the scale at the same time.
TEST(GfxCylinderObject, EndAttachedNowhereMakesItOneEndedAtTheNextUpdate) {
    OxGfxCylinderObject cylinder(6, OxGfx3DAttachPoint(OxEntityIdentifier(1, 2, 3)),
                                 OxGfx3DAttachPoint(OxVector64(4, 5, 6)), OxGfxVector2D(1, 2), OxVector64(), colour,
                                 false);
    EXPECT_EQ(bytesOf(*cylinder.pdu())[48], 4);
    cylinder.setLength(3);
    cylinder.setEndAttachment(OxGfx3DAttachPoint());
    EXPECT_EQ(bytesOf(*cylinder.pdu())[48], 4);
    cylinder.updatePdu();
    EXPECT_EQ(bytesOf(*cylinder.pdu())[48], 2);
    EXPECT_EQ(shapeRecord(cylinder).scale(), OxVector64(3, 1, 2));
}

// attachment() and startAttachment(), and their setters, act on one and the same point, so a
// change through either is seen through the other.
TEST(GfxCylinderObject, AttachmentAndStartAreOnePoint) {
    OxGfxCylinderObject cylinder(1, OxGfx3DAttachPoint(), 1, OxGfxVector2D(1, 1), OxVector64(),
                                 OxGfxCylinderObject::zeros, colour, false);
    cylinder.setAttachment(OxGfx3DAttachPoint(OxVector64(1, 2, 3)));
    EXPECT_EQ(cylinder.startAttachment().location(), OxVector64(1, 2, 3));
    cylinder.startAttachment().setDrawObjectId(4);
    EXPECT_EQ(cylinder.attachment().drawObjectId(), 4u);
    cylinder.setStartAttachment(OxGfx3DAttachPoint(OxEntityIdentifier(5, 6, 7)));
    EXPECT_EQ(cylinder.attachment().attachmentType(), OxGfx3DAttachEntity);
}

// Non-finite sizes and angles travel as single-precision NaN and infinity.
TEST(GfxCylinderObject, NonFiniteValuesTravelAsFloats) {
    // A NaN length stays NaN. An infinite diameter and the diameter 1e300, which overflows a
    // float, both arrive as infinity, and the rotation's −inf is read back through psi.
    OxGfxCylinderObject cylinder(1, OxGfx3DAttachPoint(), std::nan(""), OxGfxVector2D(inf, 1e300), OxVector64(),
                                 OxTaitBryan(-inf, 0, 0), colour, false);
    const OxVector64 scale = shapeRecord(cylinder).scale();
    EXPECT_TRUE(std::isnan(scale.x()));
    EXPECT_EQ(scale.y(), inf);
    EXPECT_EQ(scale.z(), inf);
    EXPECT_EQ(shapeRecord(cylinder).rotation().psi(), -inf);
}

// ---- through the remote drawer

TEST(GfxShapeObjectsLoopback, ShapesReachAnotherConnection) {
    LoopbackExercise exercise;
    ASSERT_TRUE(exercise.good());
    // The viewer is a second connection on the exercise port, and it has to report a good
    // connection before anything is drawn.
    ControlListener viewer(exercise.port);
    ASSERT_EQ(viewer.status, OxExerciseConn::OxConnectionGood);
    std::vector<std::string> texts;
    {
        OxLookoutRemoteDrawer drawer(&exercise.connection, OxEntityIdentifier(1, 1, 1), 1);
        // Each record's text form as it left.
        auto sent = [&](OxGfxObject* object) { texts.push_back(object->pdu()->string()); };
        // release takes the object out of the unique_ptr so that its raw pointer can be given to
        // the drawer.
        OxGfxObject* ellipse = flatShapes[0].make(OxGfxVector2D(0.25, 1)).release();
        drawer.add(ellipse);
        sent(ellipse);
        OxGfxObject* cylinder = twoEndedCylinder();
        drawer.add(cylinder);
        sent(cylinder);
        OxGfxEllipsoidCuboidBase* cuboid = solids[1].make(OxGfx3DAttachPoint(12, 75)).release();
        // Identifier 4 is set before add, which is why the expected cuboid image is built with 4.
        cuboid->setId(4);
        drawer.add(cuboid);
        sent(cuboid);
        // Clearing flashing and calling update sends a fourth record whose byte 38 is 0.
        cuboid->setFlashing(false);
        drawer.update(cuboid);
        sent(cuboid);
    }
    ASSERT_TRUE(exercise.receiver.waitFor(4));
    // The viewer's side reads each as a shape record with the sent values.
    ASSERT_TRUE(viewer.waitFor(4));
    for (std::size_t i = 0; i < 4; ++i) {
        // The viewer decodes each record as a shape record, and its text form matches the one
        // taken as the record left.
        EXPECT_EQ(*viewer.classes[i], typeid(OxGfxPolyObjectPdu)) << i;
        EXPECT_EQ(viewer.texts[i], texts[i]) << i;
    }
    // The images of the byte-exact tests above, stamped with the drawer's
    // sender identifier 3:9:0.
    Bytes ellipseImage = flatShapeImage(2541), cylinderImage = twoEndedCylinderImage(),
          cuboidImage = solidImage(4, 2544);
    Bytes updatedImage = cuboidImage;
    updatedImage[38] = 0;
    // The drawer's sender identifier 3:9:0 is stamped at offset 18 of each image.
    for (Bytes* image : {&ellipseImage, &cylinderImage, &cuboidImage, &updatedImage}) putEntity(*image, 18, 3, 9, 0);
    const auto& received = exercise.receiver.received;
    EXPECT_EQ(hex(received[0]), hex(ellipseImage));
    EXPECT_EQ(hex(received[1]), hex(cylinderImage));
    EXPECT_EQ(hex(received[2]), hex(cuboidImage));
    EXPECT_EQ(hex(received[3]), hex(updatedImage));
}

}  // namespace
