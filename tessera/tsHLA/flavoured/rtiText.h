// SPDX-License-Identifier: MIT
#ifndef TSHLA_RTITEXT_H
#define TSHLA_RTITEXT_H

// Texts between this toolkit and an IEEE 1516 RTI, whose names are wide
// strings of Unicode characters: the toolkit's are UTF-8, so that a name
// beyond ASCII reaches a peer as the character it is and comes back as the
// bytes it was. A byte that starts no valid UTF-8 sequence stands for the
// character of its value (as in Latin-1), so no text is refused.

#include <string>

inline std::wstring OxRtiWide(const std::string& text) {
    std::wstring out;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = byte(i);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        unsigned long code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            code = (code << 6) | (byte(i + k) & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are no characters.
        static const unsigned long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= smallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            out += wchar_t(lead);
            ++i;
            continue;
        }
        out += wchar_t(code);
        i += length;
    }
    return out;
}

inline std::string OxRtiNarrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        unsigned long code = static_cast<unsigned long>(c);
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;  // no character: the replacement
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    return out;
}

#endif
