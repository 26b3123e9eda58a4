// SPDX-License-Identifier: MIT
// The entity and emitter state as RPR FOM attribute values, byte by byte
// against the RPR FOM 2.0 layouts, and the class an entity type publishes.
#include <tsHLAsim/rprState.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A linear search by name. A missing attribute is recorded with ADD_FAILURE and answered with a
// static empty value, so the calling test keeps going instead of dereferencing nothing.
const OxHlaValue& valueOf(const OxHlaAttributeValues& values, const std::string& name) {
    static const OxHlaValue none;
    for (const auto& v : values)
        if (v.first == name) return v.second;
    ADD_FAILURE() << "no attribute " << name;
    return none;
}

OxHlaValue bytes(std::initializer_list<int> list) {
    OxHlaValue out;
    for (int b : list) out.push_back(static_cast<unsigned char>(b));
    return out;
}

// Reads eight bytes as a big-endian integer. Because v.at() is used, reading past the end throws
// instead of reading beyond the buffer.
uint64_t beU64(const OxHlaValue& v, std::size_t at) {
    uint64_t x = 0;
    for (std::size_t i = 0; i < 8; ++i) x = x << 8 | v.at(at + i);
    return x;
}
uint32_t beU32(const OxHlaValue& v, std::size_t at) {
    uint32_t x = 0;
    for (std::size_t i = 0; i < 4; ++i) x = x << 8 | v.at(at + i);
    return x;
}
// The host's bit pattern of the double. Comparing it with the big-endian integer read from the
// value checks the exact IEEE encoding, not a value after rounding.
uint64_t bitsOf(double d) {
    uint64_t x;
    std::memcpy(&x, &d, 8);
    return x;
}
uint32_t bitsOf(float f) {
    uint32_t x;
    std::memcpy(&x, &f, 4);
    return x;
}

}  // namespace

// The type and the guise are set to the same type, so both attributes must show the same eight
// bytes.
TEST(RprState, EntityAttributesInTheirLayouts) {
    OxEntityStateRepository s;
    s.setEntityType(OxEntityType(1, 2, 225, 1, 9, 0, 0));
    s.setGuise(OxEntityType(1, 2, 225, 1, 9, 0, 0));
    s.setEntityId(OxEntityIdentifier(4, 0x1234, 1));
    s.setForceId(1);
    s.setMarkingText("Blue");
    s.setDeadReckoningAlgorithm(OxDrRVW);
    s.setLocation(OxVector64(-2696546.5, -4430408.25, 3701905.0));
    s.setVelocity(OxVector64(1.5, -2.0, 0.0));
    s.setDamageState(3);
    s.setSmokeState(1);
    s.setFlamesPresent(1);
    OxHlaAttributeValues values = OxRprEntityAttributes(s);

    EXPECT_EQ(valueOf(values, "EntityType"), bytes({1, 2, 0x00, 0xE1, 1, 9, 0, 0}));
    EXPECT_EQ(valueOf(values, "AlternateEntityType"), bytes({1, 2, 0x00, 0xE1, 1, 9, 0, 0}));
    // Three big-endian u16 values: 4, then 0x1234 split as 0x12 0x34, then 1.
    EXPECT_EQ(valueOf(values, "EntityIdentifier"), bytes({0, 4, 0x12, 0x34, 0, 1}));
    EXPECT_EQ(valueOf(values, "ForceIdentifier"), bytes({1}));
    // The damage state takes four bytes, while the smoke and flame flags take one each.
    EXPECT_EQ(valueOf(values, "DamageState"), bytes({0, 0, 0, 3}));  // Destroyed
    EXPECT_EQ(valueOf(values, "SmokePlumePresent"), bytes({1}));
    EXPECT_EQ(valueOf(values, "FlamesPresent"), bytes({1}));
    // One leading byte of 1, then "Blue" zero-padded to eleven characters, twelve bytes in all.
    EXPECT_EQ(valueOf(values, "Marking"), bytes({1, 'B', 'l', 'u', 'e', 0, 0, 0, 0, 0, 0, 0}));

    // Spatial RVW: algorithm @0, location 3 x f64 @8, frozen @32,
    // orientation @36, velocity @48, acceleration @60, angular velocity @72.
    const OxHlaValue& spatial = valueOf(values, "Spatial");
    ASSERT_EQ(spatial.size(), 84u);
    // OxDrRVW is written as algorithm 4, and the seven bytes after it are zero padding up to the
    // location at offset 8.
    EXPECT_EQ(spatial[0], 4);
    for (std::size_t i = 1; i < 8; ++i) EXPECT_EQ(spatial[i], 0) << i;
    EXPECT_EQ(beU64(spatial, 8), bitsOf(-2696546.5));
    EXPECT_EQ(beU64(spatial, 16), bitsOf(-4430408.25));
    EXPECT_EQ(beU64(spatial, 24), bitsOf(3701905.0));
    // The frozen flag is false here, so its byte is 0.
    EXPECT_EQ(spatial[32], 0);
    EXPECT_EQ(beU32(spatial, 48), bitsOf(1.5f));
    EXPECT_EQ(beU32(spatial, 52), bitsOf(-2.0f));
    // No parts: no articulated parameters.
    for (const auto& v : values) EXPECT_NE(v.first, "ArticulatedParametersArray");
}

