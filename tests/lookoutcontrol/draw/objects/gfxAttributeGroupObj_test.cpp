// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxAttributeGroupObj.h>

#include <ts/exception.h>

#include "attributeImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Template = OxGfxAttributeTemplateObject;

// Attributes 1 (single value), 2 (value bar) and 4 (bitmap), made in that order.
std::unique_ptr<OxGfxAttributeGroupTemplateObject> engineTemplate() {
    auto engine = std::make_unique<OxGfxAttributeGroupTemplateObject>(20, "engine");
    engine->createAttributeTemplate(1, "rpm", Template::OxGfxAttributeTypeSingleValue);
    engine->createAttributeTemplate(2, "fuel", 0, 100);
    engine->createAttributeTemplate(4, "icon", Template::OxGfxAttributeTypeBitmap);
    return engine;
}

// Builds group 10 (or the given id) with no attachment, zero offset, the default colour and
// flashing off.
OxGfxAttributeGroupObject groupOf(OxGfxAttributeGroupTemplateObject* groupTemplate, unsigned int id = 10) {
    return OxGfxAttributeGroupObject(id, groupTemplate, OxGfx3DAttachPoint(), OxVector64(0, 0, 0), OxGfxColor(),
                                     false);
}

// Collects the ids in the map's iteration order, which the tests compare against ascending lists.
std::vector<unsigned int> idsOf(const OxGfxAttributeValueMap& values) {
    std::vector<unsigned int> ids;
    for (const auto& entry : values) ids.push_back(entry.first);
    return ids;
}

// Takes the whole wire image of one value's own update record, so tests compare complete byte
// strings.
Bytes updateRecordOf(OxGfxAttributeGroupObject& group, unsigned int attributeId) {
    return bytesOf(*group.attributeValueMap().at(attributeId)->attributeUpdatePdu());
}

bool dirty(OxGfxAttributeGroupObject& group, unsigned int attributeId) {
    return group.attributeValueMap().at(attributeId)->dirty();
}

TEST(GfxAttributeGroupObject, OneCleanValuePerAttribute) {
    auto engine = engineTemplate();
    OxGfxAttributeGroupObject group = groupOf(engine.get());
    EXPECT_EQ(group.attributeGroupTemplate(), engine.get());
    // The group makes one value per attribute template. Each starts clean, and its update record
    // already names its update type (2581 for the number kinds, 2583 for the bitmap), its
    // attribute and group 10, with an empty payload.
    EXPECT_EQ(idsOf(group.attributeValueMap()), (std::vector<unsigned int>{1, 2, 4}));
    for (unsigned int id : {1u, 2u, 4u}) EXPECT_FALSE(dirty(group, id)) << id;
    EXPECT_EQ(hex(updateRecordOf(group, 1)), hex(updateImage(2581, 1, 10, 0, 0, "")));
    EXPECT_EQ(hex(updateRecordOf(group, 2)), hex(updateImage(2581, 2, 10, 0, 0, "")));
    EXPECT_EQ(hex(updateRecordOf(group, 4)), hex(updateImage(2583, 4, 10, 0, 0, "")));
}

// A caller changes the map; the group still deletes exactly the values it
// made (the sanitizers see a leak or a wrong delete).
TEST(GfxAttributeGroupObject, CallersChangeTheMapNotWhatItOwns) {
    auto engine = engineTemplate();
    OxGfxAttributeValue mine;  // outlives the group
    mine.setXValue(7);
    {
        OxGfxAttributeGroupObject group = groupOf(engine.get());
        OxGfxAttributeValueMap& values = group.attributeValueMap();
        // Erasing value 2 and putting the caller's value under 1 only changes the map. The group
        // still frees the two values it made and never frees mine.
        values.erase(2);
        values[1] = &mine;
        // Accessors look the id up in the map as it is now, so the erased id throws.
        EXPECT_THROW(group.valueBarAttributeValue(2), OxException);
        EXPECT_EQ(group.numericAttributeValue(1), 7.0);
        // The setter writes into whichever value the map holds, here the caller's, and marks that
        // value dirty.
        group.setNumericAttributeValue(1, 8);
        EXPECT_TRUE(mine.dirty());

        // A copy clones what the map holds now: ids 1 and 4, with a new value for 1 carrying 8.
        OxGfxAttributeGroupObject copy(group);
        EXPECT_EQ(idsOf(copy.attributeValueMap()), (std::vector<unsigned int>{1, 4}));
        EXPECT_NE(copy.attributeValueMap().at(1), &mine);
        EXPECT_EQ(copy.numericAttributeValue(1), 8.0);

        values[5] = nullptr;  // not a value: no accessor reaches through it
        // A null entry is refused like a missing id.
        EXPECT_THROW(group.numericAttributeValue(5), OxException);
        values.erase(5);
    }
    // The caller's value outlived the group and kept the write made through it.
    EXPECT_EQ(mine.xValue(), 8.0);
}

