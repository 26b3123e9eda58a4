#ifndef TSHLA_FOMFILES_H
#define TSHLA_FOMFILES_H

#include <string>

// The path of a FOM file: a name with a folder part is taken as it is;
// a bare name is looked up beside the program, in the installed data folder
// (<prefix>/share/lookout-remote/fom, found from this library's place and
// from the configured install prefix), then in the working folder. Empty
// when there is no such file.
std::string OxFindFomFile(const std::string& name);

// The folders searched, in order (for messages).
std::string OxFomSearchText();

#endif
