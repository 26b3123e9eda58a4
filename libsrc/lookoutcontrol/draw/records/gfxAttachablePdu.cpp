// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/records/gfxAttachablePdu.h>

#include <ts/dump.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// What color() returns when the record has no colour field. The callers read four bytes from it.
constexpr unsigned char theNoColor[4] = {0, 0, 0, 0};

// Indexed by the attachment enum value, so the order must match the enum for typeString to give
// the right name.
const char* const theAttachmentNames[] = {
    "VcObjectNoAttach",
    "VcObjectNoAttachNoAttach",
    "VcObjectAttachedToEntity",
    "VcObjectAttachedToObject",
    "VcObjectAttachedToEntityNoAttach",
    "VcObjectAttachedToObjectNoAttach",
    "VcObjectAttachedToNoAttachEntity",
    "VcObjectAttachedToNoAttachObject",
    "VcObjectAttachedToEntityObject",
    "VcObjectAttachedToObjectEntity",
    "VcObjectAttachedToEntityEntity",
    "VcObjectAttachedToObjectObject",
};

// The two ends' fields of one kind, by end index; null for another end.
template <typename Field>
const Field* endField(int end, const Field& field0, const Field& field1) {
    // Maps end 0 or 1 to its field; any other end gives null, so the callers can fall back to a
    // default.
    return end == 0 ? &field0 : end == 1 ? &field1 : nullptr;
}

}  // namespace

const unsigned char* OxGfxAttachablePdu::noColor() { return theNoColor; }

OxGfxAttachablePdu::OxVcObjectAttachment OxGfxAttachablePdu::attachmentType() const {
    return get(AttachmentType, OxVcObjectNoAttach);
}

void OxGfxAttachablePdu::setAttachmentType(OxVcObjectAttachment type) { set(AttachmentType, type); }

// Each screen byte is a signed count of hundredths: bytes 50 and -25 give x 0.5 and y -0.25. z
// keeps the value already in the field, and a null screen leaves the field untouched.
void OxGfxAttachablePdu::setScreenPosition(const OxGfxField<OxNetVector64>& field, const char* screen) {
    if (!screen) return;
    const OxVector64 old = get(field, OxVector64());
    const double x = static_cast<signed char>(screen[0]) / 100.0;
    const double y = static_cast<signed char>(screen[1]) / 100.0;
    set(field, OxVector64(x, y, old.z()));
}

// Sets only end 0's position and marks the record as unattached.
void OxGfxAttachablePdu::attachTo(const char* screen) {
    setAttachmentType(OxVcObjectNoAttach);
    setScreenPosition(Position0, screen);
}

void OxGfxAttachablePdu::attachTo(const char* screen0, const char* screen1) {
    setAttachmentType(OxVcObjectNoAttachNoAttach);
    setScreenPosition(Position0, screen0);
    setScreenPosition(Position1, screen1);
}

// Every attachTo overload sets the attachment type first, then writes only the fields its ends
// use. Fields of the other kinds keep their old values, and the type tells a reader which ones
// apply.
void OxGfxAttachablePdu::attachTo(const OxVector64& position) {
    setAttachmentType(OxVcObjectNoAttach);
    set(Position0, position);
}

void OxGfxAttachablePdu::attachTo(OxNetU32 object) {
    setAttachmentType(OxVcObjectAttachedToObject);
    set(AttachObject0, object);
}

void OxGfxAttachablePdu::attachTo(const OxEntityIdentifier& entity) {
    setAttachmentType(OxVcObjectAttachedToEntity);
    set(AttachEntity0, entity);
}

void OxGfxAttachablePdu::attachTo(OxNetU32 object0, OxNetU32 object1) {
    setAttachmentType(OxVcObjectAttachedToObjectObject);
    set(AttachObject0, object0);
    set(AttachObject1, object1);
}

void OxGfxAttachablePdu::attachTo(const OxEntityIdentifier& entity0, const OxEntityIdentifier& entity1) {
    setAttachmentType(OxVcObjectAttachedToEntityEntity);
    set(AttachEntity0, entity0);
    set(AttachEntity1, entity1);
}

void OxGfxAttachablePdu::attachTo(const OxVector64& position0, const OxVector64& position1) {
    setAttachmentType(OxVcObjectNoAttachNoAttach);
    set(Position0, position0);
    set(Position1, position1);
}

