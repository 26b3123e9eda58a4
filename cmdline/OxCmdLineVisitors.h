// SPDX-License-Identifier: MIT
#ifndef OXCMDLINE_OXCMDLINEVISITORS_H
#define OXCMDLINE_OXCMDLINEVISITORS_H

#include "OxCmdLineTclap.h"

namespace OxCmdLine {

// Action of a switch that shows something through the command line's output
// and then ends the program with status 0. It holds a pointer to the command
// line's output pointer, so an output installed later with setOutput is the
// one used, and a copy of pauseBeforeExit taken when it is created.
class ShowAndExitVisitor : public Visitor {
public:
    ShowAndExitVisitor(const ShowAndExitVisitor&) = delete;
    ShowAndExitVisitor& operator=(const ShowAndExitVisitor&) = delete;
    [[noreturn]] void visit() override;

protected:
    using Show = void (CmdLineOutput::*)(CmdLineInterface&);
    ShowAndExitVisitor(Show show, CmdLineInterface* cmd, CmdLineOutput** output, bool pauseBeforeExit);

private:
    Show myShow;
    CmdLineInterface* myCmd;
    CmdLineOutput** myOutput;
    bool myPauseBeforeExit;
};

// -h / --help: full usage.
class HelpVisitor : public ShowAndExitVisitor {
public:
    HelpVisitor(CmdLineInterface* cmd, CmdLineOutput** output, bool pauseBeforeExit)
        : ShowAndExitVisitor(&CmdLineOutput::usage, cmd, output, pauseBeforeExit) {}
};

// -v / --version: program name and version text.
class VersionVisitor : public ShowAndExitVisitor {
public:
    VersionVisitor(CmdLineInterface* cmd, CmdLineOutput** output, bool pauseBeforeExit)
        : ShowAndExitVisitor(&CmdLineOutput::version, cmd, output, pauseBeforeExit) {}
};

}  // namespace OxCmdLine

#endif
