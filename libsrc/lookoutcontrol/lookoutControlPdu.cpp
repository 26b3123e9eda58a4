// SPDX-License-Identifier: MIT
#include <lookoutcontrol/lookoutControlPdu.h>

#include <ts/dump.h>
#include <ts/notify.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {
// Commands from 500 to 600, both ends included, count as status commands.
constexpr int firstStatusCommand = 500;
constexpr int lastStatusCommand = 600;
}

// Becomes true once the version line has been printed.
std::atomic<bool> OxLookoutControlPdu::theVersionIsPrinted{false};

// call_once prints the line at most once even under concurrent callers. The flag is stored with
// release order after the print.
void OxLookoutControlPdu::printVersion() {
    static std::once_flag once;
    std::call_once(once, [] {
        OxInfo->printf("Using ZOT lookout control API version %s for Tessera %s.\n", "1.2", "5.8");
        theVersionIsPrinted.store(true, std::memory_order_release);
    });
}

// Copying, unlike assignment, also takes the identifier slot and the whole text buffer.
OxLookoutControlPdu::OxLookoutControlPdu(const OxLookoutControlPdu& other)
    : OxInteraction(other), myIdCache(other.myIdCache) {
    std::memcpy(myText, other.myText, sizeof myText);
}

OxLookoutControlPdu& OxLookoutControlPdu::operator=(const OxLookoutControlPdu& other) {
    // The identifier slot and the text buffer are left alone: what
    // viewerId() and string() returned stays as it was.
    if (this != &other) OxInteraction::operator=(other);
    return *this;
}

// Moving a message copies it: the source keeps its bytes.
OxLookoutControlPdu& OxLookoutControlPdu::operator=(OxLookoutControlPdu&& other) { return *this = other; }

// The identifier is read from the wire into myIdCache so that a reference can be returned.
// senderId uses the same cache.
const OxEntityIdentifier& OxLookoutControlPdu::viewerId() const {
    return myIdCache.keep(fieldValue<OxNetEntityIdentifier>(ViewerIdOffset, OxEntityIdentifier()));
}

const OxEntityIdentifier& OxLookoutControlPdu::senderId() const {
    return myIdCache.keep(fieldValue<OxNetEntityIdentifier>(SenderIdOffset, OxEntityIdentifier()));
}

bool OxLookoutControlPdu::statusCommand() const {
    int command = viewerCommand();
    return command >= firstStatusCommand && command <= lastStatusCommand;
}

// The offset is added or removed only when the command lies on the other side of 500, so repeated
// calls with the same flag do not stack.
void OxLookoutControlPdu::setStatusCommand(bool status) {
    int command = viewerCommand();
    if (status && command < firstStatusCommand) setViewerCommand(OxViewerCommand(command + OxViewerStatusOffset));
    if (!status && command >= firstStatusCommand) setViewerCommand(OxViewerCommand(command - OxViewerStatusOffset));
}

void OxLookoutControlPdu::setFromString(const char*) {}

// The base has no text form, so it empties the buffer and returns it.
const char* OxLookoutControlPdu::string() const {
    myText[0] = '\0';
    return myText;
}

// Accepts digits, at most one '.', and '-' only as the first character, and needs at least one
// digit. "-3.5" passes, while ".", "" and "1.2.3" fail.
bool OxLookoutControlPdu::isNumber(const char* token) {
    if (!token) return false;
    bool digit = false, point = false;
    for (const char* c = token; *c; ++c) {
        if (*c >= '0' && *c <= '9') digit = true;
        else if (*c == '.' && !point) point = true;
        else if (!(*c == '-' && c == token)) return false;
    }
    return digit;
}

void OxLookoutControlPdu::printData() const {
    OxEntityIdentifier viewer = viewerId();
    OxDumpString("ViewerId", viewer.string());
    OxDumpString("SenderId", senderId().string());
    OxViewerCommand command = viewerCommand();
    OxDumpEnum("Command", OxEnumString(command), command);
    // The mask value as the host holds it in memory.
    uint32_t mask = uint32_t(ignoreFlags());
    OxDumpHexBytes("IgnoreFlags", &mask, int(sizeof mask));
}

// vsnprintf cuts the text to fit myText, and an encoding error leaves it empty. The result is the
// shared buffer, which the next formatText or string() overwrites.
const char* OxLookoutControlPdu::formatText(const char* format, ...) const {
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(myText, sizeof myText, format, args);
    va_end(args);
    if (written < 0) myText[0] = '\0';
    return myText;
}
