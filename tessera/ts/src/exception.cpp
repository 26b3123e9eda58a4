// SPDX-License-Identifier: MIT
#include <ts/exception.h>

#include <cstring>

// Keeps only what follows the last '/'; for example, "src/a.cpp" gives "a.cpp", and a null path
// gives "".
const char* OxFileNameOnly(const char* path) {
    if (!path) return "";
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The cause is deep-copied, so the exception owns its own chain and the caller's cause may go away
// afterwards.
OxException::OxException(const OxString& text, const char* function, const char* file, int line,
                         const OxException* cause)
    : myText(text),
      myMessage(OxString("OxException: ") + text),
      myFunction(function),
      myFile(OxFileNameOnly(file)),
      myLine(line),
      myCause(cause ? new OxException(*cause) : nullptr) {}

// Copying recurses down the cause chain, so every level of the copy is a separate object.
OxException::OxException(const OxException& other)
    : std::exception(other),
      myText(other.myText),
      myMessage(other.myMessage),
      myFunction(other.myFunction),
      myFile(other.myFile),
      myLine(other.myLine),
      myCause(other.myCause ? new OxException(*other.myCause) : nullptr) {}

OxException& OxException::operator=(const OxException& other) {
    if (this != &other) {
        myText = other.myText;
        myMessage = other.myMessage;
        myFunction = other.myFunction;
        myFile = other.myFile;
        myLine = other.myLine;
        // The copy of the other chain is built before reset deletes this one's old chain.
        myCause.reset(other.myCause ? new OxException(*other.myCause) : nullptr);
    }
    return *this;
}

OxException::~OxException() = default;
