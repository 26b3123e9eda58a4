// SPDX-License-Identifier: MIT
#ifndef OXCMDLINE_OXCMDLINE_H
#define OXCMDLINE_OXCMDLINE_H

// The command-line front end of the programs: TCLAP's arguments under the
// namespace OxCmdLine, with the front end's command line, output, actions
// and exit sequence.

#include "OxCmdLineExit.h"
#include "OxCmdLineParser.h"
#include "OxCmdLineStdOutput.h"
#include "OxCmdLineTclap.h"
#include "OxCmdLineVisitors.h"

#endif
