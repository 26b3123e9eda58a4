// SPDX-License-Identifier: MIT
// Values decoded by their FOM datatypes, and hex for anything else.
#include <tsHLA/valueText.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A FOM with a datatype of each kind the decoder handles: big- and little-endian signed integers
// and floats, an unsigned type known only by its interpretation and encoding text, an octet with a
// simple alias, an enumeration over an octet, a fixed and a variable array, two fixed records, and
// a variant record whose discriminant is the enumeration.
const char* const Types = R"(<objectModel><dataTypes>
  <basicDataRepresentations>
    <basicData><name>HLAinteger16BE</name><size>16</size><endian>Big</endian><interpretation>signed integer</interpretation></basicData>
    <basicData><name>HLAinteger32BE</name><size>32</size><endian>Big</endian><interpretation>signed integer</interpretation></basicData>
    <basicData><name>HLAfloat32BE</name><size>32</size><endian>Big</endian><interpretation>Single-precision floating point number</interpretation></basicData>
    <basicData><name>HLAfloat64BE</name><size>64</size><endian>Big</endian><interpretation>Double-precision floating point number</interpretation></basicData>
    <basicData><name>HLAinteger32LE</name><size>32</size><endian>Little</endian><interpretation>signed integer</interpretation></basicData>
    <basicData><name>RPRunsignedInteger16BE</name><size>16</size><endian>Big</endian><interpretation>Integer in the range [0, 2^16-1]</interpretation><encoding>16-bit unsigned integer.</encoding></basicData>
    <basicData><name>HLAoctet</name><size>8</size><endian>Big</endian><interpretation>8-bit value</interpretation></basicData>
  </basicDataRepresentations>
  <simpleDataTypes><simpleData><name>Octet</name><representation>HLAoctet</representation></simpleData></simpleDataTypes>
  <enumeratedDataTypes>
    <enumeratedData><name>Kind8</name><representation>HLAoctet</representation>
      <enumerator><name>Static</name><value>1</value></enumerator><enumerator><name>Moving</name><value>2</value></enumerator></enumeratedData>
  </enumeratedDataTypes>
  <arrayDataTypes>
    <arrayData><name>Name4</name><dataType>Octet</dataType><cardinality>4</cardinality><encoding>HLAfixedArray</encoding></arrayData>
    <arrayData><name>Shorts</name><dataType>HLAinteger16BE</dataType><cardinality>Dynamic</cardinality><encoding>HLAvariableArray</encoding></arrayData>
  </arrayDataTypes>
  <fixedRecordDataTypes>
    <fixedRecordData><name>Padded</name><field><name>a</name><dataType>HLAoctet</dataType></field><field><name>b</name><dataType>HLAfloat64BE</dataType></field></fixedRecordData>
    <fixedRecordData><name>Pair</name><field><name>x</name><dataType>HLAinteger16BE</dataType></field><field><name>y</name><dataType>RPRunsignedInteger16BE</dataType></field></fixedRecordData>
  </fixedRecordDataTypes>
  <variantRecordDataTypes>
    <variantRecordData><name>Motion</name><discriminant>Kind</discriminant><dataType>Kind8</dataType>
      <alternative><enumerator>Static</enumerator><name>None</name><dataType>NA</dataType></alternative>
      <alternative><enumerator>Moving</enumerator><name>Speed</name><dataType>HLAfloat32BE</dataType></alternative></variantRecordData>
  </variantRecordDataTypes>
</dataTypes></objectModel>)";

}  // namespace

