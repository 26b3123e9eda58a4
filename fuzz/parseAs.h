// SPDX-License-Identifier: MIT
#ifndef FUZZ_PARSE_AS_H
#define FUZZ_PARSE_AS_H

#include <string>

namespace fuzzSupport {

// Parses the text into a new message of the class and writes its text form back.
template <typename Message>
void parseAs(const std::string& text) {
    Message message;
    message.setFromString(text.c_str());
    message.string();
}

}  // namespace fuzzSupport

#endif
