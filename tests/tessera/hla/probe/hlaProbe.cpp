// SPDX-License-Identifier: MIT
// A federate for the multi-process tests, built once per HLA flavour:
//   hlaProbe <federate type> <object name | -> [<execution> [<FOM file> [<module>...]]]
// It joins (OX_RTI_URL) with the FOM given (its flavour's own by default),
// subscribes to platforms and weapon fire, publishes one aircraft under the
// name given (and WeaponFire, unless OX_PROBE_PUBLISH is "late"), and
// reports every event as one line on standard output. Standard input:
// "fire [metres]" sends a WeaponFire of that range (1000 by default),
// "update <attribute>=<hex>..." updates the aircraft with those values,
// "emitter <attribute>=<hex>..." registers (once) an EmitterSystem named
// "<object name>.emitter" and updates it, "quit" (or the end of input) ends
// it; it ends by itself after 60 s.

#include <tsHLA/classDescRegistry.h>
#include <tsHLA/exerciseConn.h>
#include <tsHLA/interaction.h>
#include <tsHLA/publishedObject.h>
#include <tsHLA/valueText.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

int shutdowns = 0;

void onShutdown(const char* reason, void*) {
    ++shutdowns;
    std::cout << "shutdown " << shutdowns << " " << reason << std::endl;
}

// A second shutdown callback, which must run once as well.
int secondShutdowns = 0;
void onSecondShutdown(const char*, void*) { std::cout << "second shutdown " << ++secondShutdowns << std::endl; }

void onReflect(const OxStateMsg& update, OxHlaObject* object, void*) {
    if (const OxHlaValue* marking = update.value("Marking"))
        std::cout << "reflected " << object->name().stdString() << " Marking="
                  << OxHlaValueText(object->exerciseConn()->fomModel(), "MarkingStruct", marking->data(),
                                    marking->size())
                  << std::endl;
}

void onRemove(OxHlaObject* object, void*) { std::cout << "removed " << object->name().stdString() << std::endl; }

void onDiscover(OxHlaObject* object, void*) {
    std::cout << "discovered " << object->name().stdString() << " as " << OxFomModel::rootlessName(object->className())
              << std::endl;
    object->addReflectCb(&onReflect, nullptr);
    object->addRemoveCb(&onRemove, nullptr);
}

// The range of "fire [metres]" (1000 by default), as a big-endian float.
OxHlaValue rangeValue(const std::string& text) {
    float range = text.find_first_not_of(" \n") == std::string::npos ? 1000.0f : std::stof(text);
    uint32_t bits = 0;
    std::memcpy(&bits, &range, sizeof bits);
    return {uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits)};
}

void onInteraction(OxInteraction* interaction, void*) {
    std::string range;
    if (const OxHlaValue* value = interaction->parameter("FireControlSolutionRange"))
        range = OxHlaValueText(interaction->exerciseConn()->fomModel(), "MeterFloat32", value->data(), value->size());
    std::cout << "interaction " << OxFomModel::rootlessName(interaction->interactionClassName()) << " range=" << range
              << std::endl;
}

// "<attribute>=<hex> ..." as values; a word that is not one is left out.
std::vector<std::pair<std::string, OxHlaValue>> valuesOf(const std::string& words) {
    std::vector<std::pair<std::string, OxHlaValue>> values;
    std::istringstream in(words);
    std::string word;
    while (in >> word) {
        std::size_t equals = word.find('=');
        if (equals == std::string::npos) continue;
        OxHlaValue bytes;
        for (std::size_t i = equals + 1; i + 1 < word.size(); i += 2)
            bytes.push_back(static_cast<unsigned char>(std::stoul(word.substr(i, 2), nullptr, 16)));
        values.emplace_back(word.substr(0, equals), bytes);
    }
    return values;
}

