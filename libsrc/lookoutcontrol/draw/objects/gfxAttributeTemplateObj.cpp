// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxAttributeTemplateObj.h>

// Each attribute has its own id as object id, while the id of the group template that made it goes
// into the record as its group id.
OxGfxAttributeTemplateObject::OxGfxAttributeTemplateObject(unsigned int id, unsigned int templateId,
                                                           const OxString& name, OxGfxAttributeType type)
    : OxGfxObject(id), myTemplateId(templateId), myName(name), myType(type) {
    // The type tag is written only when type lies from OxGfxAttributeTypeNoValue to
    // OxGfxAttributeTypeBitmap, and it is OxGfxAttributeNoValue plus the enum value; outside that
    // range the record keeps whatever type it was built with.
    if (type >= OxGfxAttributeTypeNoValue && type <= OxGfxAttributeTypeBitmap)
        myRecord.setType(OxNetU32(uint32_t(OxGfxAttributeNoValue + type)));
    myRecord.setName(name);
    myRecord.setObjectId(OxNetU32(id));
    myRecord.setAttributeGroupId(OxNetU32(templateId));
}

OxGfxAttributeTemplateObject::~OxGfxAttributeTemplateObject() = default;

OxGfxAttributePdu* OxGfxAttributeTemplateObject::pdu() { return &myRecord; }

// Empty: the record is filled once in the constructor, and this does not rewrite it.
void OxGfxAttributeTemplateObject::updatePdu() {}

OxString OxGfxAttributeTemplateObject::name() const { return myName; }

unsigned int OxGfxAttributeTemplateObject::templateId() const { return myTemplateId; }

OxGfxAttributeTemplateObject::OxGfxAttributeType OxGfxAttributeTemplateObject::attributeType() const {
    return myType;
}

// A bar template is always typed as a graphic single value; min and max are only stored here and
// reach the record when updatePdu runs.
OxGfxBarAttributeTemplateObject::OxGfxBarAttributeTemplateObject(unsigned int id, unsigned int templateId,
                                                                 const OxString& name, double min, double max)
    : OxGfxAttributeTemplateObject(id, templateId, name, OxGfxAttributeTypeGraphicSingleValue),
      myMin(min), myMax(max) {}

OxGfxBarAttributeTemplateObject::~OxGfxBarAttributeTemplateObject() = default;

void OxGfxBarAttributeTemplateObject::updatePdu() {
    OxGfxAttributeTemplateObject::updatePdu();
    // The range goes into the same record the base class filled, so the type, name and ids set
    // there stay as they were.
    pdu()->setRange(myMin, myMax);
}

double OxGfxBarAttributeTemplateObject::minRange() const { return myMin; }

double OxGfxBarAttributeTemplateObject::maxRange() const { return myMax; }
