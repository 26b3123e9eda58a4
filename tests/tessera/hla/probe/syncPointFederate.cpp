// SPDX-License-Identifier: MIT
// A federate written straight on the RTI's IEEE 1516-2010 interface that
// synchronizes its federation, as another vendor's start-up controller
// would: it joins (creating the federation when it does not exist) and runs
// one command per line of standard input:
//   register <label>     registers a point for the whole federation
//   subscribe <class>    subscribes an interaction class
// It achieves every point announced to it and reports on standard output:
// "joined", "registered <label>", "announced <label>",
// "synchronized <label>", "interaction <class>". It ends at the end of its
// input, or by itself after 60 s.
//   syncPointFederate <node url> <execution> <FOM file>
#include <memory>  // before the RTI headers, which use std::unique_ptr without it

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

namespace {
std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::string narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += (c > 0 && c < 128) ? char(c) : '?';
    return out;
}

class Federate : public rti1516e::NullFederateAmbassador {
public:
    rti1516e::RTIambassador* rti = nullptr;

    void synchronizationPointRegistrationSucceeded(std::wstring const& label) override {
        std::cout << "registered " << narrow(label) << std::endl;
    }
    void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const&) override {
        std::cout << "announced " << narrow(label) << std::endl;
        myToAchieve.push_back(label);
    }
    void federationSynchronized(std::wstring const& label, rti1516e::FederateHandleSet const&) override {
        std::cout << "synchronized " << narrow(label) << std::endl;
    }
    void receiveInteraction(rti1516e::InteractionClassHandle cls, rti1516e::ParameterHandleValueMap const&,
                            rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                            rti1516e::SupplementalReceiveInfo) override {
        std::cout << "interaction " << narrow(rti->getInteractionClassName(cls)) << std::endl;
    }

    // Achieved outside the callback, as the interface asks.
    void achieveAnnounced() {
        std::vector<std::wstring> labels;
        labels.swap(myToAchieve);
        for (const std::wstring& label : labels) rti->synchronizationPointAchieved(label);
    }

private:
    std::vector<std::wstring> myToAchieve;
};

// One command line from standard input, without waiting; "" at its end.
bool pollLine(std::string& line, bool& ended) {
    static std::string pending;
    pollfd input{0, POLLIN, 0};
    if (poll(&input, 1, 0) > 0) {
        char bytes[256];
        ssize_t n = read(0, bytes, sizeof bytes);
        if (n <= 0) ended = true;
        else pending.append(bytes, std::size_t(n));
    }
    std::size_t end = pending.find('\n');
    if (end == std::string::npos) return false;
    line = pending.substr(0, end);
    pending.erase(0, end + 1);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    try {
        Federate federate;
        std::unique_ptr<rti1516e::RTIambassador> rti = rti1516e::RTIambassadorFactory().createRTIambassador();
        federate.rti = rti.get();
        rti->connect(federate, rti1516e::HLA_EVOKED, wide(argv[1]));
        // An existing federation is joined with its own FOM, whatever files made it.
        std::vector<std::wstring> fom(1, wide(argv[3]));
        try {
            rti->createFederationExecution(wide(argv[2]), fom);
        } catch (const rti1516e::FederationExecutionAlreadyExists&) {
        }
        rti->joinFederationExecution(L"synchronizer", wide(argv[2]));
        std::cout << "joined" << std::endl;
        bool ended = false;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            std::string line;
            while (pollLine(line, ended)) {
                std::string command = line.substr(0, line.find(' '));
                std::string name = line.size() > command.size() ? line.substr(command.size() + 1) : "";
                if (command == "register")
                    rti->registerFederationSynchronizationPoint(wide(name), rti1516e::VariableLengthData());
                else if (command == "subscribe")
                    rti->subscribeInteractionClass(rti->getInteractionClassHandle(wide(name)));
            }
            rti->evokeMultipleCallbacks(0.02, 0.05);
            federate.achieveAnnounced();
        }
        rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
        rti->disconnect();
    } catch (const rti1516e::Exception& e) {
        std::wcout << L"failed " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
