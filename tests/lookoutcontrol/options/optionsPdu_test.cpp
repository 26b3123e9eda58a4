// SPDX-License-Identifier: MIT
#include <lookoutcontrol/options/optionsPdu.h>

#include "testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {

using O = OxOptionsPdu;

// Where presence bit n lives: byte 32 + n/8 for bits below 64, byte
// 1154 + (n-64)/8 above, least significant bit first.
std::size_t bitByte(int n) { return n < 64 ? 32 + std::size_t(n) / 8 : 1154 + std::size_t(n - 64) / 8; }
// Bit n%8 of the byte bitByte gives. For example, bit 12 is byte 33 with mask 0x10, and bit 66 is
// byte 1154 with mask 0x04.
uint8_t bitMask(int n) { return uint8_t(1u << (n % 8)); }

// Works on a copy, so an expected image can be built without changing the record it started from.
Bytes withBit(Bytes bytes, int n) {
    bytes[bitByte(n)] |= bitMask(n);
    return bytes;
}

// Builds the record as a received one is built, from the bytes, with no holder.
O received(const Bytes& bytes) { return O(reinterpret_cast<const OxNetViewControlPdu*>(bytes.data()), nullptr, nullptr); }

// The first count bytes of a record, with the length field saying so.
Bytes truncated(Bytes bytes, std::size_t count) {
    // The new length goes into bytes 8 and 9, high byte first. For example, 1154 is written as
    // 0x04 0x82. Below 10 bytes there is no length field to fix.
    bytes.resize(count);
    if (count >= 10) {
        bytes[8] = uint8_t(count >> 8);
        bytes[9] = uint8_t(count);
    }
    return bytes;
}

// A default-built record and its bytes, made once. Every expected image in these tests starts from
// it.
const O theNewRecord;
const Bytes theNewBytes = bytesOf(theNewRecord);

// One setter per option: its bit, the bytes it writes at its offset, and
// the width of its field (0 for an action).
struct FieldCase {
    const char* name;
    int option;
    std::size_t offset;
    std::size_t width;
    // Only the leading bytes of a field are listed, because the rest of the field is already zero
    // in the new record.
    Bytes field;
    void (*set)(O&);
    // True when the getter returns the value the setter wrote.
    bool (*readsBack)(const O&);
};

// Byte images of the values the setters use, in the order the record holds them, most significant
// byte first.
const Bytes f64OneAndHalf{0x3F, 0xF8, 0, 0, 0, 0, 0, 0};
const Bytes f64MinusTwo{0xC0, 0x00, 0, 0, 0, 0, 0, 0};
const Bytes f32TwoAndHalf{0x40, 0x20, 0x00, 0x00};
const Bytes f32Half{0x3F, 0x00, 0x00, 0x00};
const Bytes one{0x01};

