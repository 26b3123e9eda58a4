// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxAttributeGroupTemplateObj.h>

#include "attributeImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Template = OxGfxAttributeTemplateObject;

// Gathers the id() of the list's entries in list order, so one vector comparison checks both the
// order and the content of a template list.
std::vector<unsigned int> idsOf(const OxGfxAttributeTemplateList& templates) {
    std::vector<unsigned int> ids;
    for (const Template* attribute : templates) ids.push_back(attribute->id());
    return ids;
}

// A new group template's record is already complete: record type 2571, its identifier 20, 0 in the
// group field and its name. updatePdu rewrites exactly the same bytes, and the template list
// starts empty.
TEST(GfxAttributeGroupTemplateObject, RecordIsCompleteAtOnce) {
    OxGfxAttributeGroupTemplateObject engine(20, "engine");
    EXPECT_EQ(engine.id(), 20u);
    EXPECT_EQ(engine.name(), OxString("engine"));
    EXPECT_EQ(hex(bytesOf(*engine.pdu())), hex(attributeImage(2571, 20, 0, "engine")));
    EXPECT_TRUE(engine.attributeTemplates().empty());
    engine.updatePdu();
    EXPECT_EQ(hex(bytesOf(*engine.pdu())), hex(attributeImage(2571, 20, 0, "engine")));
}

// Templates made through the group template take the group's identifier (20) as their template
// identifier, which shows in the rpm record. The overload with two numbers makes a bar template of
// graphic-single-value type, and its range enters the record only at its own updatePdu.
TEST(GfxAttributeGroupTemplateObject, CreatedTemplatesBelongToIt) {
    OxGfxAttributeGroupTemplateObject engine(20, "engine");
    Template* rpm = engine.createAttributeTemplate(1, "rpm", Template::OxGfxAttributeTypeSingleValue);
    EXPECT_EQ(hex(bytesOf(*rpm->pdu())), hex(attributeImage(2574, 1, 20, "rpm")));
    OxGfxBarAttributeTemplateObject* fuel = engine.createAttributeTemplate(2, "fuel", 0, 100);
    EXPECT_EQ(fuel->attributeType(), Template::OxGfxAttributeTypeGraphicSingleValue);
    EXPECT_FALSE(fuel->pdu()->hasRange());
    fuel->updatePdu();
    EXPECT_TRUE(fuel->pdu()->hasRange());
    EXPECT_EQ(fuel->pdu()->rangeMax(), 100.0);
    // Type 2 through the plain overload is a plain template without a range.
    Template* bar = engine.createAttributeTemplate(3, "temp", Template::OxGfxAttributeTypeGraphicSingleValue);
    // The type alone does not choose the bar class: the plain overload gives a plain template, and
    // after updatePdu its record stays type 2575 with no range.
    EXPECT_EQ(dynamic_cast<OxGfxBarAttributeTemplateObject*>(bar), nullptr);
    bar->updatePdu();
    EXPECT_EQ(hex(bytesOf(*bar->pdu())), hex(attributeImage(2575, 3, 20, "temp")));
}

// The list keeps creation order whatever the identifiers are (3, 1, 2). Lookup by identifier
// returns the very pointer that create returned, and an identifier that was never created (9)
// gives nullptr.
TEST(GfxAttributeGroupTemplateObject, ListInCreationOrderAndLookupByIdentifier) {
    OxGfxAttributeGroupTemplateObject engine(20, "engine");
    Template* three = engine.createAttributeTemplate(3, "c", Template::OxGfxAttributeTypeNoValue);
    Template* one = engine.createAttributeTemplate(1, "a", Template::OxGfxAttributeTypeNoValue);
    Template* two = engine.createAttributeTemplate(2, "b", Template::OxGfxAttributeTypeBitmap);
    EXPECT_EQ(idsOf(engine.attributeTemplates()), (std::vector<unsigned int>{3, 1, 2}));
    EXPECT_EQ(engine.attributeTemplate(2), two);
    EXPECT_EQ(engine.attributeTemplate(1), one);
    EXPECT_EQ(engine.attributeTemplate(3), three);
    EXPECT_EQ(engine.attributeTemplate(9), nullptr);
    EXPECT_EQ(engine.attributeTemplates().size(), 3u);
}

