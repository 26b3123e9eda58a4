// SPDX-License-Identifier: MIT
#include <tsDIS/exerciseConnInitializer.h>

#include <cstdlib>

OxExerciseConnInitializer::OxExerciseConnInitializer() : myPort(DefaultPort) {
    if (const char* text = std::getenv("OX_DIS_PORT")) {
        char* end = nullptr;
        long port = std::strtol(text, &end, 10);
        // The variable replaces DefaultPort only if its whole text parses as a number from 1 to
        // 65535. For example, "3000x" or "0" keeps the default.
        if (end != text && *end == '\0' && port > 0 && port < 65536) myPort = int(port);
    }
}

OxExerciseConnInitializer::~OxExerciseConnInitializer() = default;
