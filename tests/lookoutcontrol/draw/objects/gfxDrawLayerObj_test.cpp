// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxDrawLayerObj.h>

#include "drawerSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The constructor builds the full layer record from the identifier and the name; updatePdu
// reproduces it unchanged.
TEST(GfxDrawLayerObject, RecordIsCompleteAtOnce) {
    OxGfxDrawLayerObject layer(12, "roads");
    EXPECT_EQ(layer.id(), 12u);
    EXPECT_EQ(layer.layerName(), OxString("roads"));
    EXPECT_EQ(hex(bytesOf(*layer.pdu())), hex(layerImage(12, "roads")));
    layer.updatePdu();
    EXPECT_EQ(hex(bytesOf(*layer.pdu())), hex(layerImage(12, "roads")));
}

TEST(GfxDrawLayerObject, EmptyNameKeepsTheBuiltLength) {
    // An empty name still gives the layout that layerImage builds for "", not a record cut short.
    OxGfxDrawLayerObject layer(1, "");
    EXPECT_EQ(hex(bytesOf(*layer.pdu())), hex(layerImage(1, "")));
}

TEST(GfxDrawLayerObject, SetIdReachesTheRecordAtOnce) {
    OxGfxDrawLayerObject layer(3, "grid");
    // setId reaches both id() and the record's bytes without updatePdu.
    layer.setId(7);
    EXPECT_EQ(layer.id(), 7u);
    EXPECT_EQ(hex(bytesOf(*layer.pdu())), hex(layerImage(7, "grid")));
}

TEST(GfxDrawLayerObject, CopyOwnsASeparateRecord) {
    OxGfxDrawLayerObject layer(3, "grid");
    // The copy's record is a separate object: after the copy's id changes to 4 and it is updated,
    // the original still writes 3.
    OxGfxDrawLayerObject copy(layer);
    EXPECT_NE(copy.pdu(), layer.pdu());
    copy.setId(4);
    copy.updatePdu();
    EXPECT_EQ(hex(bytesOf(*layer.pdu())), hex(layerImage(3, "grid")));
    EXPECT_EQ(hex(bytesOf(*copy.pdu())), hex(layerImage(4, "grid")));

    OxGfxDrawLayerObject other(9, "sea");
    // Assignment overwrites sea and 9 with the source's name, identifier and record bytes.
    other = layer;
    EXPECT_EQ(other.id(), 3u);
    EXPECT_EQ(other.layerName(), OxString("grid"));
    EXPECT_EQ(hex(bytesOf(*other.pdu())), hex(layerImage(3, "grid")));
}

TEST(GfxDrawLayerObject, SelfAssignmentChangesNothing) {
    OxGfxDrawLayerObject layer(5, "lakes");
    OxGfxDrawLayerObject& same = layer;
    layer = same;
    EXPECT_EQ(layer.id(), 5u);
    EXPECT_EQ(layer.layerName(), OxString("lakes"));
    EXPECT_EQ(hex(bytesOf(*layer.pdu())), hex(layerImage(5, "lakes")));
}

// The record follows the object only at updatePdu: a record changed behind
// the object's back keeps the change until then.
TEST(GfxDrawLayerObject, RecordFollowsAtUpdatePdu) {
    OxGfxDrawLayerObject layer(5, "lakes");
    // This writes the name straight into the record through a cast, while the object's layerName
    // stays lakes; updatePdu then writes lakes back.
    static_cast<OxGfxLayerPdu*>(layer.pdu())->setName("x");
    EXPECT_EQ(static_cast<OxGfxLayerPdu*>(layer.pdu())->name(), OxString("x"));
    layer.updatePdu();
    EXPECT_EQ(hex(bytesOf(*layer.pdu())), hex(layerImage(5, "lakes")));
}

}  // namespace
