// SPDX-License-Identifier: MIT
// The draw-control factory: received family codes in both layouts, new
// records by type code. Each row is one record class that exists.
#include <lookoutcontrol/draw/gfxDrawControlFactory.h>
#include <lookoutcontrol/draw/records/gfxAreaPdu.h>
#include <lookoutcontrol/draw/records/gfxAttributePdu.h>
#include <lookoutcontrol/draw/records/gfxAttributeUpdatePdu.h>
#include <lookoutcontrol/draw/records/gfxCommandPdu.h>
#include <lookoutcontrol/draw/records/gfxLayerPdu.h>
#include <lookoutcontrol/draw/records/gfxLinePdu.h>
#include <lookoutcontrol/draw/records/gfxPolyObjectPdu.h>
#include <lookoutcontrol/draw/records/gfxTextPdu.h>
#include <lookoutcontrol/draw/records/gfxTrianglePdu.h>

#include "gfxTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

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

// A received family in one layout: its class and the fewest bytes it takes.
struct ReceivedClass {
    const std::type_info* type;  // null: no record in this layout
    int length;
};

struct ReceivedFamily {
    int family;
    ReceivedClass current, version0;
    int currentCommand = 0;  // the record's command, when not the family
};

const ReceivedFamily theReceivedFamilies[] = {
    {2510, {&typeid(OxGfxCommandPdu), 52}, {&typeid(OxGfxCommandPduV0), 56}},
    {2520, {&typeid(OxGfxLinePdu), 160}, {&typeid(OxGfxLinePduV0), 156}},
    // The current layout has one line family.
    {2530, {&typeid(OxGfxLinePdu), 160}, {&typeid(OxGfxSegmentedLinePduV0), 152}, 2520},
    {2540, {&typeid(OxGfxPolyObjectPdu), 180}, {&typeid(OxGfxPolyObjectPduV0), 176}},
    {2550, {&typeid(OxGfxTrianglePdu), 256}, {&typeid(OxGfxTrianglePduV0), 248}},
    {2553, {&typeid(OxGfxAreaPdu), 1080}, {&typeid(OxGfxAreaPduV0), 560}},
    {2560, {&typeid(OxGfxTextPdu), 156}, {&typeid(OxGfxTextPduV0), 152}},
    {2570, {&typeid(OxGfxAttributePdu), 176}, {&typeid(OxGfxAttributePduV0), 172}},
    {2580, {&typeid(OxGfxAttributeUpdatePdu), 72}, {&typeid(OxGfxAttributeUpdatePduV0), 76}},
    {2590, {&typeid(OxGfxLayerPdu), 52}, {&typeid(OxGfxLayerPduV0), 56}},
};

const ReceivedFamily* receivedFamily(int code) {
    for (const ReceivedFamily& family : theReceivedFamilies)
        if (family.family == code) return &family;
    return nullptr;
}

// The record built from the image, checked against the expected class; the
// record keeps the received bytes, its command set to the family.
void expectReceived(int code, int length, int version, const std::type_info* expected, int command) {
    Bytes bytes = drawImage(code, length, version);
    std::unique_ptr<OxLookoutControlPdu> record(
        OxLookoutControlPdu::createDrawControl(received(bytes), nullptr, nullptr));
    const std::string row = std::to_string(code) + "/" + std::to_string(length) + "/" + std::to_string(version);
    if (!expected) {
        EXPECT_EQ(record, nullptr) << row;
        return;
    }
    ASSERT_NE(record, nullptr) << row;
    EXPECT_EQ(classOf(*record), *expected) << row;
    EXPECT_EQ(int(record->viewerCommand()), command) << row;
    putU16(bytes, 26, uint16_t(command));
    EXPECT_EQ(bytesOf(*record), bytes) << row;
}

TEST(GfxDrawControlFactory, EveryReceivedCodeInBothLayouts) {
    std::vector<int> codes = {0, 5, 15, 511, 513, 65535};
    for (int code = 2480; code <= 2600; ++code) codes.push_back(code);
    for (int code : codes) {
        const ReceivedFamily* family = receivedFamily(code);
        const ReceivedClass none{nullptr, 200};
        const ReceivedClass current = family ? family->current : none;
        const ReceivedClass version0 = family ? family->version0 : none;
        const int currentCommand = family && family->currentCommand ? family->currentCommand : code;
        expectReceived(code, current.length, 1, current.type, currentCommand);
        expectReceived(code, version0.length, theNoMarker, version0.type, code);
        // A byte short of the class's fixed part is no record of it.
        expectReceived(code, current.length - 1, 1, nullptr, 0);
        expectReceived(code, version0.length - 1, theNoMarker, nullptr, 0);
    }
}

