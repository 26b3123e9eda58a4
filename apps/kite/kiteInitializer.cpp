// SPDX-License-Identifier: MIT
#include "kiteInitializer.h"

#include <lattice/geodesy.h>
#include <ts/entityType.h>
#include <ts/notify.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {
typedef OxBaseConfigVariable V;
constexpr auto both = V::OxScopeCommandLineAndConfig;
constexpr auto fileOnly = V::OxScopeConfigOnly;
constexpr double pi = 3.141592653589793;

// Both bounds are inclusive; a refusal's reason names both bounds as their own type prints them.
template <typename T>
typename OxConfigVariable<T>::Check between(T low, T high) {
    return [low, high](const T& v, OxString& reason) {
        if (v >= low && v <= high) return true;
        reason = "not in " + OxVarType<T>::toText(low) + " to " + OxVarType<T>::toText(high);
        return false;
    };
}

OxConfigVariable<double>::Check above(double low, double high) {
    return [low, high](const double& v, OxString& reason) {
        // The low bound is exclusive and the high bound inclusive: a delta time of 0 is refused
        // and 10 is accepted.
        if (v > low && v <= high) return true;
        reason = "must be above " + OxVarType<double>::toText(low) + " and at most " + OxVarType<double>::toText(high);
        return false;
    };
}

bool isEntityType(const OxString& text, OxString& reason) {
    OxEntityType type;
    // A string counts as valid exactly when OxEntityType::parse accepts it; the parsed value is
    // discarded.
    if (OxEntityType::parse(text.c_str(), type)) return true;
    reason = "not seven numbers kind:domain:country:category:subcategory:specific:extra in range";
    return false;
}

// A turn radius of 0 flies straight; below a metre the turn rate explodes.
bool isTurnRadius(const double& r, OxString& reason) {
    // The default -250 passes, a negative radius being allowed; 0.5 and -0.5 are refused.
    if (r == 0.0 || std::fabs(r) >= 1.0) return true;
    reason = "a turn needs a radius of at least 1 m (0 flies straight)";
    return false;
}

// An existing file that cannot be opened for reading counts as absent.
bool fileExists(const OxString& name) { return std::ifstream(name.c_str()).good(); }
}

