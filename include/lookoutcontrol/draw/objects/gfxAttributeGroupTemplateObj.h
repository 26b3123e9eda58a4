// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXATTRIBUTEGROUPTEMPLATEOBJ_H
#define LOOKOUTCONTROL_GFXATTRIBUTEGROUPTEMPLATEOBJ_H

#include <lookoutcontrol/draw/gfxObject.h>
#include <lookoutcontrol/draw/objects/gfxAttributeTemplateObj.h>
#include <lookoutcontrol/draw/records/gfxAttributePdu.h>

#include <ts/string.h>

#include <memory>
#include <set>
#include <vector>

class OxGfxAttributeGroupObject;

// Attribute templates in the order they were created.
using OxGfxAttributeTemplateList = std::vector<OxGfxAttributeTemplateObject*>;

// The definition of an attribute panel: a name and an ordered list of
// attribute templates. It owns, and deletes, exactly the templates it
// created, whether or not they are still listed. Attribute groups are
// shown instances of it; each refers to it without owning it. When a
// group template is destroyed, the groups made from it are told and hold
// no template from then on.
class OxGfxAttributeGroupTemplateObject : public OxGfxObject {
public:
    OxGfxAttributeGroupTemplateObject(unsigned int id, const OxString& name);
    // A copy owns attribute templates of its own, equal to the listed ones
    // one for one, in the same order; it has no groups.
    OxGfxAttributeGroupTemplateObject(const OxGfxAttributeGroupTemplateObject& other);
    // Replaces the templates held with copies of the other's; the groups
    // made from this template stay with it.
    OxGfxAttributeGroupTemplateObject& operator=(const OxGfxAttributeGroupTemplateObject& other);
    ~OxGfxAttributeGroupTemplateObject() override;

    OxGfxAttributePdu* pdu() override;
    void updatePdu() override;
    virtual OxString name() const;
    // Creates an attribute template of this group template and appends it
    // to the list; an earlier one of the same identifier is kept.
    virtual OxGfxAttributeTemplateObject* createAttributeTemplate(
        unsigned int attributeId, const OxString& name, OxGfxAttributeTemplateObject::OxGfxAttributeType type);
    virtual OxGfxBarAttributeTemplateObject* createAttributeTemplate(unsigned int attributeId, const OxString& name,
                                                                     double min, double max);
    // In creation order: the templates the drawer sends after this one and
    // that groups made from now on have values for. A caller may reorder
    // the list, take templates out (still deleted with this one) or put in
    // templates of its own (never deleted by this one; they must outlive
    // their place in the list).
    virtual OxGfxAttributeTemplateList& attributeTemplates();
    // The last listed template with the identifier, or null.
    virtual OxGfxAttributeTemplateObject* attributeTemplate(unsigned int attributeId);

private:
    friend class OxGfxAttributeGroupObject;

    template <typename T>
    T* adopt(std::unique_ptr<T> created);

    OxString myName;
    std::vector<std::unique_ptr<OxGfxAttributeTemplateObject>> myOwnTemplates;  // those it created
    OxGfxAttributeTemplateList myTemplates;
    OxGfxAttributePdu myRecord;
    std::set<OxGfxAttributeGroupObject*> myGroups;  // made from this template, still alive
};

#endif