// End 0 takes the entity and end 1 the object; the overload below swaps them.
void OxGfxAttachablePdu::attachTo(const OxEntityIdentifier& entity, OxNetU32 object) {
    setAttachmentType(OxVcObjectAttachedToEntityObject);
    set(AttachEntity0, entity);
    set(AttachObject1, object);
}

void OxGfxAttachablePdu::attachTo(OxNetU32 object, const OxEntityIdentifier& entity) {
    setAttachmentType(OxVcObjectAttachedToObjectEntity);
    set(AttachObject0, object);
    set(AttachEntity1, entity);
}

void OxGfxAttachablePdu::attachTo(const OxEntityIdentifier& entity, const OxVector64& position) {
    setAttachmentType(OxVcObjectAttachedToEntityNoAttach);
    set(AttachEntity0, entity);
    set(Position1, position);
}

void OxGfxAttachablePdu::attachTo(const OxVector64& position, const OxEntityIdentifier& entity) {
    setAttachmentType(OxVcObjectAttachedToNoAttachEntity);
    set(Position0, position);
    set(AttachEntity1, entity);
}

void OxGfxAttachablePdu::attachTo(OxNetU32 object, const OxVector64& position) {
    setAttachmentType(OxVcObjectAttachedToObjectNoAttach);
    set(AttachObject0, object);
    set(Position1, position);
}

void OxGfxAttachablePdu::attachTo(const OxVector64& position, OxNetU32 object) {
    setAttachmentType(OxVcObjectAttachedToNoAttachObject);
    set(Position0, position);
    set(AttachObject1, object);
}

// An end other than 0 or 1 is ignored.
void OxGfxAttachablePdu::setRelativeLocation(unsigned char percent, int end) {
    if (const auto* field = endField(end, RelativeLocation0, RelativeLocation1)) set(*field, percent);
}

// A bad end or a missing field both read as 0.
unsigned char OxGfxAttachablePdu::relativeLocation(int end) const {
    const auto* field = endField(end, RelativeLocation0, RelativeLocation1);
    return field ? get(*field, uint8_t(0)) : 0;
}

void OxGfxAttachablePdu::setOffset(const OxVector64& offset) { set(Offset, offset); }

OxVector64 OxGfxAttachablePdu::offset() const { return get(Offset, OxVector64()); }

// A bad end gives the null identifier, the same default used when the field is absent.
OxEntityIdentifier OxGfxAttachablePdu::attachEntityId(int end) const {
    const auto* field = endField(end, AttachEntity0, AttachEntity1);
    return field ? get(*field, OxEntityIdentifier::nullId()) : OxEntityIdentifier::nullId();
}

OxNetU32 OxGfxAttachablePdu::attachObjectId(int end) const {
    const auto* field = endField(end, AttachObject0, AttachObject1);
    return field ? get(*field, OxNetU32()) : OxNetU32();
}

OxVector64 OxGfxAttachablePdu::position(int end) const {
    const auto* field = endField(end, Position0, Position1);
    return field ? get(*field, OxVector64()) : OxVector64();
}

// Copies the field's full byte count from rgba, so rgba must hold at least that many. A null rgba
// or a missing field leaves the colour as it was.
void OxGfxAttachablePdu::setColor(const unsigned char* rgba) {
    if (OxNetRgba* field = wire(Color))
        if (rgba) std::memcpy(field->bytes, rgba, sizeof field->bytes);
}

// Falls back to the shared all-zero colour when the field is absent. The pointer otherwise points
// into the record's buffer.
const unsigned char* OxGfxAttachablePdu::color() const {
    const OxNetRgba* field = wire(Color);
    return field ? field->bytes : noColor();
}

// Flashing is stored as a draw-flag bit rather than as a field of its own.
void OxGfxAttachablePdu::setFlashing(bool flashing) { setDrawFlag(OxGfxFlagFlashing, flashing); }

bool OxGfxAttachablePdu::flashing() const { return drawFlag(OxGfxFlagFlashing); }