// A width of 0 marks an action, which writes only its presence bit. Negative numbers are stored in
// two's complement, so aggregate level -2 is FF FF FF FE, and 30 frames per second is 00 1E.
const FieldCase theFieldCases[] = {
    {"overlay", OxLookoutOverlay, 120, 4, {0, 0, 0, 1}, [](O& p) { p.setOverlayOption(OxOverlayOn); },
     [](const O& p) { return p.overlayOption() == OxOverlayOn; }},
    {"locator range", OxLookoutLocatorRange, 40, 8, f64OneAndHalf, [](O& p) { p.setLocatorRange(1.5); },
     [](const O& p) { return p.locatorRange() == 1.5; }},
    {"smoothing", OxLookoutSmoothing, 124, 4, {0, 0, 0, 1}, [](O& p) { p.setSmoothing(OxSmoothingOn); },
     [](const O& p) { return p.smoothing() == OxSmoothingOn; }},
    {"smoothing period", OxLookoutSmoothingPeriod, 48, 8, f64MinusTwo, [](O& p) { p.setSmoothingPeriod(-2); },
     [](const O& p) { return p.smoothingPeriod() == -2.0; }},
    {"sound", OxLookoutSound, 136, 1, one, [](O& p) { p.setSound(true); }, [](const O& p) { return p.sound(); }},
    {"entity labels", OxLookoutEntityLabels, 137, 1, one, [](O& p) { p.setEntityLabels(true); },
     [](const O& p) { return p.entityLabels(); }},
    {"trailing effects", OxLookoutTrailingEffects, 138, 1, one, [](O& p) { p.setTrailingEffects(true); },
     [](const O& p) { return p.trailingEffects(); }},
    {"trajectory history", OxLookoutTrajectoryHistory, 139, 1, one, [](O& p) { p.setTrajectoryHistory(true); },
     [](const O& p) { return p.trajectoryHistory(); }},
    {"recording", OxLookoutRecording, 140, 1, one, [](O& p) { p.setRecording(true); },
     [](const O& p) { return p.recording(); }},
    {"aggregate level", OxLookoutAggregateLevel, 128, 4, {0xFF, 0xFF, 0xFF, 0xFE},
     [](O& p) { p.setAggregateLevel(-2); }, [](const O& p) { return p.aggregateLevel() == -2; }},
    {"aggregate highest only", OxLookoutAggregateHighestOnly, 141, 1, one,
     [](O& p) { p.setAggregateHighestOnly(true); }, [](const O& p) { return p.aggregateHighestOnly(); }},
    {"aggregates altitude controlled", OxLookoutAggregatesAltitudeControlled, 142, 1, one,
     [](O& p) { p.setAggregatesAltitudeControlled(true); },
     [](const O& p) { return p.aggregatesAltitudeControlled(); }},
    {"nested aggregates", OxLookoutNestedAggregates, 143, 1, one, [](O& p) { p.setNestedAggregates(true); },
     [](const O& p) { return p.nestedAggregates(); }},
    {"nested entities", OxLookoutNestedEntities, 144, 1, one, [](O& p) { p.setNestedEntities(true); },
     [](const O& p) { return p.nestedEntities(); }},
    {"ground clamping", OxLookoutGroundClamping, 145, 1, one, [](O& p) { p.setGroundClamping(true); },
     [](const O& p) { return p.groundClamping(); }},
    {"clamp range", OxLookoutClampRange, 56, 8, f64OneAndHalf, [](O& p) { p.setClampRange(1.5); },
     [](const O& p) { return p.clampRange() == 1.5; }},
    {"follow ground", OxLookoutFollowGround, 146, 1, one, [](O& p) { p.setFollowGround(true); },
     [](const O& p) { return p.followGround(); }},
    {"constrain with floor", OxLookoutConstrainWithFloor, 147, 1, one, [](O& p) { p.setConstrainWithFloor(true); },
     [](const O& p) { return p.constrainWithFloor(); }},
    {"floor", OxLookoutFloor, 64, 8, f64MinusTwo, [](O& p) { p.setFloor(-2); },
     [](const O& p) { return p.floor() == -2.0; }},
    {"time of day", OxLookoutTimeOfDay, 72, 8, f64OneAndHalf, [](O& p) { p.setTimeOfDay(1.5); },
     [](const O& p) { return p.timeOfDay() == 1.5; }},
    {"near clip", OxLookoutNearClip, 80, 8, f64OneAndHalf, [](O& p) { p.setNearClip(1.5); },
     [](const O& p) { return p.nearClip() == 1.5; }},
    {"far clip", OxLookoutFarClip, 88, 8, f64MinusTwo, [](O& p) { p.setFarClip(-2); },
     [](const O& p) { return p.farClip() == -2.0; }},
    {"field of view", OxLookoutFov, 96, 8, f64OneAndHalf, [](O& p) { p.setFov(1.5); },
     [](const O& p) { return p.fov() == 1.5; }},
    {"fog", OxLookoutFog, 148, 1, one, [](O& p) { p.setFog(true); }, [](const O& p) { return p.fog(); }},
    {"near fog", OxLookoutNearFog, 104, 8, f64OneAndHalf, [](O& p) { p.setNearFog(1.5); },
     [](const O& p) { return p.nearFog() == 1.5; }},
    {"far fog", OxLookoutFarFog, 112, 8, f64MinusTwo, [](O& p) { p.setFarFog(-2); },
     [](const O& p) { return p.farFog() == -2.0; }},
    {"texture", OxLookoutTexture, 149, 1, one, [](O& p) { p.setTexture(true); },
     [](const O& p) { return p.texture(); }},
    {"database to load", OxLookoutDatabaseToLoad, 152, 256, {'d', 'b', 0}, [](O& p) { p.setDatabaseToLoad("db"); },
     [](const O& p) { return p.databaseToLoad() == "db"; }},
    {"step size", O::OxLookoutStepsize, 476, 4, f32TwoAndHalf, [](O& p) { p.setStepsize(2.5f); },
     [](const O& p) { return p.stepsize() == 2.5f; }},
    {"turn rate", O::OxLookoutTurnrate, 472, 4, f32Half, [](O& p) { p.setTurnrate(0.5f); },
     [](const O& p) { return p.turnrate() == 0.5f; }},
    {"date", O::OxLookoutDate, 408, 64, {'1', '9', '9', '9', 0}, [](O& p) { p.setDate("1999"); },
     [](const O& p) { return p.date() == "1999"; }},
    {"increment step size", O::OxLookoutIncStepsize, 0, 0, {}, [](O& p) { p.setIncrementStepsize(true); },
     [](const O& p) { return p.incrementStepsize(); }},
    {"increment turn rate", O::OxLookoutIncTurnrate, 0, 0, {}, [](O& p) { p.setIncrementTurnrate(true); },
     [](const O& p) { return p.incrementTurnrate(); }},
    {"decrement step size", O::OxLookoutDecStepsize, 0, 0, {}, [](O& p) { p.setDecrementStepsize(true); },
     [](const O& p) { return p.decrementStepsize(); }},
    {"decrement turn rate", O::OxLookoutDecTurnrate, 0, 0, {}, [](O& p) { p.setDecrementTurnrate(true); },
     [](const O& p) { return p.decrementTurnrate(); }},
    {"xr", O::OxLookoutXREnabled, 134, 1, one, [](O& p) { p.setXr(true); }, [](const O& p) { return p.xr(); }},
    {"hat labels", O::OxLookoutHATenabled, 135, 1, one, [](O& p) { p.setHatLabels(true); },
     [](const O& p) { return p.hatLabels(); }},
    {"next model set", O::OxLookoutNextModelSet, 0, 0, {}, [](O& p) { p.setShowNextModelSet(true); },
     [](const O& p) { return p.showNextModelSet(); }},
    {"previous model set", O::OxLookoutPrevModelSet, 0, 0, {}, [](O& p) { p.setShowPrevModelSet(true); },
     [](const O& p) { return p.showPrevModelSet(); }},
    {"current model set", O::OxLookoutSetCurrentModelSet, 480, 32, {'m', 0}, [](O& p) { p.setCurrentModelSet("m"); },
     [](const O& p) { return p.currentModelSet() == "m"; }},
    {"previous texture set", O::OxLookoutPrevTextureSet, 0, 0, {}, [](O& p) { p.setShowPrevTextureSet(true); },
     [](const O& p) { return p.showPrevTextureSet(); }},
    {"next texture set", O::OxLookoutNextTextureSet, 0, 0, {}, [](O& p) { p.setShowNextTextureSet(true); },
     [](const O& p) { return p.showNextTextureSet(); }},
    {"current texture set", O::OxLookoutSetCurrentTextureSet, 512, 32, {'t', 0},
     [](O& p) { p.setCurrentTextureSet("t"); }, [](const O& p) { return p.currentTextureSet() == "t"; }},
    {"terrain scale", O::OxLookoutTerrainScale, 544, 4, f32TwoAndHalf, [](O& p) { p.setTerrainScale(2.5); },
     [](const O& p) { return p.terrainScale() == 2.5; }},
    {"object scale", O::OxLookoutObjectScale, 548, 4, f32Half, [](O& p) { p.setObjectScale(0.5); },
     [](const O& p) { return p.objectScale() == 0.5; }},
    {"clouds", O::OxLookoutClouds, 553, 1, one, [](O& p) { p.setClouds(true); }, [](const O& p) { return p.clouds(); }},
    {"sky dome", O::OxLookoutSkyDome, 552, 1, one, [](O& p) { p.setSkyDome(true); },
     [](const O& p) { return p.skyDome(); }},
    {"exit", O::OxLookoutExit, 0, 0, {}, [](O& p) { p.setExit(true); }, [](const O& p) { return p.exit(); }},
    {"mirroring", O::OxLookoutMirroring, 554, 1, one, [](O& p) { p.setMirroring(true); },
     [](const O& p) { return p.mirroring(); }},
    {"mirror every frame", O::OxLookoutMirrorMessageEveryFrame, 555, 1, one,
     [](O& p) { p.setMirrorMessageEveryFrame(true); }, [](const O& p) { return p.mirrorMessageEveryFrame(); }},
    {"broadcasting", O::OxLookoutBroadcasting, 556, 1, one, [](O& p) { p.setBroadcasting(true); },
     [](const O& p) { return p.broadcasting(); }},
    {"clustering labels", O::OxLookoutClusteringLabels, 557, 1, one, [](O& p) { p.setClusteringLabels(true); },
     [](const O& p) { return p.clusteringLabels(); }},
    {"tactical graphics labels", O::OxLookoutTacticalGraphicsLabels, 558, 1, one,
     [](O& p) { p.setTacticalGraphicsLabels(true); }, [](const O& p) { return p.tacticalGraphicsLabels(); }},
    {"tactical graphics", O::OxLookoutTacticalGraphics, 559, 1, one, [](O& p) { p.setTacticalGraphics(true); },
     [](const O& p) { return p.tacticalGraphics(); }},
    {"show aggregates", O::OxLookoutShowAggregates, 560, 1, one, [](O& p) { p.setShowAggregates(true); },
     [](const O& p) { return p.showAggregates(); }},
    {"show emitters", O::OxLookoutShowEmitters, 561, 1, one, [](O& p) { p.setShowEmitters(true); },
     [](const O& p) { return p.showEmitters(); }},
    {"video capture command", O::OxLookoutVideoCaptureCommand, 562, 1, {3},
     [](O& p) { p.setVideoCaptureCommand(O::OxVideoCaptureRecord); },
     [](const O& p) { return p.videoCaptureCommand() == O::OxVideoCaptureRecord; }},
    {"video capture file name", O::OxLookoutVideoCaptureFilename, 568, 256, {'f', 0},
     [](O& p) { p.setVideoCaptureFilename("f"); }, [](const O& p) { return p.videoCaptureFilename() == "f"; }},
    {"video capture directory", O::OxLookoutVideoCaptureDirectory, 824, 256, {'/', 't', 0},
     [](O& p) { p.setVideoCaptureDirectory("/t"); }, [](const O& p) { return p.videoCaptureDirectory() == "/t"; }},
    {"video capture file name base", O::OxLookoutVideoCaptureFilenameBase, 1080, 64, {'b', 0},
     [](O& p) { p.setVideoCaptureFilenameBase("b"); },
     [](const O& p) { return p.videoCaptureFilenameBase() == "b"; }},
    {"video capture record insets", O::OxLookoutVideoCaptureRecordInsets, 563, 1, one,
     [](O& p) { p.setVideoCaptureRecordInsets(true); }, [](const O& p) { return p.videoCaptureRecordInsets(); }},
    {"video capture frames per second", O::OxLookoutVideoCaptureFramesPerSecond, 564, 2, {0x00, 0x1E},
     [](O& p) { p.setVideoCaptureFramesPerSecond(30); },
     [](const O& p) { return p.videoCaptureFramesPerSecond() == 30; }},
    {"constrain to all", O::OxLookoutConstrainToAll, 1152, 1, one, [](O& p) { p.setConstrainToAll(true); },
     [](const O& p) { return p.constrainedToAll(); }},
    {"blocked distance", O::OxLookoutBlockedDistance, 1144, 8, f64OneAndHalf, [](O& p) { p.setBlockedDistance(1.5); },
     [](const O& p) { return p.blockedDistance() == 1.5; }},
    {"use near clip for blocked distance", O::OxLookoutUseNearClipForBlockedDistance, 1153, 1, one,
     [](O& p) { p.setUseNearClipForBlockedDistance(true); },
     [](const O& p) { return p.useNearClipForBlockedDistance(); }},
    {"feature file name", O::OxLookoutFeatureFilename, 1162, 256, {'f', 'e', 'a', 't', 0},
     [](O& p) { p.setFeatureFilename("feat"); }, [](const O& p) { return p.featureFilename() == "feat"; }},
    {"feature command", O::OxLookoutFeatureCommand, 1418, 1, {1},
     [](O& p) { p.setFeatureCommand(O::OxClearFeatures); },
     [](const O& p) { return p.featureCommand() == O::OxClearFeatures; }},
};

