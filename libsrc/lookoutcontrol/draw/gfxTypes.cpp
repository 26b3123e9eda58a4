// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfxTypes.h>

#include <lookoutcontrol/lookoutControlPdu.h>

#include <ts/enumString.h>
#include <ts/netFields.h>

namespace {
// Codes that are named only (2500, 2516 to 2519, 2554) have no printed name.
const OxEnumName theTypeNames[] = {
    {OxGfxUndefined, "GfxUndefined"},
    {OxGfxCommand, "GfxCommand"},
    {OxGfxCommandRemove, "GfxCommandRemove"},
    {OxGfxCommandHide, "GfxCommandHide"},
    {OxGfxCommandShow, "GfxCommandShow"},
    {OxGfxCommandAddToLayer, "GfxCommandAddToLayer"},
    {OxGfxCommandRemoveFromLayer, "GfxCommandRemoveFromLayer"},
    {OxGfxLine, "GfxLine"},
    {OxGfx2DLine, "Gfx2DLine"},
    {OxGfx3DLine, "Gfx3DLine"},
    {OxGfxSegmentedLine, "GfxSegmentedLine"},
    {OxGfx2DSegmentedLine, "Gfx2DSegmentedLine"},
    {OxGfx3DSegmentedLine, "Gfx3DSegmentedLine"},
    {OxGfxPolyObject, "GfxPolyObject"},
    {OxGfxCircle, "GfxCircle"},
    {OxGfxSphere, "GfxSphere"},
    {OxGfxSquare, "GfxSquare"},
    {OxGfxCube, "GfxCube"},
    {OxGfxCylinder, "GfxCylinder"},
    {OxGfxTriangle, "GfxTriangle"},
    {OxGfx2DTriangle, "Gfx2DTriangle"},
    {OxGfx3DTriangle, "Gfx3DTriangle"},
    {OxGfxArea, "GfxArea"},
    {OxGfx3DArea, "Gfx3DArea"},
    {OxGfxText, "GfxText"},
    {OxGfx2DText, "Gfx2DText"},
    {OxGfx3DText, "Gfx3DText"},
    {OxGfxAttribute, "GfxAttribute"},
    {OxGfxAttributeGroupTemplate, "GfxAttributeGroupTemplate"},
    {OxGfxAttributeGroup, "GfxAttributeGroup"},
    {OxGfxAttributeNoValue, "GfxAttributeNoValue"},
    {OxGfxAttributeSingleValue, "GfxAttributeSingleValue"},
    {OxGfxAttributeGraphicSingleValue, "GfxAttributeGraphicSingleValue"},
    {OxGfxAttributeGraphicListValue, "GfxAttributeGraphicListValue"},
    {OxGfxAttributeBitmap, "GfxAttributeBitmap"},
    {OxGfxAttributeUpdate, "GfxAttributeUpdate"},
    {OxGfxAttributeValueSet, "GfxAttributeValueSet"},
    {OxGfxAttributeValueReset, "GfxAttributeValueReset"},
    {OxGfxAttributeValueSetText, "GfxAttributeValueSetText"},
    {OxGfxLayer, "GfxLayer"},
};
}

// Maps a record type code to its printed name through the table above. What comes back for a code
// missing from the table is up to OxEnumText.
const char* OxDrawControlTypeName(int code) { return OxEnumText(theTypeNames, code); }

// Reads the parameter version from a raw wire view-control record with the same parser the PDU
// class uses. A null record gives 0, the same answer as an unversioned one.
int OxLookoutControlPdu::drawControlParamVersion(const OxNetViewControlPdu* bytes) {
    if (!bytes) return 0;
    // The length field is taken as 16 unsigned bits, so the length passed on lies between 0 and
    // 65535 and is never negative.
    return OxDrawControlParamVersion(reinterpret_cast<const unsigned char*>(bytes), int(uint16_t(bytes->length)));
}