OxKiteInitializer::OxKiteInitializer(int argc, char** argv, const OxString& applicationName)
    : OxKiteFlavourInitializer(argc, argv, applicationName),
      myInitialPosition(settings(), "initialPosition", OxVector64(0, 0, -1230), "Initial Location", both, false, "L"),
      myLispFile(settings(), "&lispFile", "kite.xml", "LISP File Name", both),
      myDeadReckonAlgorithm(settings(), "deadReckonAlgorithm", 4, "Dead Reckon Algorithm", both, false, "D"),
      myInitialTRadius(settings(), "initialTRadius", -250.0, "Initial Turn Radius", both, false, "r"),
      myInitialSpeed(settings(), "initialSpeed", 40.0, "Initial Speed", both),
      myEntityTypeStr(settings(), "entity&TypeStr", "1:2:225:1:9:0:0", "Entity Type String", both),
      myKiteMarkings(settings(), "kite&Markings", "ZOT-Tessera-Kite", "Kite Markings", both),
      myKiteName(settings(), "kiteName", "ZoT-Kite", "Kite Object Name", both),
      myDestroyedToFinalDelay(settings(), "&destroyedToFinalDelay", 20.0, "Destroyed To Final Delay", both),
      myInitialHeading(settings(), "initial&Heading", 180.0, "Initial Heading", both),
      myTopoOrigin(settings(), "topo&Origin", "35.699760,-121.326577", "Topographic Coordinate System Origin", both),
      myWorldPos(settings(), "worldPos", OxVector64(0, 0, 0), "Initial Position in Geocentric Coordinates", both,
                 false, "W"),
      myLethalDetonationRange(settings(), "lethalDetonationRange", 20.0, "Lethal Detonation Range", fileOnly),
      myMunitionFlightTime(settings(), "munitionFlightTime", 3.0, "Munition Flight Time", fileOnly),
      myInitialPitch(settings(), "initialPitch", 0.0, "Initial Pitch", fileOnly),
      myInitialRoll(settings(), "initialRoll", 0.0, "Initial Roll", fileOnly),
      myAutoRoll(settings(), "autoRoll", true, "Auto Roll", fileOnly),
      myEntNum(settings(), "entNum", 1, "Entity Number", fileOnly),
      myHaveArtParts(settings(), "haveArtParts", false, "Have Articulated Parts", fileOnly),
      myRefLatitude(settings(), "refLatitude", 35.69976, "Reference Latitude", fileOnly),
      myRefLongitude(settings(), "refLongitude", -121.326577, "Reference Longitude", fileOnly),
      myDeltaTime(settings(), "deltaTime", 0.05, "Delta Time", fileOnly) {
    // The flavour's settings join after every setting above; on DIS, addSettings adds nothing.
    addSettings();
    // Values the simulation cannot use are refused where they are read.
    myDeadReckonAlgorithm.setCheck(between(1, 9));
    myInitialTRadius.setCheck(isTurnRadius);
    myInitialSpeed.setCheck(between(0.0, 10000.0));
    myEntityTypeStr.setCheck(isEntityType);
    myDestroyedToFinalDelay.setCheck(between(0.0, 1e6));
    myInitialHeading.setCheck(between(-360.0, 360.0));
    myLethalDetonationRange.setCheck(between(0.0, 1e7));
    myMunitionFlightTime.setCheck(above(0.0, 3600.0));
    myInitialPitch.setCheck(between(-90.0, 90.0));
    myInitialRoll.setCheck(between(-180.0, 180.0));
    myEntNum.setCheck(between(1, 65534));
    myRefLatitude.setCheck(between(-90.0, 90.0));
    myRefLongitude.setCheck(between(-180.0, 180.0));
    myDeltaTime.setCheck(above(0.0, 10.0));
    // Set only after every check above is attached.
    settings().setChangeOnce(true);
}

OxKiteInitializer::~OxKiteInitializer() = default;

void OxKiteInitializer::initializeRxlParams() {
    // The base's parameters are registered first, then the simulator's, then the flavour's through
    // bindSettings.
    OxTsrApplicationInitializer::initializeRxlParams();
    OxRxlEnvironment& rxl = rxlEnvironment();
    rxl.registerConfigVar(myDeadReckonAlgorithm);
    rxl.registerConfigVar(myInitialTRadius);
    rxl.registerConfigVar(myInitialSpeed);
    rxl.registerConfigVar(myInitialHeading);
    rxl.registerConfigVar(myEntityTypeStr);
    rxl.registerConfigVar(myKiteMarkings);
    rxl.registerConfigVar(myKiteName);
    rxl.registerConfigVar(myDestroyedToFinalDelay);
    rxl.registerConfigVar(myLethalDetonationRange);
    rxl.registerConfigVar(myMunitionFlightTime);
    rxl.registerConfigVar(myInitialPitch);
    rxl.registerConfigVar(myInitialRoll);
    rxl.registerConfigVar(myEntNum);
    rxl.registerConfigVar(myRefLatitude);
    rxl.registerConfigVar(myRefLongitude);
    rxl.registerConfigVar(myDeltaTime);
    // autoRoll and haveArtParts are read from the file as integers into separate fields, not
    // through their settings; loadRxlFile copies them across.
    rxl.bindInt("autoRoll", &myAutoRollFromFile);
    rxl.bindInt("haveArtParts", &myHaveArtPartsFromFile);
    // The file's position comes in as three separate numbers that loadRxlFile assembles into a
    // vector.
    rxl.bindDouble("initialPos[0]", &myInitialPos[0]);
    rxl.bindDouble("initialPos[1]", &myInitialPos[1]);
    rxl.bindDouble("initialPos[2]", &myInitialPos[2]);
    bindSettings(rxl);
}

