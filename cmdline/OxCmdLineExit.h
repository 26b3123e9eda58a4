// SPDX-License-Identifier: MIT
#ifndef OXCMDLINE_OXCMDLINEEXIT_H
#define OXCMDLINE_OXCMDLINEEXIT_H

namespace OxCmdLine {

// Notify levels forced while the command line writes, so that usage,
// version and errors show whatever level the user chose.
constexpr int OutputNotifyLevel = 3;   // usage, version, the key prompt
constexpr int FailureNotifyLevel = 4;  // parse-error report

// Forces OxNotifyLevel for a scope and restores the saved value at its end.
class NotifyLevelScope {
public:
    explicit NotifyLevelScope(int level);
    ~NotifyLevelScope();
    NotifyLevelScope(const NotifyLevelScope&) = delete;
    NotifyLevelScope& operator=(const NotifyLevelScope&) = delete;

private:
    int mySaved;
};

// Ends the process after help, version or a parse failure. With
// pauseBeforeExit it first prompts on OxInfo and waits, polling ten times
// a second, until a key is waiting or standard input has ended or is
// closed (no key could ever come then).
[[noreturn]] void exitProgram(int status, bool pauseBeforeExit);

}  // namespace OxCmdLine

#endif