TEST(GfxDrawControlFactory, TheMarkerAndVersionPickTheLayout) {
    // The marker with version 0 is the old layout, any other version the current one.
    expectReceived(2510, 56, 0, &typeid(OxGfxCommandPduV0), 2510);
    expectReceived(2510, 52, 7, &typeid(OxGfxCommandPdu), 2510);
    expectReceived(2540, 180, 7, &typeid(OxGfxPolyObjectPdu), 2540);
    expectReceived(2553, 560, 0, &typeid(OxGfxAreaPduV0), 2553);
    // A current-size area without the marker is read as the old layout.
    expectReceived(2553, 1080, theNoMarker, &typeid(OxGfxAreaPduV0), 2553);
    expectReceived(2510, 30, theNoMarker, nullptr, 0);
}

TEST(GfxDrawControlFactory, EachLayoutStepTakesItsOwnClassesWhateverTheMarker) {
    Bytes old = drawImage(2510, 56, theNoMarker);
    std::unique_ptr<OxLookoutControlPdu> current(
        OxLookoutControlPdu::createDrawControlCurrent(received(old), nullptr, nullptr));
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(classOf(*current), typeid(OxGfxCommandPdu));
    Bytes marked = drawImage(2590, 56, 1);
    std::unique_ptr<OxLookoutControlPdu> v0(OxLookoutControlPdu::createDrawControlV0(received(marked), nullptr, nullptr));
    ASSERT_NE(v0, nullptr);
    EXPECT_EQ(classOf(*v0), typeid(OxGfxLayerPduV0));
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

// New records of the type codes first to last.
struct NewCodes {
    int first, last;
    const std::type_info* current;   // null: no record
    const std::type_info* version0;  // null: no record
    int currentLength, version0Length;
    int currentType = 0;  // the type written, when not the code
};

const NewCodes theNewCodes[] = {
    {2511, 2515, &typeid(OxGfxCommandPdu), &typeid(OxGfxCommandPduV0), 52, 56},
    {2521, 2522, &typeid(OxGfxLinePdu), &typeid(OxGfxLinePduV0), 176, 156},
    {2531, 2531, &typeid(OxGfxLinePdu), &typeid(OxGfxSegmentedLinePduV0), 176, 152, 2521},
    {2532, 2532, &typeid(OxGfxLinePdu), &typeid(OxGfxSegmentedLinePduV0), 176, 152, 2522},
    {2541, 2545, &typeid(OxGfxPolyObjectPdu), &typeid(OxGfxPolyObjectPduV0), 180, 176},
    {2551, 2552, &typeid(OxGfxTrianglePdu), &typeid(OxGfxTrianglePduV0), 256, 248},
    {2555, 2555, &typeid(OxGfxAreaPdu), nullptr, 1080, 0},
    {2561, 2562, &typeid(OxGfxTextPdu), &typeid(OxGfxTextPduV0), 156, 152},
    {2571, 2577, &typeid(OxGfxAttributePdu), &typeid(OxGfxAttributePduV0), 176, 172},
    {2581, 2583, &typeid(OxGfxAttributeUpdatePdu), &typeid(OxGfxAttributeUpdatePduV0), 72, 76},
    {2590, 2590, &typeid(OxGfxLayerPdu), &typeid(OxGfxLayerPduV0), 52, 56},
};

const NewCodes* newCodes(int code) {
    for (const NewCodes& codes : theNewCodes)
        if (code >= codes.first && code <= codes.last) return &codes;
    return nullptr;
}

Bytes typeBytes(int type) { return Bytes{0, 0, uint8_t(type >> 8), uint8_t(type)}; }

TEST(GfxDrawControlFactory, EveryTypeCodeInBothLayouts) {
    // Among the codes that give no record: 2489, 2500, every family code,
    // the attribute commands 2516-2519 and 2554.
    std::vector<int> codes = {-1, 0, 15, 511, 65535};
    for (int code = 2480; code <= 2600; ++code) codes.push_back(code);
    for (int code : codes) {
        const NewCodes* expected = newCodes(code);
        std::unique_ptr<OxLookoutDrawControlPdu> current(OxNewDrawControlPdu(OxViewerCommand(code)));
        std::unique_ptr<OxLookoutDrawControlPdu> old(OxNewDrawControlPduV0(OxViewerCommand(code)));
        if (!expected || !expected->current) {
            EXPECT_EQ(current, nullptr) << code;
        } else {
            ASSERT_NE(current, nullptr) << code;
            EXPECT_EQ(classOf(*current), *expected->current) << code;
            EXPECT_EQ(current->length(), expected->currentLength) << code;
            // The type field: bytes 44-47 of the current layout.
            EXPECT_EQ(slice(bytesOf(*current), 44, 4), typeBytes(expected->currentType ? expected->currentType : code))
                << code;
            EXPECT_EQ(current->paramVersion(), 1) << code;
        }
        if (!expected || !expected->version0) {
            EXPECT_EQ(old, nullptr) << code;
        } else {
            ASSERT_NE(old, nullptr) << code;
            EXPECT_EQ(classOf(*old), *expected->version0) << code;
            EXPECT_EQ(old->length(), expected->version0Length) << code;
            // Bytes 36-39 of version 0.
            EXPECT_EQ(slice(bytesOf(*old), 36, 4), typeBytes(code)) << code;
            EXPECT_EQ(old->paramVersion(), 0) << code;
        }
    }
}

}  // namespace
