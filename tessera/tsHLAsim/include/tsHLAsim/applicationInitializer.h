// SPDX-License-Identifier: MIT
#ifndef TSHLASIM_APPLICATIONINITIALIZER_H
#define TSHLASIM_APPLICATIONINITIALIZER_H

#include <tsHLA/exerciseConnInitializer.h>
#include <tsutil/applicationInitializerCore.h>

// The application initializer of the HLA flavours: the connection settings
// (set by the program) and the settings group of the application.
class OxTsrApplicationInitializer : public OxExerciseConnInitializer, public OxApplicationInitializerCore {
public:
    // pauseBeforeExit: the command line waits for a key before it ends the
    // program (usage, version, a parse error).
    OxTsrApplicationInitializer(int argc, char** argv, const OxString& applicationName, const OxString& version,
                                bool pauseBeforeExit)
        : OxApplicationInitializerCore(argc, argv, applicationName, version, pauseBeforeExit) {}
};

#endif