// The record a setter should give: the new record with its field written
// and its bit present, nothing else changed.
Bytes expectedAfter(const FieldCase& c, Bytes bytes = theNewBytes) {
    // Overwrites only the listed bytes and adds the bit. Each offset plus its listed size must lie
    // inside the 1419-byte record.
    std::copy(c.field.begin(), c.field.end(), bytes.begin() + long(c.offset));
    return withBit(bytes, c.option);
}

TEST(OptionsPdu, NewRecordIsTheHeaderAndNothingPresent) {
    ASSERT_EQ(theNewBytes.size(), 1419u);
    EXPECT_EQ(theNewBytes[2], 202);
    // 0x058B is 1419, the record length. Command 11 (0x0B) sits at 26 and 27 and is
    // OxViewerOptions.
    EXPECT_EQ(slice(theNewBytes, 8, 2), (Bytes{0x05, 0x8B}));
    EXPECT_EQ(slice(theNewBytes, 26, 2), (Bytes{0x00, 0x0B}));
    EXPECT_EQ(theNewRecord.viewerCommand(), OxViewerOptions);
    // Past the 12-byte start, every byte is zero except the command byte 27. So no field holds a
    // value and no bit is present.
    for (std::size_t i = 12; i < theNewBytes.size(); ++i) EXPECT_EQ(theNewBytes[i], i == 27 ? 0x0B : 0) << "byte " << i;
    for (int n = 0; n <= O::LastOption; ++n) EXPECT_FALSE(theNewRecord.optionPresent(n)) << n;
}

