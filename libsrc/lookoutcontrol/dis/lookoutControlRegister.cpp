// SPDX-License-Identifier: MIT
#include <lookoutcontrol/lookoutControlPdu.h>

// On DIS every control message already travels as a kind-202 PDU: there is
// nothing to register.
void OxLookoutControlRegister(OxExerciseConn*) {}
