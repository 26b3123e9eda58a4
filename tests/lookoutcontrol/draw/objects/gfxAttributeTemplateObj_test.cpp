// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxAttributeTemplateObj.h>

#include "attributeImages.h"

#include <gtest/gtest.h>

namespace {

using Template = OxGfxAttributeTemplateObject;

// Attribute types 0 to 4 map in order to record types 2573 to 2577. The out-of-range types 5 and
// -1 give record type 0, yet attributeType() still returns the given value. The constructor's
// bytes and updatePdu's bytes agree for every case.
TEST(GfxAttributeTemplateObject, RecordTypeByAttributeType) {
    struct Case { int type; uint32_t recordType; };
    const Case cases[] = {{0, 2573}, {1, 2574}, {2, 2575}, {3, 2576}, {4, 2577}, {5, 0}, {-1, 0}};
    for (const Case& c : cases) {
        Template attribute(1, 20, "rpm", Template::OxGfxAttributeType(c.type));
        EXPECT_EQ(hex(bytesOf(*attribute.pdu())), hex(attributeImage(c.recordType, 1, 20, "rpm"))) << c.type;
        EXPECT_EQ(attribute.attributeType(), c.type);
        EXPECT_EQ(attribute.id(), 1u);
        EXPECT_EQ(attribute.templateId(), 20u);
        EXPECT_EQ(attribute.name(), OxString("rpm"));
        attribute.updatePdu();
        EXPECT_EQ(hex(bytesOf(*attribute.pdu())), hex(attributeImage(c.recordType, 1, 20, "rpm"))) << c.type;
    }
}

// The range reaches the record only at updatePdu.
TEST(GfxBarAttributeTemplateObject, RangeAtUpdatePdu) {
    // The constructor writes only the plain type-2575 record; the 0 to 100 range is held by the
    // object, outside the record.
    OxGfxBarAttributeTemplateObject bar(2, 20, "fuel", 0, 100);
    EXPECT_EQ(bar.attributeType(), Template::OxGfxAttributeTypeGraphicSingleValue);
    EXPECT_EQ(bar.minRange(), 0.0);
    EXPECT_EQ(bar.maxRange(), 100.0);
    Bytes expected = attributeImage(2575, 2, 20, "fuel");
    EXPECT_EQ(hex(bytesOf(*bar.pdu())), hex(expected));
    EXPECT_FALSE(bar.pdu()->hasRange());
    bar.updatePdu();
    // putRange adds to the expected image the range bytes that the bar writes at updatePdu.
    putRange(expected, 0, 100);
    EXPECT_EQ(hex(bytesOf(*bar.pdu())), hex(expected));
    EXPECT_TRUE(bar.pdu()->hasRange());
}

TEST(GfxAttributeTemplateObject, SetIdReachesTheRecordAtOnce) {
    Template attribute(1, 20, "rpm", Template::OxGfxAttributeTypeSingleValue);
    // setId is written into the record immediately; no updatePdu is needed.
    attribute.setId(5);
    EXPECT_EQ(hex(bytesOf(*attribute.pdu())), hex(attributeImage(2574, 5, 20, "rpm")));
}

TEST(GfxAttributeTemplateObject, CopiesOwnTheirRecords) {
    OxGfxBarAttributeTemplateObject bar(2, 20, "fuel", -5, 5);
    // The copy owns a separate record: updating the copy gives a range to its record only, and the
    // original's record still has none.
    OxGfxBarAttributeTemplateObject copy(bar);
    EXPECT_NE(copy.pdu(), bar.pdu());
    copy.updatePdu();
    EXPECT_FALSE(bar.pdu()->hasRange());
    EXPECT_EQ(copy.maxRange(), 5.0);

    OxGfxBarAttributeTemplateObject other(9, 30, "oil", 1, 2);
    // Assignment takes the identifier, template identifier, name, range and record bytes from
    // copy, replacing all of other's values (9, 30, oil, 1 to 2).
    other = copy;
    EXPECT_EQ(other.id(), 2u);
    EXPECT_EQ(other.templateId(), 20u);
    EXPECT_EQ(other.name(), OxString("fuel"));
    EXPECT_EQ(other.minRange(), -5.0);
    EXPECT_EQ(hex(bytesOf(*other.pdu())), hex(bytesOf(*copy.pdu())));
    OxGfxBarAttributeTemplateObject& same = other;
    // Self-assignment leaves the name and the record bytes as they were.
    other = same;
    EXPECT_EQ(other.name(), OxString("fuel"));
    EXPECT_EQ(hex(bytesOf(*other.pdu())), hex(bytesOf(*copy.pdu())));
}

}  // namespace