TEST(OptionsPdu, EverySetterWritesItsFieldAndItsBitOnly) {
    // Each setter runs on a fresh record, and the whole image is compared. A setter that touched
    // any other byte or bit would fail here.
    for (const FieldCase& c : theFieldCases) {
        O record;
        c.set(record);
        EXPECT_EQ(bytesOf(record), expectedAfter(c)) << c.name;
        EXPECT_TRUE(record.optionPresent(c.option)) << c.name;
        EXPECT_TRUE(c.readsBack(record)) << c.name;
    }
}

TEST(OptionsPdu, PresenceBitsLieLeastSignificantFirst) {
    // Each index is set and then cleared on its own. Setting must land in the byte and mask that
    // bitByte and bitMask give, and clearing must give back the new record exactly.
    for (int n = 0; n <= O::LastOption; ++n) {
        O record;
        record.setOptionPresent(n);
        EXPECT_EQ(bytesOf(record), withBit(theNewBytes, n)) << n;
        EXPECT_TRUE(record.optionPresent(n)) << n;
        record.clearOptionPresent(n);
        EXPECT_EQ(bytesOf(record), theNewBytes) << n;
    }
    O record;
    record.setSound(true);
    record.setStepsize(2.5f);
    // Going by these bytes, sound is bit 4 (byte 32, 0x10) and step size is bit 28 (byte 35,
    // 0x10).
    EXPECT_EQ(bytesOf(record)[32], 0x10);
    EXPECT_EQ(bytesOf(record)[35], 0x10);
}

