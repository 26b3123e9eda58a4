// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_NAMEDLIST_H
#define TESTS_SUPPORT_NAMEDLIST_H

// A list "name=value,name=value" (the programs and probes that the build
// names for a test) as a map.

#include <map>
#include <sstream>
#include <string>

inline std::map<std::string, std::string> listed(const std::string& text) {
    std::map<std::string, std::string> found;
    std::stringstream list(text);
    std::string entry;
    while (std::getline(list, entry, ',')) {
        std::size_t equals = entry.find('=');
        if (equals != std::string::npos) found[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    return found;
}

#endif