// Spatial's acceleration (@60, after the velocity) is the world
// acceleration for RVW and FVW, the rate of change of the body-axis
// velocity for RVB and FVB: with the body level and facing north, the world
// acceleration (-2, 0.25, 1.5) less the angular velocity (0.25, 0.25, -2)
// crossed with the velocity (1.5, -2, 0.25).
TEST(RprState, SpatialAccelerationHasTheAlgorithmsAxes) {
    struct Case {
        int algorithm;
        float x, y, z;
    };
    // Algorithms 4 and 5 expect the world acceleration as set. Algorithms 8 and 9 expect a - ω×v.
    // With ω×v = (0.0625-4, -3-0.0625, -0.5-0.375) = (-3.9375, -3.0625, -0.875), that gives
    // (-2+3.9375, 0.25+3.0625, 1.5+0.875) = (1.9375, 3.3125, 2.375).
    for (const Case& c : {Case{4, -2, 0.25f, 1.5f}, Case{5, -2, 0.25f, 1.5f}, Case{8, 1.9375f, 3.3125f, 2.375f},
                          Case{9, 1.9375f, 3.3125f, 2.375f}}) {
        OxEntityStateRepository s;
        s.setDeadReckoningAlgorithm(c.algorithm);
        s.setVelocity(OxVector64(1.5, -2.0, 0.25));
        s.setAcceleration(OxVector64(-2.0, 0.25, 1.5));
        s.setAngularVelocity(OxVector64(0.25, 0.25, -2.0));
        OxHlaAttributeValues values = OxRprEntityAttributes(s);
        const OxHlaValue& spatial = valueOf(values, "Spatial");
        // The offsets read below reach byte 71, so at least 72 bytes must exist.
        ASSERT_GE(spatial.size(), 72u) << c.algorithm;
        EXPECT_EQ(spatial[0], c.algorithm);
        // The velocity at offset 48 must not depend on the algorithm.
        EXPECT_EQ(beU32(spatial, 48), bitsOf(1.5f)) << c.algorithm;
        EXPECT_EQ(beU32(spatial, 60), bitsOf(c.x)) << c.algorithm;
        EXPECT_EQ(beU32(spatial, 64), bitsOf(c.y)) << c.algorithm;
        EXPECT_EQ(beU32(spatial, 68), bitsOf(c.z)) << c.algorithm;
    }
}

TEST(RprState, ArticulatedPartsNameTheFirstRecordOfTheirParent) {
    OxEntityStateRepository s;
    // Parts 4096 and 4416 are created, and 4416 is attached to 4096. The turret gets two
    // parameters and the gun one, so three 20-byte records are expected, 60 bytes.
    OxArticulatedPartList& parts = s.artPartList();
    OxArticulatedPart* turret = parts.part(4096);
    OxArticulatedPart* gun = parts.part(4416);
    parts.attach(gun, turret, 0);
    turret->setParameter(11, 0.5f, 1);
    turret->setParameter(12, 0.25f, 1);
    gun->setParameter(13, 0.125f, 1);
    // Setting the same parameter a second time with a new value counts as a change. That is why
    // only the gun's record, at 40, carries change 1 and value 0.25.
    gun->setParameter(13, 0.125f * 2, 1);  // a change
    OxHlaAttributeValues values = OxRprEntityAttributes(s);
    const OxHlaValue& array = valueOf(values, "ArticulatedParametersArray");
    ASSERT_EQ(array.size(), 60u);
    // Record: change u8 @0, attached-to u16 @2, type u32 @4, class u32 @8, metric u32 @12, value f32 @16.
    struct Row {
        std::size_t at;
        int attachedTo;
        uint32_t cls, metric;
        float value;
    };
    for (const Row& r : {Row{0, 0, 4096, 11, 0.5f}, Row{20, 0, 4096, 12, 0.25f}, Row{40, 1, 4416, 13, 0.25f}}) {
        EXPECT_EQ(array[r.at], r.at == 40 ? 1 : 0) << r.at;  // the changes after the first value
        // The attached-to field is a big-endian u16 at offset 2. Both turret records carry 0 and
        // the gun's record carries 1.
        EXPECT_EQ(array[r.at + 2] << 8 | array[r.at + 3], r.attachedTo) << r.at;
        // The u32 at offset 4 is 0 in every record written here.
        EXPECT_EQ(beU32(array, r.at + 4), 0u) << r.at;
        EXPECT_EQ(beU32(array, r.at + 8), r.cls) << r.at;
        EXPECT_EQ(beU32(array, r.at + 12), r.metric) << r.at;
        EXPECT_EQ(beU32(array, r.at + 16), bitsOf(r.value)) << r.at;
    }
}

