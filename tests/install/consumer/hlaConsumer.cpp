// An application of the installed HLA build of the library: joins a
// federation on the RTI node named by OX_RTI_URL with the installed FOM and
// registers the control messages, which publishes and subscribes ViewControl.
#include <lookoutcontrol/lookoutControlRegister.h>
#include <tsHLA/classDescRegistry.h>
#include <tsHLA/exerciseConn.h>
#include <tsHLA/fomMapper.h>

#include <cstdio>

int main() {
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn connection("InstalledHla", "", "hlaConsumer", "RPR_FOM_v2.0_1516-2010.xml",
                              new OxRprFomMapper(2.0, 1), "", {"ZOT-JrnControl-2_evolved.xml"}, &status);
    if (status != OxExerciseConn::OxConnectionGood) {
        std::printf("no connection: %s\n", connection.statusText().c_str());
        return 1;
    }
    OxLookoutControlRegister(&connection);
    OxInterClassDesc* viewControl = connection.classDescRegistry()->interactionClassDescByName(OxViewControlClassName);
    if (!viewControl || !viewControl->subscribed()) {
        std::printf("ViewControl is not subscribed\n");
        return 1;
    }
    std::printf("hlaConsumer: ViewControl registered\n");
    return 0;
}
