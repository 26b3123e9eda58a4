// SPDX-License-Identifier: MIT
#include <lookoutcontrol/draw/objects/gfxAttributeValue.h>

OxGfxAttributeValue::OxGfxAttributeValue() = default;

// Copies text, coordinates and the dirty flag only; myRecord is not copied, so the copy keeps its
// own update record.
OxGfxAttributeValue::OxGfxAttributeValue(const OxGfxAttributeValue& other)
    : myText(other.myText), myX(other.myX), myY(other.myY), myDirty(other.myDirty) {}

// Like the copy constructor, this leaves this value's own update record untouched.
OxGfxAttributeValue& OxGfxAttributeValue::operator=(const OxGfxAttributeValue& other) {
    if (this != &other) {
        myText = other.myText;
        myX = other.myX;
        myY = other.myY;
        myDirty = other.myDirty;
    }
    return *this;
}

OxGfxAttributeValue::~OxGfxAttributeValue() = default;

OxString OxGfxAttributeValue::textValue() const { return myText; }

void OxGfxAttributeValue::setTextValue(const OxString& text) { myText = text; }

double OxGfxAttributeValue::xValue() const { return myX; }

void OxGfxAttributeValue::setXValue(double x) { myX = x; }

double OxGfxAttributeValue::yValue() const { return myY; }

void OxGfxAttributeValue::setYValue(double y) { myY = y; }

bool OxGfxAttributeValue::dirty() const { return myDirty; }

// The flag is only stored; none of the setters above changes it, so a caller must set it itself.
void OxGfxAttributeValue::setDirty(bool dirty) { myDirty = dirty; }

// Points into this value, so the pointer lasts only as long as the value.
OxGfxAttributeUpdatePdu* OxGfxAttributeValue::attributeUpdatePdu() { return &myRecord; }
