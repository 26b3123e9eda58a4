// SPDX-License-Identifier: MIT
#include <lookoutcontrol/options/optionsPdu.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

OxOptionsPdu::OxOptionsPdu(OxBufferPlaceHolder* holder)
    : OxLookoutControlPdu(RecordLength, OxViewerOptions, holder) {}

// Goes through the base move assignment, which copies, so other keeps its bytes.
OxOptionsPdu& OxOptionsPdu::operator=(OxOptionsPdu&& other) {
    OxLookoutControlPdu::operator=(static_cast<OxLookoutControlPdu&&>(other));
    return *this;
}

// ---- presence bits

bool OxOptionsPdu::presenceBit(int option, int& byteOffset, unsigned char& mask) const {
    // The first bitsPerField options map to the first presence field and the rest to the second,
    // numbered from bit 0 again. With 4-byte fields, option 35 lands in the second field, byte 0,
    // mask 0x08.
    if (option < 0 || option > LastOption) return false;
    constexpr int bitsPerField = PresenceFieldWidth * 8;
    int field = option < bitsPerField ? PresenceBitsOffset : PresenceBits2Offset;
    int bit = option % bitsPerField;
    byteOffset = field + bit / 8;
    mask = (unsigned char)(1u << (bit % 8));
    // Fails when that byte lies past the record, as well as for an option out of range.
    return fits(byteOffset, 1);
}

bool OxOptionsPdu::optionPresent(int option) const {
    int offset;
    unsigned char mask;
    // An option out of range or past the record reads as absent.
    return presenceBit(option, offset, mask) && (packet()[offset] & mask) != 0;
}

void OxOptionsPdu::setOptionPresent(int option) {
    int offset;
    unsigned char mask;
    // An option that presenceBit rejects is ignored without notice.
    if (presenceBit(option, offset, mask)) packet()[offset] |= mask;
}

void OxOptionsPdu::clearOptionPresent(int option) {
    int offset;
    unsigned char mask;
    if (presenceBit(option, offset, mask)) packet()[offset] &= (unsigned char)~mask;
}

// ---- actions

void OxOptionsPdu::setAction(int option, bool on) {
    // on sets the option's presence bit, and off clears it.
    if (on) setOptionPresent(option);
    else clearOptionPresent(option);
}

// ---- hexadecimal text form

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr char theHexDigits[] = "0123456789abcdef";
}

// The whole record is written as two lowercase hex digits per byte, high nibble first, so byte
// 0x3C gives "3c".
const char* OxOptionsPdu::string() const {
    std::string hex;
    hex.reserve(std::size_t(length()) * 2);
    for (int i = 0; i < length(); ++i) {
        hex += theHexDigits[packet()[i] >> 4];
        hex += theHexDigits[packet()[i] & 0xF];
    }
    // myHexText keeps the string so that the returned pointer outlives this local.
    return myHexText.keep(hex).c_str();
}

void OxOptionsPdu::setFromString(const char* text) {
    // The text is outside input: decode it whole and check it before the
    // record is touched, so a bad text leaves the record as it was.
    if (!text) return;
    // The scan stops at twice MaxLength plus 2 characters, and halving drops an odd last
    // character. The decoded size must reach the end of the first presence field and stay within
    // MaxLength.
    std::size_t count = strnlen(text, std::size_t(OxBaseMsg::MaxLength) * 2 + 2) / 2;
    if (count < std::size_t(PresenceBitsOffset + PresenceFieldWidth) || count > std::size_t(OxBaseMsg::MaxLength))
        return;
    std::vector<unsigned char> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        int high = hexDigit(text[2 * i]), low = hexDigit(text[2 * i + 1]);
        // Any character that is not a hex digit abandons the text with the record untouched.
        if (high < 0 || low < 0) return;
        bytes[i] = (unsigned char)(high << 4 | low);
    }
    const OxNetViewControlPdu* header = reinterpret_cast<const OxNetViewControlPdu*>(bytes.data());
    // The record's own length field must also reach the first presence field and may not exceed
    // the decoded bytes.
    std::size_t recordLength = uint16_t(header->length);
    if (recordLength < std::size_t(PresenceBitsOffset + PresenceFieldWidth) || recordLength > count) return;
    // This record is replaced only after every check has passed.
    OxOptionsPdu decoded(header, nullptr, nullptr);
    *this = std::move(decoded);
}