TEST(RprState, EmitterSystemAndBeamAttributes) {
    OxEmitterSystemRepository system;
    system.setEmittingEntityId(OxEntityIdentifier(1, 2, 3));
    system.setEmittingEntityName("Kite");
    system.setEmitterName(1);
    system.setEmitterFunction(0);
    system.setEmitterIdNumber(5);
    system.setLocationOnEntity(OxVector64(6.4, 0, 0));
    // The event text "7 Kite" becomes event count 7 with issuer "Kite". The host identifier comes
    // from the emitting entity's name.
    OxHlaAttributeValues values = OxRprEmitterSystemAttributes(system, "7 Kite");
    EXPECT_EQ(valueOf(values, "EntityIdentifier"), bytes({0, 1, 0, 2, 0, 3}));
    EXPECT_EQ(valueOf(values, "HostObjectIdentifier"), bytes({'K', 'i', 't', 'e', 0}));
    // The emitter name 1 is written as a u16, while the id number 5 is a single byte
    // (EmitterIndex).
    EXPECT_EQ(valueOf(values, "EmitterType"), bytes({0, 1}));
    EXPECT_EQ(valueOf(values, "EmitterFunctionCode"), bytes({0}));
    EXPECT_EQ(valueOf(values, "EmitterIndex"), bytes({5}));
    const OxHlaValue& at = valueOf(values, "RelativePosition");
    ASSERT_EQ(at.size(), 12u);
    // The position on the entity is set as doubles but written as floats, so 6.4 is compared
    // against bitsOf(6.4f).
    EXPECT_EQ(beU32(at, 0), bitsOf(6.4f));
    EXPECT_EQ(beU32(at, 4), 0u);
    // EventCount u16 @0, IssuingObjectIdentifier @2.
    EXPECT_EQ(valueOf(values, "EventIdentifier"), bytes({0, 7, 'K', 'i', 't', 'e', 0}));

    // The three constructor values come out as BeamIdentifier 1, BeamFunctionCode 1 and
    // HighDensityTrack 0, as the checks below show.
    OxEmitterBeam beam(1, 1, 0);
    beam.setParameterIndex(5);
    beam.setFrequency(5.0f);
    beam.setAzimuthSweep(0.34906599f);
    // "Sys" becomes the zero-terminated EmitterSystemIdentifier. The empty event text gives count
    // 0 and an empty issuer, the bytes {0, 0, 0}.
    OxHlaAttributeValues beamValues = OxRprRadarBeamAttributes(beam, "Sys", "");
    EXPECT_EQ(valueOf(beamValues, "BeamIdentifier"), bytes({1}));
    EXPECT_EQ(valueOf(beamValues, "BeamFunctionCode"), bytes({1}));
    EXPECT_EQ(valueOf(beamValues, "HighDensityTrack"), bytes({0}));
    EXPECT_EQ(valueOf(beamValues, "BeamParameterIndex"), bytes({0, 5}));
    // 5.0f as a big-endian single is 0x40A00000.
    EXPECT_EQ(valueOf(beamValues, "EmissionFrequency"), bytes({0x40, 0xA0, 0, 0}));
    EXPECT_EQ(beU32(valueOf(beamValues, "BeamAzimuthSweep"), 0), bitsOf(0.34906599f));
    EXPECT_EQ(valueOf(beamValues, "EmitterSystemIdentifier"), bytes({'S', 'y', 's', 0}));
    EXPECT_EQ(valueOf(beamValues, "EventIdentifier"), bytes({0, 0, 0}));
}

TEST(RprState, EntityTypeChoosesItsClass) {
    struct Case {
        OxEntityType type;
        const char* cls;
    };
    // The class is chosen from the kind and the domain. Kind 1 with domains 2, 1, 3 and 4 gives
    // Aircraft, GroundVehicle, SurfaceVessel and Platform. Kind 2 gives Munition, and kind 3 gives
    // PhysicalEntity.
    for (const Case& c : {Case{OxEntityType(1, 2, 225, 1, 9, 0, 0), "Aircraft"},
                          Case{OxEntityType(1, 1, 225, 1, 1, 0, 0), "GroundVehicle"},
                          Case{OxEntityType(1, 3, 225, 1, 1, 0, 0), "SurfaceVessel"},
                          Case{OxEntityType(1, 4, 225, 1, 1, 0, 0), "Platform"},
                          Case{OxEntityType(2, 1, 225, 1, 1, 0, 0), "Munition"},
                          Case{OxEntityType(3, 1, 225, 1, 1, 0, 0), "PhysicalEntity"}})
        EXPECT_EQ(OxRprEntityClassOf(c.type), c.cls) << c.type.string().c_str();
}
