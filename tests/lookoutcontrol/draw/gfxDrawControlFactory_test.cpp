// The draw-control factory: received family codes in both layouts, new
// records by type code. Each row is one record class that exists.
#include <lookoutcontrol/draw/gfxDrawControlFactory.h>
#include <lookoutcontrol/draw/records/gfxAttributePdu.h>
#include <lookoutcontrol/draw/records/gfxAttributeUpdatePdu.h>
#include <lookoutcontrol/draw/records/gfxCommandPdu.h>
#include <lookoutcontrol/draw/records/gfxLayerPdu.h>
#include <lookoutcontrol/draw/records/gfxLinePdu.h>
#include <lookoutcontrol/draw/records/gfxTextPdu.h>

#include "gfxTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

// A received record: the family at 26, the marker and a version when given.
Bytes drawImage(int family, int length, int version) {
    Bytes bytes = newRecordImage(length, family);
    if (version >= 0) {
        putU32(bytes, 32, 0x600DF00D);
        putU16(bytes, 36, uint16_t(version));
    }
    return bytes;
}

constexpr int theNoMarker = -1;

struct ReceivedCase {
    int family, length, version;  // version -1: no marker
    const std::type_info* expected;  // null: no record
    int command = 0;                 // the record's command, when not the family
};

TEST(GfxDrawControlFactory, ReceivedFamiliesInBothLayouts) {
    const ReceivedCase cases[] = {
        {2510, 52, 1, &typeid(OxGfxCommandPdu)},   {2510, 56, theNoMarker, &typeid(OxGfxCommandPduV0)},
        {2510, 56, 0, &typeid(OxGfxCommandPduV0)},  // the marker with version 0 is the old layout
        {2510, 52, 7, &typeid(OxGfxCommandPdu)},    // any other version the current one
        {2590, 52, 1, &typeid(OxGfxLayerPdu)},     {2590, 60, theNoMarker, &typeid(OxGfxLayerPduV0)},
        {2520, 176, 1, &typeid(OxGfxLinePdu)},     {2520, 156, theNoMarker, &typeid(OxGfxLinePduV0)},
        {2530, 176, 1, &typeid(OxGfxLinePdu), 2520},  // the current layout has one line family
        {2530, 152, theNoMarker, &typeid(OxGfxSegmentedLinePduV0)},
        {2560, 156, 1, &typeid(OxGfxTextPdu)},     {2560, 152, theNoMarker, &typeid(OxGfxTextPduV0)},
        {2560, 155, 1, nullptr},                   {2560, 151, theNoMarker, nullptr},
        {2570, 176, 1, &typeid(OxGfxAttributePdu)}, {2570, 172, theNoMarker, &typeid(OxGfxAttributePduV0)},
        {2580, 72, 1, &typeid(OxGfxAttributeUpdatePdu)},
        {2580, 76, theNoMarker, &typeid(OxGfxAttributeUpdatePduV0)},
        {2520, 159, 1, nullptr},                   {2520, 155, theNoMarker, nullptr},
        {2530, 151, theNoMarker, nullptr},         {2570, 175, 1, nullptr},
        {2570, 171, theNoMarker, nullptr},         {2580, 71, 1, nullptr},
        {2580, 75, theNoMarker, nullptr},
        {2510, 51, 1, nullptr},                    // shorter than the class's fixed part
        {2510, 55, theNoMarker, nullptr},          {2590, 51, 1, nullptr},
        {2500, 200, 1, nullptr},                   {2489, 200, theNoMarker, nullptr},
        {2511, 200, 1, nullptr},                   // a type code is no family
        {65535, 200, 1, nullptr},                  {5, 200, 1, nullptr},
        {2510, 30, theNoMarker, nullptr},
    };
    for (const ReceivedCase& c : cases) {
        Bytes bytes = drawImage(c.family, c.length, c.version);
        std::unique_ptr<OxLookoutControlPdu> record(
            OxLookoutControlPdu::createDrawControl(received(bytes), nullptr, nullptr));
        const std::string row = std::to_string(c.family) + "/" + std::to_string(c.length) + "/" +
                                std::to_string(c.version);
        if (!c.expected) {
            EXPECT_EQ(record, nullptr) << row;
            continue;
        }
        ASSERT_NE(record, nullptr) << row;
        EXPECT_EQ(typeid(*record), *c.expected) << row;
        const int command = c.command ? c.command : c.family;
        EXPECT_EQ(int(record->viewerCommand()), command) << row;
        putU16(bytes, 26, uint16_t(command));
        EXPECT_EQ(bytesOf(*record), bytes) << row;
    }
}

TEST(GfxDrawControlFactory, EachLayoutStepTakesItsOwnClassesWhateverTheMarker) {
    Bytes old = drawImage(2510, 56, theNoMarker);
    std::unique_ptr<OxLookoutControlPdu> current(
        OxLookoutControlPdu::createDrawControlCurrent(received(old), nullptr, nullptr));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(typeid(*current), typeid(OxGfxCommandPdu));
    Bytes marked = drawImage(2590, 56, 1);
    std::unique_ptr<OxLookoutControlPdu> v0(OxLookoutControlPdu::createDrawControlV0(received(marked), nullptr, nullptr));
    ASSERT_NE(v0, nullptr);
    EXPECT_EQ(typeid(*v0), typeid(OxGfxLayerPduV0));
    EXPECT_EQ(OxLookoutControlPdu::createDrawControl(nullptr, nullptr, nullptr), nullptr);
}

