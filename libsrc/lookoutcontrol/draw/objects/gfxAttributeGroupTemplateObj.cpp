#include <lookoutcontrol/draw/objects/gfxAttributeGroupTemplateObj.h>

#include <lookoutcontrol/draw/objects/gfxAttributeGroupObj.h>

namespace {
// A copy of the same class as its source: a value bar stays a value bar.
OxGfxAttributeTemplateObject* duplicate(const OxGfxAttributeTemplateObject& source) {
    if (const auto* bar = dynamic_cast<const OxGfxBarAttributeTemplateObject*>(&source))
        return new OxGfxBarAttributeTemplateObject(*bar);
    return new OxGfxAttributeTemplateObject(source);
}
}  // namespace

OxGfxAttributeGroupTemplateObject::OxGfxAttributeGroupTemplateObject(unsigned int id, const OxString& name)
    : OxGfxObject(id), myName(name) {
    myRecord.setType(OxNetU32(OxGfxAttributeGroupTemplate));
    myRecord.setName(name);
    myRecord.setObjectId(OxNetU32(id));
}

OxGfxAttributeGroupTemplateObject::OxGfxAttributeGroupTemplateObject(const OxGfxAttributeGroupTemplateObject& other)
    : OxGfxObject(other), myName(other.myName), myRecord(other.myRecord) {
    copyTemplates(other);
}

OxGfxAttributeGroupTemplateObject& OxGfxAttributeGroupTemplateObject::operator=(
    const OxGfxAttributeGroupTemplateObject& other) {
    if (this == &other) return *this;
    OxGfxAttributeGroupTemplateObject copy(other);  // the copies first: a failure leaves this as it was
    OxGfxObject::operator=(other);
    myName = other.myName;
    myRecord = other.myRecord;
    deleteTemplates();
    myTemplates.swap(copy.myTemplates);
    myTemplateMap.swap(copy.myTemplateMap);
    return *this;
}

OxGfxAttributeGroupTemplateObject::~OxGfxAttributeGroupTemplateObject() {
    for (OxGfxAttributeGroupObject* group : myGroups) group->forgetTemplate();
    deleteTemplates();
}

OxGfxAttributePdu* OxGfxAttributeGroupTemplateObject::pdu() { return &myRecord; }

void OxGfxAttributeGroupTemplateObject::updatePdu() {}

OxString OxGfxAttributeGroupTemplateObject::name() const { return myName; }

OxGfxAttributeTemplateObject* OxGfxAttributeGroupTemplateObject::createAttributeTemplate(
    unsigned int attributeId, const OxString& name, OxGfxAttributeTemplateObject::OxGfxAttributeType type) {
    return adopt(new OxGfxAttributeTemplateObject(attributeId, id(), name, type));
}

OxGfxBarAttributeTemplateObject* OxGfxAttributeGroupTemplateObject::createAttributeTemplate(
    unsigned int attributeId, const OxString& name, double min, double max) {
    auto* bar = new OxGfxBarAttributeTemplateObject(attributeId, id(), name, min, max);
    adopt(bar);
    return bar;
}

const OxGfxAttributeTemplateList& OxGfxAttributeGroupTemplateObject::attributeTemplates() { return myTemplates; }

OxGfxAttributeTemplateObject* OxGfxAttributeGroupTemplateObject::attributeTemplate(unsigned int attributeId) {
    auto entry = myTemplateMap.find(attributeId);
    return entry == myTemplateMap.end() ? nullptr : entry->second;
}

OxGfxAttributeTemplateObject* OxGfxAttributeGroupTemplateObject::adopt(OxGfxAttributeTemplateObject* created) {
    try {
        myTemplates.push_back(created);
    } catch (...) {
        delete created;
        throw;
    }
    myTemplateMap[created->id()] = created;
    return created;
}

void OxGfxAttributeGroupTemplateObject::copyTemplates(const OxGfxAttributeGroupTemplateObject& other) {
    try {
        // In list order, so that the later of two equal identifiers is bound, as in the source.
        for (const OxGfxAttributeTemplateObject* source : other.myTemplates) adopt(duplicate(*source));
    } catch (...) {
        deleteTemplates();
        throw;
    }
}

void OxGfxAttributeGroupTemplateObject::deleteTemplates() {
    for (OxGfxAttributeTemplateObject* owned : myTemplates) delete owned;
    myTemplates.clear();
    myTemplateMap.clear();
}
