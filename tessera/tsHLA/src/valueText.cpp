// SPDX-License-Identifier: MIT
#include <tsHLA/valueText.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

// Nesting limit for types reached through one another. Past it, decoding fails and boundaries
// count as 1, so a type that names itself cannot recurse without end.
constexpr int MaxDepth = 32;
// Elements past this count are still decoded, which keeps the read position right, but they are
// shown only as one ", ...".
constexpr std::size_t MaxArrayShown = 64;
// Once the text is longer than this, the next value call fails, and OxHlaValueText then shows hex
// instead.
constexpr std::size_t MaxText = 4000;

// Decoder reads one value of a FOM datatype from a byte buffer, front to back, appending its text.
// myAt is the read position every step shares: each method leaves it just past what it consumed,
// and a failure anywhere fails the whole decode.
class Decoder {
public:
    Decoder(const OxFomModel& model, const unsigned char* bytes, std::size_t count)
        : myModel(model), myBytes(bytes), myCount(count) {}

    // Dispatches on the kind of the named datatype. Names the model does not declare fall back to
    // the built-in HLA basic types, and Simple types decode as their representation one level
    // deeper.
    bool value(const std::string& typeName, std::string& out, int depth) {
        if (depth > MaxDepth || out.size() > MaxText) return false;
        const OxFomModel::Datatype* type = myModel.datatype(typeName);
        if (!type) return builtIn(typeName, out);
        switch (type->kind) {
        case OxFomModel::Datatype::Basic: return basic(*type, out);
        case OxFomModel::Datatype::Simple: return value(type->representation, out, depth + 1);
        case OxFomModel::Datatype::Enumerated: return enumerated(*type, out, depth);
        case OxFomModel::Datatype::Array: return array(*type, out, depth);
        case OxFomModel::Datatype::FixedRecord: return record(*type, out, depth);
        case OxFomModel::Datatype::VariantRecord: return variant(*type, out, depth);
        }
        return false;
    }

    // After a successful value, the count of bytes consumed, padding included; OxHlaValueText
    // compares it to the buffer length.
    std::size_t position() const { return myAt; }

private:
    // The octet boundary of a type: values of it start at a multiple. Kept
    // per type, so that a type reached along many paths is worked out once.
    std::size_t boundary(const std::string& typeName, int depth) {
        auto known = myBoundaries.find(typeName);
        if (known != myBoundaries.end()) return known->second;
        std::size_t result = typeBoundary(typeName, depth);
        // A lookup made past the depth limit gives the fallback 1 rather than the type's boundary,
        // so it is kept only when made within the limit.
        if (depth <= MaxDepth) myBoundaries.emplace(typeName, result);
        return result;
    }

    std::size_t typeBoundary(const std::string& typeName, int depth) {
        if (depth > MaxDepth) return 1;
        const OxFomModel::Datatype* type = myModel.datatype(typeName);
        // Undeclared names use their built-in size in octets, and unknown names use 1:
        // HLAinteger32BE gives 4.
        if (!type) return builtInBits(typeName) / 8 ? builtInBits(typeName) / 8 : 1;
        switch (type->kind) {
        // 16 bits gives 2; any size below 8 bits gives 1.
        case OxFomModel::Datatype::Basic: return type->bits >= 8 ? std::size_t(type->bits / 8) : 1;
        case OxFomModel::Datatype::Simple:
        case OxFomModel::Datatype::Enumerated: return boundary(type->representation, depth + 1);
        case OxFomModel::Datatype::Array: {
            std::size_t element = boundary(type->representation, depth + 1);
            // A variable array starts with a 4-byte count, so its boundary is at least 4: an array
            // of HLAoctet aligns to 4 and one of HLAfloat64BE to 8.
            return type->encoding == "HLAvariableArray" && element < 4 ? 4 : element;
        }
        case OxFomModel::Datatype::FixedRecord: {
            std::size_t most = 1;
            // A fixed record aligns to its widest field.
            for (const auto& f : type->fields) most = std::max(most, boundary(f.datatype, depth + 1));
            return most;
        }
        case OxFomModel::Datatype::VariantRecord: {
            // A variant aligns to the widest of its discriminant and every alternative that
            // carries a field.
            std::size_t most = boundary(type->discriminantType, depth + 1);
            for (const auto& a : type->alternatives)
                if (!a.field.datatype.empty()) most = std::max(most, boundary(a.field.datatype, depth + 1));
            return most;
        }
        }
        return 1;
    }