TEST(GfxDrawControlFactory, AReceivedRecordKeepsItsBytesInTheHolder) {
    Bytes bytes = drawImage(2510, 52, 1);
    unsigned char storage[64];
    OxBufferPlaceHolder holder(storage, sizeof storage);
    std::unique_ptr<OxLookoutControlPdu> record(
        OxLookoutControlPdu::createDrawControl(received(bytes), &holder, nullptr));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->packet(), storage);
}

struct NewCase {
    int code;
    const std::type_info* current;  // null: no record
    const std::type_info* version0;
    int currentLength, version0Length;
    int currentType = 0;  // the type written, when not the code
};

TEST(GfxDrawControlFactory, NewRecordsByTypeCode) {
    const NewCase cases[] = {
        {2511, &typeid(OxGfxCommandPdu), &typeid(OxGfxCommandPduV0), 52, 56},
        {2513, &typeid(OxGfxCommandPdu), &typeid(OxGfxCommandPduV0), 52, 56},
        {2515, &typeid(OxGfxCommandPdu), &typeid(OxGfxCommandPduV0), 52, 56},
        {2590, &typeid(OxGfxLayerPdu), &typeid(OxGfxLayerPduV0), 52, 56},
        {2521, &typeid(OxGfxLinePdu), &typeid(OxGfxLinePduV0), 176, 156},
        {2522, &typeid(OxGfxLinePdu), &typeid(OxGfxLinePduV0), 176, 156},
        {2531, &typeid(OxGfxLinePdu), &typeid(OxGfxSegmentedLinePduV0), 176, 152, 2521},
        {2532, &typeid(OxGfxLinePdu), &typeid(OxGfxSegmentedLinePduV0), 176, 152, 2522},
        {2561, &typeid(OxGfxTextPdu), &typeid(OxGfxTextPduV0), 156, 152},
        {2562, &typeid(OxGfxTextPdu), &typeid(OxGfxTextPduV0), 156, 152},
        {2571, &typeid(OxGfxAttributePdu), &typeid(OxGfxAttributePduV0), 176, 172},
        {2577, &typeid(OxGfxAttributePdu), &typeid(OxGfxAttributePduV0), 176, 172},
        {2581, &typeid(OxGfxAttributeUpdatePdu), &typeid(OxGfxAttributeUpdatePduV0), 72, 76},
        {2583, &typeid(OxGfxAttributeUpdatePdu), &typeid(OxGfxAttributeUpdatePduV0), 72, 76},
        {2520, nullptr, nullptr, 0, 0},  {2530, nullptr, nullptr, 0, 0},  {2570, nullptr, nullptr, 0, 0},
        {2578, nullptr, nullptr, 0, 0},  {2584, nullptr, nullptr, 0, 0},  {2523, nullptr, nullptr, 0, 0},
        {2489, nullptr, nullptr, 0, 0},  {2500, nullptr, nullptr, 0, 0},  {2510, nullptr, nullptr, 0, 0},
        {2516, nullptr, nullptr, 0, 0},  {2519, nullptr, nullptr, 0, 0},  {2554, nullptr, nullptr, 0, 0},
        {2560, nullptr, nullptr, 0, 0},  {2580, nullptr, nullptr, 0, 0},  {2591, nullptr, nullptr, 0, 0},
        {0, nullptr, nullptr, 0, 0},     {-1, nullptr, nullptr, 0, 0},
    };
    for (const NewCase& c : cases) {
        std::unique_ptr<OxLookoutDrawControlPdu> current(OxNewDrawControlPdu(OxViewerCommand(c.code)));
        std::unique_ptr<OxLookoutDrawControlPdu> old(OxNewDrawControlPduV0(OxViewerCommand(c.code)));
        if (!c.current) {
            EXPECT_EQ(current, nullptr) << c.code;
            EXPECT_EQ(old, nullptr) << c.code;
            continue;
        }
        ASSERT_NE(current, nullptr) << c.code;
        ASSERT_NE(old, nullptr) << c.code;
        EXPECT_EQ(typeid(*current), *c.current) << c.code;
        EXPECT_EQ(typeid(*old), *c.version0) << c.code;
        EXPECT_EQ(current->length(), c.currentLength) << c.code;
        EXPECT_EQ(old->length(), c.version0Length) << c.code;
        // The type field: bytes 44-47 of the current layout, 36-39 of version 0.
        const int currentType = c.currentType ? c.currentType : c.code;
        EXPECT_EQ(slice(bytesOf(*current), 44, 4), (Bytes{0, 0, uint8_t(currentType >> 8), uint8_t(currentType)}))
            << c.code;
        EXPECT_EQ(slice(bytesOf(*old), 36, 4), (Bytes{0, 0, uint8_t(c.code >> 8), uint8_t(c.code)})) << c.code;
        EXPECT_EQ(current->paramVersion(), 1);
        EXPECT_EQ(old->paramVersion(), 0);
    }
}

}  // namespace
