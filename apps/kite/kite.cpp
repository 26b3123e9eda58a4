// SPDX-License-Identifier: MIT
// kite: the example flight simulator, one program in three builds: kiteDIS
// on a DIS exercise, kiteHLA1516 and kiteHLA13 in an HLA
// federation. What the builds do differently stands behind kiteFlavour.h.

#include "kiteInitializer.h"
#include "modClock.h"
#include "vehicleSim.h"

#include <OxCrashHandler.h>

#include <ts/console.h>
#include <ts/exception.h>
#include <ts/notify.h>
#include <ts/process.h>

#include <exception>
#include <iostream>
#include <memory>

// Set to 1 before the RTI-shutdown handler is registered (the DIS build has
// no RTI, and nothing clears it); the handler clears it.
int keepRunning = 0;

// The RTI ended the federate: the first call reports it; the loop ends.
void OxRtiShutdownHandler(const char* reason, void* user) {
    int* running = static_cast<int*>(user);
    if (*running) OxWarn->printf("Kite Shutting down: %s\n", reason ? reason : "");
    *running = 0;
}

namespace {
const double rotationThreshold = 3.0 * 3.141592653589793 / 180.0;
const double translationThreshold = 1.0;
const double timeOutInterval = 12.0;
const double timeThreshold = 5.0;  // the DIS build's
constexpr double pi = 3.141592653589793;

// Application numbers are 16 bits, 0 and 65535 being reserved: a process
// identifier outside 1 to 65534 is folded into that range.
int applicationNumberOf(int pid) {
    if (pid >= 1 && pid <= 65534) return pid;
    int folded = pid % 65533 + 1;
    OxWarn->printf("Process identifier %d is no application number; using %d\n", pid, folded);
    return folded;
}

std::unique_ptr<OxVehicleSim> makeAircraft(OxKiteInitializer& initializer, OxExerciseConn* connection,
                                           OxReflectedEntityList* entities) {
    OxEntityIdentifier id(initializer.siteId(), initializer.applicationNumber(), uint16_t(initializer.entityNumber()));
    OxEntityType type(initializer.entityTypeStr().c_str());
    std::unique_ptr<OxVehicleSim> aircraft(new OxVehicleSim(
        initializer.refLatitude() * pi / 180, initializer.refLongitude() * pi / 180, connection, entities, id, type,
        initializer.kiteName().c_str(), initializer.kiteMarkings().c_str(),
        OxDeadReckonTypes(initializer.deadReckonAlgorithm()), initializer.haveArtParts()));
    aircraft->init(initializer.initialPosition(), initializer.initialSpeed(), initializer.initialHeading(),
                   initializer.initialTurnRadius(), initializer.initialPitch(), initializer.autoRoll(),
                   initializer.initialRoll());
    OxVehicleSim::setLethalDetonationRange(initializer.lethalDetonationRange());
    OxVehicleSim::setMunitionFlightTime(initializer.munitionFlightTime());
    return aircraft;
}

// Acts on the first character of a typed line; false when it ends the program.
bool obey(const OxString& line, OxVehicleSim& aircraft) {
    char key = line.length() > 0 ? line.c_str()[0] : '\n';
    switch (key) {
    case '\n': case '\r': case 'b': aircraft.fireMunition(); return true;
    case 'e': aircraft.toggleEmissions(); return true;
    case 'q': case 'Q': return false;
    default: std::cout << "Unrecognized command key " << key << std::endl; return true;
    }
}

int run(int argc, char** argv) {
    OxInstallCrashHandler();
    int pid = OxGetPid();
    OxKiteInitializer initializer(argc, argv, OxString("Tessera Kite ") + OxString(pid));
    OxKiteFlavour::configure(initializer, pid, applicationNumberOf(pid));
    initializer.setKiteName(initializer.kiteName() + " " + OxString(pid));
    initializer.parseCmdLine();
    OxKiteFlavour::namePublishedObject(initializer, pid);

    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    std::unique_ptr<OxExerciseConn> connection = OxKiteFlavour::connect(initializer, &status);
    if (!connection) return -1;
    connection->setConnectionClock(new OxModClock);
    if (status != 0) {
        std::cout << "Error creating exercise connection." << std::endl;
        return -1;
    }
    std::unique_ptr<OxReflectedEntityList> entities = OxKiteFlavour::entityList(connection.get());
    entities->setTimeoutInterval(timeOutInterval);
    OxKiteFlavour::setPublishingThresholds(rotationThreshold, translationThreshold, timeThreshold);
    std::unique_ptr<OxVehicleSim> aircraft = makeAircraft(initializer, connection.get(), entities.get());
    keepRunning = 1;
    OxKiteFlavour::watchShutdown(connection.get(), &OxRtiShutdownHandler, &keepRunning);

    OxModClock* clock = static_cast<OxModClock*>(connection->connectionClock());
    double frameTime = 0.0;
    while (keepRunning) {
        clock->setSimTime(clock->absRealTime());
        OxString line;
        if (OxPollBlockingInputLine(line) && !obey(line, *aircraft)) break;
        OxKiteFlavour::drain(*connection);
        aircraft->simTick(initializer.deltaTime());
        if (aircraft->isDestroyed() &&
            clock->simTime() > aircraft->timeDestroyed() + initializer.destroyedToFinalDelay())
            break;
        frameTime += initializer.deltaTime();
        OxSleep(frameTime - clock->elapsedRealTime());
    }
    // The aircraft goes first, then the entity list, then the connection.
    return 0;
}
}

int main(int argc, char** argv) {
    // A caught exception is a failure: its report is printed and the status is 1.
    try {
        return run(argc, argv);
    } catch (const OxException& e) {
        std::cout << "Caught OxException with stack: \n" << e.what() << std::endl;
    } catch (const std::exception& e) {
        std::cout << "Caught std::exception: " << e.what() << std::endl;
    } catch (...) {
        std::cout << "Caught Unknown Exception in. " << "int main(int, char**)" << "[" << "kite" << ":" << __LINE__
                  << "]" << std::endl;
    }
    return 1;
}
