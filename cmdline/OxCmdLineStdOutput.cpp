// SPDX-License-Identifier: MIT
#include "OxCmdLineStdOutput.h"

#include "OxCmdLineExit.h"

#include <ts/notify.h>

#include <sstream>

namespace OxCmdLine {

namespace {
// The blanks match the width of "PARSE ERROR: " on the line above.
const char* const theErrorIndent = "             ";  // lines the error text up under the argument
}

std::string StdOutput::shortUsage(CmdLineInterface& cmd) const {
    std::ostringstream text;
    // _shortUsage and _longUsage come from TCLAP::StdOutput and write to any ostream; building
    // into a string lets each message go out in one write.
    _shortUsage(cmd, text);
    return text.str();
}

std::string StdOutput::longUsage(CmdLineInterface& cmd) const {
    std::ostringstream text;
    _longUsage(cmd, text);
    return text.str();
}

void StdOutput::usage(CmdLineInterface& cmd) {
    std::string text = "\nUSAGE: \n\n" + shortUsage(cmd) + "\nWhere: \n" + longUsage(cmd) + "\n";
    // The text is built before the level is forced, and the scope restores the level once usage
    // returns.
    NotifyLevelScope forced(OutputNotifyLevel);
    OxInfo->write(text.c_str());
    OxInfo->flush();
}

void StdOutput::version(CmdLineInterface& cmd) {
    std::string text = "\n" + cmd.getProgramName() + "  version: " + cmd.getVersion() + "\n\n";
    NotifyLevelScope forced(OutputNotifyLevel);
    OxInfo->write(text.c_str());
}

void StdOutput::failure(CmdLineInterface& cmd, ArgException& e) {
    // The level is forced one above the usage level for the whole write to OxWarn.
    NotifyLevelScope forced(FailureNotifyLevel);
    // argId() is " " for an error that names no argument.
    std::string text = "PARSE ERROR: " + e.argId() + "\n" + theErrorIndent + e.error() + "\n\n" +
                       "Brief USAGE: \n" + shortUsage(cmd) + "\n" +
                       "For complete USAGE and HELP type: \n" + "   " + cmd.getProgramName() +
                       " --help\n" + "\n";
    OxWarn->write(text.c_str());
    OxWarn->flush();
}

}  // namespace OxCmdLine
