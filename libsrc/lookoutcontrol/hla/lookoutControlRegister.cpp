#include <lookoutcontrol/lookoutControlRegister.h>

#include <ts/notify.h>
#include <tsHLA/classDescRegistry.h>
#include <tsHLA/exerciseConn.h>

// Publishing lets the connection send control messages as ViewControl
// interactions; subscribing hands it those of other federates.
void OxLookoutControlRegister(OxExerciseConn* connection) {
    if (!connection || !connection->classDescRegistry()) return;
    OxInterClassDesc* viewControl = connection->classDescRegistry()->interactionClassDescByName(OxViewControlClassName);
    if (!viewControl) return;
    bool published = viewControl->publish();
    bool subscribed = viewControl->subscribe();
    if (!published || !subscribed)
        OxWarn->printf("OxLookoutControlRegister: the RTI refused to %s %s\n",
                       published ? "subscribe" : "publish", OxViewControlClassName);
}
