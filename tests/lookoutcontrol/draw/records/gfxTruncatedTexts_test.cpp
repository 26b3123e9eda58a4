// SPDX-License-Identifier: MIT
// Text forms cut short: every field after the cut reads as not supplied (a
// number 0, a text empty), whatever the record held before; a field before
// the cut is read as written.
#include <lookoutcontrol/draw/records/gfxAreaPdu.h>
#include <lookoutcontrol/draw/records/gfxAttributePdu.h>
#include <lookoutcontrol/draw/records/gfxPolyObjectPdu.h>
#include <lookoutcontrol/draw/records/gfxTextPdu.h>
#include <lookoutcontrol/draw/records/gfxTrianglePdu.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// The text before its count-th blank (the whole text when it has fewer).
std::string beforeBlank(const std::string& text, int count) {
    // Each search starts one past the previous blank. For "a b c" with count 2, the blanks are
    // found at 1 and then 3, giving "a b". A count of 0 skips the loop and returns an empty text.
    std::size_t end = 0;
    for (int i = 0; i < count; ++i) {
        end = text.find(' ', i == 0 ? 0 : end + 1);
        if (end == std::string::npos) return text;
    }
    return text.substr(0, end);
}

// Joins %g forms with single blanks: {9, 1, 0.5} gives "9 1 0.5". %g drops trailing zeros, which
// is why the expected strings read "10" rather than "10.000000".
std::string numbers(std::initializer_list<double> values) {
    std::string text;
    char number[32];
    for (double value : values) {
        std::snprintf(number, sizeof number, "%s%g", text.empty() ? "" : " ", value);
        text += number;
    }
    return text;
}

// The eight values follow the text form's order: pattern, fill, scale x y z, then rotation psi
// theta phi. A cut after the first few words therefore zeroes the rest in this same order.
std::string shapeFields(const OxGfxPolyObjectPduBase& p) {
    const OxVector64 s = p.scale();
    const OxTaitBryan r = p.rotation();
    return numbers({double(uint32_t(p.pattern())), p.fill() ? 1.0 : 0.0, s.x(), s.y(), s.z(), r.psi(), r.theta(),
                    r.phi()});
}

// With v = 9 this gives pattern 9 and scale 10 11 12; with v = 40 it gives 40 and 41 42 43. The
// object identifier is set but is not among shapeFields, and the rotation is the same for every v.
void fillShape(OxGfxPolyObjectPduBase& p, double v) {
    p.setObjectId(OxNetU32(7));
    p.setPattern(OxNetU32(uint32_t(v)));
    p.setFill(true);
    p.setScale(OxVector64(v + 1, v + 2, v + 3));
    p.setRotation(OxTaitBryan(0.5, 0.25, 0.125));
}

// Shape 9 1 10 11 12 0.5 0.25 0.125, points (1 2 3) (4 5 6) (7 8 9).
OxGfxTrianglePdu sourceTriangle() {
    // Point i is (3i + 1, 3i + 2, 3i + 3), so the nine coordinates read 1 through 9 in order.
    OxGfxTrianglePdu t;
    fillShape(t, 9);
    for (int i = 0; i < 3; ++i) t.setPoint(i, OxVector64(3 * i + 1, 3 * i + 2, 3 * i + 3));
    return t;
}

std::string triangleFields(const OxGfxTrianglePdu& t) {
    std::string text = shapeFields(t);
    for (int i = 0; i < 3; ++i) text += " " + numbers({t.point(i).x(), t.point(i).y(), t.point(i).z()});
    return text;
}

OxGfxAreaPdu sourceArea() {
    OxGfxAreaPdu a;
    fillShape(a, 9);
    a.setNumPoints(2);
    a.setPoint(0, OxVector64(1, 2, 3));
    a.setPoint(1, OxVector64(4, 5, 6));
    a.setTextureDirectory("dir");
    a.setTextureFilename("grass.rgb");
    a.setNumTextureTiles(3);
    return a;
}

std::string areaFields(const OxGfxAreaPdu& a) {
    // Only some coordinates are read: point 0's x and y, point 1's z, and point 15's z. Slot 15
    // lies beyond the count of 2 and reads 0 in every case.
    return shapeFields(a) + " " +
           numbers({double(a.numPoints()), a.point(0).x(), a.point(0).y(), a.point(1).z(), a.point(15).z()}) + " [" +
           a.textureDirectory().stdString() + "] [" + a.textureFilename().stdString() + "] " +
           numbers({double(a.numTextureTiles())});
}

std::string textFields(const OxGfxTextPdu& t) {
    return numbers({double(uint32_t(t.objectId()))}) + " [" + t.text().stdString() + "]";
}

std::string attributeFields(const OxGfxAttributePdu& a) {
    return numbers({double(uint32_t(a.attributeGroupId()))}) + " [" + a.name().stdString() + "] " +
           numbers({a.hasRange() ? 1.0 : 0.0, a.rangeMin(), a.rangeMax()});
}

struct Case {
    const char* what;
    int blanks;          // the text is the source's text before this blank
    std::string fields;  // what the target holds afterwards
};

// Parses the source's text cut before each case's blank into a target that
// held other values, and reads the target's fields.
template <typename Record>
void checkCuts(const Record& source, const std::function<void(Record&)>& dirty,
               const std::function<std::string(const Record&)>& fields, std::initializer_list<Case> cases) {
    // The source's text is built once. Each case then cuts it at its own blank.
    const std::string text = source.string();
    for (const Case& c : cases) {
        // Each case gets a fresh target, dirtied with values unlike the source's. A 0 or empty
        // field afterwards therefore shows the parser cleared it, not that it was never set.
        Record target;
        dirty(target);
        target.setFromString(beforeBlank(text, c.blanks).c_str());
        EXPECT_EQ(fields(target), c.fields) << c.what << ": " << beforeBlank(text, c.blanks);
    }
}

