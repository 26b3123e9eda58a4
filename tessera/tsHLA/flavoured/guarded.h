// SPDX-License-Identifier: MIT
#ifndef TSHLA_GUARDED_H
#define TSHLA_GUARDED_H

#include <functional>

// Runs a piece of the toolkit or the program from inside the RTI's callback
// or the drain; what it throws is reported on OxWarn, naming what, and goes
// no further: nothing thrown may reach the RTI or leave the drain.
void OxHlaGuarded(const char* what, const std::function<void()>& work) noexcept;

#endif
