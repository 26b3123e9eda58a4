// SPDX-License-Identifier: MIT
#include "keyboard.h"

#include <ts/console.h>
#include <ts/notify.h>

#include <iostream>
#include <string>

int keybrdTick() {
    OxString line;
    // Returns 0 at once when no complete line is waiting.
    if (!OxPollBlockingInputLine(line)) return 0;
    // An empty line gives an empty key and prints "Unrecognized command key <>".
    std::string key = line.stdString().substr(0, 1);
    if (key == "q" || key == "Q") return -1;
    std::cout << "Unrecognized command key <" << key << ">" << std::endl;
    return 0;
}

void OxRtiShutdownHandler(const char* reason, void* user) {
    // user must be main's int keepRunning.
    int* keepRunning = static_cast<int*>(user);
    if (*keepRunning) {
        // One write: the RTI's own threads write to standard error too.
        std::string line = std::string("Shutting down: ") + (reason ? reason : "") + "\n";
        OxWarn->write(line.c_str());
        OxWarn->flush();
    }
    *keepRunning = 0;
}