const char* OxGfxAttachablePdu::typeString(OxVcObjectAttachment type) {
    // Any value past the table's end gives "UnknownEnum", and the unsigned comparison also catches
    // negative values.
    return unsigned(type) < sizeof theAttachmentNames / sizeof theAttachmentNames[0] ? theAttachmentNames[type]
                                                                                       : "UnknownEnum";
}

const char* OxGfxAttachablePdu::string() const {
    const OxVector64 p0 = position(0), p1 = position(1);
    const OxEntityIdentifier e0 = attachEntityId(0), e1 = attachEntityId(1);
    const std::string entity0 = e0.string(), entity1 = e1.string();
    const unsigned char* rgba = color();
    // Nineteen fields in a fixed order that setFromString reads back. Only end 0's relative
    // location goes out, and the offset is not included.
    return formatText("%u %d %d %f %f %f %f %f %f %s %s %u %u %d %d %d %d %d %d", hostObjectId(), hostType(),
                      int(attachmentType()), p0.x(), p0.y(), p0.z(), p1.x(), p1.y(), p1.z(), entity0.c_str(),
                      entity1.c_str(), uint32_t(attachObjectId(0)), uint32_t(attachObjectId(1)),
                      int(relativeLocation(0)), int(rgba[0]), int(rgba[1]), int(rgba[2]), int(rgba[3]),
                      flashing() ? 1 : 0);
}

// Values the text lacks stay 0, and entity words are cut to 63 characters. Each attachTo below
// overwrites the attachment type, which is why the parsed type is set last.
void OxGfxAttachablePdu::setFromString(const char* text) {
    unsigned int object = 0, object0 = 0, object1 = 0;
    int type = 0, attachment = 0, relative = 0, red = 0, green = 0, blue = 0, alpha = 0, flash = 0;
    float x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    char entity0[64] = {}, entity1[64] = {};
    std::sscanf(text ? text : "", "%u %d %d %f %f %f %f %f %f %63s %63s %u %u %d %d %d %d %d %d", &object, &type,
                &attachment, &x0, &y0, &z0, &x1, &y1, &z1, entity0, entity1, &object0, &object1, &relative, &red,
                &green, &blue, &alpha, &flash);
    setObjectId(OxNetU32(object));
    setType(OxNetU32(uint32_t(type)));
    // These three calls fill the positions, entities and objects of both ends, whatever the parsed
    // type.
    attachTo(OxVector64(x0, y0, z0), OxVector64(x1, y1, z1));
    attachTo(OxEntityIdentifier(entity0), OxEntityIdentifier(entity1));
    attachTo(OxNetU32(object0), OxNetU32(object1));
    // The parsed value is cut to one byte before it becomes the enum: 257 becomes 1.
    setAttachmentType(OxVcObjectAttachment(uint8_t(attachment)));
    setRelativeLocation(uint8_t(relative), 0);
    const unsigned char rgba[4] = {uint8_t(red), uint8_t(green), uint8_t(blue), uint8_t(alpha)};
    setColor(rgba);
    // Only exactly 1 counts as flashing; 2 or -1 clear the flag.
    setFlashing(flash == 1);
}

void OxGfxAttachablePdu::printData() const {
    OxLookoutDrawControlPdu::printData();
    const OxVcObjectAttachment type = attachmentType();
    OxDumpEnum("Attachment type", typeString(type), long(type));
    OxDumpString("pos1", position(0).string().c_str());
    OxDumpString("pos2", position(1).string().c_str());
    // The labels number the ends 1 and 2 for ends 0 and 1.
    OxDumpString("AttachEntityId1", attachEntityId(0).string());
    OxDumpString("AttachEntityId2", attachEntityId(1).string());
    OxDumpInteger("AttachObjectId1", uint32_t(attachObjectId(0)));
    OxDumpInteger("AttachObjectId2", uint32_t(attachObjectId(1)));
    OxDumpInteger("RelativeLocation(percent)", relativeLocation(0));
    OxDumpString("Offset", offset().string().c_str());
    const unsigned char* rgba = color();
    OxDumpString("Color", "");
    OxDumpInteger(" r", rgba[0]);
    OxDumpInteger(" g", rgba[1]);
    OxDumpInteger(" b", rgba[2]);
    OxDumpInteger(" a", rgba[3]);
    OxDumpBoolean("Flashing", flashing(), 0);
}
