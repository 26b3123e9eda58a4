// SPDX-License-Identifier: MIT
// An application of the installed HLA build of the library: the README's
// controller example on a federation of the RTI node named by OX_RTI_URL,
// with the installed FOM. A second federate, registered as the viewer's
// would be, checks that the orbit and fog messages arrive.
#include <lookoutcontrol/controller/lookoutRemoteController.h>
#include <lookoutcontrol/options/optionsPdu.h>
#include <lookoutcontrol/view/orbitVcPdu.h>
#include <tsHLA/classDescRegistry.h>
#include <tsHLA/exerciseConn.h>
#include <tsHLA/fomMapper.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {
std::vector<const std::type_info*> theHeard;

void heard(OxBaseMsg* message, void*) { theHeard.push_back(&typeid(*message)); }

OxExerciseConn* join(const char* name) {
    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    auto* connection = new OxExerciseConn("InstalledHla", name, "hlaConsumer", "RPR_FOM_v2.0_1516-2010.xml",
                                          new OxRprFomMapper(2.0, 1), "", {"ZOT-JrnControl-2_evolved.xml"}, &status);
    if (status != OxExerciseConn::OxConnectionGood) std::printf("no connection: %s\n", connection->statusText().c_str());
    return connection;
}
}  // namespace

int main() {
    OxExerciseConn* viewerSide = join("viewer");
    OxExerciseConn* connection = join("steering");
    if (viewerSide->initializationStatus() != OxExerciseConn::OxConnectionGood ||
        connection->initializationStatus() != OxExerciseConn::OxConnectionGood)
        return 1;
    OxLookoutControlRegister(viewerSide);
    OxLookoutControlPdu::addCallback(viewerSide, heard, nullptr);

    // The README's example. The controller goes before the connection it
    // listens on.
    bool ok = false;
    {
        OxLookoutControlRegister(connection);
        OxLookoutRemoteController controller(connection, OxEntityIdentifier(1, 2, 3));
        OxEntityIdentifier tank(1, 5, 7);
        float radius = 250.0f;

        // The node tells the sender of the viewer's subscription in its own
        // time: the pair goes again until it arrives whole.
        auto heardBoth = [] {
            return theHeard.size() == 2 && *theHeard[0] == typeid(OxOrbitVCPdu) && *theHeard[1] == typeid(OxOptionsPdu);
        };
        for (int attempt = 0; attempt < 40 && !heardBoth(); ++attempt) {
            theHeard.clear();
            controller.setOrbitMode(&tank, &radius, nullptr, nullptr, nullptr);
            controller.setFogEnabled(false);
            for (int i = 0; i < 10 && !heardBoth(); ++i) {
                connection->processIncoming();
                viewerSide->processIncoming();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        ok = heardBoth();
    }
    delete connection;
    delete viewerSide;
    if (!ok) {
        std::printf("the viewer's federate heard %zu control messages, not the orbit and fog ones\n", theHeard.size());
        return 1;
    }
    std::printf("hlaConsumer: the viewer's federate heard the orbit and fog messages\n");
    return 0;
}
