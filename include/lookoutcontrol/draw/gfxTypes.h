// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXTYPES_H
#define LOOKOUTCONTROL_GFXTYPES_H

#include <lookoutcontrol/viewerCommand.h>

#include <ts/netFields.h>

#include <cstdint>

// Draw-control codes. A family code travels in the command field of the
// kind-202 header and names the kind of record; a specific code travels in
// the record's own type field and names what the record draws or does.
constexpr OxViewerCommand OxGfxUndefined = OxViewerCommand(2489);  // type of a new command record
constexpr OxViewerCommand OxGfxObjectPdu = OxViewerCommand(2500);

constexpr OxViewerCommand OxGfxCommand = OxViewerCommand(2510);
constexpr OxViewerCommand OxGfxCommandRemove = OxViewerCommand(2511);
constexpr OxViewerCommand OxGfxCommandHide = OxViewerCommand(2512);
constexpr OxViewerCommand OxGfxCommandShow = OxViewerCommand(2513);
constexpr OxViewerCommand OxGfxCommandAddToLayer = OxViewerCommand(2514);
constexpr OxViewerCommand OxGfxCommandRemoveFromLayer = OxViewerCommand(2515);
constexpr OxViewerCommand OxGfxCommandShowAttribute = OxViewerCommand(2516);
constexpr OxViewerCommand OxGfxCommandShowTemplateAttribute = OxViewerCommand(2517);
constexpr OxViewerCommand OxGfxCommandHideAttribute = OxViewerCommand(2518);
constexpr OxViewerCommand OxGfxCommandHideTemplateAttribute = OxViewerCommand(2519);

constexpr OxViewerCommand OxGfxLine = OxViewerCommand(2520);
constexpr OxViewerCommand OxGfx2DLine = OxViewerCommand(2521);
constexpr OxViewerCommand OxGfx3DLine = OxViewerCommand(2522);

constexpr OxViewerCommand OxGfxSegmentedLine = OxViewerCommand(2530);
constexpr OxViewerCommand OxGfx2DSegmentedLine = OxViewerCommand(2531);
constexpr OxViewerCommand OxGfx3DSegmentedLine = OxViewerCommand(2532);

constexpr OxViewerCommand OxGfxPolyObject = OxViewerCommand(2540);
constexpr OxViewerCommand OxGfxCircle = OxViewerCommand(2541);
constexpr OxViewerCommand OxGfxSphere = OxViewerCommand(2542);
constexpr OxViewerCommand OxGfxSquare = OxViewerCommand(2543);
constexpr OxViewerCommand OxGfxCube = OxViewerCommand(2544);
constexpr OxViewerCommand OxGfxCylinder = OxViewerCommand(2545);

constexpr OxViewerCommand OxGfxTriangle = OxViewerCommand(2550);
constexpr OxViewerCommand OxGfx2DTriangle = OxViewerCommand(2551);
constexpr OxViewerCommand OxGfx3DTriangle = OxViewerCommand(2552);

constexpr OxViewerCommand OxGfxArea = OxViewerCommand(2553);
constexpr OxViewerCommand OxGfx2DArea = OxViewerCommand(2554);
constexpr OxViewerCommand OxGfx3DArea = OxViewerCommand(2555);

constexpr OxViewerCommand OxGfxText = OxViewerCommand(2560);
constexpr OxViewerCommand OxGfx2DText = OxViewerCommand(2561);
constexpr OxViewerCommand OxGfx3DText = OxViewerCommand(2562);

constexpr OxViewerCommand OxGfxAttribute = OxViewerCommand(2570);
constexpr OxViewerCommand OxGfxAttributeGroupTemplate = OxViewerCommand(2571);
constexpr OxViewerCommand OxGfxAttributeGroup = OxViewerCommand(2572);
constexpr OxViewerCommand OxGfxAttributeNoValue = OxViewerCommand(2573);
constexpr OxViewerCommand OxGfxAttributeSingleValue = OxViewerCommand(2574);
constexpr OxViewerCommand OxGfxAttributeGraphicSingleValue = OxViewerCommand(2575);
constexpr OxViewerCommand OxGfxAttributeGraphicListValue = OxViewerCommand(2576);
constexpr OxViewerCommand OxGfxAttributeBitmap = OxViewerCommand(2577);

