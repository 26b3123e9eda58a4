// SPDX-License-Identifier: MIT
#ifndef TS_EXCEPTION_H
#define TS_EXCEPTION_H

#include <ts/string.h>

#include <exception>
#include <memory>

// The file name of a path, without its folders.
const char* OxFileNameOnly(const char* path);

// The toolkit's exception: a text, the function's signature, the source file
// (without its path), the line and an optional cause (copied).
class OxException : public std::exception {
public:
    OxException(const OxString& text, const char* function, const char* file, int line,
                const OxException* cause);
    OxException(const OxException& other);
    OxException& operator=(const OxException& other);
    ~OxException() override;

    // "OxException: " followed by the text.
    const char* what() const noexcept override { return myMessage.c_str(); }
    const OxString& message() const { return myMessage; }
    const OxString& text() const { return myText; }
    const char* function() const { return myFunction.c_str(); }
    const char* file() const { return myFile.c_str(); }
    int line() const { return myLine; }
    const OxException* cause() const { return myCause.get(); }

private:
    OxString myText;
    OxString myMessage;
    OxString myFunction;
    OxString myFile;
    int myLine;
    std::unique_ptr<OxException> myCause;
};

// Throws an OxException for the calling function, file and line.
#define OxThrowException(text) \
    throw OxException(OxString(text), __PRETTY_FUNCTION__, __FILE__, __LINE__, nullptr)

#endif
