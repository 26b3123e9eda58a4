// SPDX-License-Identifier: MIT
#ifndef TS_NOTIFY_H
#define TS_NOTIFY_H

#include <string>

// Global filter of the notification streams: 0 error, 1 warning,
// 2 information (the default), 3 verbose, 4 debug. The filter applies when
// the text is written.
extern int OxNotifyLevel;

// A notification stream: writes when OxNotifyLevel is at least its level.
class OxNotifyStream {
public:
    enum Sink { StandardOutput, StandardError };
    constexpr OxNotifyStream(int level, Sink sink) : myLevel(level), mySink(sink) {}
    OxNotifyStream(const OxNotifyStream&) = delete;
    OxNotifyStream& operator=(const OxNotifyStream&) = delete;

    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes the text as it stands (never as a format).
    void write(const char* text);
    void flush();
    int level() const { return myLevel; }

    // Test hook: while a capture is set, text goes to it instead of the sink.
    void setCapture(std::string* capture) { myCapture = capture; }

private:
    bool enabled() const { return OxNotifyLevel >= myLevel; }
    void emit(const char* text, std::size_t length);
    int myLevel;
    Sink mySink;
    std::string* myCapture = nullptr;
};

// Information (level 2) to standard output, warnings (level 1) to standard
// error. Both are constant-initialised, so they work during static
// initialisation too.
extern OxNotifyStream* const OxInfo;
extern OxNotifyStream* const OxWarn;

#endif
