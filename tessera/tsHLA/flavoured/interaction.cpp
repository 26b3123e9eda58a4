// SPDX-License-Identifier: MIT
#include "connCore.h"

#include <tsHLA/interaction.h>
#include <tsHLA/valueText.h>

#include <iostream>

OxInteraction::OxInteraction(const std::string& className) : myClassName(className) {}

OxInteraction::~OxInteraction() = default;

// The first parameter with the name wins; null when it was never set.
const OxHlaValue* OxInteraction::parameter(const std::string& name) const {
    for (const auto& p : myParameters)
        if (p.first == name) return &p.second;
    return nullptr;
}

// An existing name is overwritten in place, so the parameters keep the order in which they were
// first set; a new name is appended.
void OxInteraction::setParameter(const std::string& name, const OxHlaValue& value) {
    for (auto& p : myParameters)
        if (p.first == name) {
            p.second = value;
            return;
        }
    myParameters.emplace_back(name, value);
}

// The connection stored here is what lets printFormatted find the FOM model; an interaction never
// given one prints without it.
void OxInteraction::setReceived(OxExerciseConn* conn, const std::string& className, const std::string& producer) {
    myConn = conn;
    myClassName = className;
    myProducer = producer;
}

void OxInteraction::printRaw(int withClass) const {
    if (withClass) std::cout << "Interaction: " << myClassName << "\n";
    for (const auto& p : myParameters)
        std::cout << "  " << OxHlaPrintable(p.first) << " (" << p.second.size()
                  << " bytes): " << OxHlaHexText(p.second.data(), p.second.size()).substr(0, 2 + 2 * p.second.size())
                  << "\n";
}

void OxInteraction::printFormatted() const {
    std::cout << "Interaction: " << myClassName << "\n";
    if (!myProducer.empty()) std::cout << "Sent by Federate: " << OxHlaPrintable(myProducer) << "\n";
    // Without a connection there is no model: cls stays -1, every type stays empty, and the values
    // are printed against an empty model.
    const OxFomModel* model = myConn ? &OxHlaConnCore::of(*myConn).model() : nullptr;
    int cls = model ? model->interactionClassIndex(myClassName) : -1;
    for (const auto& p : myParameters) {
        std::string type;
        // The loop does not stop at a match, so if names repeat, the last member's datatype is
        // used.
        if (cls >= 0)
            for (const OxFomModel::Member& m : model->allInteractionMembers(cls))
                if (m.name == p.first) type = m.datatype;
        OxFomModel empty;
        std::cout << "  " << OxHlaPrintable(p.first) << ": "
                  << OxHlaValueText(model ? *model : empty, type, p.second.data(), p.second.size()) << "\n";
    }
}
