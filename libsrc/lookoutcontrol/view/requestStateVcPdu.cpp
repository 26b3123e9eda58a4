/*
 * Builds a bare record of RecordLength under the request-state command.
 */
#include <lookoutcontrol/view/requestStateVcPdu.h>

OxRequestStateVCPdu::OxRequestStateVCPdu(OxBufferPlaceHolder* holder) {
    initPdu(RecordLength, holder);
    setViewerCommand(OxViewerRequestState);
}

