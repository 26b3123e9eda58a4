// SPDX-License-Identifier: MIT
#include "OxCmdLineParser.h"

#include "OxCmdLineExit.h"
#include "OxCmdLineStdOutput.h"
#include "OxCmdLineVisitors.h"

namespace OxCmdLine {

namespace {

// Exit status after a reported parse failure; help and version exit with 0 through their visitors.
constexpr int theFailureStatus = 1;

// A word of combined switches ("-qx") whose switches have all been taken is
// left as the flag start followed by blanks; it counts as matched.
bool isSpentSwitchWord(const std::string& word) {
    // An empty word passes this test and the next one, since find_first_not_of from index 1 on an
    // empty string gives npos, so it also counts as spent.
    if (!word.empty() && word[0] != Arg::flagStartChar()) return false;
    // Searching from index 1 skips the flag start: "-  " gives npos and counts as spent, while "-q
    // " finds q and does not.
    return word.find_first_not_of(Arg::blankChar(), 1) == std::string::npos;
}

template <typename List>
void deleteAll(List& list) {
    // Deletes through each stored pointer, then empties the list so no freed pointer is left in
    // it.
    for (auto* item : list) delete item;
    list.clear();
}

}  // namespace

CmdLine::CmdLine(const std::string& message, char delimiter, const std::string& version, bool pauseBeforeExit)
    : _progName(message), _message(message), _version(version), _delimiter(delimiter),
      pauseBeforeExit(pauseBeforeExit) {
    _constructor();
}

CmdLine::~CmdLine() {
    deleteAll(_argDeleteOnExitList);
    deleteAll(_visitorDeleteOnExitList);
    if (!_userSetOutput) delete _output;
}

void CmdLine::_constructor() {
    // This default output is owned until setOutput installs another; the destructor deletes it
    // only while _userSetOutput is false.
    _output = new StdOutput;
    Arg::setDelimiter(_delimiter);
    // The visitor gets &_output rather than _output, so the output in place when -h runs is the
    // one used.
    addStandardSwitch("h", "help", "Displays usage information and exits.",
                      new HelpVisitor(this, &_output, pauseBeforeExit));
    addStandardSwitch("v", "version", "Displays version information and exits.",
                      new VersionVisitor(this, &_output, pauseBeforeExit));
    addStandardSwitch(Arg::flagStartString(), Arg::ignoreNameString(),
                      "Ignores the rest of the labeled arguments following this flag.", new IgnoreRestVisitor);
}

void CmdLine::addStandardSwitch(const std::string& flag, const std::string& name, const std::string& description,
                                Visitor* action) {
    // Each standard switch defaults to false; it is both added and queued for deletion together
    // with its visitor, so the destructor frees both.
    SwitchArg* standardSwitch = new SwitchArg(flag, name, description, false, action);
    add(standardSwitch);
    deleteOnExit(standardSwitch);
    deleteOnExit(action);
}

void CmdLine::add(Arg& a) { add(&a); }

void CmdLine::add(Arg* a) {
    // Duplicates are found with Arg's operator== before addToList runs, so on a throw the new
    // argument is never inserted.
    for (const Arg* known : _argList)
        if (*a == *known) throw SpecificationException("Argument with same flag/name already exists!", a->longID());
    a->addToList(_argList);
    // _numRequired is the total that matchWords later compares with its own count of matches.
    if (a->isRequired()) ++_numRequired;
}

void CmdLine::xorAdd(Arg& a, Arg& b) { xorAdd(std::vector<Arg*>{&a, &b}); }

void CmdLine::xorAdd(const std::vector<Arg*>& xors) {
    // Every xor member is forced required, so each adds one to _numRequired; TCLAP's
    // XorHandler::check returns the group's size when a member matches. With two members that is 2
    // on each side.
    _xorHandler.add(xors);
    for (Arg* a : xors) {
        a->forceRequired();
        a->setRequireLabel("OR required");
        add(a);
    }
}

void CmdLine::parse(int argc, char** argv, bool exitOnFailure) {
    try {
        // An empty argument list (possible through execve) has no program
        // name to read.
        if (argc < 1 || !argv || !argv[0])
            throw CmdLineParseException("The argument list is empty: it has no program name.");
        // argv[0] replaces the message as the program name only after the list has been checked.
        _progName = argv[0];
        std::vector<std::string> words;
        for (int i = 1; i < argc; ++i) {
            // A null entry before argc is reported as a parse error instead of being read.
            if (!argv[i]) throw CmdLineParseException("The argument list ends before its count.");
            words.emplace_back(argv[i]);
        }
        matchWords(words);
    } catch (ArgException& e) {
        // Only the error text is carried over: the original exception type and argument id are
        // dropped.
        if (!exitOnFailure) throw CmdLineParseException(e.error());
        _output->failure(*this, e);
        // exitProgram does not return, so parse never returns after a reported failure.
        exitProgram(theFailureStatus, pauseBeforeExit);
    }
}

void CmdLine::matchWords(std::vector<std::string>& words) {
    // Sum of XorHandler::check results: 1 for a matched required argument, the group size for an
    // xor member, 0 otherwise.
    int requiredCount = 0;
    for (int i = 0; std::size_t(i) < words.size(); ++i) {
        bool matched = false;
        for (Arg* arg : _argList) {
            // A value argument moves i past the value it takes.
            if (arg->processArg(&i, words)) {
                requiredCount += _xorHandler.check(arg);
                matched = true;
                break;
            }
        }
        if (!matched && isSpentSwitchWord(words[std::size_t(i)])) matched = true;
        // Once the ignore-rest switch has matched, Arg::ignoreRest() is true and unmatched words
        // are skipped instead of rejected.
        if (!matched && !Arg::ignoreRest())
            throw CmdLineParseException("Couldn't find match for argument", words[std::size_t(i)]);
    }
    // The counts must be exactly equal: fewer throws with the missing names, more throws "Too many
    // arguments!".
    if (requiredCount < _numRequired) missingArgsException();
    if (requiredCount > _numRequired) throw CmdLineParseException("Too many arguments!");
}

void CmdLine::missingArgsException() const {
    std::string names;
    int count = 0;
    for (const Arg* arg : _argList) {
        if (!arg->isRequired() || arg->isSet()) continue;
        // With missing arguments a and b, names becomes "a, b" and count 2 picks the plural
        // prefix.
        names += (count++ ? ", " : "") + arg->getName();
    }
    throw CmdLineParseException((count > 1 ? "Required arguments missing: " : "Required argument missing: ") + names);
}

void CmdLine::setOutput(CmdLineOutput* output) {
    // An output installed earlier by the caller is not deleted here; the caller keeps ownership of
    // every output it installs.
    if (!_userSetOutput) delete _output;
    _userSetOutput = true;
    _output = output;
}

void CmdLine::reset() {
    // Only values and the name are cleared; _numRequired and the xor groups are kept.
    for (Arg* arg : _argList) arg->reset();
    _progName.clear();
}

}  // namespace OxCmdLine
