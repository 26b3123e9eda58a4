// SPDX-License-Identifier: MIT
#ifndef OXCMDLINE_OXCMDLINEPARSER_H
#define OXCMDLINE_OXCMDLINEPARSER_H

#include "OxCmdLineTclap.h"

#include <list>
#include <string>
#include <vector>

namespace OxCmdLine {

// The command line of a program: TCLAP's arguments and matching, with the
// help (-h), version (-v) and ignore-rest (--) switches always present,
// output through OxCmdLine::StdOutput, and the exit sequence of
// exitProgram (optionally waiting for a key first).
class CmdLine : public CmdLineInterface {
public:
    // The program name is the message until parse replaces it with argv[0].
    CmdLine(const std::string& message, char delimiter = ' ', const std::string& version = "none",
            bool pauseBeforeExit = false);
    ~CmdLine() override;
    CmdLine(const CmdLine&) = delete;
    CmdLine& operator=(const CmdLine&) = delete;

    // Adding a second argument with the same flag or name throws
    // SpecificationException. The last argument added is listed first.
    void add(Arg& a) override;
    void add(Arg* a) override;
    void xorAdd(Arg& a, Arg& b) override;
    void xorAdd(const std::vector<Arg*>& xors) override;

    // Matches argv[1..argc-1]; -h and -v end the program during matching.
    // On a parse error: with exitOnFailure, reports it through the output's
    // failure and ends the program with status 1; without, prints nothing
    // and throws CmdLineParseException with the error text and the argument
    // id "undefined".
    // The words are only read.
    void parse(int argc, char** argv, bool exitOnFailure);
    void parse(int argc, const char* const* argv) override { parse(argc, const_cast<char**>(argv), true); }

    CmdLineOutput* getOutput() override { return _output; }
    // The command line no longer owns its output once one is installed.
    void setOutput(CmdLineOutput* output) override;
    std::string& getVersion() override { return _version; }
    std::string& getProgramName() override { return _progName; }
    std::list<Arg*>& getArgList() override { return _argList; }
    XorHandler& getXorHandler() override { return _xorHandler; }
    char getDelimiter() override { return _delimiter; }
    std::string& getMessage() override { return _message; }
    bool hasHelpAndVersion() override { return true; }
    // Clears every argument's value and the program name.
    void reset() override;

    bool getPauseBeforeExit() const { return pauseBeforeExit; }

protected:
    std::list<Arg*> _argList;
    std::string _progName;
    std::string _message;
    std::string _version;
    char _delimiter;
    int _numRequired = 0;
    XorHandler _xorHandler;
    std::list<Arg*> _argDeleteOnExitList;
    std::list<Visitor*> _visitorDeleteOnExitList;
    CmdLineOutput* _output = nullptr;
    bool pauseBeforeExit;
    bool _userSetOutput = false;

    void deleteOnExit(Arg* arg) { _argDeleteOnExitList.push_back(arg); }
    void deleteOnExit(Visitor* visitor) { _visitorDeleteOnExitList.push_back(visitor); }

private:
    void _constructor();
    void addStandardSwitch(const std::string& flag, const std::string& name, const std::string& description,
                           Visitor* action);
    void matchWords(std::vector<std::string>& words);
    [[noreturn]] void missingArgsException() const;
};

}  // namespace OxCmdLine

#endif
