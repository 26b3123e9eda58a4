/*
 * Logs a warning when an exercise connection did not start well, naming its owner, port and
 * status, so sends on it are not lost silently.
 */
#include "createdConnection.h"

#include <ts/notify.h>
#include <tsDIS/exerciseConn.h>

void OxWarnIfConnectionDown(const char* owner, const OxExerciseConn& connection) {
    if (connection.initializationStatus() == OxExerciseConn::OxConnectionGood) return;
    OxWarn->printf("%s: the exercise connection on port %d did not come up (status %d); nothing will be sent on it.\n",
                   owner, connection.port(), int(connection.initializationStatus()));
}
