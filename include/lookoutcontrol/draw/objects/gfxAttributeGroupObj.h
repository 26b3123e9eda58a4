// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXATTRIBUTEGROUPOBJ_H
#define LOOKOUTCONTROL_GFXATTRIBUTEGROUPOBJ_H

#include <lookoutcontrol/draw/gfx3DAttachPoint.h>
#include <lookoutcontrol/draw/gfxColor.h>
#include <lookoutcontrol/draw/gfxObject.h>
#include <lookoutcontrol/draw/objects/gfxAttributeGroupTemplateObj.h>
#include <lookoutcontrol/draw/objects/gfxAttributeValue.h>
#include <lookoutcontrol/draw/records/gfxAttributePdu.h>

#include <ts/vector.h>

#include <cstdint>
#include <map>
#include <memory>

// Values by attribute identifier, in ascending order.
using OxGfxAttributeValueMap = std::map<uint32_t, OxGfxAttributeValue*>;

// One shown instance of an attribute panel: made from a group template,
// placed by an attach point with an ENU offset, drawn in a colour, maybe
// flashing, holding one value per attribute of its template. The group
// owns, and deletes, exactly the values it made; it refers to its template
// without owning it. The value
// setters mark a value dirty; the drawer sends the dirty values after the
// group's record and clears them. Every value accessor throws an
// OxException "Invalid attribute ID" for an attribute the group has no
// value for.
class OxGfxAttributeGroupObject : public OxGfxObject {
public:
    // The template must not be null (an OxException otherwise). One value
    // per attribute template, in the template's order.
    OxGfxAttributeGroupObject(unsigned int id, OxGfxAttributeGroupTemplateObject* groupTemplate,
                              const OxGfx3DAttachPoint& attachment, const OxVector64& enuOffset, OxGfxColor color,
                              bool flashing);
    // A copy has values of its own and refers to the same template.
    OxGfxAttributeGroupObject(const OxGfxAttributeGroupObject& other);
    OxGfxAttributeGroupObject& operator=(const OxGfxAttributeGroupObject& other);
    ~OxGfxAttributeGroupObject() override;

    OxGfxAttributePdu* pdu() override;
    // Attachment, offset, colour and flashing into the record; the values
    // stay as they are.
    void updatePdu() override;

    // Null once the group template has been destroyed.
    virtual OxGfxAttributeGroupTemplateObject* attributeGroupTemplate() const;
    virtual OxGfx3DAttachPoint attachment() const;
    virtual OxGfx3DAttachPoint& attachment();
    virtual void setAttachment(const OxGfx3DAttachPoint& attachment);
    virtual OxVector64 enuOffset() const;
    virtual OxVector64& enuOffset();
    virtual void setEnuOffset(const OxVector64& enuOffset);
    virtual OxGfxColor color() const;
    virtual OxGfxColor& color();
    virtual void setColor(const OxGfxColor& color);
    virtual bool flashing() const;
    virtual void setFlashing(bool flashing);

    // The value accessors do not check the attribute's type; what is sent
    // depends on it.
    virtual OxString bmpAttributeValue(unsigned int attributeId) const;
    virtual void setBmpAttributeValue(unsigned int attributeId, const OxString& text);
    virtual double numericAttributeValue(unsigned int attributeId) const;
    virtual void setNumericAttributeValue(unsigned int attributeId, double value);
    virtual double valueBarAttributeValue(unsigned int attributeId) const;
    virtual void setValueBarAttributeValue(unsigned int attributeId, double value);
    virtual double graphAttributeValueX(unsigned int attributeId) const;
    virtual void setGraphAttributeValueX(unsigned int attributeId, double value);
    virtual double graphAttributeValueY(unsigned int attributeId) const;
    virtual void setGraphAttributeValueY(unsigned int attributeId, double value);

    // The values the accessors, the drawer and copies use. A caller may
    // change the values, take entries out (the group still deletes those it
    // made) or put in values of its own, not null (never deleted by the
    // group; they must outlive their place in the map).
    virtual OxGfxAttributeValueMap& attributeValueMap();
    // Copies one value into its update record as its attribute's type
    // needs; a no-value attribute is only made clean. An attribute the
    // template no longer knows is left as it is; once the template is
    // destroyed, every value is only made clean, so none is sent.
    virtual void updateAttributePdu(unsigned int attributeId);
    virtual void updateAllAttributePdus();

    virtual void setPduAttach();
    virtual void setPduOffset();
    virtual void setPduColor();
    virtual void setPduFlashing();

protected:
    // One value per attribute template of the group template, in its order.
    virtual void createAttributes();
    // Empties the map and deletes the values the group made.
    virtual void destroyAttributes();
    // Replaces the values with copies of its own of the given ones, update
    // records included.
    virtual void copyAttributes(const OxGfxAttributeValueMap& values);

private:
    friend class OxGfxAttributeGroupTemplateObject;

    // The value of the attribute; an OxException "Invalid attribute ID"
    // for the calling function and line when there is none.
    OxGfxAttributeValue& valueOf(unsigned int attributeId, const char* function, int line) const;
    // Keeps the group template informed of the groups that refer to it.
    void referTo(OxGfxAttributeGroupTemplateObject* groupTemplate);
    void forgetTemplate();

    OxGfx3DAttachPoint myAttachment;
    OxVector64 myEnuOffset;
    OxGfxColor myColor;
    bool myFlashing;
    OxGfxAttributeGroupTemplateObject* myTemplate = nullptr;
    // Makes a value of the group's own under the identifier, deleting the
    // one it made there before.
    void own(uint32_t attributeId, std::unique_ptr<OxGfxAttributeValue> value);

    OxGfxAttributeValueMap myValues;
    std::map<uint32_t, std::unique_ptr<OxGfxAttributeValue>> myOwnValues;  // those it made
    OxGfxAttributePdu myRecord;
};

#endif