TEST(OptionsPdu, AnIndexOutsideTheOptionsChangesNothing) {
    O record;
    // Every valid bit is set first, so a stray set or clear by an index outside the range would
    // show as a changed byte.
    for (int n = 0; n <= O::LastOption; ++n) record.setOptionPresent(n);
    const Bytes before = bytesOf(record);
    // Negative indexes, values from 67 up, and both int extremes must all read absent and change
    // nothing.
    for (int n : {-1, -8, 67, 72, 127, 128, 1000, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(record.optionPresent(n)) << n;
        record.clearOptionPresent(n);
        record.setOptionPresent(n);
        EXPECT_EQ(bytesOf(record), before) << n;
    }
}

TEST(OptionsPdu, ActionsWithFalseClearOnlyTheirOwnBit) {
    struct Action { int option; void (O::*set)(bool); };
    const Action actions[] = {
        {O::OxLookoutIncStepsize, &O::setIncrementStepsize}, {O::OxLookoutIncTurnrate, &O::setIncrementTurnrate},
        {O::OxLookoutDecStepsize, &O::setDecrementStepsize}, {O::OxLookoutDecTurnrate, &O::setDecrementTurnrate},
        {O::OxLookoutNextModelSet, &O::setShowNextModelSet}, {O::OxLookoutPrevModelSet, &O::setShowPrevModelSet},
        {O::OxLookoutPrevTextureSet, &O::setShowPrevTextureSet},
        {O::OxLookoutNextTextureSet, &O::setShowNextTextureSet}, {O::OxLookoutExit, &O::setExit},
    };
    for (const Action& action : actions) {
        O record;
        for (int n = 0; n <= O::LastOption; ++n) record.setOptionPresent(n);
        Bytes expected = bytesOf(record);
        // The expected image has every bit set except this action's one. false must clear only
        // that bit, and true must put it back.
        expected[bitByte(action.option)] &= uint8_t(~bitMask(action.option));
        (record.*action.set)(false);
        EXPECT_EQ(bytesOf(record), expected) << action.option;
        (record.*action.set)(true);
        EXPECT_EQ(bytesOf(record), withBit(expected, action.option)) << action.option;
    }
}

TEST(OptionsPdu, FalseIsWrittenAsZeroAndStillPresent) {
    // Unlike an action, a value option set to false writes 0 in its field and keeps its bit
    // present.
    O record;
    record.setSound(true);
    record.setSound(false);
    EXPECT_EQ(bytesOf(record)[136], 0);
    EXPECT_TRUE(record.optionPresent(OxLookoutSound));
    EXPECT_FALSE(record.sound());
}

TEST(OptionsPdu, MirrorEveryFrameAndBroadcastingShareOneBit) {
    O record;
    // Setting broadcasting alone also makes the mirror-every-frame bit present, while that
    // option's value stays false. The dump then prints a line for each of the two.
    record.setBroadcasting(true);
    EXPECT_TRUE(record.optionPresent(O::OxLookoutBroadcasting));
    EXPECT_TRUE(record.optionPresent(O::OxLookoutMirrorMessageEveryFrame));
    EXPECT_FALSE(record.mirrorMessageEveryFrame());
    OutputCapture capture;
    record.printData();
    EXPECT_NE(capture.info.find("MirrorMessageEveryFrame:"), std::string::npos);
    EXPECT_NE(capture.info.find("Broadcasting:"), std::string::npos);
}

TEST(OptionsPdu, ValuesAreNarrowedAsTheWireHoldsThem) {
    O record;
    // Frames per second is held in 16 bits: 70000 − 65536 = 4464 = 0x1170. −1 reads back as 65535.
    record.setVideoCaptureFramesPerSecond(70000);
    EXPECT_EQ(record.videoCaptureFramesPerSecond(), 4464);
    EXPECT_EQ(slice(bytesOf(record), 564, 2), (Bytes{0x11, 0x70}));
    record.setVideoCaptureFramesPerSecond(-1);
    EXPECT_EQ(record.videoCaptureFramesPerSecond(), 65535);

    // INT_MIN fits the 4-byte field as it is, stored as 80 00 00 00.
    record.setAggregateLevel(INT_MIN);
    EXPECT_EQ(record.aggregateLevel(), INT_MIN);
    EXPECT_EQ(slice(bytesOf(record), 128, 4), (Bytes{0x80, 0, 0, 0}));

    // Scales are held as 32-bit floats. 0.1 reads back as the float nearest 0.1, and 1e300
    // overflows to positive infinity.
    record.setTerrainScale(0.1);
    EXPECT_EQ(record.terrainScale(), double(0.1f));
    record.setObjectScale(1e300);
    EXPECT_TRUE(std::isinf(record.objectScale()));
    EXPECT_GT(record.objectScale(), 0);
}

TEST(OptionsPdu, UnnamedWireValuesReadBackUnchanged) {
    Bytes bytes = theNewBytes;
    // Values that have no enum name are kept exactly as they were stored, and they are named
    // UnknownEnum.
    std::fill(bytes.begin() + 120, bytes.begin() + 128, 0xFF);  // overlay and smoothing
    bytes[562] = 200;                                            // video capture command
    bytes[1418] = 7;                                             // feature command
    O record = received(bytes);
    EXPECT_EQ(unsigned(record.overlayOption()), 0xFFFFFFFFu);
    EXPECT_EQ(unsigned(record.smoothing()), 0xFFFFFFFFu);
    EXPECT_EQ(int(record.videoCaptureCommand()), 200);
    EXPECT_EQ(int(record.featureCommand()), 7);
    EXPECT_STREQ(OxEnumString(record.overlayOption()), "UnknownEnum");
    EXPECT_STREQ(OxEnumString(record.smoothing()), "UnknownEnum");
    EXPECT_STREQ(OxEnumString(OxOverlayOn), "OxOverlayOn");
    EXPECT_STREQ(OxEnumString(OxSmoothingOff), "OxSmoothingOff");
}

// Every text field, for the width tests.
struct TextCase {
    const char* name;
    int option;
    std::size_t offset;
    std::size_t width;
    void (O::*set)(const OxString&);
    OxString (O::*get)() const;
};
// The same offsets and widths as the text rows of theFieldCases.
const TextCase theTextCases[] = {
    {"database", OxLookoutDatabaseToLoad, 152, 256, &O::setDatabaseToLoad, &O::databaseToLoad},
    {"date", O::OxLookoutDate, 408, 64, &O::setDate, &O::date},
    {"model set", O::OxLookoutSetCurrentModelSet, 480, 32, &O::setCurrentModelSet, &O::currentModelSet},
    {"texture set", O::OxLookoutSetCurrentTextureSet, 512, 32, &O::setCurrentTextureSet, &O::currentTextureSet},
    {"video file name", O::OxLookoutVideoCaptureFilename, 568, 256, &O::setVideoCaptureFilename,
     &O::videoCaptureFilename},
    {"video directory", O::OxLookoutVideoCaptureDirectory, 824, 256, &O::setVideoCaptureDirectory,
     &O::videoCaptureDirectory},
    {"video file name base", O::OxLookoutVideoCaptureFilenameBase, 1080, 64, &O::setVideoCaptureFilenameBase,
     &O::videoCaptureFilenameBase},
    {"feature file name", O::OxLookoutFeatureFilename, 1162, 256, &O::setFeatureFilename, &O::featureFilename},
};

// A received record whose every byte after the first presence field is 'z',
// so that no text has a terminator anywhere.
Bytes zFilled() {
    Bytes bytes = theNewBytes;
    // Starts at byte 40, just past the first presence field at 32 to 39. The second presence field
    // at 1154 is filled with 'z' too.
    if (bytes.size() > 40) std::fill(bytes.begin() + 40, bytes.end(), 'z');
    return bytes;
}

TEST(OptionsPdu, FullWidthTextsReadExactlyTheirWidth) {
    // With no terminator anywhere, each getter stops at its field's width instead of running into
    // the next field.
    O record = received(zFilled());
    for (const TextCase& c : theTextCases)
        EXPECT_EQ((record.*c.get)(), OxString(std::string(c.width, 'z'))) << c.name;
}

TEST(OptionsPdu, TextsAreWrittenAtTheirWidthAndNoFurther) {
    for (const TextCase& c : theTextCases) {
        // Sizes of 0, one under the width, exactly the width and 40 over. In every case the text
        // is cut at the width, the rest of the field is zeroed and the bit is set. At exactly the
        // width no terminator fits.
        for (std::size_t size : {std::size_t(0), c.width - 1, c.width, c.width + 40}) {
            O record = received(zFilled());
            const std::string text(size, 'a');
            (record.*c.set)(OxString(text));
            // For example, the 64-byte date given 104 characters keeps 64.
            std::size_t kept = std::min(size, c.width);
            Bytes expected = withBit(zFilled(), c.option);
            std::fill(expected.begin() + long(c.offset), expected.begin() + long(c.offset + c.width), 0);
            std::fill(expected.begin() + long(c.offset), expected.begin() + long(c.offset + kept), 'a');
            EXPECT_EQ(bytesOf(record), expected) << c.name << " " << size;
            EXPECT_EQ((record.*c.get)(), OxString(text.substr(0, kept))) << c.name << " " << size;
        }
    }
}

TEST(OptionsPdu, ShortTextClearsTheRestOfTheField) {
    O record;
    // 255 x's leave room for one terminator in the 256-byte field. The later "y" must zero the
    // other 255 bytes, not just write "y" and a terminator.
    record.setDatabaseToLoad(OxString(std::string(255, 'x')));
    EXPECT_EQ(record.databaseToLoad().length(), 255);
    record.setDatabaseToLoad("y");
    EXPECT_EQ(record.databaseToLoad(), "y");
    EXPECT_EQ(slice(bytesOf(record), 152, 256), [] { Bytes b(256, 0); b[0] = 'y'; return b; }());
}

// ---- text form

O everyOptionSet() {
    // Runs every setter in the table, so every field holds its test value and every presence bit
    // is set. The two ids are made distinct as well.
    O record;
    for (const FieldCase& c : theFieldCases) c.set(record);
    record.setViewerId(OxEntityIdentifier(1, 2, 3));
    record.setSenderId(OxEntityIdentifier(4, 5, 6));
    return record;
}

TEST(OptionsPdu, TextIsTheLowerCaseHexOfEveryByte) {
    O record;
    std::string text = record.string();
    // Two hex digits per byte, so 1419 bytes make 2838 characters. At character 52, which is byte
    // 26, the command shows as 000b, and 058b is the length.
    ASSERT_EQ(text.size(), 2838u);
    EXPECT_EQ(text.substr(0, 24), "0601ca0000000000058b0000");
    EXPECT_EQ(text.substr(52, 4), "000b");
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);

    O busy = everyOptionSet();
    std::string busyText = busy.string();
    Bytes bytes = bytesOf(busy);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char pair[3];
        // Rebuilds each byte's pair with %02x, so the text is checked against the bytes position
        // by position.
        std::snprintf(pair, sizeof pair, "%02x", unsigned(bytes[i]));
        ASSERT_EQ(busyText.substr(2 * i, 2), pair) << "byte " << i;
    }
}

