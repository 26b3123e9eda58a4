// SPDX-License-Identifier: MIT
#include <lookoutcontrol/view/groupVcPdu.h>

#include <ts/dump.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

void OxGroupVCPdu::printData() const {
    OxLookoutControlPdu::printData();
    OxDumpFloat("RadOffset", radialOffset());
    OxDumpFloat("Heading:", heading());
    OxDumpFloat("Pitch:", pitch());
    OxDumpFloat("HeadingOff:", headingOffset());
    OxDumpFloat("PitchOff:", pitchOffset());
    unsigned command = groupCmd();
    OxDumpEnum("GroupCmd:", command == 0 ? "Group" : "WideGroup", long(command));
    printEntityLists();
}

namespace {
// Appends " id" when it fits whole within size - 1 characters; false, and
// nothing appended, when it does not.
bool appendEntry(char* buffer, std::size_t& used, std::size_t size, const OxEntityIdentifier& id) {
    const char* text = id.string();
    std::size_t length = std::strlen(text);
    if (used + 1 + length > size - 1) return false;
    buffer[used++] = ' ';
    std::memcpy(buffer + used, text, length + 1);
    used += length;
    return true;
}
}

// Identifiers hold no blank, so the entries are joined by blanks. The text
// is full long before a large list ends: the entries are formatted only
// until one does not fit.
const char* OxGroupVCPdu::string() const {
    formatText("%d %d %d %f %f %f %f %f ", int(groupCmd()), numEntitiesToRemove(), numEntitiesToAdd(), radialOffset(),
               heading(), pitch(), headingOffset(), pitchOffset());
    char* buffer = textBuffer();
    std::size_t used = std::strlen(buffer);
    const std::size_t size = TextBufferSize;
    bool room = true;
    for (int i = 0, held = removeEntriesHeld(); room && i < held; ++i)
        room = appendEntry(buffer, used, size, entityToRemove(i));
    for (int i = 0, held = addEntriesHeld(); room && i < held; ++i)
        room = appendEntry(buffer, used, size, entityToAdd(i));
    return buffer;
}

namespace {
// The tokens of text split at sep; repeated separators count as one.
std::vector<std::string> tokens(const char* text, char sep) {
    std::vector<std::string> result;
    std::string token;
    for (const char* c = text; *c; ++c) {
        if (*c != sep) {
            token += *c;
        } else if (!token.empty()) {
            result.push_back(token);
            token.clear();
        }
    }
    if (!token.empty()) result.push_back(token);
    return result;
}

bool inIntRange(long value) { return value >= INT_MIN && value <= INT_MAX; }
}

// The three integers are scanned wide and range-checked, so a count in the
// text never sizes the record on its own.
void OxGroupVCPdu::setFromString(const char* text) {
    if (!text) text = "";
    long command = 0, removeCount = 0, addCount = 0;
    float radial = 0, heading = 0, pitch = 0, headingOff = 0, pitchOff = 0;
    int end = 0;
    std::sscanf(text, "%ld %ld %ld %f %f %f %f %f %n", &command, &removeCount, &addCount, &radial, &heading, &pitch,
                &headingOff, &pitchOff, &end);
    setRadialOffset(radial);
    setHeading(heading);
    setPitch(pitch);
    setHeadingOffset(headingOff);
    setPitchOffset(pitchOff);
    setGroupCmd(int(command));

    bool countsValid = removeCount >= -1 && addCount >= 0 && inIntRange(removeCount) && inIntRange(addCount) &&
                       ListStart + EntrySize * ((removeCount < 0 ? 0 : removeCount) + addCount) <= MaxLength;
    if (!countsValid) return;
    setNumEntitiesToRemove(int(removeCount));
    if (numEntitiesToRemove() != removeCount) return;  // refused on the way: a huge add list still held
    setNumEntitiesToAdd(int(addCount));

    const char* rest = text + end;
    std::vector<std::string> ids = tokens(rest, std::strchr(rest, ',') ? ',' : ' ');
    std::size_t next = 0;
    for (int i = 0; i < removeCount && next < ids.size(); ++i)
        setEntityToRemove(i, OxEntityIdentifier(ids[next++].c_str()));
    for (int i = 0; i < addCount && next < ids.size(); ++i)
        setEntityToAdd(i, OxEntityIdentifier(ids[next++].c_str()));
}
