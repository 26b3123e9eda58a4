// SPDX-License-Identifier: MIT
#include "companionFiles.h"

#include <dlfcn.h>
#include <unistd.h>

#include <fstream>
#include <map>

namespace {

// The build tree's locator, beside the library there: "key=path" lines.
constexpr const char* theLocatorName = "tsHLA-build-tree.paths";

// Each companion's key in the locator and its place relative to the
// installed library's folder (the OX_LIB_TO_* folders, from the install's
// layout).
struct Companion {
    const char* key;
    const char* installed;
};
// Indexed by static_cast<int>(OxCompanion), so the rows must stay in the enum's order (RtiNode,
// NodeKeeper, FomFolder, StandardMim), with one row for each value.
const Companion theCompanions[] = {
    {"rtinode", OX_LIB_TO_LIBEXEC "/rtinode"},
    {"perUserRtiNode", OX_LIB_TO_LIBEXEC "/perUserRtiNode"},
    {"fom", OX_LIB_TO_FOM},
    {"mim", OX_LIB_TO_OPENRTI_DATA "/rti1516e/HLAstandardMIM.xml"},
};

using Locator = std::map<std::string, std::string>;

// Splits each line at its first '=', so a path may itself hold '='. Lines without '=' are skipped,
// a repeated key keeps its last path, and an unreadable file gives an empty map.
Locator readLocator(const std::string& path) {
    Locator paths;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::size_t equals = line.find('=');
        if (equals != std::string::npos) paths[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return paths;
}

// Where this library lies, and whether that is the build tree.
struct Place {
    std::string folder;
    bool inBuildTree = false;
    Locator locator;
};

// Worked out once, on the first call, and kept for the life of the process. A locator written or
// removed later is not seen.
const Place& place() {
    static const Place found = [] {
        Place here;
        here.folder = OxLibraryFolder();
        std::string locator = here.folder + "/" + theLocatorName;
        // The library counts as in the build tree only when its folder is known and the locator
        // beside it can be read.
        here.inBuildTree = !here.folder.empty() && access(locator.c_str(), R_OK) == 0;
        if (here.inBuildTree) here.locator = readLocator(locator);
        return here;
    }();
    return found;
}

}  // namespace

std::string OxFolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string OxProgramFolder() {
    char path[4096];
    // readlink adds no terminating NUL, so one byte is kept free and set after the call.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string();
    path[n] = '\0';
    return OxFolderOf(path);
}

std::string OxLibraryFolder() {
    Dl_info info;
    // dladdr on a function of this library names the shared object that holds it, not the running
    // program.
    if (!dladdr(reinterpret_cast<void*>(&OxLibraryFolder), &info) || !info.dli_fname) return std::string();
    return OxFolderOf(info.dli_fname);
}

std::string OxCompanionPath(OxCompanion which) {
    const Place& here = place();
    if (here.folder.empty()) return std::string();
    const Companion& companion = theCompanions[static_cast<int>(which)];
    // Installed layout: the library folder, a slash, then the relative place from the table.
    if (!here.inBuildTree) return here.folder + "/" + companion.installed;
    auto named = here.locator.find(companion.key);
    // In the build tree, a key the locator lacks gives an empty path; the installed layout is not
    // tried.
    return named == here.locator.end() ? std::string() : named->second;
}
