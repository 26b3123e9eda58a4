/*
 * Builds the attach-track message under the OxViewerTetherTrack command.
 */
#include <lookoutcontrol/view/tetherTrackVcPdu.h>

OxTetherTrackVCPdu::OxTetherTrackVCPdu(OxBufferPlaceHolder* holder) : OxAttachTrackVCPdu(OxViewerTetherTrack, holder) {}