// Blank 19 ends the attachment's words and blank 20 adds the pattern. The target's 40-based values
// must not survive in any field the cut leaves out.
TEST(GfxTruncatedTexts, ShapeFieldsNotSuppliedAre0) {
    OxGfxPolyObjectPdu source;
    fillShape(source, 9);
    checkCuts<OxGfxPolyObjectPdu>(
        source, [](OxGfxPolyObjectPdu& p) { fillShape(p, 40); }, shapeFields,
        {
            {"empty", 0, "0 0 0 0 0 0 0 0"},
            {"attachment only", 19, "0 0 0 0 0 0 0 0"},
            {"pattern", 20, "9 0 0 0 0 0 0 0"},
            {"pattern, fill, x", 22, "9 1 10 0 0 0 0 0"},
            {"whole", 99, "9 1 10 11 12 0.5 0.25 0.125"},
        });
}

// Blank 21 keeps pattern and fill. Blank 27 ends the shape (19 + 8 words), and blank 28 adds only
// point 0's x; every later coordinate reads 0 instead of the dirty -1.
TEST(GfxTruncatedTexts, TrianglePointsNotSuppliedAre0) {
    checkCuts<OxGfxTrianglePdu>(
        sourceTriangle(),
        [](OxGfxTrianglePdu& t) {
            fillShape(t, 40);
            for (int i = 0; i < 3; ++i) t.setPoint(i, OxVector64(-1, -1, -1));
        },
        triangleFields,
        {
            {"attachment only", 19, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
            {"shape fields cut", 21, "9 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
            {"shape only", 27, "9 1 10 11 12 0.5 0.25 0.125 0 0 0 0 0 0 0 0 0"},
            {"first coordinate", 28, "9 1 10 11 12 0.5 0.25 0.125 1 0 0 0 0 0 0 0 0"},
            {"whole", 99, "9 1 10 11 12 0.5 0.25 0.125 1 2 3 4 5 6 7 8 9"},
        });
}

// The text lists all 16 point slots, 48 words, whatever the count. Blank 29 + 48 therefore ends
// with the points, and blank 30 + 48 adds the directory.
TEST(GfxTruncatedTexts, AreaFieldsNotSuppliedAre0OrEmpty) {
    checkCuts<OxGfxAreaPdu>(
        sourceArea(),
        [](OxGfxAreaPdu& a) {
            // Sixteen points of -1 fill every slot, so a slot the cut leaves out shows 0 only if
            // the parser cleared it.
            fillShape(a, 40);
            a.setNumPoints(16);
            for (int i = 0; i < 16; ++i) a.setPoint(i, OxVector64(-1, -1, -1));
            a.setTextureDirectory("old");
            a.setTextureFilename("old");
            // The tile count comes after both names, so every case but the whole text reads it as
            // 0.
            a.setNumTextureTiles(5);
        },
        areaFields,
        {
            {"attachment only", 19, "0 0 0 0 0 0 0 0 0 0 0 0 0 [] [] 0"},
            {"shape fields cut", 21, "9 1 0 0 0 0 0 0 0 0 0 0 0 [] [] 0"},
            {"shape only", 27, "9 1 10 11 12 0.5 0.25 0.125 0 0 0 0 0 [] [] 0"},
            {"count and a coordinate", 30, "9 1 10 11 12 0.5 0.25 0.125 2 1 0 0 0 [] [] 0"},
            {"points, no names", 29 + 48, "9 1 10 11 12 0.5 0.25 0.125 2 1 2 6 0 [] [] 0"},
            {"directory", 30 + 48, "9 1 10 11 12 0.5 0.25 0.125 2 1 2 6 0 [dir] [] 0"},
            {"whole", 999, "9 1 10 11 12 0.5 0.25 0.125 2 1 2 6 0 [dir] [grass.rgb] 3"},
        });
}

// The text is the last word after the attachment's fields: one of those
// fields is never taken for it.
TEST(GfxTruncatedTexts, TextNotSuppliedIsEmpty) {
    // The target is dirtied only in its text; the object identifier starts at whatever a new
    // record holds. With one word, the identifier 7 is read and the text is empty.
    OxGfxTextPdu source;
    source.setObjectId(OxNetU32(7));
    source.setText("label");
    checkCuts<OxGfxTextPdu>(
        source, [](OxGfxTextPdu& t) { t.setText("old"); }, textFields,
        {
            {"object only", 1, "7 []"},
            {"attachment only", 19, "7 []"},
            {"whole", 99, "7 [label]"},
        });
}

// A name flag or range flag not supplied is 0, which keeps the name or the
// range; the group identifier not supplied is 0.
TEST(GfxTruncatedTexts, AttributeValuesNotSuppliedAre0) {
    OxGfxAttributePdu source;
    source.setAttributeGroupId(OxNetU32(12));
    source.setName("speed");
    source.setRange(1, 100);
    // Blank 22 holds the group and the name. Blank 23 adds a range flag of 1 with no bounds, so
    // both bounds read 0, unlike the cuts before it, which keep the old range.
    checkCuts<OxGfxAttributePdu>(
        source,
        [](OxGfxAttributePdu& a) {
            a.setAttributeGroupId(OxNetU32(30));
            a.setName("old");
            a.setRange(7, 8);
        },
        attributeFields,
        {
            {"attachment only", 19, "0 [old] 1 7 8"},
            {"group", 20, "12 [old] 1 7 8"},
            {"group and name", 22, "12 [speed] 1 7 8"},
            {"range flag, no bounds", 23, "12 [speed] 1 0 0"},
            {"whole", 99, "12 [speed] 1 1 100"},
        });
}

}  // namespace
