// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXATTRIBUTEVALUE_H
#define LOOKOUTCONTROL_GFXATTRIBUTEVALUE_H

#include <lookoutcontrol/draw/records/gfxAttributeUpdatePdu.h>

#include <ts/string.h>

// The current value of one attribute of a shown attribute group, with the
// update record that carries it to the viewer. The group marks a value
// dirty when the application changes it; the drawer sends dirty values and
// clears the flag. The value's own setters leave the flag alone.
class OxGfxAttributeValue {
public:
    OxGfxAttributeValue();
    // Copies text, x, y and the dirty flag; the copy gets a new empty
    // update record of its own.
    OxGfxAttributeValue(const OxGfxAttributeValue& other);
    // Copies text, x, y and the dirty flag; the update record stays.
    OxGfxAttributeValue& operator=(const OxGfxAttributeValue& other);
    ~OxGfxAttributeValue();

    OxString textValue() const;
    void setTextValue(const OxString& text);
    double xValue() const;
    void setXValue(double x);
    double yValue() const;
    void setYValue(double y);
    bool dirty() const;
    void setDirty(bool dirty);
    OxGfxAttributeUpdatePdu* attributeUpdatePdu();

private:
    OxString myText;
    double myX = 0.0;
    double myY = 0.0;
    bool myDirty = false;
    OxGfxAttributeUpdatePdu myRecord;
};

#endif
