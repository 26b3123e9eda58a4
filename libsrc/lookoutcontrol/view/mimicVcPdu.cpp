// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/mimicVcPdu.h>

// Prints the record through printRecord, under the label Offset.
void OxMimicVCPdu::printData() const { printRecord("Offset:"); }
