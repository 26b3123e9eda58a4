// SPDX-License-Identifier: MIT
#ifndef TSHLA_FOMFILES_H
#define TSHLA_FOMFILES_H

#include <string>

// The path of a FOM file: a name with a folder part is taken as it is;
// a bare name is looked up beside the program, then in the FOM folder of
// this library (installed: <prefix>/share/lookout-remote/fom, found from
// the library's own folder; in the build tree: the source tree's), then in
// the working folder. Empty when there is no such file.
std::string OxFindFomFile(const std::string& name);

// The folders searched, in order (for messages).
std::string OxFomSearchText();

// The management object model that the RTI adds to every IEEE 1516-2010
// federation: the copy of the OpenRTI installed beside this library, else
// that of the OpenRTI the build took. Empty when neither is readable.
std::string OxStandardMimFile();

#endif
