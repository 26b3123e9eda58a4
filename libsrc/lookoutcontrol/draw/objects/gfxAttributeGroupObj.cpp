// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxAttributeGroupObj.h>

#include <lookoutcontrol/draw/gfxWireConversions.h>

#include <ts/exception.h>

#include <memory>

namespace {
// The update record type that carries a value of the attribute type; a
// type outside the enumeration sets none.
void setValueType(OxGfxAttributeUpdatePdu& record, OxGfxAttributeTemplateObject::OxGfxAttributeType type) {
    switch (type) {
    case OxGfxAttributeTemplateObject::OxGfxAttributeTypeNoValue:
    case OxGfxAttributeTemplateObject::OxGfxAttributeTypeSingleValue:
    case OxGfxAttributeTemplateObject::OxGfxAttributeTypeGraphicSingleValue:
    case OxGfxAttributeTemplateObject::OxGfxAttributeTypeGraphicListValue:
        record.setType(OxNetU32(OxGfxAttributeValueSet));
        break;
    // Bitmap values travel as text (updateAttributePdu calls setText for them), hence the text
    // record type.
    case OxGfxAttributeTemplateObject::OxGfxAttributeTypeBitmap:
        record.setType(OxNetU32(OxGfxAttributeValueSetText));
        break;
    }
}
}  // namespace

// Stamps the record with this group's identifier, its template's identifier and its type. It then
// registers with the template and builds one value per attribute template. If building fails, both
// steps are undone so the template keeps no pointer to a half-built group.
OxGfxAttributeGroupObject::OxGfxAttributeGroupObject(unsigned int id,
                                                     OxGfxAttributeGroupTemplateObject* groupTemplate,
                                                     const OxGfx3DAttachPoint& attachment,
                                                     const OxVector64& enuOffset, OxGfxColor color, bool flashing)
    : OxGfxObject(id), myAttachment(attachment), myEnuOffset(enuOffset), myColor(color), myFlashing(flashing) {
    // Checked first, so neither referTo nor createAttributes ever sees a null template.
    if (!groupTemplate) OxThrowException("Null attribute group template");
    myRecord.setObjectId(OxNetU32(id));
    myRecord.setAttributeGroupId(OxNetU32(groupTemplate->id()));
    myRecord.setType(OxNetU32(OxGfxAttributeGroup));
    // Must come before createAttributes, which walks myTemplate's attribute templates.
    referTo(groupTemplate);
    try {
        createAttributes();
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the cleanup happens here.
        destroyAttributes();
        referTo(nullptr);
        throw;
    }
    OxGfxAttributeGroupObject::updatePdu();
}

OxGfxAttributeGroupObject::OxGfxAttributeGroupObject(const OxGfxAttributeGroupObject& other)
    : OxGfxObject(other), myAttachment(other.myAttachment), myEnuOffset(other.myEnuOffset), myColor(other.myColor),
      myFlashing(other.myFlashing), myRecord(other.myRecord) {
    // The copy joins the same template's group set as the original.
    referTo(other.myTemplate);
    try {
        // Values are copied deeply, each with the source's own update record.
        copyAttributes(other.myValues);
    } catch (...) {
        destroyAttributes();
        referTo(nullptr);
        throw;
    }
}

OxGfxAttributeGroupObject& OxGfxAttributeGroupObject::operator=(const OxGfxAttributeGroupObject& other) {
    if (this == &other) return *this;
    OxGfxObject::operator=(other);
    // Values are copied before the template link and the fields change, so a throw from
    // copyAttributes leaves those as they were. The base part has already been assigned by then.
    copyAttributes(other.myValues);
    referTo(other.myTemplate);
    myAttachment = other.myAttachment;
    myEnuOffset = other.myEnuOffset;
    myColor = other.myColor;
    myFlashing = other.myFlashing;
    myRecord = other.myRecord;
    return *this;
}

// Values are deleted first, then the group leaves its template's set so the template no longer
// lists it.
OxGfxAttributeGroupObject::~OxGfxAttributeGroupObject() {
    destroyAttributes();
    referTo(nullptr);
}

OxGfxAttributePdu* OxGfxAttributeGroupObject::pdu() { return &myRecord; }

// Refreshes attachment, offset, color and flashing in the record. The identifiers set in the
// constructor are left alone.
void OxGfxAttributeGroupObject::updatePdu() {
    setPduAttach();
    setPduOffset();
    setPduColor();
    setPduFlashing();
}

OxGfxAttributeGroupTemplateObject* OxGfxAttributeGroupObject::attributeGroupTemplate() const { return myTemplate; }

OxGfx3DAttachPoint OxGfxAttributeGroupObject::attachment() const { return myAttachment; }

OxGfx3DAttachPoint& OxGfxAttributeGroupObject::attachment() { return myAttachment; }

void OxGfxAttributeGroupObject::setAttachment(const OxGfx3DAttachPoint& attachment) { myAttachment = attachment; }

