// SPDX-License-Identifier: MIT
#ifndef LOOKOUTCONTROL_GFXTEXTFIELDS_H
#define LOOKOUTCONTROL_GFXTEXTFIELDS_H

// A derived record's text form is its base's text, one blank and its own
// fields; its parser skips as many blanks as the base's text holds.

// The text after the count-th blank, or an empty text when the text (or
// a null text) holds fewer blanks: fields past its end are not supplied.
inline const char* OxGfxAfterBlanks(const char* text, int count) {
    if (!text) return "";
    for (; count > 0; ++text)
        if (*text == '\0') return text;
        else if (*text == ' ') --count;
    return text;
}

#endif
