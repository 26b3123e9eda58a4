// SPDX-License-Identifier: MIT
// A small program with a typical command line, run by the command-line
// tests as a child process. Settings that cannot travel on the command line
// come from the environment:
//   PROBE_PAUSE=1          build the command line with pauseBeforeExit
//   PROBE_NO_EXIT=1        parse with exitOnFailure false and report the catch
//   PROBE_NOTIFY_LEVEL=n   OxNotifyLevel before parsing
//   PROBE_LEVEL_AT_EXIT=1  print OxNotifyLevel when the process exits

#include <OxCmdLine.h>

#include <ts/notify.h>
#include <ts/string.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool flagSet(const char* name) {
    const char* value = std::getenv(name);
    return value && std::strcmp(value, "1") == 0;
}

void printLevelAtExit() { std::printf("level at exit: %d\n", OxNotifyLevel); }

}  // namespace

int main(int argc, char** argv) {
    if (const char* level = std::getenv("PROBE_NOTIFY_LEVEL")) OxNotifyLevel = std::atoi(level);
    if (flagSet("PROBE_LEVEL_AT_EXIT")) std::atexit(printLevelAtExit);

    OxCmdLine::CmdLine cmd("Command-line probe", ' ', "1.2.3", flagSet("PROBE_PAUSE"));
    OxCmdLine::ValueArg<OxString> name("n", "name", "Name to report.", false, "ZoT-Kite", "name", cmd);
    OxCmdLine::ValueArg<int> count("c", "count", "How many to report.", true, 1, "int", cmd);
    OxCmdLine::MultiArg<OxString> modules("m", "module", "Module to report; may be repeated.", false, "path", cmd);
    OxCmdLine::SwitchArg quiet("q", "quiet", "Report less.", cmd, false);

    try {
        cmd.parse(argc, argv, !flagSet("PROBE_NO_EXIT"));
    } catch (OxCmdLine::CmdLineParseException& e) {
        std::printf("CmdLineParseException: %s\n", e.what());
        return 2;
    } catch (OxCmdLine::ArgException& e) {
        std::printf("ArgException: %s\n", e.what());
        return 3;
    }

    std::printf("name=[%s] count=%d quiet=%d modules=", name.getValue().c_str(), count.getValue(),
                int(quiet.getValue()));
    for (const OxString& module : modules.getValue()) std::printf("[%s]", module.c_str());
    std::printf("\n");
    return 0;
}
