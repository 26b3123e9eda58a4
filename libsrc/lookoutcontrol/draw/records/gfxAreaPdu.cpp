// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxAreaPdu.h>

#include "draw/gfxTextFields.h"

#include <ts/dump.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {
// Written to both ends of a freshly built record only.
constexpr unsigned char newRelativeLocation = 50;
// The area's own fields follow the shape's fields and one more blank.
constexpr int blanksBeforeOwnFields = 1;

// Reads one value after another; once a value is missing, nothing more.
struct Scanner {
    // Set to null after the first failed read, so every later read is skipped and its target keeps
    // its initial value.
    const char* next;
    template <typename T>
    void operator()(const char* format, T* value) {
        int used = 0;
        if (next && std::sscanf(next, format, value, &used) == 1) next += used;
        else next = nullptr;
    }
};
}

// With a holder, the record wraps an existing buffer, so no defaults are written. Only new records
// get the relative location at both ends.
OxGfxAreaPduBase::OxGfxAreaPduBase(int version, OxBufferPlaceHolder* holder)
    : OxGfxPolyObjectPduBase(RecordLength, OxGfxArea, version, holder) {
    if (holder) return;
    setRelativeLocation(newRelativeLocation, 0);
    setRelativeLocation(newRelativeLocation, 1);
}

void OxGfxAreaPduBase::setPoint(int index, const OxVector64& point) {
    // The slot offset comes from the first point field, its width and PointSlots.
    setFieldValue<OxNetVector64>(elementOffset(FirstPoint, FirstPoint.width, uint32_t(index), PointSlots), point);
}

OxVector64 OxGfxAreaPduBase::point(int index) const {
    return fieldValue<OxNetVector64>(elementOffset(FirstPoint, FirstPoint.width, uint32_t(index), PointSlots),
                                     OxVector64());
}

// The count is cut to one byte: 300 is stored as 44.
void OxGfxAreaPduBase::setNumPoints(int count) { set(NumPoints, uint8_t(count)); }

int OxGfxAreaPduBase::numPoints() const { return get(NumPoints, 0); }

void OxGfxAreaPduBase::setNumTextureTiles(int count) { set(NumTextureTiles, uint8_t(count)); }

int OxGfxAreaPduBase::numTextureTiles() const { return get(NumTextureTiles, 0); }

// A missing field gives an empty string. Otherwise the string spans the whole field.
OxString OxGfxAreaPduBase::textureName(const OxGfxField<OxNetTextureName>& field) const {
    const OxNetTextureName* name = wire(field);
    // A name that fills the field has no terminator.
    return name ? OxString(name->bytes, sizeof name->bytes) : OxString();
}

void OxGfxAreaPduBase::setTextureName(const OxGfxField<OxNetTextureName>& field, const OxString& name) {
    OxNetTextureName* wireName = wire(field);
    if (!wireName) return;
    const std::string& text = name.stdString();
    // Zeroing first pads a short name with zero bytes. A name longer than the field is cut to the
    // field's size.
    std::memset(wireName->bytes, 0, sizeof wireName->bytes);
    std::memcpy(wireName->bytes, text.data(), std::min(text.size(), sizeof wireName->bytes));
}

void OxGfxAreaPduBase::setTextureDirectory(const OxString& directory) { setTextureName(TextureDirectory, directory); }

OxString OxGfxAreaPduBase::textureDirectory() const { return textureName(TextureDirectory); }

void OxGfxAreaPduBase::setTextureFilename(const OxString& filename) { setTextureName(TextureFilename, filename); }

OxString OxGfxAreaPduBase::textureFilename() const { return textureName(TextureFilename); }

void OxGfxAreaPduBase::printData() const {
    OxGfxPolyObjectPduBase::printData();
    for (int i = 0; i < numPoints(); ++i) {
        OxDumpInteger("Point", i + 1);
        OxDumpString("location", point(i).string().c_str());
    }
    OxDumpString("texture filename", textureFilename().c_str());
    OxDumpString("texture directory", textureDirectory().c_str());
    OxDumpInteger("tiling factor", numTextureTiles());
}

const char* OxGfxAreaPduBase::string() const {
    OxString points = " ";
    points += OxString(numPoints());
    // All PointSlots points are written, not just numPoints, so setFromString can always read a
    // fixed number of coordinates back.
    for (int i = 0; i < PointSlots; ++i) {
        const OxVector64 p = point(i);
        for (int axis = 0; axis < 3; ++axis) {
            points += ' ';
            points += OxString(p[axis]);
        }
    }
    OxString text(OxGfxPolyObjectPduBase::string());
    text += ' ';
    text += points;
    text += ' ';
    text += textureDirectory();
    text += ' ';
    text += textureFilename();
    char tiles[16];
    std::snprintf(tiles, sizeof tiles, " %d", numTextureTiles());
    text += tiles;
    // The text is held by myText, and the returned pointer points into it.
    return myText.keep(std::move(text)).c_str();
}

void OxGfxAreaPduBase::setFromString(const char* text) {
    OxGfxPolyObjectPduBase::setFromString(text);
    // The base class parses its own fields first. This then skips the base's TextFields plus one
    // more blank to reach the count, coordinates, directory, filename and tiles, in the same order
    // string() writes them.
    const char* own = OxGfxAfterBlanks(text, OxGfxPolyObjectPduBase::TextFields + blanksBeforeOwnFields);
    // Values the text does not supply count as 0 (or empty).
    Scanner scan{own};
    int count = 0, tiles = 0;
    // Holds x, y, z for each slot; slot i uses entries 3i to 3i+2.
    float v[3 * PointSlots] = {};
    // One byte larger than the wire name, so the longest name still has a terminator here.
    char directory[sizeof(OxNetTextureName) + 1] = {};
    char filename[sizeof(OxNetTextureName) + 1] = {};
    scan("%d%n", &count);
    for (float& coordinate : v) scan("%f%n", &coordinate);
    scan("%256s%n", directory);
    scan("%256s%n", filename);
    scan("%d%n", &tiles);
    // Everything is written even after a failed read; the values that were not read go in as 0 or
    // empty.
    setNumPoints(count);
    setTextureDirectory(directory);
    setTextureFilename(filename);
    setNumTextureTiles(tiles);
    for (int i = 0; i < PointSlots; ++i) setPoint(i, OxVector64(v[3 * i], v[3 * i + 1], v[3 * i + 2]));
}

