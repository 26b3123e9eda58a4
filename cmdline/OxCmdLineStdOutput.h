// SPDX-License-Identifier: MIT
#ifndef OXCMDLINE_OXCMDLINESTDOUTPUT_H
#define OXCMDLINE_OXCMDLINESTDOUTPUT_H

#include "OxCmdLineTclap.h"

#include <tclap/StdOutput.h>

namespace OxCmdLine {

// Writes usage and version on OxInfo and parse errors on OxWarn, each at a
// forced notify level, with TCLAP's short and long usage layouts between
// the front end's own lines.
class StdOutput : public TCLAP::StdOutput {
public:
    // Full usage, then a flush.
    void usage(CmdLineInterface& cmd) override;
    // Program name and version text; not flushed.
    void version(CmdLineInterface& cmd) override;
    // Error and brief usage, then a flush. Returns: the caller decides
    // whether the program ends.
    void failure(CmdLineInterface& cmd, ArgException& e) override;

private:
    std::string shortUsage(CmdLineInterface& cmd) const;
    std::string longUsage(CmdLineInterface& cmd) const;
};

}  // namespace OxCmdLine

#endif
