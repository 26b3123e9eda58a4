// kite: the example flight simulator, one program in three builds: kiteDIS
// on a DIS exercise, kiteHLA1516 and kiteHLA13 (KITE_HLA, with the default
// FED file KITE_FED_FILE) in an HLA federation.

#include "kiteInitializer.h"
#include "modClock.h"
#include "vehicleSim.h"

#include <ts/console.h>
#include <ts/exception.h>
#include <ts/notify.h>
#include <ts/process.h>

#include <cmath>
#include <cstring>
#include <exception>
#include <iostream>
#include <signal.h>

// Set to 1 before the RTI-shutdown handler is registered (HLA builds);
// the handler clears it.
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
// Used by the DIS build only.
[[maybe_unused]] const double timeThreshold = 5.0;
constexpr double pi = 3.141592653589793;

// Application numbers are 16 bits, 0 and 65535 being reserved: a process
// identifier outside 1 to 65534 is folded into that range.
int applicationNumberOf(int pid) {
    if (pid >= 1 && pid <= 65534) return pid;
    int folded = pid % 65533 + 1;
    OxWarn->printf("Process identifier %d is no application number; using %d\n", pid, folded);
    return folded;
}

int run(int argc, char** argv) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = &OxMiniDumper::printCallStack;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, nullptr);

    int pid = OxGetPid();
    OxString applicationName = OxString("Tessera Kite ") + OxString(pid);
    OxKiteInitializer initializer(argc, argv, applicationName);
#ifdef KITE_HLA
    initializer.setFedFileName(KITE_FED_FILE);
    initializer.setExecName("ZOT-RPR-2.0");
    initializer.setRprFomVersion(2.0);
    initializer.setRprFomRevision(1);
    initializer.setApplicationNumber(applicationNumberOf(pid));
    initializer.setFederateType(initializer.kiteName());
    initializer.setFederateName(initializer.kiteName() + " " + OxString(pid));
#else
    initializer.setDisVersionToSend(7);
    initializer.setTimeStampType(1);
    initializer.setApplicationNumber(applicationNumberOf(pid));
#endif
    initializer.setKiteName(initializer.kiteName() + " " + OxString(pid));
    initializer.parseCmdLine();
#ifdef KITE_HLA
    // The published object's name.
    initializer.setKiteName("HLA_" + initializer.kiteName() + " " + OxString(pid));
#endif

    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
#ifdef KITE_HLA
    OxExerciseConn* connection = nullptr;
    try {
        connection = new OxExerciseConn(initializer, &status);
    } catch (const OxTsRtiMismatchException&) {
        std::cerr << "Mismatching RTI compiler Version. Please reconfigure your environment" << std::endl;
        return -1;
    }
#else
    OxExerciseConn* connection = new OxExerciseConn(initializer, &status);
#endif
    connection->setConnectionClock(new OxModClock);
    if (status != 0) {
        std::cout << "Error creating exercise connection." << std::endl;
        delete connection;
        return -1;
    }
#ifdef KITE_HLA
    OxReflectedEntityList* entities = new OxReflectedEntityList(connection, false, nullptr);
    entities->setTimeoutInterval(timeOutInterval);
    OxEntityPublisher::setDfltRotationThreshold(rotationThreshold);
    OxEntityPublisher::setDfltTranslationThreshold(translationThreshold);
#else
    OxReflectedEntityList* entities = new OxReflectedEntityList(connection, false, false, 503);
    entities->setTimeoutInterval(timeOutInterval);
    double rotation = std::fmax(-pi, std::fmin(pi, rotationThreshold));
    OxEntityPublisher::setDfltRotationThreshold(rotation);
    OxEntityPublisher::setDfltTraceThreshold(1.0 + 2.0 * std::cos(rotation));
    OxEntityPublisher::setDfltTranslationThreshold(translationThreshold);
    OxObjectPublisher::setDfltTimeThreshold(timeThreshold);
#endif

    OxEntityIdentifier id(initializer.siteId(), initializer.applicationNumber(), uint16_t(initializer.entityNumber()));
    OxEntityType type(initializer.entityTypeStr().c_str());
    OxVehicleSim* aircraft = new OxVehicleSim(
        initializer.refLatitude() * pi / 180, initializer.refLongitude() * pi / 180, connection, entities, id, type,
        initializer.kiteName().c_str(), initializer.kiteMarkings().c_str(),
        OxDeadReckonTypes(initializer.deadReckonAlgorithm()), initializer.haveArtParts());
    aircraft->init(initializer.initialPosition(), initializer.initialSpeed(), initializer.initialHeading(),
                   initializer.initialTurnRadius(), initializer.initialPitch(), initializer.autoRoll(),
                   initializer.initialRoll());
    OxVehicleSim::setLethalDetonationRange(initializer.lethalDetonationRange());
    OxVehicleSim::setMunitionFlightTime(initializer.munitionFlightTime());
#ifdef KITE_HLA
    keepRunning = 1;
    connection->addRtiShutdownCb(&OxRtiShutdownHandler, &keepRunning);
#endif

    OxModClock* clock = static_cast<OxModClock*>(connection->connectionClock());
    double frameTime = 0.0;
    for (;;) {
#ifdef KITE_HLA
        if (!keepRunning) break;
#endif
        clock->setSimTime(clock->absRealTime());
        OxString line;
        if (OxPollBlockingInputLine(line)) {
            char key = line.length() > 0 ? line.c_str()[0] : '\n';
            if (key == '\n' || key == '\r' || key == 'b') {
                aircraft->fireMunition();
            } else if (key == 'e') {
                aircraft->toggleEmissions();
            } else if (key == 'q' || key == 'Q') {
                break;
            } else {
                std::cout << "Unrecognized command key " << key << std::endl;
            }
        }
#ifdef KITE_HLA
        connection->processIncoming(-1.0, 0.0);
#else
        connection->processIncoming(-1.0, 100);
#endif
        aircraft->simTick(initializer.deltaTime());
        if (aircraft->isDestroyed() &&
            clock->simTime() > aircraft->timeDestroyed() + initializer.destroyedToFinalDelay())
            break;
        frameTime += initializer.deltaTime();
        OxSleep(frameTime - clock->elapsedRealTime());
    }
    delete aircraft;
    delete entities;
    delete connection;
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
