// SPDX-License-Identifier: MIT
#include <ts/notify.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

// Global level shared by the streams; the info stream is made with level 2 and the warning stream
// with level 1.
int OxNotifyLevel = 2;

namespace {
OxNotifyStream theInfoStream(2, OxNotifyStream::StandardOutput);
OxNotifyStream theWarnStream(1, OxNotifyStream::StandardError);
}

OxNotifyStream* const OxInfo = &theInfoStream;
OxNotifyStream* const OxWarn = &theWarnStream;

void OxNotifyStream::emit(const char* text, std::size_t length) {
    // While a capture string is set, output goes only there and never to stdout or stderr.
    if (myCapture) {
        myCapture->append(text, length);
        return;
    }
    std::fwrite(text, 1, length, mySink == StandardOutput ? stdout : stderr);
}

void OxNotifyStream::printf(const char* format, ...) {
    if (!enabled() || !format) return;
    char local[512];
    va_list args;
    va_start(args, format);
    // First formats into a 512-byte stack buffer; vsnprintf returns the full length needed even
    // when it truncates.
    int needed = std::vsnprintf(local, sizeof local, format, args);
    va_end(args);
    // An encoding error from vsnprintf drops the whole message.
    if (needed < 0) return;
    if (std::size_t(needed) < sizeof local) {
        emit(local, std::size_t(needed));
        return;
    }
    // Longer output is formatted again into an exactly sized heap buffer; the va_list is restarted
    // because the first pass used it up.
    std::vector<char> text(std::size_t(needed) + 1);
    va_start(args, format);
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    emit(text.data(), std::size_t(needed));
}

void OxNotifyStream::write(const char* text) {
    // The text is written without formatting, so a '%' in it needs no escaping.
    if (!enabled() || !text) return;
    std::size_t length = 0;
    while (text[length]) ++length;
    emit(text, length);
}

void OxNotifyStream::flush() {
    // Captured output has no stream to flush.
    if (!myCapture) std::fflush(mySink == StandardOutput ? stdout : stderr);
}
