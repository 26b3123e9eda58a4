// SPDX-License-Identifier: MIT
#include "OxCmdLineExit.h"

#include <ts/console.h>
#include <ts/notify.h>

#include <cstdlib>

namespace OxCmdLine {

namespace {
// Seconds slept between polls for a key while the exit prompt waits; 0.1 gives the ten polls a
// second that the header promises.
constexpr double theKeyPollInterval = 0.1;
}

NotifyLevelScope::NotifyLevelScope(int level) : mySaved(OxNotifyLevel) { OxNotifyLevel = level; }

NotifyLevelScope::~NotifyLevelScope() { OxNotifyLevel = mySaved; }

void exitProgram(int status, bool pauseBeforeExit) {
    {
        // The inner braces end this scope before std::exit, which does not unwind automatic
        // objects, so the saved notify level is restored first.
        NotifyLevelScope forced(OutputNotifyLevel);
        if (pauseBeforeExit) {
            OxInfo->write("Press any key to continue\n");
            OxInfo->flush();
            while (!OxPollBlockingInputChar()) OxSleep(theKeyPollInterval);
        }
    }
    std::exit(status);
}

}  // namespace OxCmdLine