constexpr OxViewerCommand OxGfxAttributeUpdate = OxViewerCommand(2580);
constexpr OxViewerCommand OxGfxAttributeValueSet = OxViewerCommand(2581);
constexpr OxViewerCommand OxGfxAttributeValueReset = OxViewerCommand(2582);
constexpr OxViewerCommand OxGfxAttributeValueSetText = OxViewerCommand(2583);

constexpr OxViewerCommand OxGfxLayer = OxViewerCommand(2590);  // family and type of a layer record

// The printed name of a draw-control code (its name without the "Ox"
// prefix), or "UnknownEnum".
const char* OxDrawControlTypeName(int code);

// Layouts. A current record announces itself with the marker at byte 32
// and its version at byte 36; a version-0 record has no marker and starts
// its object identifier at byte 32.
constexpr uint32_t OxDRAW_CONTROL_VERSION_MARKER = 0x600DF00D;
constexpr int OxCURRENT_DRAW_CONTROL_VERSION = 1;

// Where one field sits in the current layout and in the version-0 layout.
// Records place their fields by the current offsets only for version 1.
struct OxGfxFieldOffset {
    int current;
    int version0;
    constexpr int in(int version) const { return version == OxCURRENT_DRAW_CONTROL_VERSION ? current : version0; }
};

// The offset of a field that one layout does not have: it never fits a
// record, so it reads neutral and is never written.
constexpr int OxGfxAbsent = -1;

// A field of wire type W and where it sits in each layout: the wire type is
// stated once, beside the offsets.
template <typename W>
struct OxGfxField : OxGfxFieldOffset {
    using Wire = W;
    constexpr OxGfxField(int currentOffset, int version0Offset) : OxGfxFieldOffset{currentOffset, version0Offset} {}
    static constexpr int width = int(sizeof(W));
    // The field next to this one, the given number of bytes further on.
    constexpr OxGfxField<W> shifted(int bytes) const {
        return OxGfxField<W>(current < 0 ? current : current + bytes, version0 < 0 ? version0 : version0 + bytes);
    }
};

// The header that every draw-control record shares (bytes 0 to 31 are the
// kind-202 header).
struct OxDrawControlHeader {
    static constexpr int MarkerOffset = 32;   // u32, current layout only
    static constexpr int VersionOffset = 36;  // u16, current layout only
    static constexpr int VersionedLength = 38;  // a shorter record is version 0
    static constexpr OxGfxField<OxNetU32> ObjectId{40, 32};
    static constexpr OxGfxField<OxNetU32> Type{44, 36};
    static constexpr OxGfxField<uint8_t> DrawFlags{38, 40};  // one byte of flags
};

// Bits of the drawFlags byte; each is changed by read-modify-write.
constexpr uint8_t OxGfxFlagRange = 0x01;       // attribute records: a range is present
constexpr uint8_t OxGfxFlagArrowStyle = 0x03;  // version-0 single line: arrow style
constexpr uint8_t OxGfxFlagFlashing = 0x04;    // records with an attachment part
constexpr uint8_t OxGfxFlagAppearance = 0x08;  // version-0 single line: appearance
constexpr uint8_t OxGfxFlagFill = 0x40;        // shape records

// The layout version of count kind-202 bytes: the u16 at byte 36 when the
// marker is at byte 32, else 0. Bytes too few to hold both read as 0.
inline int OxDrawControlParamVersion(const unsigned char* bytes, int count) {
    if (!bytes || count < OxDrawControlHeader::VersionedLength) return 0;
    const auto* marker = reinterpret_cast<const OxNetU32*>(bytes + OxDrawControlHeader::MarkerOffset);
    if (uint32_t(*marker) != OxDRAW_CONTROL_VERSION_MARKER) return 0;
    return uint16_t(*reinterpret_cast<const OxNetU16*>(bytes + OxDrawControlHeader::VersionOffset));
}

#endif
