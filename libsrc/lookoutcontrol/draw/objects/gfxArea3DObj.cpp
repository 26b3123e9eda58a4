// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxArea3DObj.h>

#include <lookoutcontrol/draw/gfxWireConversions.h>

#include <algorithm>
#include <utility>

OxGfxArea3DObject::OxGfxArea3DObject(unsigned int id, std::vector<OxVector64> vertices, OxGfxColor color,
                                     const OxString& textureDirectory, const OxString& textureFilename,
                                     int numTextureTiles, bool flashing)
    : OxGfxObject(id), myColor(color), myFlashing(flashing), myVertices(std::move(vertices)),
      myTextureFilename(textureFilename), myTextureDirectory(textureDirectory), myNumTextureTiles(numTextureTiles) {
    // The identifier and the 3D area type are stamped once here. updatePdu() never rewrites them.
    myRecord.setObjectId(OxNetU32(id));
    myRecord.setType(OxNetU32(OxGfx3DArea));
    // The qualified call fills the record through this class's own steps.
    OxGfxArea3DObject::updatePdu();
}

OxGfxArea3DObject::~OxGfxArea3DObject() = default;

// The record is a member, so the pointer stays valid as long as the object does.
OxLookoutDrawControlPdu* OxGfxArea3DObject::pdu() { return &myRecord; }

// Rewrites every field of the record from the current members, so each setter only takes effect on
// the record after this call.
void OxGfxArea3DObject::updatePdu() {
    setPduPoints();
    setPduColor();
    setPduFlashing();
    setPduTexture();
}

OxGfxColor OxGfxArea3DObject::color() const { return myColor; }
OxGfxColor& OxGfxArea3DObject::color() { return myColor; }
void OxGfxArea3DObject::setColor(const OxGfxColor& color) { myColor = color; }
bool OxGfxArea3DObject::flashing() const { return myFlashing; }
void OxGfxArea3DObject::setFlashing(bool flashing) { myFlashing = flashing; }
OxString OxGfxArea3DObject::textureDirectory() const { return myTextureDirectory; }
void OxGfxArea3DObject::setTextureDirectory(const OxString& directory) { myTextureDirectory = directory; }
OxString OxGfxArea3DObject::textureFilename() const { return myTextureFilename; }
void OxGfxArea3DObject::setTextureFilename(const OxString& filename) { myTextureFilename = filename; }
int OxGfxArea3DObject::numTextureTiles() const { return myNumTextureTiles; }
void OxGfxArea3DObject::setNumTextureTiles(int count) { myNumTextureTiles = count; }

// Rejects negative indices and indices at or past the vertex count.
bool OxGfxArea3DObject::holds(int index) const { return index >= 0 && std::size_t(index) < myVertices.size(); }

// An index out of range gives a default OxVector64 instead of failing.
OxVector64 OxGfxArea3DObject::vertex(int index) const {
    return holds(index) ? myVertices[std::size_t(index)] : OxVector64();
}

void OxGfxArea3DObject::setVertex(int index, const OxVector64& vertex) {
    // An index out of range is ignored. The vector never grows, so setVertex cannot add vertices.
    if (holds(index)) myVertices[std::size_t(index)] = vertex;
}

// Vertices past the record's 16 slots are not written; the count still
// tells the viewer how many there were (its low eight bits).
void OxGfxArea3DObject::setPduPoints() {
    // For example, 20 vertices give a count of 20 with the first 16 written, and 300 give a count
    // of 44.
    myRecord.setNumPoints(int(myVertices.size() % 256));
    const std::size_t slots = std::min(myVertices.size(), std::size_t(OxGfxAreaPduBase::PointSlots));
    for (std::size_t i = 0; i < slots; ++i) myRecord.setPoint(int(i), myVertices[i]);
}

// The color is converted to its wire bytes by OxGfxColorBytes on each update.
void OxGfxArea3DObject::setPduColor() { myRecord.setColor(OxGfxColorBytes(myColor)); }
void OxGfxArea3DObject::setPduFlashing() { myRecord.setFlashing(myFlashing); }

void OxGfxArea3DObject::setPduTexture() {
    myRecord.setTextureDirectory(myTextureDirectory);
    myRecord.setTextureFilename(myTextureFilename);
    myRecord.setNumTextureTiles(myNumTextureTiles);
}
