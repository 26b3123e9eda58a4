// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_CONTROLLISTENER_H
#define TESTS_SUPPORT_CONTROLLISTENER_H

// A viewer's side of a loopback exercise: a connection that receives
// kind-202 PDUs through the library's own reception and keeps, for each
// typed message, its class and its text form (the message itself lives only
// during the callback).

#include <lookoutcontrol/lookoutControlPdu.h>

#include <tsDIS/exerciseConn.h>

#include <chrono>
#include <string>
#include <typeinfo>
#include <vector>

class ControlListener {
public:
    explicit ControlListener(int port, int site = 80, int application = 81)
        : connection(port, 1, site, application, &status, false, false, false) {
        OxLookoutControlPdu::addCallback(&connection, &ControlListener::hear, this);
    }
    ~ControlListener() { OxLookoutControlPdu::removeCallback(&connection, &ControlListener::hear, this); }
    ControlListener(const ControlListener&) = delete;
    ControlListener& operator=(const ControlListener&) = delete;

    // Drains until count messages arrived or the time is up.
    bool waitFor(std::size_t count, double seconds = 2.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (classes.size() < count && std::chrono::steady_clock::now() < end)
            connection.processIncoming(0.02, 0.0);
        return classes.size() >= count;
    }

    OxExerciseConn::InitializationStatus status = OxExerciseConn::OxConnectionGood;
    OxExerciseConn connection;
    std::vector<const std::type_info*> classes;
    std::vector<std::string> texts;

private:
    static void hear(OxBaseMsg* message, void* self) {
        auto* listener = static_cast<ControlListener*>(self);
        listener->classes.push_back(&typeid(*message));
        const auto* control = dynamic_cast<const OxLookoutControlPdu*>(message);
        listener->texts.push_back(control ? control->string() : "");
    }
};

#endif