TEST(GfxAttributeGroupObject, EveryTypeGetsItsUpdateType) {
    OxGfxAttributeGroupTemplateObject all(20, "all");
    for (int type = 0; type <= 5; ++type)
        all.createAttributeTemplate(unsigned(type), "a", Template::OxGfxAttributeType(type));
    OxGfxAttributeGroupObject group = groupOf(&all);
    // Type codes 0 to 3 get update type 2581, code 4 gets 2583, and code 5 leaves the type at 0.
    const uint32_t expected[] = {2581, 2581, 2581, 2581, 2583, 0};
    for (unsigned int id = 0; id <= 5; ++id)
        EXPECT_EQ(uint32_t(group.attributeValueMap().at(id)->attributeUpdatePdu()->type()), expected[id]) << id;
}

TEST(GfxAttributeGroupObject, GroupRecord) {
    auto engine = engineTemplate();
    OxGfxAttributeGroupObject group(10, engine.get(), OxGfx3DAttachPoint(OxEntityIdentifier(1, 2, 3)),
                                    OxVector64(0, 0, 5), OxGfxColor::OxGfxRed, true);
    // The image starts from the bare group record (type 2572, group 10, template 20). Flashing
    // sets 0x04 in byte 38. Byte 48 holds the attachment kind, 2 for an entity. The colour puts
    // 255 in bytes 52 and 55. The entity goes at 56 and the offset's z at 144.
    Bytes expected = attributeImage(2572, 10, 20, "");
    expected[38] = 0x04;
    expected[48] = 2;
    expected[52] = 255;
    expected[55] = 255;
    putEntity(expected, 56, 1, 2, 3);
    putF64(expected, 144, 5);
    EXPECT_EQ(hex(bytesOf(*group.pdu())), hex(expected));
}

TEST(GfxAttributeGroupObject, AttachPointByTheRuleForOnePoint) {
    // Each case patches the bare image. An empty attach point changes nothing. A location writes
    // three doubles at 80. An object attach writes kind 3 at 48, the object id at 68 and the
    // second argument truncated from 30.9 to 30 at byte 50.
    struct Case { const char* name; OxGfx3DAttachPoint point; std::function<void(Bytes&)> patch; };
    const Case cases[] = {
        {"nowhere", OxGfx3DAttachPoint(), [](Bytes&) {}},
        {"location", OxGfx3DAttachPoint(OxVector64(1, 2, 3)), [](Bytes& b) { putVector64(b, 80, 1, 2, 3); }},
        {"object", OxGfx3DAttachPoint(7, 30.9),
         [](Bytes& b) {
             b[48] = 3;
             b[50] = 30;
             putU32(b, 68, 7);
         }},
    };
    auto engine = engineTemplate();
    for (const Case& c : cases) {
        OxGfxAttributeGroupObject group(10, engine.get(), c.point, OxVector64(0, 0, 0), OxGfxColor(0, 0, 0, 0), false);
        Bytes expected = attributeImage(2572, 10, 20, "");
        c.patch(expected);
        EXPECT_EQ(hex(bytesOf(*group.pdu())), hex(expected)) << c.name;
    }
}