// A caller changes the list; the group template still deletes exactly the
// templates it created (the sanitizers see a leak or a wrong delete).
TEST(GfxAttributeGroupTemplateObject, CallersChangeTheListNotWhatItOwns) {
    Template mine(9, 20, "mine", Template::OxGfxAttributeTypeSingleValue);  // outlives the group template
    auto engine = std::make_unique<OxGfxAttributeGroupTemplateObject>(20, "engine");
    engine->createAttributeTemplate(1, "rpm", Template::OxGfxAttributeTypeSingleValue);
    engine->createAttributeTemplate(2, "fuel", 0, 100);
    // attributeTemplates() hands out a modifiable reference to the list itself, so erase and
    // push_back change what later listing and lookup see.
    OxGfxAttributeTemplateList& list = engine->attributeTemplates();
    list.erase(list.begin());
    list.push_back(&mine);
    EXPECT_EQ(idsOf(engine->attributeTemplates()), (std::vector<unsigned int>{2, 9}));
    EXPECT_EQ(engine->attributeTemplate(1), nullptr);
    // Lookup searches the list as it now stands: the erased rpm is no longer found, and the
    // caller's stack object is.
    EXPECT_EQ(engine->attributeTemplate(9), &mine);

    // Copying clones every listed entry, including the one the group did not create. mine becomes
    // a distinct object with an equal name in the copy, and fuel is still cloned as a bar
    // template.
    OxGfxAttributeGroupTemplateObject copy(*engine);
    ASSERT_EQ(idsOf(copy.attributeTemplates()), (std::vector<unsigned int>{2, 9}));
    EXPECT_NE(copy.attributeTemplate(9), &mine);
    EXPECT_EQ(copy.attributeTemplate(9)->name(), OxString("mine"));
    EXPECT_NE(dynamic_cast<OxGfxBarAttributeTemplateObject*>(copy.attributeTemplate(2)), nullptr);

    // Swapping two entries only reorders the list; it does not change which templates the group
    // deletes.
    std::swap(list[0], list[1]);
    EXPECT_EQ(idsOf(engine->attributeTemplates()), (std::vector<unsigned int>{9, 2}));
    // Destroying the group must delete fuel and the erased rpm, and leave the stack object mine
    // alone. The copy's own clone of mine has to survive this.
    engine.reset();
    EXPECT_EQ(mine.name(), OxString("mine"));
    EXPECT_EQ(copy.attributeTemplate(9)->name(), OxString("mine"));
}

// Both are kept (and deleted); the identifier gives the later one.
TEST(GfxAttributeGroupTemplateObject, TwoTemplatesUnderOneIdentifier) {
    OxGfxAttributeGroupTemplateObject engine(20, "engine");
    Template* first = engine.createAttributeTemplate(4, "a", Template::OxGfxAttributeTypeSingleValue);
    // The two numbers pick the bar overload, under the identifier 4 that is already in use.
    Template* later = engine.createAttributeTemplate(4, "b", 1, 2);
    // Both entries stay in the list in creation order; neither replaces the other.
    EXPECT_EQ(engine.attributeTemplates(), (OxGfxAttributeTemplateList{first, later}));
    EXPECT_EQ(engine.attributeTemplate(4), later);
}

// The template identifier is the group template's at creation.
TEST(GfxAttributeGroupTemplateObject, SetIdChangesOnlyItsOwnRecord) {
    // setId rewrites the group's own record at once, which now carries 21. The template made
    // before keeps 20, both in templateId and in its record's attribute group field. Only
    // templates created after the change take 21.
    OxGfxAttributeGroupTemplateObject engine(20, "engine");
    Template* before = engine.createAttributeTemplate(1, "a", Template::OxGfxAttributeTypeSingleValue);
    engine.setId(21);
    Template* after = engine.createAttributeTemplate(2, "b", Template::OxGfxAttributeTypeSingleValue);
    EXPECT_EQ(hex(bytesOf(*engine.pdu())), hex(attributeImage(2571, 21, 0, "engine")));
    EXPECT_EQ(before->templateId(), 20u);
    EXPECT_EQ(uint32_t(before->pdu()->attributeGroupId()), 20u);
    EXPECT_EQ(after->templateId(), 21u);
}

