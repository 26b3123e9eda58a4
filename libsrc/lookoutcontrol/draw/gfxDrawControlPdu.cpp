// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/gfxDrawControlPdu.h>

#include <ts/dump.h>
#include <ts/exception.h>

#include <cstring>

// Reads the header's ObjectId field, passing a default-constructed OxNetU32 to get() as its
// fallback value.
OxNetU32 OxLookoutDrawControlPdu::objectId() const {
    return get(OxDrawControlHeader::ObjectId, OxNetU32());
}

void OxLookoutDrawControlPdu::setObjectId(OxNetU32 id) {
    set(OxDrawControlHeader::ObjectId, id);
}

void OxLookoutDrawControlPdu::setType(OxNetU32 type) {
    set(OxDrawControlHeader::Type, type);
}

// Reads the header's Type field, with a default-constructed OxNetU32 as the fallback value.
OxNetU32 OxLookoutDrawControlPdu::type() const {
    return get(OxDrawControlHeader::Type, OxNetU32());
}

// Reads the version from the record's own bytes and length. Zero stands for an unversioned record,
// as setParamVersion() and printData() treat it.
int OxLookoutDrawControlPdu::paramVersion() const { return OxDrawControlParamVersion(packet(), length()); }

void OxLookoutDrawControlPdu::setParamVersion(unsigned int version) {
    // Version 0 writes neither the marker nor the version, so the record stays unversioned.
    if (version == 0) return;
    // The marker goes in before the version so that a reader can tell a versioned record. The
    // version is cut to 16 bits: 65537 is stored as 1.
    setFieldValue<OxNetU32>(OxDrawControlHeader::MarkerOffset, OxDRAW_CONTROL_VERSION_MARKER);
    setFieldValue<OxNetU16>(OxDrawControlHeader::VersionOffset, uint16_t(version));
}

// Resizes the record to end exactly at offset + count, which cuts off anything after the text. It
// then copies the raw bytes with no terminator and returns the count. The limit check is written
// as count > MaxLength - offset so that offset + count is never computed when it could overflow.
int OxLookoutDrawControlPdu::setInternalText(OxString text, unsigned long offset) {
    const unsigned long count = static_cast<unsigned long>(text.length());
    // The PDU length field is 16 bits: a longer record would lie about its size.
    if (offset > static_cast<unsigned long>(MaxLength) || count > static_cast<unsigned long>(MaxLength) - offset)
        OxThrowException("Text too long for a draw-control record");
    // The resize comes before the copy so the buffer covers every byte written. An empty text at
    // offset 40 just leaves a 40-byte record.
    changeSize(int(offset + count));
    if (count > 0) std::memcpy(packet() + offset, text.stdString().data(), count);
    return int(count);
}

// Reads at most count bytes from offset, clamped to what the record holds. A non-positive count,
// or an offset at or past the end, gives an empty text. For example, length 50, offset 40 and
// count 20 read 10 bytes.
OxString OxLookoutDrawControlPdu::internalText(int count, unsigned long offset) const {
    const unsigned long end = static_cast<unsigned long>(length());
    if (count <= 0 || offset >= end) return OxString();
    const unsigned long held = end - offset;
    const std::size_t readable = static_cast<unsigned long>(count) < held ? std::size_t(count) : std::size_t(held);
    return OxString(reinterpret_cast<const char*>(packet() + offset), readable);
}

// Both offsets are resolved for the record's version, and the declared length (0 if unreadable) is
// clamped to the bytes after the text. For example, declared 30 with the text at 40 in a 55-byte
// record reads 15 bytes.
OxString OxLookoutDrawControlPdu::trailingText(const OxGfxFieldOffset& lengthField,
                                               const OxGfxFieldOffset& textField) const {
    const int version = paramVersion();
    const int textAt = textField.in(version);
    const uint32_t declared = fieldValue<OxNetU32>(lengthField.in(version), uint32_t(0));
    // A text offset at or past the end leaves zero bytes held, so the read is empty.
    const uint32_t held = length() > textAt ? uint32_t(length() - textAt) : 0;
    return internalText(int(declared < held ? declared : held), static_cast<unsigned long>(textAt));
}

// Does nothing when the length field does not fit or the record ends before the text offset. The
// text is written first, so a throw from setInternalText leaves the length field untouched.
void OxLookoutDrawControlPdu::setTrailingText(const OxString& text, const OxGfxFieldOffset& lengthField,
                                              const OxGfxFieldOffset& textField) {
    const int version = paramVersion();
    const int lengthAt = lengthField.in(version);
    const int textAt = textField.in(version);
    if (!fits(lengthAt, int(sizeof(OxNetU32))) || length() < textAt) return;
    const int count = setInternalText(text, static_cast<unsigned long>(textAt));
    setFieldValue<OxNetU32>(lengthAt, uint32_t(count));
}

// Gives the byte offset of element index in an array that starts at first and steps by stride, or
// OxGfxAbsent when the record does not hold that element. With first at 20 and stride 8, index 2
// is at 36.
int OxLookoutDrawControlPdu::elementOffset(const OxGfxFieldOffset& first, int stride, uint32_t index,
                                           uint32_t count) const {
    return index < elementsHeld(first, stride, count) ? offsetOf(first) + int(index) * stride : OxGfxAbsent;
}

// Returns the lesser of the declared count and the whole strides between start and the record's
// end. For example, length 60, start 20 and stride 16 hold 2, so a count of 5 gives 2.
uint32_t OxLookoutDrawControlPdu::elementsHeld(const OxGfxFieldOffset& first, int stride, uint32_t count) const {
    const int start = offsetOf(first);
    if (start < 0 || stride <= 0 || length() <= start) return 0;
    const uint32_t held = uint32_t((length() - start) / stride);
    return count < held ? count : held;
}

// True when any of the given bits is set. An unreadable flags byte counts as 0, which gives false.
bool OxLookoutDrawControlPdu::drawFlag(uint8_t bits) const {
    return (get(OxDrawControlHeader::DrawFlags, uint8_t(0)) & bits) != 0;
}

void OxLookoutDrawControlPdu::setDrawFlag(uint8_t bits, bool on) {
    // wire() gives no pointer when the flags byte is not there, and then nothing changes. Only the
    // given bits are set or cleared.
    if (uint8_t* flags = wire(OxDrawControlHeader::DrawFlags))
        *flags = on ? uint8_t(*flags | bits) : uint8_t(*flags & ~bits);
}

// Sizes the record to the record length for this version, then sets the command family. The
// version is written last, into the buffer initPdu prepared, and version 0 leaves it unmarked.
void OxLookoutDrawControlPdu::initNewRecord(const OxGfxFieldOffset& recordLength, int version,
                                            OxViewerCommand family, OxBufferPlaceHolder* holder) {
    initPdu(recordLength.in(version), holder);
    setViewerCommand(family);
    setParamVersion(unsigned(version));
}

const char* OxLookoutDrawControlPdu::typeString(int code) { return OxDrawControlTypeName(code); }

// Prints the base fields, then the object identifier and the type with its name. The parameter
// version is printed only when it is nonzero.
void OxLookoutDrawControlPdu::printData() const {
    OxLookoutControlPdu::printData();
    OxDumpInteger("ObjectId", hostObjectId());
    const int code = hostType();
    OxDumpEnum("Type", typeString(code), code);
    if (int version = paramVersion()) OxDumpInteger("Param Version", version);
}