// The properties reach the record at updatePdu, and only the properties.
TEST(GfxAttributeGroupObject, RecordFollowsAtUpdatePdu) {
    auto engine = engineTemplate();
    OxGfxAttributeGroupObject group = groupOf(engine.get());
    const Bytes built = bytesOf(*group.pdu());
    group.setFlashing(true);
    group.setColor(OxGfxColor(1, 2, 3, 4));
    group.setEnuOffset(OxVector64(1, 1, 1));
    // Setting an entity id on the attachment also switches its kind to entity.
    group.attachment().setEntityId(OxEntityIdentifier(4, 5, 6));
    group.setNumericAttributeValue(1, 3);
    // The setters changed only the object, so the record still equals the snapshot.
    EXPECT_EQ(bytesOf(*group.pdu()), built);
    EXPECT_TRUE(group.flashing());
    EXPECT_EQ(group.color(), OxGfxColor(1, 2, 3, 4));
    EXPECT_EQ(group.attachment().attachmentType(), OxGfx3DAttachEntity);
    // updatePdu copies the group's properties into its record but leaves each value's update
    // record alone: value 1 stays dirty with an empty payload.
    group.updatePdu();
    OxGfxAttributePdu* record = group.pdu();
    EXPECT_TRUE(record->flashing());
    EXPECT_EQ(record->color()[3], 4);
    EXPECT_EQ(record->attachEntityId(0), OxEntityIdentifier(4, 5, 6));
    EXPECT_EQ(record->offset().z(), 1.0);
    EXPECT_TRUE(dirty(group, 1));
    EXPECT_EQ(hex(updateRecordOf(group, 1)), hex(updateImage(2581, 1, 10, 0, 0, "")));
}

TEST(GfxAttributeGroupObject, SettersMarkDirtyAndUpdateAttributePduCopiesByType) {
    auto engine = engineTemplate();
    OxGfxAttributeGroupObject group = groupOf(engine.get());
    group.setNumericAttributeValue(1, 42.5);
    EXPECT_TRUE(dirty(group, 1));
    EXPECT_EQ(group.numericAttributeValue(1), 42.5);
    EXPECT_EQ(hex(updateRecordOf(group, 1)), hex(updateImage(2581, 1, 10, 0, 0, "")));  // not yet copied
    // updateAttributePdu copies the value into its update record according to the attribute's
    // type; a single value sends x.
    group.updateAttributePdu(1);
    EXPECT_EQ(hex(updateRecordOf(group, 1)), hex(updateImage(2581, 1, 10, 42.5, 0, "")));
    EXPECT_TRUE(dirty(group, 1));  // the drawer clears it once sent

    group.setBmpAttributeValue(4, "warn.bmp");
    group.updateAttributePdu(4);
    EXPECT_EQ(hex(updateRecordOf(group, 4)), hex(updateImage(2583, 4, 10, 0, 0, "warn.bmp")));
    // Checks the record's total length as well as its bytes, 80 with this file name.
    EXPECT_EQ(updateRecordOf(group, 4).size(), 80u);

    // A value bar carries x only: y set on it marks it dirty but stays home.
    group.setGraphAttributeValueY(2, 7);
    EXPECT_TRUE(dirty(group, 2));
    group.updateAttributePdu(2);
    // Only x is copied for a value bar, so the y of 7 is not sent.
    EXPECT_EQ(hex(updateRecordOf(group, 2)), hex(updateImage(2581, 2, 10, 0, 0, "")));
    group.setValueBarAttributeValue(2, 60);
    group.updateAttributePdu(2);
    EXPECT_EQ(hex(updateRecordOf(group, 2)), hex(updateImage(2581, 2, 10, 60, 0, "")));
    // The y is still held on the value even though it is never sent.
    EXPECT_EQ(group.graphAttributeValueY(2), 7.0);
}

// A clean value is not copied: its record keeps what was sent last.
TEST(GfxAttributeGroupObject, CleanValuesAreNotCopied) {
    auto engine = engineTemplate();
    OxGfxAttributeGroupObject group = groupOf(engine.get());
    group.setNumericAttributeValue(1, 5);
    // Clearing the flag by hand makes updateAllAttributePdus skip the value, so the 5 is never
    // copied.
    group.attributeValueMap().at(1)->setDirty(false);
    group.updateAllAttributePdus();
    EXPECT_EQ(hex(updateRecordOf(group, 1)), hex(updateImage(2581, 1, 10, 0, 0, "")));
}

