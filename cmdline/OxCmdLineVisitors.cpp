// SPDX-License-Identifier: MIT
#include "OxCmdLineVisitors.h"

#include "OxCmdLineExit.h"

namespace OxCmdLine {

namespace {
// Status after help or version has been shown, set apart from the failure status 1 used in the
// parser.
constexpr int theShownStatus = 0;
}

ShowAndExitVisitor::ShowAndExitVisitor(Show show, CmdLineInterface* cmd, CmdLineOutput** output,
                                       bool pauseBeforeExit)
    : myShow(show), myCmd(cmd), myOutput(output), myPauseBeforeExit(pauseBeforeExit) {}

void ShowAndExitVisitor::visit() {
    ((*myOutput)->*myShow)(*myCmd);
    exitProgram(theShownStatus, myPauseBeforeExit);
}

}  // namespace OxCmdLine
