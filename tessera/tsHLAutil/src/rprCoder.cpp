// SPDX-License-Identifier: MIT
#include <tsHLAutil/rprCoder.h>

#include <algorithm>
#include <cstring>

// Pads with zeros up to a multiple of boundary: 5 bytes written with boundary 4 become 8.
void OxRprEncoder::align(std::size_t boundary) {
    while (boundary > 1 && myBytes.size() % boundary != 0) myBytes.push_back(0);
}

// Aligns to the value's own width, then writes the low size bytes most significant first:
// put(0x1234, 2) after 3 bytes adds one zero, then 0x12, 0x34.
void OxRprEncoder::put(uint64_t value, std::size_t size) {
    align(size);
    for (std::size_t i = size; i-- > 0;) myBytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void OxRprEncoder::octet(uint8_t value) { myBytes.push_back(value); }
void OxRprEncoder::u16(uint16_t value) { put(value, 2); }
void OxRprEncoder::u32(uint32_t value) { put(value, 4); }

void OxRprEncoder::f32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    put(bits, 4);
}

void OxRprEncoder::f64(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    put(bits, 8);
}

void OxRprEncoder::objectId(const std::string& id) {
    // The zero byte ends the identifier: one inside the text would end it early.
    myBytes.insert(myBytes.end(), id.begin(), id.begin() + std::min(id.size(), id.find('\0')));
    // An empty identifier still takes this terminator byte; identifiers are never aligned.
    myBytes.push_back(0);
}

// Writes exactly count bytes, cut or zero-padded: "AB" with count 4 gives 'A', 'B', 0, 0, and
// full-length text carries no terminator.
void OxRprEncoder::fixedText(const std::string& text, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) myBytes.push_back(i < text.size() ? text[i] : 0);
}

// Once a read fails myOk stays false, so every later read fails too and yields zero or empty.
bool OxRprDecoder::have(std::size_t size) {
    if (myOk && myCount - myPos >= size) return true;
    myOk = false;
    return false;
}

void OxRprDecoder::align(std::size_t boundary) {
    if (boundary <= 1 || myPos % boundary == 0) return;
    // At position 6 with boundary 4 the gap is 2; when fewer bytes remain the decoder fails
    // instead of skipping.
    std::size_t gap = boundary - myPos % boundary;
    if (have(gap)) myPos += gap;
}

// Mirrors the encoder's put: aligns, then builds the value most significant byte first; on failure
// it returns 0 without consuming the value's bytes.
uint64_t OxRprDecoder::get(std::size_t size) {
    align(size);
    if (!have(size)) return 0;
    uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = (value << 8) | myBytes[myPos + i];
    myPos += size;
    return value;
}

uint8_t OxRprDecoder::octet() { return static_cast<uint8_t>(get(1)); }
uint16_t OxRprDecoder::u16() { return static_cast<uint16_t>(get(2)); }
uint32_t OxRprDecoder::u32() { return static_cast<uint32_t>(get(4)); }

float OxRprDecoder::f32() {
    uint32_t bits = static_cast<uint32_t>(get(4));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double OxRprDecoder::f64() {
    uint64_t bits = get(8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Consumes the terminating zero too; with no data left or no zero byte in what remains, the read
// fails.
std::string OxRprDecoder::objectId() {
    if (!myOk || myPos == myCount) {
        myOk = false;
        return std::string();
    }
    const void* end = std::memchr(myBytes + myPos, 0, myCount - myPos);
    if (!end) {
        myOk = false;
        return std::string();
    }
    std::size_t length = static_cast<const unsigned char*>(end) - (myBytes + myPos);
    std::string id(reinterpret_cast<const char*>(myBytes + myPos), length);
    myPos += length + 1;
    return id;
}

std::string OxRprDecoder::fixedText(std::size_t count) {
    if (!have(count) || count == 0) return std::string();
    const char* text = reinterpret_cast<const char*>(myBytes + myPos);
    myPos += count;
    // Consumes all count bytes, but the text stops at the first zero; count 0 returns empty
    // without failing the decoder.
    return std::string(text, strnlen(text, count));
}
