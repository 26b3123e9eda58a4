// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXATTACHABLEPDU_H
#define LOOKOUTCONTROL_GFXATTACHABLEPDU_H

#include <lookoutcontrol/draw/gfxDrawControlPdu.h>
#include <ts/netVectors.h>

#include <ts/entityIdentifier.h>
#include <ts/vector.h>

// Four colour bytes: red, green, blue, alpha.
struct OxNetRgba {
    unsigned char bytes[4];
};
static_assert(sizeof(OxNetRgba) == 4 && alignof(OxNetRgba) == 1, "wire field layout");

// The part of a drawing record that says where the drawing is attached: one
// or two ends, each a position, an entity or another drawing object, a
// relative location per end, an offset, a colour and a flashing flag. The
// line, text, shape, triangle, area and attribute records build on it; it
// is never sent by itself. It is the one place where attachment is written.
class OxGfxAttachablePdu : public OxLookoutDrawControlPdu {
public:
    // What each end is attached to (end 0 / end 1).
    enum OxVcObjectAttachment : unsigned char {
        OxVcObjectNoAttach = 0,                   // position / -
        OxVcObjectNoAttachNoAttach = 1,           // position / position
        OxVcObjectAttachedToEntity = 2,           // entity / -
        OxVcObjectAttachedToObject = 3,           // object / -
        OxVcObjectAttachedToEntityNoAttach = 4,   // entity / position
        OxVcObjectAttachedToObjectNoAttach = 5,   // object / position
        OxVcObjectAttachedToNoAttachEntity = 6,   // position / entity
        OxVcObjectAttachedToNoAttachObject = 7,   // position / object
        OxVcObjectAttachedToEntityObject = 8,     // entity / object
        OxVcObjectAttachedToObjectEntity = 9,     // object / entity
        OxVcObjectAttachedToEntityEntity = 10,    // entity / entity
        OxVcObjectAttachedToObjectObject = 11,    // object / object
    };

    // Fields of the attachment part; flashing is bit 0x04 of drawFlags.
    static constexpr OxGfxField<OxVcObjectAttachment> AttachmentType{48, 41};
    static constexpr OxGfxField<uint8_t> RelativeLocation0{50, 42};  // percent; one byte in version 0
    static constexpr OxGfxField<uint8_t> RelativeLocation1{51, 42};
    static constexpr OxGfxField<OxNetRgba> Color{52, 44};
    static constexpr OxGfxField<OxNetEntityIdentifier> AttachEntity0{56, 48};
    static constexpr OxGfxField<OxNetEntityIdentifier> AttachEntity1{62, 54};
    static constexpr OxGfxField<OxNetU32> AttachObject0{68, 60};
    static constexpr OxGfxField<OxNetU32> AttachObject1{72, 64};
    static constexpr OxGfxField<OxNetVector64> Position0{80, 68};
    static constexpr OxGfxField<OxNetVector64> Position1{104, 92};
    static constexpr OxGfxField<OxNetVector64> Offset{128, 116};
    // Where the deriving record's own fields start.
    static constexpr OxGfxFieldOffset PartLength{152, 140};

    OxGfxAttachablePdu(const OxGfxAttachablePdu& other) = default;
    OxGfxAttachablePdu& operator=(const OxGfxAttachablePdu& other) = default;
    ~OxGfxAttachablePdu() override = default;

    void printData() const override;
    // "object type attachment x0 y0 z0 x1 y1 z1 entity0 entity1 object0
    // object1 relativeLocation0 r g b a flashing"
    const char* string() const override;
    // Reads what string() writes; coordinates are read in single precision.
    // Values the text does not supply count as 0.
    void setFromString(const char* text) override;

    virtual OxVcObjectAttachment attachmentType() const;
    // Screen positions: each byte is a signed percentage (-100 to 100 across
    // the screen), kept as x = p[0] / 100 and y = p[1] / 100; z is kept.
    virtual void attachTo(const char* screen);
    virtual void attachTo(const char* screen0, const char* screen1);
    virtual void attachTo(const OxVector64& position);
    virtual void attachTo(OxNetU32 object);
    virtual void attachTo(const OxEntityIdentifier& entity);
    virtual void attachTo(OxNetU32 object0, OxNetU32 object1);
    virtual void attachTo(const OxEntityIdentifier& entity0, const OxEntityIdentifier& entity1);
    virtual void attachTo(const OxVector64& position0, const OxVector64& position1);
    virtual void attachTo(const OxEntityIdentifier& entity, OxNetU32 object);
    virtual void attachTo(OxNetU32 object, const OxEntityIdentifier& entity);
    virtual void attachTo(const OxEntityIdentifier& entity, const OxVector64& position);
    virtual void attachTo(const OxVector64& position, const OxEntityIdentifier& entity);
    virtual void attachTo(OxNetU32 object, const OxVector64& position);
    virtual void attachTo(const OxVector64& position, OxNetU32 object);
    // End 0 or 1; other ends write nothing and read 0. Version 0 has one
    // byte for both ends.
    virtual void setRelativeLocation(unsigned char percent, int end);
    virtual unsigned char relativeLocation(int end) const;
    virtual void setOffset(const OxVector64& offset);
    virtual OxVector64 offset() const;
    // End 0 or 1; other ends read the null identifier, 0, the zero vector.
    virtual OxEntityIdentifier attachEntityId(int end) const;
    virtual OxNetU32 attachObjectId(int end) const;
    virtual OxVector64 position(int end) const;
    // Four bytes: red, green, blue, alpha.
    virtual void setColor(const unsigned char* rgba);
    // The colour bytes inside the record, valid until it is next resized;
    // four zero bytes when the record does not hold them.
    virtual const unsigned char* color() const;
    virtual void setFlashing(bool flashing);
    virtual bool flashing() const;
    virtual void setAttachmentType(OxVcObjectAttachment type);

    // The enumerator's name without "Ox", or "UnknownEnum".
    static const char* typeString(OxVcObjectAttachment type);

protected:
    OxGfxAttachablePdu() = default;
    // A record around received bytes (the base's).
    using OxLookoutDrawControlPdu::OxLookoutDrawControlPdu;

    // Four zero bytes, for colours a record does not hold.
    static const unsigned char* noColor();

    // Blanks of the text form before a derived record's own fields.
    static constexpr int TextFields = 19;

private:
    void setScreenPosition(const OxGfxField<OxNetVector64>& field, const char* screen);
};

#endif
