// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXATTRIBUTETEMPLATEOBJ_H
#define LOOKOUTCONTROL_GFXATTRIBUTETEMPLATEOBJ_H

#include <lookoutcontrol/draw/gfxObject.h>
#include <lookoutcontrol/draw/records/gfxAttributePdu.h>

#include <ts/string.h>

// One attribute of a group template: its identifier, its name and what
// kind of value it shows. Its group template creates and owns it; the
// drawer sends it right after the group template and never registers it.
// The record is complete once built.
class OxGfxAttributeTemplateObject : public OxGfxObject {
public:
    // Fixed to int: a value outside the enumerators is still a value.
    enum OxGfxAttributeType : int {
        OxGfxAttributeTypeNoValue = 0,            // record type 2573
        OxGfxAttributeTypeSingleValue = 1,        // 2574: one number
        OxGfxAttributeTypeGraphicSingleValue = 2,  // 2575: a value bar
        OxGfxAttributeTypeGraphicListValue = 3,    // 2576: a graph point
        OxGfxAttributeTypeBitmap = 4,              // 2577: a bitmap named by a text
    };

    // templateId: the identifier of the group template it belongs to. A
    // type outside the enumeration leaves the record's type 0.
    OxGfxAttributeTemplateObject(unsigned int id, unsigned int templateId, const OxString& name,
                                 OxGfxAttributeType type);
    OxGfxAttributeTemplateObject(const OxGfxAttributeTemplateObject& other) = default;
    OxGfxAttributeTemplateObject& operator=(const OxGfxAttributeTemplateObject& other) = default;
    ~OxGfxAttributeTemplateObject() override;

    OxGfxAttributePdu* pdu() override;
    void updatePdu() override;
    virtual OxString name() const;
    virtual unsigned int templateId() const;
    virtual OxGfxAttributeType attributeType() const;

private:
    unsigned int myTemplateId;
    OxString myName;
    OxGfxAttributeType myType;
    OxGfxAttributePdu myRecord;
};

// A value-bar attribute (type 2) with its range, which reaches the record
// at updatePdu, that is when the drawer sends the template.
class OxGfxBarAttributeTemplateObject : public OxGfxAttributeTemplateObject {
public:
    OxGfxBarAttributeTemplateObject(unsigned int id, unsigned int templateId, const OxString& name, double min,
                                    double max);
    OxGfxBarAttributeTemplateObject(const OxGfxBarAttributeTemplateObject& other) = default;
    OxGfxBarAttributeTemplateObject& operator=(const OxGfxBarAttributeTemplateObject& other) = default;
    ~OxGfxBarAttributeTemplateObject() override;

    void updatePdu() override;
    virtual double minRange() const;
    virtual double maxRange() const;

private:
    double myMin;
    double myMax;
};

#endif
