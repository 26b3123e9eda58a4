#ifndef LIBSRC_LOOKOUTCONTROL_CREATEDCONNECTION_H
#define LIBSRC_LOOKOUTCONTROL_CREATEDCONNECTION_H

class OxExerciseConn;

// Connections that the controller and the drawer make for themselves are
// built with a null status; this says on OxWarn when one did not come up,
// so that a send that goes nowhere is not silent.
void OxWarnIfConnectionDown(const char* owner, const OxExerciseConn& connection);

#endif
