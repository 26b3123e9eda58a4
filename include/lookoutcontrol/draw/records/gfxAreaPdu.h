// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXAREAPDU_H
#define LOOKOUTCONTROL_GFXAREAPDU_H

#include <lookoutcontrol/returnSlot.h>
#include <lookoutcontrol/draw/records/gfxPolyObjectPdu.h>

#include <ts/string.h>

// 256 bytes of text, zero-padded; a name that fills them has no terminator.
struct OxNetTextureName {
    char bytes[256];
};
static_assert(sizeof(OxNetTextureName) == 256 && alignof(OxNetTextureName) == 1, "wire field layout");

// Draws a flat area of up to 16 vertices in the scene (family 2553), maybe
// textured: a shape record with a fixed table of 16 double-precision
// points behind it, then (current layout only) the texture's file name and
// directory, the number of points in use and the number of texture tiles.
class OxGfxAreaPduBase : public OxGfxPolyObjectPduBase {
public:
    static constexpr OxGfxFieldOffset RecordLength{1080, 560};
    static constexpr OxGfxField<OxNetVector64> FirstPoint{180, 168};  // then points 1 to 15
    static constexpr int PointSlots = 16;
    // Version 0 has no room for the rest: there they read 0 or empty and
    // are not written.
    static constexpr OxGfxField<OxNetTextureName> TextureFilename{564, OxGfxAbsent};
    static constexpr OxGfxField<OxNetTextureName> TextureDirectory{820, OxGfxAbsent};
    static constexpr OxGfxField<uint8_t> NumPoints{1076, OxGfxAbsent};
    static constexpr OxGfxField<uint8_t> NumTextureTiles{1077, OxGfxAbsent};

    ~OxGfxAreaPduBase() override = default;

    // The low eight bits; not checked against the 16 slots.
    virtual void setNumPoints(int count);
    virtual int numPoints() const;
    // Slots 0 to 15; any other index writes nothing and reads (0, 0, 0).
    virtual void setPoint(int index, const OxVector64& point);
    virtual OxVector64 point(int index) const;
    // Names keep at most 256 bytes; a shorter one is followed by zeros.
    virtual void setTextureDirectory(const OxString& directory);
    virtual OxString textureDirectory() const;
    virtual void setTextureFilename(const OxString& filename);
    virtual OxString textureFilename() const;
    // The low eight bits.
    virtual void setNumTextureTiles(int count);
    virtual int numTextureTiles() const;

    void printData() const override;
    // The shape's text, two blanks, the number of points and all 16 slots'
    // coordinates, the directory, the file name and the number of tiles.
    // Longer than the message's text buffer, so kept in a text of its own.
    const char* string() const override;
    void setFromString(const char* text) override;

protected:
    // A new area record; without a holder the relative locations are 50
    // (version 0: the one byte).
    OxGfxAreaPduBase(int version, OxBufferPlaceHolder* holder);
    OxGfxAreaPduBase(int, OxReceivedPdu bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory)
        : OxGfxPolyObjectPduBase(OxGfxArea, bytes, holder, factory) {}

private:
    OxString textureName(const OxGfxField<OxNetTextureName>& field) const;
    void setTextureName(const OxGfxField<OxNetTextureName>& field, const OxString& name);

    mutable OxReturnSlot<OxString> myText;
};

// An area record in the current layout.
class OxGfxAreaPdu : public OxGfxLayoutPdu<OxGfxAreaPduBase, OxCURRENT_DRAW_CONTROL_VERSION> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

// An area record in the version-0 layout.
class OxGfxAreaPduV0 : public OxGfxLayoutPdu<OxGfxAreaPduBase, 0> {
public:
    using OxGfxLayoutPdu::OxGfxLayoutPdu;
};

#endif
