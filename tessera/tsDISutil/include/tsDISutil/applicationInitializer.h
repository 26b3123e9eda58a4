// SPDX-License-Identifier: MIT
#ifndef TSDISUTIL_APPLICATIONINITIALIZER_H
#define TSDISUTIL_APPLICATIONINITIALIZER_H

#include <tsDIS/exerciseConnInitializer.h>
#include <tsutil/applicationInitializerCore.h>

// The application initializer of the DIS flavour: the connection settings,
// which the settings disPort, disExercise and disSite (command line and
// file) may change, and the settings group of the application.
class OxTsrApplicationInitializer : public OxExerciseConnInitializer, public OxApplicationInitializerCore {
public:
    OxTsrApplicationInitializer(int argc, char** argv, const OxString& applicationName, const OxString& version);
    ~OxTsrApplicationInitializer() override;

    // Parses the command line, then takes the connection settings from it.
    void parseCmdLine() override;
    bool loadFile(const OxString& fileName) override;

private:
    void takeConnectionSettings();
    OxConfigVariable<int> myPortSetting;
    OxConfigVariable<int> myExerciseSetting;
    OxConfigVariable<int> mySiteSetting;
};

#endif
