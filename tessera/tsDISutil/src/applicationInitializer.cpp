// SPDX-License-Identifier: MIT
#include <tsDISutil/applicationInitializer.h>

namespace {
// Builds a check that accepts low to high inclusive. On failure it writes a reason: 0 for the
// exercise gives "not in 1 to 255".
OxConfigVariable<int>::Check inRange(int low, int high) {
    return [low, high](const int& v, OxString& reason) {
        if (v >= low && v <= high) return true;
        reason = "not in " + OxString(low) + " to " + OxString(high);
        return false;
    };
}
}

// Each setting starts from the connection's current value, so a setting given neither on the
// command line nor in a file keeps that value.
OxTsrApplicationInitializer::OxTsrApplicationInitializer(int argc, char** argv, const OxString& applicationName,
                                                         const OxString& version)
    : OxApplicationInitializerCore(argc, argv, applicationName, version),
      myPortSetting(settings(), "disPort", port(), "DIS Port", OxBaseConfigVariable::OxScopeCommandLineAndConfig),
      myExerciseSetting(settings(), "disExercise", exerciseId(), "DIS Exercise",
                        OxBaseConfigVariable::OxScopeCommandLineAndConfig),
      mySiteSetting(settings(), "disSite", siteId(), "DIS Site Number",
                    OxBaseConfigVariable::OxScopeCommandLineAndConfig) {
    // Port 1 to 65535, exercise 1 to 255, site 1 to 65534.
    myPortSetting.setCheck(inRange(1, 65535));
    myExerciseSetting.setCheck(inRange(1, 255));
    mySiteSetting.setCheck(inRange(1, 65534));
}

OxTsrApplicationInitializer::~OxTsrApplicationInitializer() = default;

// Copies the three settings back into the connection settings. It must run after every parse or
// load, or the connection keeps stale values.
void OxTsrApplicationInitializer::takeConnectionSettings() {
    setPort(myPortSetting.value());
    setExerciseId(myExerciseSetting.value());
    setSiteId(mySiteSetting.value());
}

void OxTsrApplicationInitializer::parseCmdLine() {
    OxApplicationInitializerCore::parseCmdLine();
    takeConnectionSettings();
}

bool OxTsrApplicationInitializer::loadFile(const OxString& fileName) {
    // The settings are taken even when the file could not be read. The returned flag only reports
    // the read.
    bool read = OxApplicationInitializerCore::loadFile(fileName);
    takeConnectionSettings();
    return read;
}
