// SPDX-License-Identifier: MIT
#ifndef TESTS_SUPPORT_PLAINFEDERATE1516E_H
#define TESTS_SUPPORT_PLAINFEDERATE1516E_H

// A federate written straight on OpenRTI's IEEE 1516-2010 interface, as
// another vendor's program would be: it joins an existing federation,
// sends interactions of one class with the parameter values it is given,
// and keeps the values of one parameter of each interaction it receives.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PlainFederate1516e : public rti1516e::NullFederateAmbassador {
public:
    using Bytes = std::vector<uint8_t>;

    PlainFederate1516e(const std::string& url, const std::string& federation, const std::string& name)
        : myRti(rti1516e::RTIambassadorFactory().createRTIambassador()) {
        myRti->connect(*this, rti1516e::HLA_EVOKED, wide(url));
        myRti->joinFederationExecution(wide(name), L"plainFederate", wide(federation));
    }
    ~PlainFederate1516e() override {
        try {
            myRti->resignFederationExecution(rti1516e::NO_ACTION);
            myRti->disconnect();
        } catch (...) {  // the node may be gone already: nothing to leave then
        }
    }
    PlainFederate1516e(const PlainFederate1516e&) = delete;
    PlainFederate1516e& operator=(const PlainFederate1516e&) = delete;

    void subscribe(const std::string& className, const std::string& parameterName) {
        myClass = myRti->getInteractionClassHandle(wide(className));
        myParameter = myRti->getParameterHandle(myClass, wide(parameterName));
        myRti->subscribeInteractionClass(myClass);
    }
    void publish(const std::string& className) {
        myClass = myRti->getInteractionClassHandle(wide(className));
        myRti->publishInteractionClass(myClass);
    }
    // The parameters by name; none at all is allowed.
    void send(const std::map<std::string, Bytes>& parameters) {
        rti1516e::ParameterHandleValueMap values;
        for (const auto& p : parameters)
            values[myRti->getParameterHandle(myClass, wide(p.first))] =
                rti1516e::VariableLengthData(p.second.data(), p.second.size());
        myRti->sendInteraction(myClass, values, rti1516e::VariableLengthData());
    }
    void processIncoming(double, double) { myRti->evokeMultipleCallbacks(0.0, 0.0); }

    void receiveInteraction(rti1516e::InteractionClassHandle cls, rti1516e::ParameterHandleValueMap const& values,
                            rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                            rti1516e::SupplementalReceiveInfo) override {
        if (cls != myClass) return;
        auto found = values.find(myParameter);
        if (found == values.end()) return;
        const auto* first = static_cast<const uint8_t*>(found->second.data());
        received.emplace_back(first, first + found->second.size());
    }

    std::vector<Bytes> received;

private:
    static std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

    std::unique_ptr<rti1516e::RTIambassador> myRti;
    rti1516e::InteractionClassHandle myClass;
    rti1516e::ParameterHandle myParameter;
};

#endif
