#include <tsutil/entityStateRepository.h>

#include <cstring>

void OxEntityStateRepository::setMarkingText(const char* text) {
    std::memset(myMarking, 0, sizeof myMarking);
    if (text) std::strncpy(myMarking, text, MarkingLength);
    ++myRevision;
}