bool OxKiteInitializer::loadRxlFile(const OxString& fileName) {
    // The bound fields are copied into the settings regardless of read's value; any nonzero
    // integer means true.
    bool read = OxTsrApplicationInitializer::loadRxlFile(fileName);
    setAutoRoll(myAutoRollFromFile != 0);
    setHaveArtParts(myHaveArtPartsFromFile != 0);
    setInitialPosition(OxVector64(myInitialPos[0], myInitialPos[1], myInitialPos[2]));
    return read;
}

void OxKiteInitializer::parseCmdLine() {
    OxString fileName = myLispFile.value();
    bool named = fileName != myLispFile.defaultValue();
    // Stopping at argc - 1 means a trailing -l without a value is not taken; the first -l or
    // --lispFile found wins.
    for (int i = 1; i + 1 < argc(); ++i) {
        if (std::strcmp(argv()[i], "-l") == 0 || std::strcmp(argv()[i], "--lispFile") == 0) {
            fileName = argv()[i + 1];
            myLispFile.setValue(fileName);
            named = true;
            break;
        }
    }
    // The default file may be absent; a file that was asked for, or the
    // default one that is there, must be read. Its failure ends the program
    // once the command line has had its say (-h, -v, its own errors).
    const bool failed = (named || fileExists(fileName)) && !loadFile(fileName);
    const OxString why = failed ? problem() : OxString();
    OxTsrApplicationInitializer::parseCmdLine();
    if (failed) exitOnError("Setting lispFile: configuration file '" + fileName + "' " + why);
    // Runs after the base parse, so setOnCommandLine reflects what the command line set.
    applyCommandLineForms();
}

void OxKiteInitializer::applyCommandLineForms() {
    if (myInitialPosition.setOnCommandLine()) {
        OxVector64 p = myInitialPosition.value();
        // The height is negated: -L 0,0,1230 becomes (0, 0, -1230), the same sign as the default.
        p[2] = -p[2];
        myInitialPosition.setValue(p);
    }
    if (myTopoOrigin.setOnCommandLine()) {
        double lat = 0, lon = 0;
        // "35.7,-121.3" gives n = 2; "35.7" gives n = 1 and sets only the latitude; text that is
        // not a number gives n = 0, and nothing changes without a warning.
        int n = std::sscanf(myTopoOrigin.value().c_str(), "%lf,%lf", &lat, &lon);
        // A latitude of 91 or a non-finite value is refused; the longitude is checked only for
        // being finite.
        if (n >= 1 && (!std::isfinite(lat) || std::fabs(lat) > 90.0 || (n == 2 && !std::isfinite(lon)))) {
            OxWarn->printf("Setting topoOrigin: '%s' is not a latitude (up to 90) and longitude; "
                           "the reference point stays\n", myTopoOrigin.value().c_str());
        } else if (n >= 1) {
            myRefLatitude.setValue(lat);
            // std::remainder brings the longitude into -180 to 180, and +180 is turned into -180:
            // 190 becomes -170, and 180 becomes -180.
            if (n == 2) myRefLongitude.setValue(std::remainder(lon, 360.0) == 180.0 ? -180.0 : std::remainder(lon, 360.0));
        }
    }
    if (myWorldPos.setOnCommandLine()) {
        const OxVector64& w = myWorldPos.value();
        // Near the earth's centre the geodetic position is undefined.
        if (std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]) < 1e5) {
            OxWarn->printf("Setting worldPos: %s lies within 100 km of the earth's centre; the reference point stays\n",
                           OxVectorText(w).c_str());
            return;
        }
        OxGeodeticCoord geodetic(OxGlobalEllipsoid());
        geodetic.setGeocentric(w);
        // The geodetic latitude and longitude come back in radians and are stored in degrees.
        myRefLatitude.setValue(geodetic.latitude() / pi * 180);
        myRefLongitude.setValue(geodetic.longitude() / pi * 180);
    }
}
