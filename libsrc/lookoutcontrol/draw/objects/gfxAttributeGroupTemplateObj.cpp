// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxAttributeGroupTemplateObj.h>

#include <lookoutcontrol/draw/objects/gfxAttributeGroupObj.h>

namespace {
// A copy of the same class as its source: a value bar stays a value bar.
std::unique_ptr<OxGfxAttributeTemplateObject> duplicate(const OxGfxAttributeTemplateObject& source) {
    if (const auto* bar = dynamic_cast<const OxGfxBarAttributeTemplateObject*>(&source))
        return std::make_unique<OxGfxBarAttributeTemplateObject>(*bar);
    return std::make_unique<OxGfxAttributeTemplateObject>(source);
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
    // Of every listed template, its own or put in by a caller, a copy of its own.
    for (const OxGfxAttributeTemplateObject* source : other.myTemplates)
        if (source) adopt(duplicate(*source));
}

OxGfxAttributeGroupTemplateObject& OxGfxAttributeGroupTemplateObject::operator=(
    const OxGfxAttributeGroupTemplateObject& other) {
    if (this == &other) return *this;
    OxGfxAttributeGroupTemplateObject copy(other);  // the copies first: a failure leaves this as it was
    OxGfxObject::operator=(other);
    myName = other.myName;
    myRecord = other.myRecord;
    myOwnTemplates.swap(copy.myOwnTemplates);  // the copy deletes the templates this one held
    myTemplates.swap(copy.myTemplates);
    return *this;
}

OxGfxAttributeGroupTemplateObject::~OxGfxAttributeGroupTemplateObject() {
    for (OxGfxAttributeGroupObject* group : myGroups) group->forgetTemplate();
}

OxGfxAttributePdu* OxGfxAttributeGroupTemplateObject::pdu() { return &myRecord; }

void OxGfxAttributeGroupTemplateObject::updatePdu() {}

OxString OxGfxAttributeGroupTemplateObject::name() const { return myName; }

OxGfxAttributeTemplateObject* OxGfxAttributeGroupTemplateObject::createAttributeTemplate(
    unsigned int attributeId, const OxString& name, OxGfxAttributeTemplateObject::OxGfxAttributeType type) {
    return adopt(std::make_unique<OxGfxAttributeTemplateObject>(attributeId, id(), name, type));
}

OxGfxBarAttributeTemplateObject* OxGfxAttributeGroupTemplateObject::createAttributeTemplate(
    unsigned int attributeId, const OxString& name, double min, double max) {
    return adopt(std::make_unique<OxGfxBarAttributeTemplateObject>(attributeId, id(), name, min, max));
}

OxGfxAttributeTemplateList& OxGfxAttributeGroupTemplateObject::attributeTemplates() { return myTemplates; }

OxGfxAttributeTemplateObject* OxGfxAttributeGroupTemplateObject::attributeTemplate(unsigned int attributeId) {
    for (auto listed = myTemplates.rbegin(); listed != myTemplates.rend(); ++listed)
        if (*listed && (*listed)->id() == attributeId) return *listed;
    return nullptr;
}

template <typename T>
T* OxGfxAttributeGroupTemplateObject::adopt(std::unique_ptr<T> created) {
    T* adopted = created.get();
    myOwnTemplates.push_back(std::move(created));
    myTemplates.push_back(adopted);  // should this fail, it is still owned
    return adopted;
}
