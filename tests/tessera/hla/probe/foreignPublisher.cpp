// SPDX-License-Identifier: MIT
// A federate written straight on the RTI's IEEE 1516-2010 interface, as
// another vendor's program would be: it publishes the attributes of one
// class only (none of its ancestors), registers one object and updates its
// Marking every 100 ms until its standard input ends or 30 s have passed.
//   foreignPublisher <node url> <FOM file> <class> <object name>
#include <memory>

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <string>

namespace {
std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

bool inputEnded() {
    pollfd input{0, POLLIN, 0};
    char byte;
    return poll(&input, 1, 0) > 0 && read(0, &byte, 1) <= 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return 2;
    try {
        rti1516e::NullFederateAmbassador federate;
        std::unique_ptr<rti1516e::RTIambassador> rti = rti1516e::RTIambassadorFactory().createRTIambassador();
        rti->connect(federate, rti1516e::HLA_EVOKED, wide(argv[1]));
        std::vector<std::wstring> fom(1, wide(argv[2]));
        try {
            rti->createFederationExecution(L"ProbeFederation", fom);
        } catch (const rti1516e::FederationExecutionAlreadyExists&) {
        }
        rti->joinFederationExecution(L"foreign", L"ProbeFederation", fom);
        rti1516e::ObjectClassHandle cls = rti->getObjectClassHandle(wide(argv[3]));
        rti1516e::AttributeHandle marking = rti->getAttributeHandle(cls, L"Marking");
        rti1516e::AttributeHandleSet attributes;
        attributes.insert(marking);
        rti->publishObjectClassAttributes(cls, attributes);
        std::wstring name = wide(argv[4]);
        rti->reserveObjectInstanceName(name);
        rti->evokeMultipleCallbacks(0.5, 0.5);
        rti1516e::ObjectInstanceHandle object = rti->registerObjectInstance(cls, name);
        std::cout << "registered" << std::endl;
        const char bytes[12] = {1, 'F', 'o', 'r', 'e', 'i', 'g', 'n'};
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end && !inputEnded()) {
            rti1516e::AttributeHandleValueMap values;
            values[marking] = rti1516e::VariableLengthData(bytes, sizeof bytes);
            rti->updateAttributeValues(object, values, rti1516e::VariableLengthData());
            rti->evokeMultipleCallbacks(0.1, 0.1);
        }
        rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
        rti->disconnect();
    } catch (const rti1516e::Exception& e) {
        std::wcout << L"failed " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