OxVector64 OxGfxAttributeGroupObject::enuOffset() const { return myEnuOffset; }

OxVector64& OxGfxAttributeGroupObject::enuOffset() { return myEnuOffset; }

void OxGfxAttributeGroupObject::setEnuOffset(const OxVector64& enuOffset) { myEnuOffset = enuOffset; }

OxGfxColor OxGfxAttributeGroupObject::color() const { return myColor; }

OxGfxColor& OxGfxAttributeGroupObject::color() { return myColor; }

void OxGfxAttributeGroupObject::setColor(const OxGfxColor& color) { myColor = color; }

bool OxGfxAttributeGroupObject::flashing() const { return myFlashing; }

void OxGfxAttributeGroupObject::setFlashing(bool flashing) { myFlashing = flashing; }

// Throws an OxException carrying the caller's function and line for an unknown identifier or a
// null entry. The reference stays valid only while this group owns the value.
OxGfxAttributeValue& OxGfxAttributeGroupObject::valueOf(unsigned int attributeId, const char* function,
                                                        int line) const {
    auto entry = myValues.find(attributeId);
    if (entry == myValues.end() || !entry->second) throw OxException("Invalid attribute ID", function, __FILE__, line, nullptr);
    return *entry->second;
}

OxString OxGfxAttributeGroupObject::bmpAttributeValue(unsigned int attributeId) const {
    return valueOf(attributeId, __PRETTY_FUNCTION__, __LINE__).textValue();
}

void OxGfxAttributeGroupObject::setBmpAttributeValue(unsigned int attributeId, const OxString& text) {
    OxGfxAttributeValue& value = valueOf(attributeId, __PRETTY_FUNCTION__, __LINE__);
    value.setTextValue(text);
    // Marking the value dirty is what makes the drawer's next update send it.
    value.setDirty(true);
}

double OxGfxAttributeGroupObject::numericAttributeValue(unsigned int attributeId) const {
    // The numeric, value-bar and graph-X accessors all read and write the same x value.
    return valueOf(attributeId, __PRETTY_FUNCTION__, __LINE__).xValue();
}

void OxGfxAttributeGroupObject::setNumericAttributeValue(unsigned int attributeId, double x) {
    OxGfxAttributeValue& value = valueOf(attributeId, __PRETTY_FUNCTION__, __LINE__);
    value.setXValue(x);
    value.setDirty(true);
}

double OxGfxAttributeGroupObject::valueBarAttributeValue(unsigned int attributeId) const {
    return valueOf(attributeId, __PRETTY_FUNCTION__, __LINE__).xValue();
}

void OxGfxAttributeGroupObject::setValueBarAttributeValue(unsigned int attributeId, double x) {
    OxGfxAttributeValue& value = valueOf(attributeId, __PRETTY_FUNCTION__, __LINE__);
    value.setXValue(x);
    value.setDirty(true);
}

double OxGfxAttributeGroupObject::graphAttributeValueX(unsigned int attributeId) const {
    return valueOf(attributeId, __PRETTY_FUNCTION__, __LINE__).xValue();
}

void OxGfxAttributeGroupObject::setGraphAttributeValueX(unsigned int attributeId, double x) {
    OxGfxAttributeValue& value = valueOf(attributeId, __PRETTY_FUNCTION__, __LINE__);
    value.setXValue(x);
    value.setDirty(true);
}

double OxGfxAttributeGroupObject::graphAttributeValueY(unsigned int attributeId) const {
    return valueOf(attributeId, __PRETTY_FUNCTION__, __LINE__).yValue();
}

void OxGfxAttributeGroupObject::setGraphAttributeValueY(unsigned int attributeId, double y) {
    OxGfxAttributeValue& value = valueOf(attributeId, __PRETTY_FUNCTION__, __LINE__);
    value.setYValue(y);
    value.setDirty(true);
}

// The mutable map holds raw pointers that myOwnValues owns. A caller must not delete them or keep
// them past copyAttributes or destruction.
OxGfxAttributeValueMap& OxGfxAttributeGroupObject::attributeValueMap() { return myValues; }

