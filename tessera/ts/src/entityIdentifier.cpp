// SPDX-License-Identifier: MIT
#include <ts/entityIdentifier.h>

#include <cstdio>
#include <cstdlib>

const char* OxSimulationAddress::string() const {
    std::snprintf(myText, sizeof myText, "%u:%u", unsigned(mySite), unsigned(myApplication));
    return myText;
}

OxEntityIdentifier::OxEntityIdentifier(const char* text) {
    if (!text) return;
    // Three numbers in turn (strtol base 0); after each, exactly one
    // character is skipped unless the text has ended there.
    long numbers[3] = {0, 0, 0};
    const char* position = text;
    for (long& number : numbers) {
        char* stop = nullptr;
        number = std::strtol(position, &stop, 0);
        position = stop;
        if (*position != '\0') ++position;
    }
    init(int(numbers[0] & 0xFFFF), int(numbers[1] & 0xFFFF), uint16_t(numbers[2] & 0xFFFF));
}

const char* OxEntityIdentifier::string() const {
    std::snprintf(myText, sizeof myText, "%u:%u:%u", unsigned(site()), unsigned(host()), unsigned(myEntity));
    return myText;
}

const OxEntityIdentifier& OxEntityIdentifier::nullId() {
    // Function-local: safe to use during static initialisation.
    static const OxEntityIdentifier theNullId;
    return theNullId;
}

