#include <lookoutcontrol/view/groupVcPdu.h>

#include <ts/dump.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

OxGroupVCPdu::OxGroupVCPdu(OxBufferPlaceHolder* holder) {
    initPdu(RecordLength, holder);
    setViewerCommand(OxViewerGroup);
}

OxGroupVCPdu::OxGroupVCPdu(const OxNetViewControlPdu* bytes, OxBufferPlaceHolder* holder, OxPduFactory* factory) {
    initPdu(bytes, holder, factory);
}

OxGroupVCPdu::~OxGroupVCPdu() = default;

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
// The identifier texts of every entry the record holds, remove entries first.
std::vector<std::string> entryTexts(const OxGroupVCPdu& group) {
    std::vector<std::string> texts;
    for (int i = 0, held = group.removeEntriesHeld(); i < held; ++i)
        texts.push_back(group.entityToRemove(i).string());
    for (int i = 0, held = group.addEntriesHeld(); i < held; ++i)
        texts.push_back(group.entityToAdd(i).string());
    return texts;
}
}

const char* OxGroupVCPdu::string() const {
    formatText("%d %d %d %f %f %f %f %f ", int(groupCmd()), numEntitiesToRemove(), numEntitiesToAdd(), radialOffset(),
               heading(), pitch(), headingOffset(), pitchOffset());
    std::vector<std::string> texts = entryTexts(*this);
    char separator = ' ';
    for (const std::string& text : texts)
        if (text.find(' ') != std::string::npos) separator = ',';
    char* buffer = textBuffer();
    std::size_t used = std::strlen(buffer);
    for (const std::string& text : texts) {
        if (used + 1 + text.size() > std::size_t(TextBufferSize - 1)) break;
        buffer[used++] = separator;
        std::memcpy(buffer + used, text.c_str(), text.size() + 1);
        used += text.size();
    }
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
