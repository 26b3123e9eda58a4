#include "keyboard.h"

#include <ts/console.h>
#include <ts/notify.h>

#include <iostream>

int keybrdTick() {
    OxString line;
    if (!OxPollBlockingInputLine(line)) return 0;
    std::string key = line.stdString().substr(0, 1);
    if (key == "q" || key == "Q") return -1;
    std::cout << "Unrecognized command key <" << key << ">" << std::endl;
    return 0;
}

void OxRtiShutdownHandler(const char* reason, void* user) {
    int* keepRunning = static_cast<int*>(user);
    if (*keepRunning) {
        OxWarn->write("Shutting down: ");
        if (reason) OxWarn->write(reason);
        OxWarn->write("\n");
        OxWarn->flush();
    }
    *keepRunning = 0;
}
