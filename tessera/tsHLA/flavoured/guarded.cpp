// SPDX-License-Identifier: MIT
#include "guarded.h"

#include <ts/notify.h>

#include <exception>

void OxHlaGuarded(const char* what, const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (const std::exception& e) {
        try {
            OxWarn->printf("Exception in %s: %s\n", what, e.what());
        } catch (...) {
            // a warning that cannot be written is lost: this must not throw
        }
    } catch (...) {
        try {
            OxWarn->printf("Unknown exception in %s\n", what);
        } catch (...) {
            // a warning that cannot be written is lost: this must not throw
        }
    }
}