TEST(GfxAttributeGroupObject, GraphPointCarriesBothValues) {
    OxGfxAttributeGroupTemplateObject plot(20, "plot");
    // A graphic-list attribute sends both x and y.
    plot.createAttributeTemplate(3, "track", Template::OxGfxAttributeTypeGraphicListValue);
    OxGfxAttributeGroupObject group = groupOf(&plot);
    group.setGraphAttributeValueX(3, 1.5);
    group.setGraphAttributeValueY(3, -2);
    EXPECT_EQ(group.graphAttributeValueX(3), 1.5);
    group.updateAllAttributePdus();
    EXPECT_EQ(hex(updateRecordOf(group, 3)), hex(updateImage(2581, 3, 10, 1.5, -2, "")));
}

TEST(GfxAttributeGroupObject, NoValueAttributeIsOnlyMadeClean) {
    OxGfxAttributeGroupTemplateObject labels(20, "labels");
    labels.createAttributeTemplate(5, "title", Template::OxGfxAttributeTypeNoValue);
    OxGfxAttributeGroupObject group = groupOf(&labels);
    // Setters still store values and set the flag on a no-value attribute.
    group.setNumericAttributeValue(5, 9);
    group.setBmpAttributeValue(5, "x");
    EXPECT_TRUE(dirty(group, 5));
    group.updateAttributePdu(5);
    // This is the only type here whose update clears the flag; a number stays dirty until the
    // drawer clears it.
    EXPECT_FALSE(dirty(group, 5));
    EXPECT_EQ(hex(updateRecordOf(group, 5)), hex(updateImage(2581, 5, 10, 0, 0, "")));
    EXPECT_EQ(group.numericAttributeValue(5), 9.0);
    EXPECT_EQ(group.bmpAttributeValue(5), OxString("x"));
}

// Any accessor works on any attribute; the type decides what is sent.
TEST(GfxAttributeGroupObject, AccessorsDoNotCheckTheType) {
    auto engine = engineTemplate();
    OxGfxAttributeGroupObject group = groupOf(engine.get());
    // A bitmap name on number attribute 1 and an x on bitmap attribute 4 are both stored. The
    // value-bar and single-value accessors read the same x.
    group.setBmpAttributeValue(1, "a.bmp");
    group.setGraphAttributeValueX(4, 3);
    EXPECT_EQ(group.bmpAttributeValue(1), OxString("a.bmp"));
    EXPECT_EQ(group.valueBarAttributeValue(4), 3.0);
    EXPECT_EQ(group.numericAttributeValue(4), 3.0);
    group.updateAllAttributePdus();
    EXPECT_EQ(hex(updateRecordOf(group, 1)), hex(updateImage(2581, 1, 10, 0, 0, "")));
    // Attribute 1 sends no text and attribute 4 sends no number, because the type picks the
    // fields.
    EXPECT_EQ(hex(updateRecordOf(group, 4)), hex(updateImage(2583, 4, 10, 0, 0, "")));
}

