// SPDX-License-Identifier: MIT
#include <ts/wideText.h>

// A null text gives an empty wide string.
std::wstring OxToWString(const char* text) { return text ? OxToWString(std::string(text)) : std::wstring(); }

std::wstring OxToWString(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    // Each byte is widened by its unsigned value, so bytes 0x80 to 0xFF become U+0080 to U+00FF
    // and are not decoded as UTF-8.
    for (char c : text) wide += wchar_t(static_cast<unsigned char>(c));
    return wide;
}

std::string OxToNarrowString(const std::wstring& text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (wchar_t c : text) narrow += (c >= 0x20 && c < 0x7f) ? char(c) : '?';
    return narrow;
}