OxHlaValue marking(const std::string& text) {
    OxHlaValue bytes(12, 0);
    bytes[0] = 1;
    for (std::size_t i = 0; i < text.size() && i < 11; ++i) bytes[1 + i] = static_cast<unsigned char>(text[i]);
    return bytes;
}

// One command line from standard input, without waiting; "quit" at its end.
bool pollCommand(std::string& command) {
    static std::string pending;
    pollfd input{0, POLLIN, 0};
    if (poll(&input, 1, 0) > 0) {
        char bytes[256];
        ssize_t n = read(0, bytes, sizeof bytes);
        if (n <= 0) pending += "\nquit\n";
        else pending.append(bytes, std::size_t(n));
    }
    std::size_t end = pending.find('\n');
    if (end == std::string::npos) return false;
    command = pending.substr(0, end);
    pending.erase(0, end + 1);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    std::string type = argv[1], objectName = argv[2];
    std::string execution = argc > 3 ? argv[3] : "ProbeFederation";
    std::string fedFile = argc > 4 ? argv[4] : OX_PROBE_FED_FILE;
    std::vector<OxString> modules;
    for (int i = 5; i < argc; ++i) modules.push_back(OxString(argv[i]));
    OxExerciseConn::InitializationStatus status;
    OxExerciseConn conn(execution.c_str(), "", type.c_str(), OxString(fedFile.c_str()), nullptr, OxString(), modules,
                        &status);
    if (status != OxExerciseConn::OxConnectionGood) {
        std::cout << "failed " << int(status) << " " << conn.statusText() << std::endl;
        return 1;
    }
    std::cout << "joined " << conn.federateName() << std::endl;
    conn.addRtiShutdownCb(&onShutdown, nullptr);
    conn.addRtiShutdownCb(&onSecondShutdown, nullptr);
    OxClassDescRegistry* registry = conn.classDescRegistry();
    registry->objectClassDescByName("Platform")->subscribe();
    registry->interactionClassDescByName("WeaponFire")->subscribe();
    // Published when it joins, as a program that knows what it will send
    // does; with OX_PROBE_PUBLISH=late, at its first fire.
    const char* publish = std::getenv("OX_PROBE_PUBLISH");
    if (!publish || std::string(publish) != "late") registry->interactionClassDescByName("WeaponFire")->publish();
    conn.addDiscoverObjectCb({}, &onDiscover, nullptr);
    conn.addReceiveInteractionCb({}, &onInteraction, nullptr);
    std::unique_ptr<OxHlaPublishedObject> aircraft, emitter;
    if (objectName != "-") {
        aircraft.reset(new OxHlaPublishedObject(&conn, "Aircraft", OxString(objectName)));
        aircraft->update({{"Marking", marking(objectName.substr(0, 11))}});
        std::cout << "registered " << aircraft->rtiName().stdString() << std::endl;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline && shutdowns == 0) {
        std::string command;
        if (pollCommand(command)) {
            if (command.compare(0, 4, "fire") == 0) {
                OxInteraction fire("WeaponFire");
                fire.setParameter("FireControlSolutionRange", rangeValue(command.substr(4)));
                std::cout << (conn.sendMessage(fire) ? "fired" : "not fired") << std::endl;
            } else if (command.compare(0, 7, "update ") == 0 && aircraft) {
                std::cout << (aircraft->update(valuesOf(command.substr(7))) ? "updated" : "not updated") << std::endl;
            } else if (command.compare(0, 8, "emitter ") == 0) {
                if (!emitter)
                    emitter.reset(new OxHlaPublishedObject(&conn, "EmitterSystem", OxString(objectName + ".emitter")));
                std::cout << (emitter->update(valuesOf(command.substr(8))) ? "emitter updated" : "emitter not updated")
                          << std::endl;
            } else if (command.compare(0, 4, "quit") == 0) {
                break;
            }
        }
        conn.processIncoming(-1.0, 0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::cout << "done" << std::endl;
    return 0;
}
