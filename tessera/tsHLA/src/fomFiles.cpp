// SPDX-License-Identifier: MIT
#include <tsHLA/fomFiles.h>

#include "companionFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Search order: the running program's folder, then the library's FOM folder, then the current
// folder. Unknown folders are left out, and "." is always last.
std::vector<std::string> folders() {
    std::vector<std::string> list;
    std::string program = OxProgramFolder();
    if (!program.empty()) list.push_back(program);
    std::string ours = OxCompanionPath(OxCompanion::FomFolder);
    if (!ours.empty()) list.push_back(ours);
    list.push_back(".");
    return list;
}

// stat follows symbolic links, so a link to a regular file also counts.
bool isFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string OxFindFomFile(const std::string& name) {
    if (name.empty()) return std::string();
    // A name with a slash is taken as a path as it stands, and no folder is searched.
    if (name.find('/') != std::string::npos) return isFile(name) ? name : std::string();
    for (const std::string& folder : folders())
        if (isFile(folder + "/" + name)) return folder + "/" + name;
    return std::string();
}

std::string OxFomSearchText() {
    std::string text;
    // Joins the folders with ", ", for example "/opt/app/bin, /usr/share/fom, .".
    for (const std::string& folder : folders()) text += (text.empty() ? "" : ", ") + folder;
    return text;
}

std::string OxStandardMimFile() {
    std::vector<std::string> candidates{OxCompanionPath(OxCompanion::StandardMim)};
#ifdef OX_OPENRTI_MIM
    // That of the installed OpenRTI this build took (an install carries
    // along only the OpenRTI that the build made).
    candidates.push_back(OX_OPENRTI_MIM);
#endif
    // The first readable candidate wins, so the companion path comes before OX_OPENRTI_MIM.
    for (const std::string& path : candidates)
        if (!path.empty() && access(path.c_str(), R_OK) == 0) return path;
    return std::string();
}
