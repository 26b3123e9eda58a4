// SPDX-License-Identifier: MIT
#include <tsDIS/entityStatePdu.h>

#include <tsDIS/pduFactory.h>

#include <algorithm>
#include <cstring>

OxEntityStatePdu::OxEntityStatePdu(int parameterRecords, OxBufferPlaceHolder* holder) {
    // The count is clamped to 0..255 because the record stores it in one byte. For example, 300
    // becomes 255, giving FixedLength + 255 * ParameterLength bytes.
    int n = parameterRecords < 0 ? 0 : parameterRecords > 255 ? 255 : parameterRecords;
    initRecord(FixedLength + n * ParameterLength, OxFamilyEntityInformation, holder);
    set(ParameterCount, unsigned(n));
}

OxEntityStatePdu::OxEntityStatePdu(const OxNetPduHeader* bytes, OxBufferPlaceHolder* holder) {
    initPdu(bytes, holder, nullptr);
}

bool OxEntityStatePdu::isSound(const unsigned char* bytes, int count) {
    if (!OxPduFactory::lengthIsSound(bytes, count)) return false;
    // The length field is big-endian in bytes 8 and 9, and byte 19 holds the parameter count.
    int length = int(bytes[8]) << 8 | bytes[9];
    // The kind byte must match, and the length must cover the fixed part and every parameter
    // record the count promises. A count of 2 needs at least FixedLength + 2 * ParameterLength.
    return bytes[2] == Kind && length >= FixedLength && FixedLength + int(bytes[19]) * ParameterLength <= length;
}

OxBaseMsg* OxEntityStatePdu::create(OxNetPduHeader* header, OxBufferPlaceHolder* holder, OxPduFactory*) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(header);
    // The factory has checked the length field against the datagram.
    int length = int(bytes[8]) << 8 | bytes[9];
    // Bytes that fail the check give null instead of a message, and the connection's dispatch then
    // counts the PDU as unhandled.
    return isSound(bytes, length) ? new OxEntityStatePdu(header, holder) : nullptr;
}

OxString OxEntityStatePdu::marking() const {
    // A record too short to hold the marking field gives an empty string.
    if (!fits(MarkingOffset, MarkingLength)) return OxString("");
    return OxString(reinterpret_cast<const char*>(packet() + MarkingOffset), MarkingLength);
}

void OxEntityStatePdu::setMarking(const char* text) {
    if (!fits(MarkingOffset, MarkingLength)) return;
    // The whole field is zeroed first, so shorter text leaves zero padding. Null text leaves all
    // zeros, and text of MarkingLength or more is cut with no terminating zero.
    std::memset(packet() + MarkingOffset, 0, MarkingLength);
    if (text) std::memcpy(packet() + MarkingOffset, text, std::min<std::size_t>(std::strlen(text), MarkingLength));
}

OxEntityStatePdu::Parameter OxEntityStatePdu::parameter(int i) const {
    Parameter p;
    int base = parameterBase(i);
    // A negative index, or one whose record lies past the packet's end, returns a default
    // Parameter instead of reading outside the record.
    if (i < 0 || !fits(base, ParameterLength)) return p;
    p.recordType = int(getAt(base, ParameterRecordType, 0u));
    p.change = int(getAt(base, ParameterChange, 0u));
    p.attachedTo = int(getAt(base, ParameterAttachedTo, uint16_t(0)));
    p.type = getAt(base, ParameterType, 0u);
    p.value = getAt(base, ParameterValue, 0.0f);
    return p;
}

void OxEntityStatePdu::setParameter(int i, const Parameter& p) {
    int base = parameterBase(i);
    // Nothing is written when the index falls outside the record.
    if (i < 0 || !fits(base, ParameterLength)) return;
    setAt(base, ParameterRecordType, unsigned(p.recordType));
    setAt(base, ParameterChange, unsigned(p.change));
    setAt(base, ParameterAttachedTo, uint16_t(p.attachedTo));
    setAt(base, ParameterType, p.type);
    setAt(base, ParameterValue, p.value);
}