TEST(OptionsPdu, TextRoundTripGivesTheSameBytes) {
    const O source = everyOptionSet();
    struct Case { const char* name; std::string text; };
    std::string text = source.string();
    std::string upper = text;
    for (char& c : upper) c = char(std::toupper(c));
    // Parsing must accept upper case, drop a lone trailing digit, and ignore bytes past the length
    // the record's own field gives.
    const Case cases[] = {
        {"as written", text},
        {"upper case", upper},
        {"odd last digit ignored", text + "7"},
        {"bytes after the record ignored", text + "00ff"},
    };
    for (const Case& c : cases) {
        O parsed;
        // The target already has a field set before parsing, so the result must replace it
        // entirely.
        parsed.setFog(true);
        parsed.setFromString(c.text.c_str());
        EXPECT_EQ(bytesOf(parsed), bytesOf(source)) << c.name;
        EXPECT_EQ(std::string(parsed.string()), text) << c.name;
    }
}

TEST(OptionsPdu, TextOfAnOlderRecordGivesAnOlderRecord) {
    // Cut to 1154 bytes, which ends just before the second presence field. The text form keeps
    // that length, and parsing it gives a record of that length.
    O old = received(truncated(bytesOf(everyOptionSet()), 1154));
    O parsed;
    parsed.setFromString(old.string());
    EXPECT_EQ(parsed.length(), 1154);
    EXPECT_EQ(bytesOf(parsed), bytesOf(old));
}