// A copy owns equal templates of its own, of the same classes, in the same
// order and bindings; the source can go first.
TEST(GfxAttributeGroupTemplateObject, CopyOwnsTemplatesOfItsOwn) {
    // The source lives on the heap so that it can be deleted before the copy is checked, which
    // shows that the copy refers to none of the source's templates.
    auto* source = new OxGfxAttributeGroupTemplateObject(20, "engine");
    source->createAttributeTemplate(1, "rpm", Template::OxGfxAttributeTypeSingleValue);
    source->createAttributeTemplate(2, "fuel", 0, 100);
    // A second entry under identifier 1, with another type, is there to test lookup with
    // duplicates in a copy.
    source->createAttributeTemplate(1, "rpm2", Template::OxGfxAttributeTypeBitmap);
    OxGfxAttributeGroupTemplateObject copy(*source);
    // The source records are taken after updatePdu, so the bar's range is part of them before the
    // source is deleted.
    std::vector<Bytes> sourceRecords;
    for (Template* attribute : source->attributeTemplates()) {
        attribute->updatePdu();
        sourceRecords.push_back(bytesOf(*attribute->pdu()));
    }
    // No pointer is shared between source and copy, checked pair by pair.
    for (const Template* a : source->attributeTemplates())
        for (const Template* b : copy.attributeTemplates()) EXPECT_NE(a, b);
    delete source;

    EXPECT_EQ(copy.id(), 20u);
    EXPECT_EQ(copy.name(), OxString("engine"));
    EXPECT_EQ(hex(bytesOf(*copy.pdu())), hex(attributeImage(2571, 20, 0, "engine")));
    ASSERT_EQ(idsOf(copy.attributeTemplates()), (std::vector<unsigned int>{1, 2, 1}));
    // With identifier 1 used twice, the copy's lookup gives the later entry, index 2 (rpm2), just
    // as the source's would.
    EXPECT_EQ(copy.attributeTemplate(1), copy.attributeTemplates()[2]);
    auto* fuel = dynamic_cast<OxGfxBarAttributeTemplateObject*>(copy.attributeTemplate(2));
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(fuel->maxRange(), 100.0);
    // Each copied template, once updated, writes the same bytes as the source template at the same
    // index. So class, type, range, identifiers and name all survive the copy.
    for (std::size_t i = 0; i < 3; ++i) {
        Template* attribute = copy.attributeTemplates()[i];
        attribute->updatePdu();
        EXPECT_EQ(hex(bytesOf(*attribute->pdu())), hex(sourceRecords[i])) << i;
    }
}

TEST(GfxAttributeGroupTemplateObject, AssignmentReplacesTheTemplates) {
    OxGfxAttributeGroupTemplateObject source(20, "engine");
    source.createAttributeTemplate(1, "rpm", Template::OxGfxAttributeTypeSingleValue);
    source.createAttributeTemplate(2, "fuel", 0, 100);
    OxGfxAttributeGroupTemplateObject target(30, "gear");
    target.createAttributeTemplate(7, "x", Template::OxGfxAttributeTypeNoValue);
    // Assignment drops the target's own template (7 is gone) and takes fresh clones of the
    // source's, together with the source's identifier and name.
    target = source;
    EXPECT_EQ(target.id(), 20u);
    EXPECT_EQ(target.name(), OxString("engine"));
    EXPECT_EQ(idsOf(target.attributeTemplates()), (std::vector<unsigned int>{1, 2}));
    EXPECT_EQ(target.attributeTemplate(7), nullptr);
    EXPECT_NE(target.attributeTemplate(1), source.attributeTemplate(1));
    EXPECT_NE(dynamic_cast<OxGfxBarAttributeTemplateObject*>(target.attributeTemplate(2)), nullptr);

    // A by-value snapshot of the pointers, to compare against after self-assignment.
    const OxGfxAttributeTemplateList before = target.attributeTemplates();
    OxGfxAttributeGroupTemplateObject& same = target;
    // Self-assignment must keep the very same template pointers, not delete them and clone them
    // again.
    target = same;
    EXPECT_EQ(target.attributeTemplates(), before);
}

}  // namespace
