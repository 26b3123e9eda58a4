// SPDX-License-Identifier: MIT
#include "fomModules.h"

#include <ts/notify.h>

namespace {

// One default FOM module: the file loaded unless overridden, and the text a user module must
// contain to replace it.
struct DefaultModule {
    const char* fileName;
    const char* familyTag;
};

// This order is both the load order of the defaults and the order in which overriddenDefault tries
// tags.
const DefaultModule theDefaultModules[] = {
    {"ZOT-QfsExt-6_evolved.xml", "-QfsExt-"},
    {"ZOT-Pilgrim-7_evolved.xml", "-Pilgrim-"},
    {"ZOT-JrnControl-2_evolved.xml", "-JrnControl-"},
    {"ZOT-QfsAggregate-3_evolved.xml", "-QfsAggregate-"},
    {"ZOT-ShiftingGround-2_evolved.xml", "-ShiftingGround-"},
};
constexpr int theDefaultCount = int(sizeof theDefaultModules / sizeof theDefaultModules[0]);

// find reports an absent part as -1.
bool contains(const OxString& text, const char* part) { return text.find(part) != -1; }

// The default that a user module replaces, or -1.
int overriddenDefault(const OxString& module) {
    // Both markers may appear anywhere, in any order; "my/ZOT-Pilgrim-8_evolved.xml" passes and
    // then matches "-Pilgrim-", giving 1.
    if (!contains(module, "ZOT-") || !contains(module, "_evolved")) return -1;
    for (int i = 0; i < theDefaultCount; ++i)
        if (contains(module, theDefaultModules[i].familyTag)) return i;
    return -1;
}

}  // namespace

std::vector<OxString> selectFomModules(const std::vector<OxString>& modules, bool suppressDefaults) {
    bool overridden[theDefaultCount] = {};
    if (!suppressDefaults) {
        for (const OxString& module : modules) {
            int family = overriddenDefault(module);
            if (family < 0) continue;
            // Several user modules may override one family; each prints its own line and all of
            // them are loaded.
            overridden[family] = true;
            OxInfo->printf("Override %s with %s\n", theDefaultModules[family].fileName, module.c_str());
        }
    }

    std::vector<OxString> chosen;
    // With suppressDefaults no default is chosen; user modules are always appended, duplicates
    // included.
    for (int i = 0; i < theDefaultCount && !suppressDefaults; ++i)
        if (!overridden[i]) chosen.push_back(theDefaultModules[i].fileName);
    chosen.insert(chosen.end(), modules.begin(), modules.end());

    for (const OxString& module : modules) OxInfo->printf("Loading FOM module %s\n", module.c_str());
    return chosen;
}

std::vector<OxString> selectFomModules(const OxCmdLine::MultiArg<OxString>& modules, bool suppressDefaults) {
    return selectFomModules(modules.getValue(), suppressDefaults);
}