TEST(OptionsPdu, BadTextsLeaveTheRecordAsItWas) {
    const std::string good = everyOptionSet().string();
    // Replaces the two characters at a text offset, where offset 2k is byte k. Offsets 16 and 18
    // are the two length bytes 8 and 9.
    auto replaced = [&](std::size_t at, const char* with) { return std::string(good).replace(at, 2, with); };
    struct Case { const char* name; std::string text; };
    // 78 characters are 39 bytes, one short of the presence field that ends at 40. A length of
    // 0x0027 is 39 for the same reason. 2×1154 characters end before the 1419 bytes the length
    // field claims. Adding 65535 more bytes goes past what a two-byte length can describe.
    const Case cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 24)},
        {"one byte short of the presence bits", good.substr(0, 78)},
        {"not hex", replaced(100, "zz")},
        {"half a hex pair", replaced(2000, "1g")},
        {"blank before a digit", replaced(300, " 1")},
        {"sign before a digit", replaced(302, "-1")},
        {"prefix in a pair", replaced(2, "x1")},
        {"length field below the presence bits", replaced(16, "00") .replace(18, 2, "27")},
        {"length field beyond the text", good.substr(0, 2 * 1154)},
        {"zero length field", replaced(16, "00").replace(18, 2, "00")},
        {"more than a record can hold", good + std::string(2 * 65535, '0')},
    };
    for (const Case& c : cases) {
        O record;
        // The record has content before each parse, so a rejected text is seen to keep that
        // content rather than clear it.
        record.setSound(true);
        record.setDate("kept");
        const Bytes before = bytesOf(record);
        record.setFromString(c.text.c_str());
        EXPECT_EQ(bytesOf(record), before) << c.name;
    }
    O record;
    const Bytes before = bytesOf(record);
    // Null text is ignored as well.
    record.setFromString(nullptr);
    EXPECT_EQ(bytesOf(record), before);
}

TEST(OptionsPdu, CopiesCarryTheTextForm) {
    O source = everyOptionSet();
    const std::string text = source.string();
    O copy(source);
    EXPECT_EQ(bytesOf(copy), bytesOf(source));
    O assigned;
    assigned = source;
    EXPECT_EQ(bytesOf(assigned), bytesOf(source));
    O moved;
    // The moved-to record keeps the source's text form.
    moved = std::move(source);
    EXPECT_EQ(std::string(moved.string()), text);
}

// ---- dump

TEST(OptionsPdu, DumpShowsPresentOptionsInItsOwnOrder) {
    O record = everyOptionSet();
    // The dump output is captured so its labels can be searched in order.
    OutputCapture capture;
    record.printData();
    const char* const order[] = {
        "Overlay:", "LocatorRange:", "Smoothing:", "SmoothingPeriod:", "Sound:", "EntityLabels:",
        "TrailingEffects:", "TrajectoryHistory:", "Recording:", "Show Aggregates:", "AggregateLevel",
        "AggregateHighestOnly:", "AggregatesAltitudeControlled:", "NestedAggregates:", "NestedEntities:",
        "GroundClamping:", "ClampRange:", "FollowGround:", "ConstrainWithFloor:", "Floor:", "TimeOfDay:",
        "NearClip:", "FarClip:", "Fov:", "Fog:", "NearFog:", "FarFog:", "Texture:", "DatabaseToLoad:", "Date:",
        "Turn rate:", "Step size:", "Increment stepsize\n", "Decrement stepsize\n", "Increment turnrate\n",
        "Decrement turnrate\n", "XR enabled:", "HAT labels enabled:", "Cycle to next model set.\n",
        "Cycle to previous model set.\n", "Current model set:", "Cycle to next texture set.\n",
        "Cycle to previous texture set.\n", "Current texture set:", "Terrain scale:", "Object scale:",
        "Exit lookout.\n", "Sky Dome:", "Clouds:", "Mirroring:", "MirrorMessageEveryFrame:", "Broadcasting:",
        "Clustering Labels:", "Tactical Graphics Labels:", "Tactical Graphics:", "Show Emitters:",
        "Video Capture Command: Record\n", "Video Capture Filename:", "Video Capture Directory:",
        "Video Capture Filename Base:", "Video Capture Record Insets:", "Video Capture FPS:",
        "Constrained To All:", "Blocked Distance:", "Use Near Clip For Blocked Distance:", "Feature Filename:",
        "Feature Command: Clear Features\n",
    };
    // Labels are checked from the Options Bitfield2 line on. Each one is searched after the
    // previous match, so a line that is missing or out of place fails at its own label.
    std::size_t at = capture.info.find("Options Bitfield2:");
    ASSERT_NE(at, std::string::npos);
    for (const char* label : order) {
        std::size_t next = capture.info.find(label, at);
        ASSERT_NE(next, std::string::npos) << "missing or out of order: " << label;
        at = next + 1;
    }

    // Returns the first dump record with the label, or an empty one, so a missing label fails the
    // value check instead of reading past the list.
    auto line = [&](const std::string& label) {
        for (const OxDumpRecord& r : capture.dumps)
            if (r.label == label) return r;
        return OxDumpRecord{"", "", ""};
    };
    EXPECT_EQ(line("ViewerId").value, "1:2:3");
    // Every bit of the first field is set. 05 in the second means bits 64 and 66 are present.
    EXPECT_EQ(line("Options Bitfield:").value, "ff ff ff ff ff ff ff ff");
    EXPECT_EQ(line("Options Bitfield2:").value, "05 00 00 00 00 00 00 00");
    EXPECT_EQ(line("Overlay:").function, "OxDumpEnum");
    EXPECT_EQ(line("Overlay:").value, "OxOverlayOn (1)");
    EXPECT_EQ(line("AggregateLevel").function, "OxDumpInteger");
    // Aggregate level is dumped as a signed integer, so −2 appears as it was set.
    EXPECT_EQ(line("AggregateLevel").value, "-2");
    EXPECT_EQ(line("Texture:").function, "OxDumpFloat");
    EXPECT_EQ(line("Texture:").value, "1.000000");
    EXPECT_EQ(line("Terrain scale:").function, "OxDumpString");
    EXPECT_EQ(line("Terrain scale:").value, "2.500000");
    EXPECT_EQ(line("Step size:").function, "OxDumpFloat");
    EXPECT_EQ(line("Sound:").function, "OxDumpBoolean");
    EXPECT_EQ(line("Sound:").value, "true");
    EXPECT_EQ(line("Date:").value, "1999");
    EXPECT_EQ(line("Video Capture FPS:").value, "30");
}

