/*
 * Builds the attach-track message under the OxViewerMimicTrack command.
 */
#include <lookoutcontrol/view/mimicTrackVcPdu.h>

OxMimicTrackVCPdu::OxMimicTrackVCPdu(OxBufferPlaceHolder* holder) : OxAttachTrackVCPdu(OxViewerMimicTrack, holder) {}