// Each case names a type and its raw bytes and expects the exact text OxHlaValueText gives; the
// FOM must load first, and its error text is printed if it does not.
TEST(ValueText, DecodesByDatatype) {
    OxFomModel model;
    std::string error;
    ASSERT_TRUE(model.loadText(Types, "types.xml", &error)) << error;
    struct Case {
        const char* type;
        std::vector<unsigned char> bytes;
        const char* text;
    };
    // Traced examples: Shorts takes a 4-byte count, so {0,0,0,2} is two elements, then 0x0001 and
    // 0xffff give [1, -1]; a Kind8 value with no enumerator, such as 7, shows as the bare number;
    // Name4 shows as a quoted text only when its octets are printable, so the 0x1b byte turns it
    // into hex; Motion's Static alternative has the NA type and adds no field.
    const Case cases[] = {
        {"HLAinteger16BE", {0xff, 0xfe}, "-2"},
        {"RPRunsignedInteger16BE", {0xff, 0xfe}, "65534"},
        {"HLAinteger32LE", {0x01, 0x00, 0x00, 0x00}, "1"},
        {"HLAfloat32BE", {0x44, 0x7a, 0x00, 0x00}, "1000"},
        {"HLAfloat64BE", {0x3f, 0xf8, 0, 0, 0, 0, 0, 0}, "1.5"},
        {"Kind8", {2}, "Moving (2)"},
        {"Kind8", {7}, "7"},
        {"Name4", {'Z', 'O', 'T', 0}, "\"ZOT\""},
        {"Name4", {'Z', 0x1b, 'T', 0}, "0x5a1b5400"},
        {"Shorts", {0, 0, 0, 2, 0, 1, 0xff, 0xff}, "[1, -1]"},
        // a: 1 byte, then 7 bytes of padding up to b's 8-byte boundary.
        {"Padded", {9, 0, 0, 0, 0, 0, 0, 0, 0x3f, 0xf0, 0, 0, 0, 0, 0, 0}, "{a=9, b=1}"},
        {"Pair", {0x80, 0x00, 0x80, 0x00}, "{x=-32768, y=32768}"},
        {"Motion", {1}, "{Kind=Static}"},
        {"Motion", {2, 0, 0, 0, 0x3f, 0x80, 0, 0}, "{Kind=Moving, Speed=1}"},
        // Bytes that do not fit the type, and types the FOM lacks: hex.
        {"HLAinteger32BE", {1, 2}, "0x0102 (2 bytes)"},
        {"Shorts", {0x7f, 0xff, 0xff, 0xff, 0, 1}, "0x7fffffff0001 (6 bytes)"},
        {"Padded", {9, 0, 0}, "0x090000 (3 bytes)"},
        {"NoSuchType", {0xab}, "0xab (1 bytes)"},
        // More bytes than the type takes: hex too, none dropped.
        {"Pair", {0x80, 0x00, 0x80, 0x00, 0xff}, "0x80008000ff (5 bytes)"},
        {"Kind8", {2, 0}, "0x0200 (2 bytes)"},
        {"", {}, "0x (0 bytes)"},
    };
    // The type is streamed on failure because several cases share one type.
    for (const Case& c : cases)
        EXPECT_EQ(OxHlaValueText(model, c.type, c.bytes.data(), c.bytes.size()), c.text) << c.type;
}

namespace {
// Types a hostile FOM may declare: a fixed array of 2^31-1 records without
// fields, and records that double at each of 30 levels down to an empty one.
std::string hostileTypes() {
    // Empty has no fields, so each element of Nothings takes zero bytes, while ManyOctets claims
    // 2^31-1 one-byte elements.
    std::string text = R"(<objectModel><dataTypes>
  <basicDataRepresentations>
    <basicData><name>HLAoctet</name><size>8</size><endian>Big</endian><interpretation>8-bit value</interpretation></basicData>
  </basicDataRepresentations>
  <arrayDataTypes>
    <arrayData><name>Nothings</name><dataType>Empty</dataType><cardinality>2147483647</cardinality><encoding>HLAfixedArray</encoding></arrayData>
    <arrayData><name>ManyOctets</name><dataType>HLAoctet</dataType><cardinality>2147483647</cardinality><encoding>HLAfixedArray</encoding></arrayData>
  </arrayDataTypes>
  <fixedRecordDataTypes>
    <fixedRecordData><name>Empty</name></fixedRecordData>)";
    // Tree0 to Tree29 each hold two fields of the next level and Tree29's two fields are Empty, so
    // Tree0 doubles thirty times to 2^30 Empty records while taking no bytes at all.
    for (int level = 0; level < 30; ++level) {
        std::string next = level == 29 ? "Empty" : "Tree" + std::to_string(level + 1);
        text += "<fixedRecordData><name>Tree" + std::to_string(level) + "</name><field><name>a</name><dataType>" + next +
                "</dataType></field><field><name>b</name><dataType>" + next + "</dataType></field></fixedRecordData>";
    }
    // The record list, the data types and the model are closed after the last level.
    return text + "</fixedRecordDataTypes></dataTypes></objectModel>";
}
}  // namespace

// The work stays bounded by the bytes given: each of these returns.
TEST(ValueText, HostileTypesEndWithinTheBytes) {
    OxFomModel model;
    std::string error;
    ASSERT_TRUE(model.loadText(hostileTypes(), "hostile.xml", &error)) << error;
    struct Case {
        const char* type;
        std::vector<unsigned char> bytes;
        const char* text;
    };
    // With {7}, the single empty element ends the array and leaves the byte unread, and any unread
    // byte makes the whole value hex, as with Pair's fifth byte above.
    const Case cases[] = {
        // An element that takes no bytes ends the array.
        {"Nothings", {}, "[{}]"},
        {"Nothings", {7}, "0x07 (1 bytes)"},
        // Octets: no more than the bytes there are.
        {"ManyOctets", {'a', 'b'}, "0x6162 (2 bytes)"},
        // 2^30 empty records: their text passes its bound long before, so hex.
        {"Tree0", {}, "0x (0 bytes)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OxHlaValueText(model, c.type, c.bytes.data(), c.bytes.size()), c.text) << c.type;
}

TEST(ValueText, PrintableEscapesControlBytes) {
    // The escape byte becomes \x1b and the backslash itself becomes \x5c, so an escape in the
    // output cannot be mistaken for a backslash that was in the text; printable bytes such as [2J
    // stay.
    EXPECT_EQ(OxHlaPrintable("Plane\x1b[2J\\1"), "Plane\\x1b[2J\\x5c1");
}