TEST(GfxAttributeGroupObject, UnknownAttributeThrows) {
    struct Case { const char* signature; std::function<void(OxGfxAttributeGroupObject&)> call; };
    // Each case pairs a call on the unknown id 9 with the exact function text its exception must
    // carry.
    const Case cases[] = {
        {"virtual OxString OxGfxAttributeGroupObject::bmpAttributeValue(unsigned int) const",
         [](OxGfxAttributeGroupObject& g) { g.bmpAttributeValue(9); }},
        {"virtual void OxGfxAttributeGroupObject::setBmpAttributeValue(unsigned int, const OxString&)",
         [](OxGfxAttributeGroupObject& g) { g.setBmpAttributeValue(9, "x"); }},
        {"virtual double OxGfxAttributeGroupObject::numericAttributeValue(unsigned int) const",
         [](OxGfxAttributeGroupObject& g) { g.numericAttributeValue(9); }},
        {"virtual void OxGfxAttributeGroupObject::setNumericAttributeValue(unsigned int, double)",
         [](OxGfxAttributeGroupObject& g) { g.setNumericAttributeValue(9, 1); }},
        {"virtual double OxGfxAttributeGroupObject::valueBarAttributeValue(unsigned int) const",
         [](OxGfxAttributeGroupObject& g) { g.valueBarAttributeValue(9); }},
        {"virtual void OxGfxAttributeGroupObject::setValueBarAttributeValue(unsigned int, double)",
         [](OxGfxAttributeGroupObject& g) { g.setValueBarAttributeValue(9, 1); }},
        {"virtual double OxGfxAttributeGroupObject::graphAttributeValueX(unsigned int) const",
         [](OxGfxAttributeGroupObject& g) { g.graphAttributeValueX(9); }},
        {"virtual void OxGfxAttributeGroupObject::setGraphAttributeValueX(unsigned int, double)",
         [](OxGfxAttributeGroupObject& g) { g.setGraphAttributeValueX(9, 1); }},
        {"virtual double OxGfxAttributeGroupObject::graphAttributeValueY(unsigned int) const",
         [](OxGfxAttributeGroupObject& g) { g.graphAttributeValueY(9); }},
        {"virtual void OxGfxAttributeGroupObject::setGraphAttributeValueY(unsigned int, double)",
         [](OxGfxAttributeGroupObject& g) { g.setGraphAttributeValueY(9, 1); }},
        {"virtual void OxGfxAttributeGroupObject::updateAttributePdu(unsigned int)",
         [](OxGfxAttributeGroupObject& g) { g.updateAttributePdu(9); }},
    };
    auto engine = engineTemplate();
    OxGfxAttributeGroupObject group = groupOf(engine.get());
    for (const Case& c : cases) {
        try {
            c.call(group);
            // Reached only if the call returned normally, so a missing throw is reported instead
            // of passing.
            ADD_FAILURE() << "no exception from " << c.signature;
        } catch (const OxException& thrown) {
            EXPECT_STREQ(thrown.what(), "OxException: Invalid attribute ID");
            EXPECT_STREQ(thrown.function(), c.signature);
            EXPECT_STREQ(thrown.file(), "gfxAttributeGroupObj.cpp");
            // Only a positive line is required, so moving code inside the source file does not
            // break this test.
            EXPECT_GT(thrown.line(), 0);
        }
        // A failed call, setters included, leaves the map as it was; no entry for 9 is added.
        EXPECT_EQ(idsOf(group.attributeValueMap()), (std::vector<unsigned int>{1, 2, 4}));
    }
}

