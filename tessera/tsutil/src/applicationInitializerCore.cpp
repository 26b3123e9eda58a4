// SPDX-License-Identifier: MIT
#include <tsutil/applicationInitializerCore.h>

#include <OxCmdLine.h>
#include <ts/notify.h>

#include <cctype>
#include <fstream>
#include <strings.h>

// Only stores the arguments and options; nothing is parsed until parseCmdLine runs.
OxApplicationInitializerCore::OxApplicationInitializerCore(int argc, char** argv, const OxString& applicationName,
                                                           const OxString& version, bool pauseBeforeExit)
    : myArgc(argc), myArgv(argv), myApplicationName(applicationName), myVersion(version),
      myPauseBeforeExit(pauseBeforeExit) {}

// The command line goes first: its arguments belong to the settings.
OxApplicationInitializerCore::~OxApplicationInitializerCore() { myCommandLine.reset(); }

void OxApplicationInitializerCore::parseCmdLine() {
    // Once a command line exists and the settings report changeOnce, a later call keeps the first
    // parse and its values.
    if (myCommandLine && mySettings.changeOnce()) return;
    // Resetting deletes any earlier parser. Each variable then registers its argument on the new
    // one, which must happen before parse is called.
    myCommandLine.reset(new OxCmdLine::CmdLine(myApplicationName.stdString(), ' ', myVersion.stdString(), myPauseBeforeExit));
    for (OxBaseConfigVariable* v : mySettings.variables()) v->getCommandLineArg(*myCommandLine);
    myCommandLine->parse(myArgc, myArgv, true);
    // Only variables that made an argument take a value from it; the rest keep what they had.
    for (OxBaseConfigVariable* v : mySettings.variables())
        if (v->commandLineArg()) v->updateFromCommandLineArg();
}

void OxApplicationInitializerCore::exitOnError(const OxString& text) {
    {
        // The notify level is forced only inside this block, and the text is flushed before
        // exitProgram is reached.
        OxCmdLine::NotifyLevelScope forced(OxCmdLine::FailureNotifyLevel);
        OxWarn->printf("%s\n", text.c_str());
        OxWarn->flush();
    }
    OxCmdLine::exitProgram(1, myPauseBeforeExit);
}

// A ".xml" suffix in any case, such as "a.XML", decides without opening the file. Otherwise the
// first non-blank character must be '<', so "  <cfg>" counts. A file that is empty, all blanks or
// cannot be opened gives false and goes to the other loader.
bool OxApplicationInitializerCore::looksLikeXml(const OxString& fileName) {
    const std::string& name = fileName.stdString();
    if (name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".xml") == 0) return true;
    std::ifstream in(name.c_str());
    char c;
    while (in.get(c))
        if (!std::isspace((unsigned char)c)) return c == '<';
    return false;
}

bool OxApplicationInitializerCore::loadFile(const OxString& fileName) {
    // Cleared first so that a successful load leaves no reason from an earlier failure.
    myProblem = "";
    if (!looksLikeXml(fileName)) return loadRxlFile(fileName);
    OxEnvironment environment;
    OxString reason;
    if (!OxEnvironment::fromFile(fileName, environment, reason)) {
        myProblem = reason;
        return false;
    }
    // The settings must find their group element before any variable reads from the tree.
    if (!mySettings.getGroupValue(environment)) {
        myProblem = "has no single <" + mySettings.groupName() + "> element";
        return false;
    }
    for (OxBaseConfigVariable* v : mySettings.variables()) v->updateFromEnvironment(environment);
    return true;
}

bool OxApplicationInitializerCore::loadRxlFile(const OxString& fileName) {
    // The parameters are prepared once, just before the first file of this kind is loaded.
    if (!myRxlReady) {
        myRxlReady = true;
        initializeRxlParams();
    }
    if (!myRxl.load(fileName)) {
        myProblem = "cannot be read";
        return false;
    }
    return true;
}

void OxApplicationInitializerCore::initializeRxlParams() {}
