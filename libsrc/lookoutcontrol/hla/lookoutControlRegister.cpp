// SPDX-License-Identifier: MIT
#include <lookoutcontrol/lookoutControlPdu.h>

#include <ts/notify.h>
#include <tsHLA/classDescRegistry.h>

// Publishing lets the connection send control messages as ViewControl
// interactions, subscribing hands it those of other federates, and the
// carriage turns each received ControlRecord into the typed message for
// the kind-202 callbacks (OxLookoutControlPdu::addCallback).
void OxLookoutControlRegister(OxExerciseConn* connection) {
    if (!connection || !connection->classDescRegistry()) return;
    OxInterClassDesc* viewControl = connection->classDescRegistry()->interactionClassDescByName(OxViewControlClassName);
    if (!viewControl) return;
    bool published = viewControl->publish();
    bool subscribed = viewControl->subscribe();
    if (!published || !subscribed)
        OxWarn->printf("OxLookoutControlRegister: the RTI refused to %s %s\n",
                       published ? "subscribe" : "publish", OxViewControlClassName);
    connection->carryPdus(OxLookoutControlPduKind, OxViewControlClassName, OxViewControlRecordParameter);
    connection->messageFactory()->addCreator(OxLookoutControlPduKind, OxLookoutControlPdu::create);
}
