// SPDX-License-Identifier: MIT
// A scripted federate for the monitor's tests. It joins an existing
// federation on the RTI node named by OX_RTI_URL through the IEEE 1516-2010
// interface directly (not through the toolkit), then runs one command per
// line read from standard input, answering "ok" (or "error: ...") on
// standard output after each:
//   object <Class> <name>                       register an object instance
//   update <name> <attr>=<hex>... [@ x0 x1 y0 y1]   update, optionally through a region
//   interaction <Class> <param>=<hex>... [@ x0 x1 y0 y1]
//   delete <name>
//   wait <seconds>                              handle callbacks for a while
// End of input resigns and ends the program.
//   usage: trawlFederate <federation> <federate name> [attribute...]
// "object" publishes the attributes named on the command line that the
// class has. With TRAWL_CREATE_FOM set to a FOM file, the federation is
// created first when it does not exist.

#include <memory>  // before the RTI headers, which use std::unique_ptr without it

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/RangeBounds.h>
#include <RTI/VariableLengthData.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::string narrow(const std::wstring& text) {
    std::string result;
    for (wchar_t c : text) result += c < 128 ? char(c) : '?';
    return result;
}

rti1516e::VariableLengthData bytesOf(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return rti1516e::VariableLengthData(bytes.data(), bytes.size());
}

class Federate {
public:
    Federate() {
        rti1516e::RTIambassadorFactory factory;
        myRti = factory.createRTIambassador();
    }

    void join(const std::string& federation, const std::string& name) {
        const char* url = std::getenv("OX_RTI_URL");
        myRti->connect(myAmbassador, rti1516e::HLA_EVOKED, wide(url ? url : ""));
        if (const char* fom = std::getenv("TRAWL_CREATE_FOM")) {
            try {
                myRti->createFederationExecution(wide(federation), std::vector<std::wstring>{wide(fom)});
            } catch (const rti1516e::FederationExecutionAlreadyExists&) {
            }
        }
        myRti->joinFederationExecution(wide(name), L"trawlFederate", wide(federation));
    }

    void resign() {
        myRti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
        myRti->disconnect();
    }

    void run(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "object") {
            std::string cls, name;
            words >> cls >> name;
            rti1516e::ObjectClassHandle handle = myRti->getObjectClassHandle(wide(cls));
            myRti->publishObjectClassAttributes(handle, allAttributes(handle, cls));
            myRti->reserveObjectInstanceName(wide(name));
            evokeFor(0.2);
            myObjects[name] = {myRti->registerObjectInstance(handle, wide(name)), handle};
        } else if (command == "update") {
            std::string name;
            words >> name;
            const Object& object = myObjects.at(name);
            rti1516e::AttributeHandleValueMap values;
            std::vector<std::string> rest = remaining(words);
            for (const std::string& pair : valuesOf(rest))
                values[myRti->getAttributeHandle(object.cls, wide(pair.substr(0, pair.find('='))))] =
                    bytesOf(pair.substr(pair.find('=') + 1));
            if (hasRegion(rest)) {
                rti1516e::RegionHandle region = regionOf(rest);
                rti1516e::AttributeHandleSet attributes;
                for (const auto& value : values) attributes.insert(value.first);
                rti1516e::AttributeHandleSetRegionHandleSetPairVector association{
                    {attributes, rti1516e::RegionHandleSet{region}}};
                myRti->associateRegionsForUpdates(object.id, association);
            }
            myRti->updateAttributeValues(object.id, values, rti1516e::VariableLengthData());
        } else if (command == "interaction") {
            std::string cls;
            words >> cls;
            rti1516e::InteractionClassHandle handle = myRti->getInteractionClassHandle(wide(cls));
            if (myPublished.insert(cls).second) {
                myRti->publishInteractionClass(handle);
                evokeFor(0.3);  // an interaction sent at once after publishing is lost
            }
            rti1516e::ParameterHandleValueMap values;
            std::vector<std::string> rest = remaining(words);
            for (const std::string& pair : valuesOf(rest))
                values[myRti->getParameterHandle(handle, wide(pair.substr(0, pair.find('='))))] =
                    bytesOf(pair.substr(pair.find('=') + 1));
            if (hasRegion(rest))
                myRti->sendInteractionWithRegions(handle, values, rti1516e::RegionHandleSet{regionOf(rest)},
                                                  rti1516e::VariableLengthData());
            else
                myRti->sendInteraction(handle, values, rti1516e::VariableLengthData());
        } else if (command == "delete") {
            std::string name;
            words >> name;
            myRti->deleteObjectInstance(myObjects.at(name).id, rti1516e::VariableLengthData());
            myObjects.erase(name);
        } else if (command == "wait") {
            double seconds = 0;
            words >> seconds;
            evokeFor(seconds);
        } else if (!command.empty()) {
            throw std::runtime_error("unknown command " + command);
        }
    }

