// SPDX-License-Identifier: MIT
#ifndef FUZZ_LINETEXTEXERCISE_H
#define FUZZ_LINETEXTEXERCISE_H

#include "parseAs.h"

// The attachment part and the line and text records for the fuzz target:
// every getter, every setter fed with what the getters gave, indexes past
// the received counts, and resizing from received counts.

#include <lookoutcontrol/draw/records/gfxAttachablePdu.h>
#include <lookoutcontrol/draw/records/gfxLinePdu.h>
#include <lookoutcontrol/draw/records/gfxTextPdu.h>

#include <ts/exception.h>

#include <string>

namespace lineTextFuzz {

inline void exerciseAttachable(OxGfxAttachablePdu& m) {
    // end runs from -1 to 2, covering 0 and 1 and one index on each side of them, for every
    // indexed getter and setter.
    for (int end = -1; end <= 2; ++end) {
        m.setRelativeLocation(m.relativeLocation(end), end);
        m.attachEntityId(end);
        m.attachObjectId(end);
        m.position(end);
    }
    // The color is copied first, so the setter gets a separate array and not the message's own
    // bytes.
    const unsigned char* rgba = m.color();
    unsigned char copy[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
    m.setColor(copy);
    m.setOffset(m.offset());
    m.setFlashing(!m.flashing());
    m.setAttachmentType(m.attachmentType());
    OxGfxAttachablePdu::typeString(m.attachmentType());
    const char screen[2] = {char(0x80), 127};
    // A fixed byte pair goes to both arguments of attachTo; the next line feeds it what the
    // message itself returns.
    m.attachTo(screen, screen);
    m.attachTo(m.position(0), m.attachObjectId(1));
}

inline void exerciseLine(OxGfxLinePdu& m) {
    const unsigned count = m.numSegments();
    // i goes up to count + 1, two past the last segment: a count of 3 visits 0 through 4.
    for (unsigned i = 0; i <= count + 1; ++i) {
        m.setArrowStyle(i, m.arrowStyle(i));
        m.setAppearance(i, m.appearance(i));
        m.setThickness(i, m.thickness(i));
        m.setPattern(i, m.pattern(i));
        m.setPercentage(i, m.percentage(i));
        // color(i) is checked for null, so only a color actually returned is copied and set back.
        if (const unsigned char* rgba = m.color(i)) {
            unsigned char copy[4] = {rgba[0], rgba[1], rgba[2], rgba[3]};
            m.setColor(i, copy);
        }
        m.typeString(m.arrowStyle(i));
        m.typeString(m.appearance(i));
    }
    m.setArrowStyle(m.arrowStyle(0));
    m.setThickness(m.thickness(0));
    m.setCheckLos(m.checkLos());
    m.setProjected(m.projected());
    m.printData();
    // The count is raised by one and cast to unsigned char, so 255 wraps to 0; the second dump
    // then reads the resized record.
    m.setNumSegments((unsigned char)(count + 1));
    m.printData();
}

inline void exerciseText(OxGfxTextPduBase& m) {
    try {
        // A text one character longer may be rejected with OxException, which is swallowed so the
        // dump still runs.
        m.setText(m.text() + "t");
    } catch (const OxException&) {
    }
    m.printData();
}

inline void exercise(OxLookoutControlPdu& message) {
    // Each cast is tried on its own, so a message that is several of these kinds gets every
    // matching exercise.
    if (auto* attachable = dynamic_cast<OxGfxAttachablePdu*>(&message)) exerciseAttachable(*attachable);
    if (auto* line = dynamic_cast<OxGfxLinePdu*>(&message)) exerciseLine(*line);
    if (auto* text = dynamic_cast<OxGfxTextPduBase*>(&message)) exerciseText(*text);
}

using fuzzSupport::parseAs;

inline void parseEveryClass(const std::string& text) {
    // The same text goes to each class's parser through parseAs.
    parseAs<OxGfxLinePdu>(text);
    parseAs<OxGfxLinePduV0>(text);
    parseAs<OxGfxSegmentedLinePduV0>(text);
    parseAs<OxGfxTextPdu>(text);
    parseAs<OxGfxTextPduV0>(text);
}

}  // namespace lineTextFuzz

#endif
