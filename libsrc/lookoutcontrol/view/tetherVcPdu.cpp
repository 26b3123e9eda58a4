// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/tetherVcPdu.h>

// Prints the record through printRecord, under the label TopoUpOffset.
void OxTetherVCPdu::printData() const { printRecord("TopoUpOffset:"); }