private:
    struct Object {
        rti1516e::ObjectInstanceHandle id;
        rti1516e::ObjectClassHandle cls;
    };

    static std::vector<std::string> remaining(std::istringstream& words) {
        std::vector<std::string> rest;
        for (std::string word; words >> word;) rest.push_back(word);
        return rest;
    }
    static std::vector<std::string> valuesOf(const std::vector<std::string>& rest) {
        std::vector<std::string> values;
        for (const std::string& word : rest) {
            if (word == "@") break;
            values.push_back(word);
        }
        return values;
    }
    static bool hasRegion(const std::vector<std::string>& rest) {
        for (const std::string& word : rest)
            if (word == "@") return true;
        return false;
    }

    // The region of the four bounds after "@", on X and Y.
    rti1516e::RegionHandle regionOf(const std::vector<std::string>& rest) {
        std::size_t at = 0;
        while (rest[at] != "@") ++at;
        rti1516e::DimensionHandle x = myRti->getDimensionHandle(L"X"), y = myRti->getDimensionHandle(L"Y");
        rti1516e::RegionHandle region = myRti->createRegion(rti1516e::DimensionHandleSet{x, y});
        myRti->setRangeBounds(region, x,
                              rti1516e::RangeBounds(std::stoull(rest.at(at + 1)), std::stoull(rest.at(at + 2))));
        myRti->setRangeBounds(region, y,
                              rti1516e::RangeBounds(std::stoull(rest.at(at + 3)), std::stoull(rest.at(at + 4))));
        myRti->commitRegionModifications(rti1516e::RegionHandleSet{region});
        return region;
    }

    // Every attribute the class declares (the update names which are sent).
    rti1516e::AttributeHandleSet allAttributes(rti1516e::ObjectClassHandle cls, const std::string&) {
        rti1516e::AttributeHandleSet attributes;
        for (const std::string& name : myKnownAttributes) {
            try {
                attributes.insert(myRti->getAttributeHandle(cls, wide(name)));
            } catch (const rti1516e::Exception&) {
            }
        }
        return attributes;
    }

    void evokeFor(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) myRti->evokeMultipleCallbacks(0.01, 0.05);
    }

    std::unique_ptr<rti1516e::RTIambassador> myRti;
    rti1516e::NullFederateAmbassador myAmbassador;
    std::map<std::string, Object> myObjects;
    std::set<std::string> myPublished;

public:
    // Attributes that "object" publishes when the class has them.
    std::vector<std::string> myKnownAttributes;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: trawlFederate <federation> <federate name> [attribute...]\n";
        return 2;
    }
    Federate federate;
    for (int i = 3; i < argc; ++i) federate.myKnownAttributes.push_back(argv[i]);
    try {
        federate.join(argv[1], argv[2]);
    } catch (const rti1516e::Exception& e) {
        std::cout << "error: " << narrow(e.what()) << std::endl;
        return 1;
    }
    for (std::string line; std::getline(std::cin, line);) {
        try {
            federate.run(line);
            std::cout << "ok" << std::endl;
        } catch (const rti1516e::Exception& e) {
            std::cout << "error: " << narrow(e.what()) << std::endl;
        } catch (const std::exception& e) {
            std::cout << "error: " << e.what() << std::endl;
        }
    }
    try {
        federate.resign();
    } catch (const rti1516e::Exception&) {
    }
    return 0;
}
