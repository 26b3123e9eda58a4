// SPDX-License-Identifier: MIT
#ifndef APPS_HLATRAWL_TRAWLCOMMANDLINE_H
#define APPS_HLATRAWL_TRAWLCOMMANDLINE_H

#include <OxCmdLine.h>

#include <ts/string.h>

#include <string>

// The monitor's command line: "HLA Trawl", delimiter ' ', no key wait
// before exit, and its options added in this order after the front end's
// -h, -v and --ignore_rest (so the usage lists the last one first).
struct OxTrawlCommandLine {
    explicit OxTrawlCommandLine(const std::string& versionText);
    OxTrawlCommandLine(const OxTrawlCommandLine&) = delete;
    OxTrawlCommandLine& operator=(const OxTrawlCommandLine&) = delete;

    // Ends the process on -h, -v (status 0) and on a parse error (status 1).
    void parse(int argc, char** argv) { cmd.parse(argc, argv, true); }

    OxCmdLine::CmdLine cmd;
    OxCmdLine::ValueArg<OxString> fedFileName;
    OxCmdLine::ValueArg<OxString> execName;
    OxCmdLine::ValueArg<OxString> fomMapperLib;
    OxCmdLine::ValueArg<OxString> fomMapperInitData;
    OxCmdLine::ValueArg<double> rprFomVersion;
    OxCmdLine::ValueArg<int> rprFomRevision;
    OxCmdLine::SwitchArg printMom;
    OxCmdLine::SwitchArg passive;
    OxCmdLine::MultiArg<OxString> fomModules;
    OxCmdLine::SwitchArg suppressDefaultModules;
    OxCmdLine::ValueArg<double> regionLat;
    OxCmdLine::ValueArg<double> regionLon;
    OxCmdLine::ValueArg<double> regionSize;
    OxCmdLine::ValueArg<int> notifyLevel;
    OxCmdLine::SwitchArg raw;
    OxCmdLine::SwitchArg clearScreenSwitch;
    // True unless -M is given.
    OxCmdLine::SwitchArg fullReport;
    OxCmdLine::SwitchArg ddmDump;
    OxCmdLine::SwitchArg showRegionData;
    OxCmdLine::SwitchArg subWithDdm;
};

#endif