    bool align(std::size_t to) {
        // Rounds myAt up to a multiple of the boundary: position 5 with boundary 4 becomes 8. The
        // padding bytes are skipped unread.
        if (to > 1) myAt = (myAt + to - 1) / to * to;
        // Landing exactly on the end is allowed, so that a value taking no bytes can still follow.
        return myAt <= myCount;
    }

    bool take(std::size_t n, uint64_t& bits, bool bigEndian) {
        // Takes 1 to 8 octets. The check is written as a subtraction so that myAt + n cannot
        // overflow.
        if (n == 0 || n > 8 || myAt > myCount || myCount - myAt < n) return false;
        bits = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Little-endian walks the octets backwards: bytes 01 02 give 0x0102 big-endian and
            // 0x0201 little-endian.
            unsigned char b = myBytes[myAt + (bigEndian ? i : n - 1 - i)];
            bits = (bits << 8) | b;
        }
        myAt += n;
        return true;
    }

    bool number(int bitsCount, bool bigEndian, bool floating, bool isSigned, std::string& out, long long* integer) {
        uint64_t bits;
        // Only whole-octet sizes decode. The integer out-parameter is set only for integer kinds,
        // never for floats.
        if (bitsCount % 8 || !take(std::size_t(bitsCount / 8), bits, bigEndian)) return false;
        char text[64];
        if (floating && bitsCount == 32) {
            uint32_t b = uint32_t(bits);
            float f;
            std::memcpy(&f, &b, 4);
            std::snprintf(text, sizeof text, "%g", f);
        } else if (floating && bitsCount == 64) {
            double d;
            std::memcpy(&d, &bits, 8);
            std::snprintf(text, sizeof text, "%.10g", d);
        } else if (floating) {
            return false;
        } else if (isSigned && bitsCount < 64) {
            // Sign-extends by shifting the top bit up to bit 63 and back: a 16-bit 0xFFFE becomes
            // -2.
            long long v = (long long)(bits << (64 - bitsCount)) >> (64 - bitsCount);
            if (integer) *integer = v;
            std::snprintf(text, sizeof text, "%lld", v);
        } else if (isSigned) {
            long long v = (long long)bits;
            if (integer) *integer = v;
            std::snprintf(text, sizeof text, "%lld", v);
        } else {
            // The integer gets the bits as a signed value; only the text is printed unsigned.
            if (integer) *integer = (long long)bits;
            std::snprintf(text, sizeof text, "%llu", (unsigned long long)bits);
        }
        out += text;
        return true;
    }

    bool basic(const OxFomModel::Datatype& type, std::string& out, long long* integer = nullptr) {
        // Depth 0 is used because a basic type's boundary looks up no further types.
        if (!align(boundary(type.name, 0))) return false;
        return number(type.bits, type.bigEndian, type.floating, type.isSigned, out, integer);
    }

    // The HLA basic types, for FOMs that use them without declaring them.
    static int builtInBits(const std::string& name) {
        // Built-in names always read big-endian. Their signed and floating flags come from the
        // names themselves, so HLAoctet and HLAboolean decode as unsigned.
        static const struct { const char* name; int bits; } known[] = {
            {"HLAoctet", 8},        {"HLAASCIIchar", 8},    {"HLAoctetPairBE", 16}, {"HLAinteger16BE", 16},
            {"HLAinteger32BE", 32}, {"HLAinteger64BE", 64}, {"HLAfloat32BE", 32},   {"HLAfloat64BE", 64},
            {"HLAboolean", 32},     {"HLAunicodeChar", 16}};
        for (const auto& k : known)
            if (name == k.name) return k.bits;
        return 0;
    }

    bool builtIn(const std::string& name, std::string& out) {
        int bits = builtInBits(name);
        if (!bits) return false;
        // A built-in type aligns to its own size: HLAboolean aligns to 4.
        if (!align(std::size_t(bits / 8))) return false;
        bool floating = name.find("float") != std::string::npos;
        bool isSigned = name.find("integer") != std::string::npos;
        return number(bits, true, floating, isSigned, out, nullptr);
    }

    // Follows Simple and Enumerated types down to a non-floating basic or built-in type and
    // returns both its text and its number. Enumerations and variant discriminants use it; any
    // other kind fails.
    bool integerOf(const std::string& typeName, std::string& out, long long& integer, int depth) {
        if (depth > MaxDepth) return false;
        const OxFomModel::Datatype* type = myModel.datatype(typeName);
        if (!type) {
            int bits = builtInBits(typeName);
            if (!bits || !align(std::size_t(bits / 8))) return false;
            return number(bits, true, false, typeName.find("integer") != std::string::npos, out, &integer);
        }
        if (type->kind == OxFomModel::Datatype::Basic && !type->floating) return basic(*type, out, &integer);
        if (type->kind == OxFomModel::Datatype::Simple || type->kind == OxFomModel::Datatype::Enumerated)
            return integerOf(type->representation, out, integer, depth + 1);
        return false;
    }

    bool enumerated(const OxFomModel::Datatype& type, std::string& out, int depth) {
        std::string number;
        long long value = 0;
        if (!integerOf(type.representation, number, value, depth + 1)) return false;
        auto found = type.enumerators.find(value);
        // Known values show as "Name (3)"; values with no enumerator show only the number.
        out += found == type.enumerators.end() ? number : found->second + " (" + number + ")";
        return true;
    }

    // True when the type is (through simple types) an 8-bit basic type.
    bool isOctet(const std::string& name, int depth) const {
        if (depth > MaxDepth) return false;
        const OxFomModel::Datatype* type = myModel.datatype(name);
        if (!type) return builtInBits(name) == 8;
        if (type->kind == OxFomModel::Datatype::Basic) return type->bits == 8;
        // Enumerated types never count as octets, even on an 8-bit representation, so their arrays
        // decode element by element.
        return type->kind == OxFomModel::Datatype::Simple && isOctet(type->representation, depth + 1);
    }

    // Octets shown as a text when they are one (printable up to the first
    // NUL, only NULs after it), else as hex.
    static std::string octets(const unsigned char* bytes, std::size_t n) {
        // Length of the leading run of printable ASCII.
        std::size_t end = 0;
        while (end < n && bytes[end] >= 0x20 && bytes[end] < 0x7f) ++end;
        bool text = true;
        // Text only when every byte after that run is NUL: "ab\0\0" shows as "ab" and "a\0b" as
        // hex. An empty block shows as "".
        for (std::size_t i = end; i < n; ++i) text = text && bytes[i] == 0;
        if (text) return "\"" + OxHlaPrintable(std::string(reinterpret_cast<const char*>(bytes), end)) + "\"";
        std::string hex = OxHlaHexText(bytes, n);
        // Cuts the " (n bytes)" suffix off OxHlaHexText's result.
        return hex.substr(0, hex.find(' '));
    }

    bool array(const OxFomModel::Datatype& type, std::string& out, int depth) {
        std::size_t elementBoundary = boundary(type.representation, depth + 1);
        std::size_t count;
        bool toEnd = false;
        // A variable array, or one with neither a cardinality nor an encoding, starts with a
        // 32-bit big-endian count aligned to 4.
        if (type.encoding == "HLAvariableArray" || (type.cardinality == 0 && type.encoding.empty())) {
            uint64_t bits;
            if (!align(4) || !take(4, bits, true)) return false;
            count = std::size_t(uint32_t(bits));
            if (count > myCount - myAt) return false;  // at least one byte per element
        } else if (type.cardinality > 0) {
            count = std::size_t(type.cardinality);
        } else {
            // The count here is only an upper bound: the loop stops when the position reaches the
            // end.
            count = myCount;  // elements up to the end of the value
            toEnd = true;
        }
        // Octet arrays are taken as one block, with no alignment per element.
        if (isOctet(type.representation, depth + 1)) {
            std::size_t available = myCount - myAt;
            std::size_t n = toEnd ? available : count;
            if (n > available) return false;
            out += octets(myBytes + myAt, n);
            myAt += n;
            return true;
        }
        out += "[";
        for (std::size_t i = 0; i < count; ++i) {
            // Only arrays that run to the end stop here; a counted array that is short of bytes
            // fails inside value.
            if (toEnd && myAt >= myCount) break;
            std::string element;
            std::size_t start = myAt;
            // After a count at 0..3, HLAfloat64BE elements start at 8.
            if (!align(elementBoundary) || !value(type.representation, element, depth + 1)) return false;
            // Elements that take no bytes would repeat for as many as the type
            // claims: the first one ends the array.
            if (myAt == start) count = i + 1;
            if (i < MaxArrayShown)
                out += (i ? ", " : "") + element;
            else if (i == MaxArrayShown)
                out += ", ...";
        }
        out += "]";
        return true;
    }

    bool record(const OxFomModel::Datatype& type, std::string& out, int depth) {
        out += "{";
        for (std::size_t i = 0; i < type.fields.size(); ++i) {
            if (i) out += ", ";
            out += type.fields[i].name + "=";
            // A failing field fails the whole record; the caller discards the partial text.
            if (!align(boundary(type.fields[i].datatype, depth + 1)) || !value(type.fields[i].datatype, out, depth + 1))
                return false;
        }
        out += "}";
        return true;
    }

    bool variant(const OxFomModel::Datatype& type, std::string& out, int depth) {
        // Aligns to the boundary of the whole variant, alternatives included, before reading the
        // discriminant.
        if (!align(boundary(type.name, depth))) return false;
        std::string discriminant;
        long long value = 0;
        if (!integerOf(type.discriminantType, discriminant, value, depth + 1)) return false;
        std::string enumerator;
        // The discriminant gets an enumerator name only when its declared type lists that value.
        if (const OxFomModel::Datatype* d = myModel.datatype(type.discriminantType)) {
            auto found = d->enumerators.find(value);
            if (found != d->enumerators.end()) enumerator = found->second;
        }
        const OxFomModel::Datatype::Alternative* chosen = nullptr;
        // The first alternative naming either the enumerator or the bare number wins. An HLAother
        // alternative is taken only when no alternative matches.
        for (const auto& a : type.alternatives)
            for (const std::string& e : a.enumerators)
                if (!chosen && (e == enumerator || e == discriminant)) chosen = &a;
        for (const auto& a : type.alternatives)
            for (const std::string& e : a.enumerators)
                if (!chosen && e == "HLAother") chosen = &a;
        out += "{" + type.discriminantName + "=" + (enumerator.empty() ? discriminant : enumerator);
        // With no matching alternative, or one with no field, only the discriminant is shown.
        if (chosen && !chosen->field.datatype.empty()) {
            out += ", " + chosen->field.name + "=";
            if (!align(boundary(chosen->field.datatype, depth + 1)) ||
                !this->value(chosen->field.datatype, out, depth + 1))
                return false;
        }
        out += "}";
        return true;
    }

    const OxFomModel& myModel;
    const unsigned char* myBytes;
    std::size_t myCount;
    std::size_t myAt = 0;
    // Boundaries already worked out, by type name, for this decoder's lifetime.
    std::map<std::string, std::size_t> myBoundaries;
};

}  // namespace

// Bytes 0A FF give "0x0aff (2 bytes)"; no bytes give "0x (0 bytes)".
std::string OxHlaHexText(const unsigned char* bytes, std::size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text = "0x";
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text + " (" + std::to_string(count) + " bytes)";
}

std::string OxHlaPrintable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        // The backslash is escaped as well, so an \x sequence in the output always marks an
        // escaped byte.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += char(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    return out;
}

std::string OxHlaValueText(const OxFomModel& model, const std::string& datatype, const unsigned char* bytes,
                           std::size_t count) {
    // A null buffer counts as empty, so neither the decoder nor the hex text reads through it.
    if (!bytes) count = 0;
    Decoder decoder(model, bytes, count);
    std::string text;
    // Bytes past the end of the type show that it is not what was sent.
    if (!datatype.empty() && decoder.value(datatype, text, 0) && decoder.position() == count &&
        text.size() <= MaxText)
        return text;
    // Used when no type is named, decoding fails, bytes are left over, or the text is too long.
    return OxHlaHexText(bytes, count);
}
