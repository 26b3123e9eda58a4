// SPDX-License-Identifier: MIT
#ifndef TSUTIL_APPLICATIONINITIALIZERCORE_H
#define TSUTIL_APPLICATIONINITIALIZERCORE_H

#include <tsutil/applicationSettings.h>

#include <rxl/rxlEnvironment.h>

#include <memory>

// What the application initializers of every flavour share: the settings
// group, reading a configuration file (XML or the LISP-like language) into
// it and parsing the command line into it.
class OxApplicationInitializerCore {
public:
    // pauseBeforeExit: the command line waits for a key before it ends the
    // program.
    OxApplicationInitializerCore(int argc, char** argv, const OxString& applicationName, const OxString& version,
                                 bool pauseBeforeExit = false);
    OxApplicationInitializerCore(const OxApplicationInitializerCore&) = delete;
    OxApplicationInitializerCore& operator=(const OxApplicationInitializerCore&) = delete;
    virtual ~OxApplicationInitializerCore();

    // Builds the command line from the settings (one option per setting
    // with a command-line scope, its current value as default), parses it
    // (a parse error, a value a setting refuses among them, ends the
    // program with status 1) and takes what it gave.
    virtual void parseCmdLine();
    // Says what is wrong on OxWarn, whatever the notify level, and ends the
    // program with status 1 as a parse error does (after the key prompt
    // when the command line pauses before it ends the program).
    [[noreturn]] void exitOnError(const OxString& text);
    // Reads a configuration file: XML when its name ends in ".xml" (any
    // case) or its first non-blank character is '<', else the LISP-like
    // language. False, with problem() telling why, when it could not be
    // read; the settings then keep their values.
    virtual bool loadFile(const OxString& fileName);
    virtual bool loadRxlFile(const OxString& fileName);
    // Binds the settings' names in the LISP-like language; called once,
    // before the first such file is read.
    virtual void initializeRxlParams();

    OxApplicationSettings& settings() { return mySettings; }
    OxRxlEnvironment& rxlEnvironment() { return myRxl; }
    const OxString& problem() const { return myProblem; }
    const OxString& applicationName() const { return myApplicationName; }
    int argc() const { return myArgc; }
    char** argv() const { return myArgv; }
    OxCmdLine::CmdLine* commandLine() { return myCommandLine.get(); }

    static bool looksLikeXml(const OxString& fileName);

protected:
    void setProblem(const OxString& problem) { myProblem = problem; }

private:
    int myArgc;
    char** myArgv;
    OxString myApplicationName;
    OxString myVersion;
    bool myPauseBeforeExit;
    OxApplicationSettings mySettings;
    OxRxlEnvironment myRxl;
    bool myRxlReady = false;
    OxString myProblem;
    std::unique_ptr<OxCmdLine::CmdLine> myCommandLine;
};

#endif
