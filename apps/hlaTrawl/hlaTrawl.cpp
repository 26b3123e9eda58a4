// SPDX-License-Identifier: MIT
// hlaTrawl: joins an HLA 1516-2010 federation and prints every discovery,
// update, removal and interaction it receives until 'q' is typed or the RTI
// shuts the federate down.

#include "ddmFederateAmbassador.h"
#include "fomModules.h"
#include "keyboard.h"
#include "reportText.h"
#include "trawlCommandLine.h"
#include "trawlReports.h"
#include "trawlSubscriptions.h"

#include <OxCrashHandler.h>
#include <lookoutcontrol/lookoutControlRegister.h>

#include <ts/console.h>
#include <ts/exception.h>
#include <ts/notify.h>
#include <ts/wideText.h>
#include <tsHLA/classDescRegistry.h>
#include <tsHLA/ddmRegion.h>
#include <tsHLA/exerciseConn.h>
#include <tsHLA/fomMapper.h>

#include <GeographicLib/Geocentric.hpp>

#include <iostream>
#include <memory>

namespace {

// The connection through the RPR FOM mapper or through a named mapper
// library; the status tells whether it came up.
OxExerciseConn* connect(OxTrawlCommandLine& args, OxExerciseConn::InitializationStatus* status) {
    // Both connection paths get the same module list, defaults first.
    std::vector<OxString> modules = selectFomModules(args.fomModules, args.suppressDefaultModules.getValue());
    // Points into the string the argument stores, which outlives this call because args belongs to
    // main.
    const char* execName = args.execName.getValue().c_str();
    // An empty --fomMapperLib selects the built-in RPR mapper from -R and --rprFomRevision;
    // otherwise the named library is loaded.
    if (args.fomMapperLib.getValue().length() == 0) {
        OxFomMapper* mapper = new OxRprFomMapper(args.rprFomVersion.getValue(), args.rprFomRevision.getValue());
        OxExerciseConn* connection = new OxExerciseConn(execName, "", "hlaTrawl", args.fedFileName.getValue(), mapper,
                                                        OxString(""), modules, status);
        // Lookout control is registered only when the connection came up and the FOM defines the
        // view-control interaction class; the library path never registers it.
        if (*status == OxExerciseConn::OxConnectionGood &&
            connection->classDescRegistry()->interactionClassDescByName(OxViewControlClassName))
            OxLookoutControlRegister(connection);
        return connection;
    }
    const OxString& initData = args.fomMapperInitData.getValue();
    // An empty --fomMapperInitData passes null rather than an empty string; the cast exists
    // because the constructor takes a non-const pointer.
    return new OxExerciseConn(execName, "", "hlaTrawl", args.fedFileName.getValue(), args.fomMapperLib.getValue().c_str(),
                              initData.length() ? const_cast<char*>(initData.c_str()) : nullptr, OxString(""), modules,
                              status);
}

// The geodetic subscription region of --subWithDdm.
boost::shared_ptr<OxDDMRegion> makeRegion(OxExerciseConn* connection, const OxTrawlCommandLine& args) {
    boost::shared_ptr<OxGeodeticRegion> region(new OxGeodeticRegion(connection));
    // The centre on the WGS-84 ellipsoid at height 0, in geocentric metres.
    double x = 0, y = 0, z = 0;
    // Latitude and longitude in degrees become earth-centred metres; 0 and 0 give about (6378137,
    // 0, 0), the equatorial radius.
    GeographicLib::Geocentric::WGS84().Forward(args.regionLat.getValue(), args.regionLon.getValue(), 0.0, x, y, z);
    region->setCenterAndSize(OxVector64(x, y, z), args.regionSize.getValue());
    return region;
}

// The RTI's X and Y dimensions for the DDM ambassador; left invalid when the
// RTI does not know them.
void findDimensions(OxExerciseConn* connection) {
    // Null when the connection was made without the DDM creator, that is without -d and
    // --showRegionData; then nothing is looked up.
    OxDdmFederateAmbassador* ddm = dynamic_cast<OxDdmFederateAmbassador*>(connection->fedAmb());
    if (!ddm) return;
    try {
        // Both lookups run before either setter, so a failure on Y leaves the ambassador with
        // neither handle set and both globals reset.
        myXHandle = connection->rtiAmb()->getDimensionHandle(OxToWString("X"));
        myYHandle = connection->rtiAmb()->getDimensionHandle(OxToWString("Y"));
        ddm->setXHandle(myXHandle);
        ddm->setYHandle(myYHandle);
    } catch (...) {
        myXHandle = rti1516e::DimensionHandle();
        myYHandle = rti1516e::DimensionHandle();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Installed first, so it also covers parsing and connecting.
    OxInstallCrashHandler();
    OxTrawlCommandLine args(OxExerciseConn::tesseraVersion());
    // Exits on -h, -v or a bad argument, before any connection is attempted.
    args.parse(argc, argv);

    OxNotifyLevel = args.notifyLevel.getValue();
    // Copied into the global settings that every report callback reads.
    theTrawlReports.raw = args.raw.getValue();
    theTrawlReports.fullReport = args.fullReport.getValue();
    theTrawlReports.ddmDump = args.ddmDump.getValue();
    theTrawlReports.showRegionData = args.showRegionData.getValue();
    if (args.clearScreenSwitch.getValue()) theTrawlReports.clearScreen = theClearScreenText;
    const bool showRegions = theTrawlReports.ddmDump || theTrawlReports.showRegionData;
    // Must come before connect, since findDimensions and the report callbacks find the ambassador
    // by a dynamic_cast on the connection's fedAmb.
    if (showRegions) OxExerciseConn::setFedAmbCreator(OxDdmFederateAmbassador::create);

    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    std::unique_ptr<OxExerciseConn> connection(connect(args, &status));
    // The unique_ptr still deletes the failed connection on this early return.
    if (status != OxExerciseConn::OxConnectionGood) return 1;

    int keepRunning = 1;
    // The shutdown handler clears keepRunning through this pointer, which ends the loop below.
    connection->addRtiShutdownCb(OxRtiShutdownHandler, &keepRunning);
    if (args.passive.getValue()) connection->enablePassiveSubscribe();
    // A monitor keeps no federation waiting on its synchronization points.
    connection->achieveAnnouncedPoints(
        [](const char* label, void*) {
            OxInfo->printf("Synchronization point \"%s\" achieved at once: hlaTrawl takes no part in synchronization\n",
                           label);
        },
        nullptr);

    // Without --subWithDdm both stay empty, so the lists get a null set and the interaction
    // callback an empty region.
    boost::shared_ptr<OxDDMRegion> subRegion;
    std::unique_ptr<std::set<boost::shared_ptr<OxDDMRegion>>> regionSet;
    if (args.subWithDdm.getValue()) {
        try {
            subRegion = makeRegion(connection.get(), args);
            regionSet.reset(new std::set<boost::shared_ptr<OxDDMRegion>>{subRegion});
        } catch (const rti1516e::Exception& e) {
            // RTI exception text is wide and has to be narrowed for std::cout.
            std::cout << "Caught exception creating region: " << OxToNarrowString(e.what()) << '\n' << "Exiting..." << std::endl;
            return -1;
        } catch (const OxException& e) {
            std::cout << "Caught exception creating region: " << e.what() << '\n' << "Exiting..." << std::endl;
            return -1;
        }
    }
    // Runs after region creation and only when the DDM ambassador was installed.
    if (showRegions) findDimensions(connection.get());

    OxTrawlSubscription subscription(connection->classDescRegistry(), args.printMom.getValue());
    subscription.subscribe();
    std::unique_ptr<OxTrawlLists> lists;
    // Raw mode builds no lists.
    if (!theTrawlReports.raw) lists.reset(new OxTrawlLists(connection.get(), regionSet.get()));
    // Each object discovered through this callback gets the reflect and remove callbacks via
    // discoverObjectCb.
    connection->addDiscoverObjectCb(rti1516e::ObjectClassHandle(), discoverObjectCb, nullptr);
    connection->addReceiveInteractionCb(rti1516e::InteractionClassHandle(), receiveInterCb, nullptr, subRegion);

    while (keepRunning) {
        if (keybrdTick() == -1) {
            // keepRunning is checked again so that no unsubscribe is attempted once the RTI has
            // already shut the federate down.
            if (keepRunning) subscription.unsubscribe();
            break;
        }
        connection->processIncoming(-1.0, 0.0);
        // A 1 ms pause on each pass keeps the polling loop from spinning flat out.
        OxSleep(0.001);
    }

    // Teardown order: the lists and regions, which were built on the connection, are released
    // before the connection itself.
    lists.reset();
    regionSet.reset();
    subRegion.reset();
    connection.reset();
    return 0;
}