TEST(GfxAttributeGroupObject, NullTemplateIsRefused) {
    try {
        // The constructor refuses a null template before any value is made.
        groupOf(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const OxException& thrown) {
        EXPECT_STREQ(thrown.what(), "OxException: Null attribute group template");
        EXPECT_STREQ(thrown.file(), "gfxAttributeGroupObj.cpp");
    }
}

// The values and their group identifier are fixed at construction.
TEST(GfxAttributeGroupObject, ValuesFromTheTemplateAtConstruction) {
    auto engine = engineTemplate();
    OxGfxAttributeGroupObject group = groupOf(engine.get());
    // A template added later gains no value. setId reaches the group record at once, unlike the
    // property setters, but the values keep group 10.
    engine->createAttributeTemplate(6, "late", Template::OxGfxAttributeTypeSingleValue);
    group.setId(11);
    EXPECT_EQ(idsOf(group.attributeValueMap()), (std::vector<unsigned int>{1, 2, 4}));
    EXPECT_EQ(uint32_t(group.pdu()->objectId()), 11u);
    EXPECT_EQ(hex(updateRecordOf(group, 1)), hex(updateImage(2581, 1, 10, 0, 0, "")));
}

// Of two templates under one identifier the later one's value stays; the
// earlier value is not leaked.
TEST(GfxAttributeGroupObject, TwoTemplatesUnderOneIdentifier) {
    OxGfxAttributeGroupTemplateObject twice(20, "twice");
    twice.createAttributeTemplate(4, "a", Template::OxGfxAttributeTypeSingleValue);
    // The second template under id 4 wins, so the single value is a bitmap.
    twice.createAttributeTemplate(4, "b", Template::OxGfxAttributeTypeBitmap);
    OxGfxAttributeGroupObject group = groupOf(&twice);
    EXPECT_EQ(idsOf(group.attributeValueMap()), (std::vector<unsigned int>{4}));
    EXPECT_EQ(hex(updateRecordOf(group, 4)), hex(updateImage(2583, 4, 10, 0, 0, "")));
}

// A copy has values of its own, update records and dirty flags included.
TEST(GfxAttributeGroupObject, CopyOwnsValuesOfItsOwn) {
    auto engine = engineTemplate();
    // The source lives on the heap so it can be destroyed while the copy is still used.
    auto source = std::make_unique<OxGfxAttributeGroupObject>(groupOf(engine.get()));
    source->setNumericAttributeValue(1, 5);
    source->updateAttributePdu(1);
    source->setBmpAttributeValue(4, "a.bmp");
    OxGfxAttributeGroupObject copy(*source);
    EXPECT_EQ(copy.attributeGroupTemplate(), engine.get());
    EXPECT_EQ(bytesOf(*copy.pdu()), bytesOf(*source->pdu()));
    for (unsigned int id : {1u, 2u, 4u}) {
        // Distinct value objects, yet identical update bytes and dirty flags.
        EXPECT_NE(copy.attributeValueMap().at(id), source->attributeValueMap().at(id));
        EXPECT_EQ(hex(updateRecordOf(copy, id)), hex(updateRecordOf(*source, id))) << id;
        EXPECT_EQ(dirty(copy, id), dirty(*source, id)) << id;
    }
    copy.setNumericAttributeValue(1, 6);
    EXPECT_EQ(source->numericAttributeValue(1), 5.0);
    // Destroying the source leaves the copy's values usable.
    source.reset();
    EXPECT_EQ(copy.numericAttributeValue(1), 6.0);
    EXPECT_EQ(copy.bmpAttributeValue(4), OxString("a.bmp"));
    copy.updateAllAttributePdus();
    EXPECT_EQ(hex(updateRecordOf(copy, 4)), hex(updateImage(2583, 4, 10, 0, 0, "a.bmp")));
}

TEST(GfxAttributeGroupObject, AssignmentReplacesTheValues) {
    auto engine = engineTemplate();
    OxGfxAttributeGroupTemplateObject plot(30, "plot");
    plot.createAttributeTemplate(3, "track", Template::OxGfxAttributeTypeGraphicListValue);
    OxGfxAttributeGroupObject source = groupOf(engine.get(), 10);
    source.setNumericAttributeValue(2, 8);
    // The target differs from the source in id, template, attachment, offset, colour and flashing,
    // so the assignment must replace each of them.
    OxGfxAttributeGroupObject target(12, &plot, OxGfx3DAttachPoint(OxVector64(1, 1, 1)), OxVector64(1, 2, 3),
                                     OxGfxColor::OxGfxBlue, true);
    // Assignment takes the id, the template, deep copies of the values with their dirty flags, and
    // the group record.
    target = source;
    EXPECT_EQ(target.id(), 10u);
    EXPECT_EQ(target.attributeGroupTemplate(), engine.get());
    EXPECT_EQ(idsOf(target.attributeValueMap()), (std::vector<unsigned int>{1, 2, 4}));
    EXPECT_EQ(target.numericAttributeValue(2), 8.0);
    EXPECT_TRUE(dirty(target, 2));
    EXPECT_FALSE(target.flashing());
    EXPECT_EQ(bytesOf(*target.pdu()), bytesOf(*source.pdu()));
    EXPECT_NE(target.attributeValueMap().at(2), source.attributeValueMap().at(2));

    OxGfxAttributeGroupObject& same = target;
    // Self-assignment keeps the values instead of freeing them before copying.
    target = same;
    EXPECT_EQ(idsOf(target.attributeValueMap()), (std::vector<unsigned int>{1, 2, 4}));
    EXPECT_EQ(target.numericAttributeValue(2), 8.0);
}

// A group outliving its template holds no template any more: nothing
// refers to the freed one.
TEST(GfxAttributeGroupObject, TemplateDestroyedFirst) {
    auto engine = engineTemplate();
    OxGfxAttributeGroupObject group = groupOf(engine.get());
    OxGfxAttributeGroupObject copy(group);
    group.setNumericAttributeValue(1, 3);
    // Destroying the template clears the template pointer in every group made from it, copies
    // included.
    engine.reset();
    EXPECT_EQ(group.attributeGroupTemplate(), nullptr);
    EXPECT_EQ(copy.attributeGroupTemplate(), nullptr);
    group.updateAllAttributePdus();  // no template: nothing is copied, nothing is left to send
    EXPECT_EQ(hex(updateRecordOf(group, 1)), hex(updateImage(2581, 1, 10, 0, 0, "")));
    // The flag is cleared even though nothing was copied.
    EXPECT_FALSE(dirty(group, 1));
    EXPECT_EQ(group.numericAttributeValue(1), 3.0);
    // A copy of a group without a template has none either.
    OxGfxAttributeGroupObject later(copy);
    EXPECT_EQ(later.attributeGroupTemplate(), nullptr);
}

TEST(GfxAttributeGroupObject, GroupsDestroyedFirst) {
    auto engine = engineTemplate();
    {
        OxGfxAttributeGroupObject group = groupOf(engine.get());
        OxGfxAttributeGroupObject copy(group);
        OxGfxAttributeGroupObject other = groupOf(engine.get(), 11);
        // Groups, a copy and an assigned group all die before the template; the template must not
        // later reach them.
        other = copy;
    }
    OxGfxAttributeGroupObject after = groupOf(engine.get());
    engine.reset();
    // A group made afterwards is still detached when the template dies.
    EXPECT_EQ(after.attributeGroupTemplate(), nullptr);
}

TEST(GfxAttributeValue, StartsEmptyAndClean) {
    OxGfxAttributeValue value;
    EXPECT_EQ(value.textValue(), OxString());
    EXPECT_EQ(value.xValue(), 0.0);
    EXPECT_EQ(value.yValue(), 0.0);
    EXPECT_FALSE(value.dirty());
    // A new value's record is a 72-byte image with type 2580 and the marker.
    Bytes expected = newRecordImage(72, 2580);
    putMarker(expected);
    EXPECT_EQ(hex(bytesOf(*value.attributeUpdatePdu())), hex(expected));
    value.setXValue(1);
    value.setTextValue("t");
    EXPECT_FALSE(value.dirty());  // its own setters leave the flag alone
}

// A copy takes the values and the flag, not the update record.
TEST(GfxAttributeValue, CopyAndAssignmentKeepTheirOwnRecord) {
    OxGfxAttributeValue value;
    value.setTextValue("a.bmp");
    value.setXValue(1.5);
    value.setYValue(-2);
    value.setDirty(true);
    // Distinct fields in the source's record show below that a copy does not take them.
    value.attributeUpdatePdu()->setObjectId(OxNetU32(3));
    value.attributeUpdatePdu()->setGroupId(OxNetU32(10));
    value.attributeUpdatePdu()->setType(OxNetU32(OxGfxAttributeValueSet));
    OxGfxAttributeValue copy(value);
    EXPECT_EQ(copy.textValue(), OxString("a.bmp"));
    EXPECT_EQ(copy.xValue(), 1.5);
    EXPECT_EQ(copy.yValue(), -2.0);
    EXPECT_TRUE(copy.dirty());
    Bytes empty = newRecordImage(72, 2580);
    putMarker(empty);
    // The copy gets a fresh empty record of its own.
    EXPECT_EQ(hex(bytesOf(*copy.attributeUpdatePdu())), hex(empty));

    OxGfxAttributeValue target;
    target.attributeUpdatePdu()->setObjectId(OxNetU32(8));
    const Bytes targetRecord = bytesOf(*target.attributeUpdatePdu());
    target = value;
    EXPECT_EQ(target.xValue(), 1.5);
    EXPECT_TRUE(target.dirty());
    // Assignment keeps the target's own record, object id 8 included.
    EXPECT_EQ(bytesOf(*target.attributeUpdatePdu()), targetRecord);
    OxGfxAttributeValue& same = target;
    // Self-assignment leaves the text intact.
    target = same;
    EXPECT_EQ(target.textValue(), OxString("a.bmp"));
}

}  // namespace
