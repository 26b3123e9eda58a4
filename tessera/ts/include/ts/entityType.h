// SPDX-License-Identifier: MIT
#ifndef TS_ENTITYTYPE_H
#define TS_ENTITYTYPE_H

#include <ts/string.h>

#include <cstdint>

// Kind, domain, country, category, subcategory, specific, extra.
class OxEntityType {
public:
    OxEntityType() = default;
    OxEntityType(int kind, int domain, int country, int category, int subcategory, int specific, int extra)
        : myKind(uint8_t(kind)), myDomain(uint8_t(domain)), myCountry(uint16_t(country)),
          myCategory(uint8_t(category)), mySubcategory(uint8_t(subcategory)), mySpecific(uint8_t(specific)),
          myExtra(uint8_t(extra)) {}
    // "kind:domain:country:category:subcategory:specific:extra"; text that
    // does not parse gives 0:0:0:0:0:0:0.
    explicit OxEntityType(const char* text);

    // Strict reading: exactly seven decimal numbers joined by ':', each in
    // its field's range (the country up to 65535, the others up to 255).
    static bool parse(const char* text, OxEntityType& type);

    int kind() const { return myKind; }
    int domain() const { return myDomain; }
    int country() const { return myCountry; }
    int category() const { return myCategory; }
    int subcategory() const { return mySubcategory; }
    int specific() const { return mySpecific; }
    int extra() const { return myExtra; }

    OxString string() const;

    bool operator==(const OxEntityType& o) const {
        return myKind == o.myKind && myDomain == o.myDomain && myCountry == o.myCountry &&
               myCategory == o.myCategory && mySubcategory == o.mySubcategory && mySpecific == o.mySpecific &&
               myExtra == o.myExtra;
    }
    bool operator!=(const OxEntityType& o) const { return !(*this == o); }

private:
    uint8_t myKind = 0;
    uint8_t myDomain = 0;
    uint16_t myCountry = 0;
    uint8_t myCategory = 0;
    uint8_t mySubcategory = 0;
    uint8_t mySpecific = 0;
    uint8_t myExtra = 0;
};

#endif