// Copies a dirty value into its update record according to the attribute's type, and leaves the
// dirty mark for the drawer to clear once the record is sent.
void OxGfxAttributeGroupObject::updateAttributePdu(unsigned int attributeId) {
    OxGfxAttributeValue& value = valueOf(attributeId, __PRETTY_FUNCTION__, __LINE__);
    if (!myTemplate) {
        value.setDirty(false);  // its template is gone: nothing tells what the value is
        return;
    }
    OxGfxAttributeTemplateObject* attribute = myTemplate->attributeTemplate(attributeId);
    // If the template no longer has this identifier, the value's record and dirty mark are left
    // unchanged.
    if (!attribute) return;
    OxGfxAttributeUpdatePdu& record = *value.attributeUpdatePdu();
    switch (attribute->attributeType()) {
    case OxGfxAttributeTemplateObject::OxGfxAttributeTypeNoValue:
        value.setDirty(false);  // nothing to show, nothing to send
        break;
    case OxGfxAttributeTemplateObject::OxGfxAttributeTypeSingleValue:
    case OxGfxAttributeTemplateObject::OxGfxAttributeTypeGraphicSingleValue:
        // Single-value types carry only x.
        if (value.dirty()) record.setValueX(value.xValue());
        break;
    case OxGfxAttributeTemplateObject::OxGfxAttributeTypeGraphicListValue:
        if (value.dirty()) {
            // List values carry both x and y.
            record.setValueX(value.xValue());
            record.setValueY(value.yValue());
        }
        break;
    case OxGfxAttributeTemplateObject::OxGfxAttributeTypeBitmap:
        if (value.dirty()) record.setText(value.textValue());
        break;
    }
}

void OxGfxAttributeGroupObject::updateAllAttributePdus() {
    // Visits every listed value, in identifier order.
    for (const auto& entry : myValues) updateAttributePdu(entry.first);
}

// The attach point writes its own fields into the record.
void OxGfxAttributeGroupObject::setPduAttach() { myAttachment.attach(myRecord); }

void OxGfxAttributeGroupObject::setPduOffset() { myRecord.setOffset(myEnuOffset); }

void OxGfxAttributeGroupObject::setPduColor() { myRecord.setColor(OxGfxColorBytes(myColor)); }

void OxGfxAttributeGroupObject::setPduFlashing() { myRecord.setFlashing(myFlashing); }

void OxGfxAttributeGroupObject::createAttributes() {
    // Null templates in the list are skipped. Each value's update record is addressed to the
    // attribute's identifier and this group's identifier.
    for (OxGfxAttributeTemplateObject* attribute : myTemplate->attributeTemplates()) {
        if (!attribute) continue;
        // Held in a unique_ptr, so a throw before own() frees the value being built.
        auto value = std::make_unique<OxGfxAttributeValue>();
        OxGfxAttributeUpdatePdu& record = *value->attributeUpdatePdu();
        record.setObjectId(OxNetU32(attribute->id()));
        record.setGroupId(OxNetU32(id()));
        setValueType(record, attribute->attributeType());
        // Of two templates under one identifier, the later one's value stays.
        own(attribute->id(), std::move(value));
    }
}

void OxGfxAttributeGroupObject::destroyAttributes() {
    // The listing is cleared before the owners, so myValues never holds a pointer to a deleted
    // value.
    myValues.clear();
    myOwnValues.clear();  // lowest identifier first
}

void OxGfxAttributeGroupObject::copyAttributes(const OxGfxAttributeValueMap& values) {
    // Copying a group's own map onto itself does nothing.
    if (&values == &myValues) return;
    // Copies first: a value of the given map may be one this group deletes.
    std::map<uint32_t, std::unique_ptr<OxGfxAttributeValue>> copies;
    for (const auto& entry : values) {
        // Null entries of the source are skipped, so the copy lists fewer values than the source.
        if (!entry.second) continue;
        // The value's copy makes a new empty update record; the source's is wanted.
        auto value = std::make_unique<OxGfxAttributeValue>(*entry.second);
        *value->attributeUpdatePdu() = *entry.second->attributeUpdatePdu();
        copies.emplace(entry.first, std::move(value));
    }
    // The old values go only after every copy is built, so a throw while copying leaves the
    // current values intact.
    destroyAttributes();
    // Ownership moves into myOwnValues, and the listing points at the moved values.
    for (auto& entry : copies) own(entry.first, std::move(entry.second));
}

void OxGfxAttributeGroupObject::own(uint32_t attributeId,
                                                    std::unique_ptr<OxGfxAttributeValue> value) {
    // The listing is repointed before the slot's old value is deleted, so myValues never refers to
    // a deleted value.
    std::unique_ptr<OxGfxAttributeValue>& slot = myOwnValues[attributeId];
    OxGfxAttributeValue* owned = value.get();
    myValues[attributeId] = owned;
    slot = std::move(value);  // deletes the value made here before, no longer listed
}

void OxGfxAttributeGroupObject::referTo(OxGfxAttributeGroupTemplateObject* groupTemplate) {
    // The same template is a no-op; otherwise the erase below would remove this group from the set
    // it was just put in.
    if (groupTemplate == myTemplate) return;
    // Joins the new template's set before leaving the old one's. A null template only detaches the
    // group.
    if (groupTemplate) groupTemplate->myGroups.insert(this);
    if (myTemplate) myTemplate->myGroups.erase(this);
    myTemplate = groupTemplate;
}

// Drops the link without touching the template's myGroups, unlike referTo(nullptr). After this,
// updateAttributePdu clears each value's dirty mark without writing it.
void OxGfxAttributeGroupObject::forgetTemplate() { myTemplate = nullptr; }
