// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_RECORDINGSENDER_H
#define TESTS_SUPPORT_RECORDINGSENDER_H

#include <lookoutcontrol/customRemoteControlSender.h>

#include "testSupport.h"

// Keeps the bytes of every message handed to it.
class RecordingSender : public OxCustomRemoteControlSender {
public:
    void sendBytes(const char* bytes, int length) override {
        const auto* first = reinterpret_cast<const uint8_t*>(bytes);
        sent.emplace_back(first, first + length);
    }
    std::vector<Bytes> sent;
};

#endif
