#ifndef LOOKOUTCONTROL_GFXATTRIBUTEGROUPTEMPLATEOBJ_H
#define LOOKOUTCONTROL_GFXATTRIBUTEGROUPTEMPLATEOBJ_H

#include <lookoutcontrol/draw/gfxObject.h>
#include <lookoutcontrol/draw/objects/gfxAttributeTemplateObj.h>
#include <lookoutcontrol/draw/records/gfxAttributePdu.h>

#include <ts/string.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class OxGfxAttributeGroupObject;

// Attribute templates in the order they were created.
using OxGfxAttributeTemplateList = std::vector<OxGfxAttributeTemplateObject*>;

// The definition of an attribute panel: a name and an ordered set of
// attribute templates, which it creates and owns. Attribute groups are
// shown instances of it; each refers to it without owning it. When a
// group template is destroyed, the groups made from it are told and hold
// no template from then on.
class OxGfxAttributeGroupTemplateObject : public OxGfxObject {
public:
    OxGfxAttributeGroupTemplateObject(unsigned int id, const OxString& name);
    // A copy owns attribute templates of its own, equal to the source's
    // one for one, in the same order; it has no groups.
    OxGfxAttributeGroupTemplateObject(const OxGfxAttributeGroupTemplateObject& other);
    // Replaces the templates held with copies of the other's; the groups
    // made from this template stay with it.
    OxGfxAttributeGroupTemplateObject& operator=(const OxGfxAttributeGroupTemplateObject& other);
    ~OxGfxAttributeGroupTemplateObject() override;

    OxGfxAttributePdu* pdu() override;
    void updatePdu() override;
    virtual OxString name() const;
    // Creates an attribute template of this group template and binds the
    // identifier to it, replacing an earlier binding; both are kept.
    virtual OxGfxAttributeTemplateObject* createAttributeTemplate(
        unsigned int attributeId, const OxString& name, OxGfxAttributeTemplateObject::OxGfxAttributeType type);
    virtual OxGfxBarAttributeTemplateObject* createAttributeTemplate(unsigned int attributeId, const OxString& name,
                                                                     double min, double max);
    // In creation order. The list is the group template's own: it is not
    // handed out for changing.
    virtual const OxGfxAttributeTemplateList& attributeTemplates();
    // The template bound to the identifier, or null.
    virtual OxGfxAttributeTemplateObject* attributeTemplate(unsigned int attributeId);

private:
    friend class OxGfxAttributeGroupObject;

    OxGfxAttributeTemplateObject* adopt(OxGfxAttributeTemplateObject* created);
    void copyTemplates(const OxGfxAttributeGroupTemplateObject& other);
    void deleteTemplates();

    OxString myName;
    std::map<uint32_t, OxGfxAttributeTemplateObject*> myTemplateMap;
    OxGfxAttributeTemplateList myTemplates;
    OxGfxAttributePdu myRecord;
    std::set<OxGfxAttributeGroupObject*> myGroups;  // made from this template, still alive
};

#endif
