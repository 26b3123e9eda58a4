// SPDX-License-Identifier: MIT
// The program's steps on the HLA builds (KITE_FED_FILE names the build's
// default FED file).
#include "kiteFlavour.h"
#include "kiteInitializer.h"

#include <tsHLA/classDescRegistry.h>

#include <iostream>
#include <string>

namespace OxKiteFlavour {

void configure(OxKiteInitializer& initializer, int pid, int applicationNumber) {
    initializer.setFedFileName(KITE_FED_FILE);
    initializer.setExecName("ZOT-RPR-2.0");
    initializer.setRprFomVersion(2.0);
    initializer.setRprFomRevision(1);
    initializer.setApplicationNumber(applicationNumber);
    initializer.setFederateType(initializer.kiteName());
    initializer.setFederateName(initializer.kiteName() + " " + OxString(pid));
}

void namePublishedObject(OxKiteInitializer& initializer, int pid) {
    initializer.setKiteName("HLA_" + initializer.kiteName() + " " + OxString(pid));
}

namespace {
// Published at the join: a class's first send otherwise waits for the RTI to
// answer its publication, and the first shot would go out a frame late.
void publishWeapons(OxExerciseConn& connection) {
    OxClassDescRegistry* registry = connection.classDescRegistry();
    if (!registry) return;
    for (const std::string& name : {OxKiteFire().interactionClassName(), OxKiteDetonation().interactionClassName()})
        if (OxInterClassDesc* cls = registry->interactionClassDescByName(name)) cls->publish();
}
}  // namespace

std::unique_ptr<OxExerciseConn> connect(OxKiteInitializer& initializer, OxExerciseConn::InitializationStatus* status) {
    try {
        std::unique_ptr<OxExerciseConn> connection(new OxExerciseConn(initializer, status));
        if (*status == OxExerciseConn::OxConnectionGood) {
            publishWeapons(*connection);
            // An example aircraft keeps no federation waiting on its synchronization points.
            connection->achieveAnnouncedPoints();
        }
        return connection;
    } catch (const OxTsRtiMismatchException&) {
        std::cerr << "Mismatching RTI compiler Version. Please reconfigure your environment" << std::endl;
        return nullptr;
    }
}

std::unique_ptr<OxReflectedEntityList> entityList(OxExerciseConn* connection) {
    return std::unique_ptr<OxReflectedEntityList>(new OxReflectedEntityList(connection, false, nullptr));
}

void setPublishingThresholds(double rotation, double translation, double) {
    OxEntityPublisher::setDfltRotationThreshold(rotation);
    OxEntityPublisher::setDfltTranslationThreshold(translation);
}

void watchShutdown(OxExerciseConn* connection, void (*handler)(const char*, void*), int* keepRunning) {
    connection->addRtiShutdownCb(handler, keepRunning);
}

void drain(OxExerciseConn& connection) { connection.processIncoming(-1.0, 0.0); }

}  // namespace OxKiteFlavour
