// SPDX-License-Identifier: MIT
#ifndef TSHLAUTIL_RPRCODER_H
#define TSHLAUTIL_RPRCODER_H

// The HLA encoding rules the RPR FOM's datatypes use: basic values
// big-endian, each element on its octet boundary counted from the start of
// the value (the gap filled with zero bytes), no padding after the last
// element of a record, identifiers (RTIobjectId) as ASCII characters ended
// by a zero byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<unsigned char> OxRprBytes;

class OxRprEncoder {
public:
    void align(std::size_t boundary);
    void octet(uint8_t value);
    void u16(uint16_t value);   // on a 2-byte boundary
    void u32(uint32_t value);   // on a 4-byte boundary
    void f32(float value);      // on a 4-byte boundary
    void f64(double value);     // on an 8-byte boundary
    void objectId(const std::string& id);
    // Exactly count bytes of text: cut, or filled up with zero bytes.
    void fixedText(const std::string& text, std::size_t count);

    const OxRprBytes& bytes() const { return myBytes; }
    OxRprBytes take() { return std::move(myBytes); }

private:
    void put(uint64_t value, std::size_t size);
    OxRprBytes myBytes;
};

// Reads what OxRprEncoder writes. A read past the end (or an identifier
// without its zero byte) fails: it gives 0 or "", and ok() stays false from
// then on.
class OxRprDecoder {
public:
    OxRprDecoder(const unsigned char* bytes, std::size_t count) : myBytes(bytes), myCount(count) {}
    explicit OxRprDecoder(const OxRprBytes& bytes) : OxRprDecoder(bytes.data(), bytes.size()) {}

    void align(std::size_t boundary);
    uint8_t octet();
    uint16_t u16();
    uint32_t u32();
    float f32();
    double f64();
    std::string objectId();
    // count bytes; the text ends at the first zero byte among them.
    std::string fixedText(std::size_t count);

    bool ok() const { return myOk; }
    // Every byte read, and nothing failed.
    bool atEnd() const { return myOk && myPos == myCount; }
    std::size_t position() const { return myPos; }

private:
    bool have(std::size_t size);
    uint64_t get(std::size_t size);
    const unsigned char* myBytes;
    std::size_t myCount;
    std::size_t myPos = 0;
    bool myOk = true;
};

#endif