TEST(OptionsPdu, DumpOfANewRecordHasOnlyTheBitfields) {
    // A new record has no option present, so only the four header lines and the two bitfields come
    // out.
    OutputCapture capture;
    theNewRecord.printData();
    ASSERT_EQ(capture.dumps.size(), 6u);
    EXPECT_EQ(capture.dumps[4].label, "Options Bitfield:");
    EXPECT_EQ(capture.dumps[5].label, "Options Bitfield2:");
}

TEST(OptionsPdu, DumpOfUnknownCommandsIsTheLabelAlone) {
    Bytes bytes = theNewBytes;
    // 9 and 2 have no word, so each label prints with nothing after it and runs straight into the
    // next.
    bytes[562] = 9;
    bytes[1418] = 2;
    O record = received(withBit(withBit(bytes, O::OxLookoutVideoCaptureCommand), O::OxLookoutFeatureCommand));
    OutputCapture capture;
    record.printData();
    EXPECT_NE(capture.info.find("Video Capture Command: Feature Command: "), std::string::npos) << capture.info;
    const char* const words[] = {"Stop", "Pause", "Unpause", "Record", "Load Features", "Clear Features"};
    for (const char* word : words) EXPECT_EQ(capture.info.find(word), std::string::npos) << word;
}

// ---- received records shorter than the layout

TEST(OptionsPdu, ShortReceivedRecordsStayInsideTheirBytes) {
    Bytes full = theNewBytes;
    // Everything from byte 32 on is 0xFF, so every presence bit inside a cut is set and every text
    // field has no terminator.
    std::fill(full.begin() + 32, full.end(), 0xFF);
    // The sizes sit on either side of each boundary: 32 and 40 for the first presence field, 1154
    // and 1162 for the second, and 1418 for the feature command byte.
    for (std::size_t size : {12, 20, 32, 36, 39, 40, 100, 476, 1153, 1154, 1155, 1161, 1162, 1417, 1418}) {
        const Bytes bytes = truncated(full, size);
        O record = received(bytes);
        ASSERT_EQ(record.length(), int(size));
        // A bit reads present only when its byte lies inside the record. At size 36, bits 0 to 31
        // are present and 32 to 63 are not.
        for (int n = 0; n <= O::LastOption; ++n)
            EXPECT_EQ(record.optionPresent(n), bitByte(n) < size) << size << " bit " << n;

        for (const FieldCase& c : theFieldCases) {
            O written = received(bytes);
            c.set(written);
            // A setter must leave a short record untouched when its field reaches past the end, or
            // its bit's byte does for an action. Otherwise the value must read back.
            bool inside = c.width == 0 ? bitByte(c.option) < size : c.offset + c.width <= size;
            if (!inside) EXPECT_EQ(bytesOf(written), bytes) << size << " " << c.name;
            else EXPECT_TRUE(c.readsBack(written)) << size << " " << c.name;
        }

        // The text form covers exactly the received length, two characters per byte.
        EXPECT_EQ(std::string(record.string()).size(), 2 * size);
        // A text reads empty unless its whole field is inside: the feature file name needs 1162 +
        // 256 = 1418 bytes, and the database 152 + 256 = 408.
        EXPECT_EQ(record.featureFilename(), size >= 1418 ? OxString(std::string(256, '\xff')) : OxString());
        EXPECT_EQ(record.databaseToLoad(), size >= 408 ? OxString(std::string(256, '\xff')) : OxString());

        OutputCapture capture;
        record.printData();
        bool bitfield2 = false;
        for (const OxDumpRecord& r : capture.dumps) {
            if (r.label == "Options Bitfield2:") {
                bitfield2 = true;
                // Each bitfield shows the bytes that lie inside, up to 8, as two digits with one
                // blank between them, which makes 3n − 1 characters. At 1155 one byte shows as 2
                // characters, and at 36 the first field shows 4 bytes as 11.
                std::size_t shown = std::min<std::size_t>(8, size - 1154);
                EXPECT_EQ(r.value.size(), shown * 3 - 1) << size;
            }
            if (r.label == "Options Bitfield:") {
                std::size_t shown = size <= 32 ? 0 : std::min<std::size_t>(8, size - 32);
                EXPECT_EQ(r.value.size(), shown ? shown * 3 - 1 : 0) << size;
            }
        }
        // Bitfield2 is dumped only when one of its bytes is inside. Blocked Distance appears from
        // 1152 and Feature Filename from 1418. Feature Command needs byte 1418, which is outside
        // every size tried.
        EXPECT_EQ(bitfield2, size > 1154) << size;
        EXPECT_EQ(capture.info.find("Blocked Distance:") != std::string::npos, size >= 1152) << size;
        EXPECT_EQ(capture.info.find("Feature Filename:") != std::string::npos, size >= 1418) << size;
        EXPECT_EQ(capture.info.find("Feature Command:"), std::string::npos) << size;
    }
}

TEST(OptionsPdu, OlderRecordHasNoSecondPresenceField) {
    O record = received(truncated(bytesOf(everyOptionSet()), 1154));
    // At 1154 the second field is gone, so its options read absent. Options in the first field,
    // such as use near clip, stay present and readable.
    EXPECT_FALSE(record.optionPresent(O::OxLookoutFeatureFilename));
    EXPECT_TRUE(record.optionPresent(O::OxLookoutUseNearClipForBlockedDistance));
    EXPECT_TRUE(record.useNearClipForBlockedDistance());
    OutputCapture capture;
    record.printData();
    EXPECT_EQ(capture.info.find("Options Bitfield2:"), std::string::npos);
}

}  // namespace
