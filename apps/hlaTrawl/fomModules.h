// SPDX-License-Identifier: MIT
#ifndef APPS_HLATRAWL_FOMMODULES_H
#define APPS_HLATRAWL_FOMMODULES_H

#include <OxCmdLine.h>

#include <ts/string.h>

#include <vector>

// The FOM modules the monitor joins with: the default modules whose family
// no user module overrides, in their fixed order, then every user module in
// command-line order. A user module overrides a family when its text holds
// "ZOT-", "_evolved" and the family's tag (the first tag in table order
// wins); suppressDefaults drops every default and disables overriding.
// Writes one "Override ..." line per overriding module, then one
// "Loading FOM module ..." line per user module, to OxInfo.
std::vector<OxString> selectFomModules(const std::vector<OxString>& modules, bool suppressDefaults);

// The same for the values of the repeatable --fomModules option (an
// argument cannot be copied, so it is taken by reference).
std::vector<OxString> selectFomModules(const OxCmdLine::MultiArg<OxString>& modules, bool suppressDefaults);

#endif
