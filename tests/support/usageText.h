// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_USAGETEXT_H
#define TESTS_SUPPORT_USAGETEXT_H

// The texts the command-line front end writes, as its tests expect them:
// the full usage and the report of a parse failure, built from a command
// line's short usage, the lines of its own arguments and its message.

#include <string>

// The lines of the three arguments every command line has, each block
// followed by a blank line.
inline const std::string theBuiltInArgumentLines =
    "   --,  --ignore_rest\n"
    "     Ignores the rest of the labeled arguments following this flag.\n"
    "\n"
    "   -v,  --version\n"
    "     Displays version information and exits.\n"
    "\n"
    "   -h,  --help\n"
    "     Displays usage information and exits.\n"
    "\n";

// The usage: the short form, then every argument's lines, then the message.
inline std::string usageText(const std::string& shortUsage, const std::string& ownArgumentLines,
                             const std::string& message) {
    return "\nUSAGE: \n\n" + shortUsage + "\nWhere: \n" + ownArgumentLines + theBuiltInArgumentLines + "\n   " +
           message + "\n\n";
}

// The report of a parse failure: its first line ("PARSE ERROR: " and the
// argument, if any), the error, the short usage and where to find the rest.
inline std::string failureText(const std::string& firstLine, const std::string& error, const std::string& shortUsage,
                               const std::string& program) {
    return firstLine + "             " + error + "\n\n" + "Brief USAGE: \n" + shortUsage + "\n" +
           "For complete USAGE and HELP type: \n" + "   " + program + " --help\n" + "\n";
}

#endif
