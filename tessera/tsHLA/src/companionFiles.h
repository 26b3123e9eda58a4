// SPDX-License-Identifier: MIT
#ifndef TSHLA_COMPANIONFILES_H
#define TSHLA_COMPANIONFILES_H

// The files that libtsHLA works with: the programs it starts, the FOM
// folder and OpenRTI's management object model. An installed library finds
// each where the install put it, relative to the library's own folder. A
// library in the build tree finds each where the locator file beside it
// names it; the build writes that file there and never installs it.

#include <string>

enum class OxCompanion { RtiNode, NodeKeeper, FomFolder, StandardMim };

// The folder part of a path ("." when it has none).
std::string OxFolderOf(const std::string& path);
// The folder of the running program; empty when unknown.
std::string OxProgramFolder();
// The folder this library was loaded from; empty when unknown.
std::string OxLibraryFolder();
// Where the companion is expected; empty when this library's folder is
// unknown. Whether it is there is the caller's to check.
std::string OxCompanionPath(OxCompanion which);

#endif
