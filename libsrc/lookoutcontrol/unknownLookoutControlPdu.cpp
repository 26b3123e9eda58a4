#include <lookoutcontrol/unknownLookoutControlPdu.h>

OxUnknownLookoutControlPdu::~OxUnknownLookoutControlPdu() = default;
