// SPDX-License-Identifier: MIT
#ifndef TS_ENTITYIDENTIFIER_H
#define TS_ENTITYIDENTIFIER_H

#include <ts/netFields.h>

#include <cstdint>

// Site and application numbers of a simulation.
class OxSimulationAddress {
public:
    // Provided, not defaulted, so that value-initialising one does not zero
    // its text either.
    OxSimulationAddress() {}
    OxSimulationAddress(uint16_t site, uint16_t application) : mySite(site), myApplication(application) {}
    OxSimulationAddress(const OxSimulationAddress& other) : mySite(other.mySite), myApplication(other.myApplication) {}
    // Copies the two numbers only; the cached text stays.
    OxSimulationAddress& operator=(const OxSimulationAddress& other) {
        mySite = other.mySite;
        myApplication = other.myApplication;
        return *this;
    }
    uint16_t siteId() const { return mySite; }
    uint16_t applicationId() const { return myApplication; }
    void setSiteId(uint16_t site) { mySite = site; }
    void setApplicationId(uint16_t application) { myApplication = application; }
    // "site:application"
    const char* string() const;

private:
    uint16_t mySite = 0;
    uint16_t myApplication = 0;
    // Written by string() before it is read, so not zeroed for every
    // identifier made (each received message makes some).
    mutable char myText[12];  // "65535:65535"
};

class OxNetEntityIdentifier;

// Site, host (application) and entity number.
class OxEntityIdentifier {
public:
    OxEntityIdentifier() {}  // as the address's
    OxEntityIdentifier(int site, int host, uint16_t entity) { init(site, host, entity); }
    // Parses "site:host:entity" (any one separator; strtol base 0); null gives 0:0:0.
    explicit OxEntityIdentifier(const char* text);
    inline OxEntityIdentifier(const OxNetEntityIdentifier& wire);
    // Copies the three numbers; the copy's cached text starts empty.
    OxEntityIdentifier(const OxEntityIdentifier& other)
        : myAddress(other.myAddress.siteId(), other.myAddress.applicationId()), myEntity(other.myEntity) {}
    OxEntityIdentifier& operator=(const OxEntityIdentifier& other) {
        myAddress = other.myAddress;
        myEntity = other.myEntity;
        return *this;
    }

    uint16_t site() const { return myAddress.siteId(); }
    uint16_t host() const { return myAddress.applicationId(); }
    uint16_t entityNum() const { return myEntity; }
    const OxSimulationAddress& simulationAddress() const { return myAddress; }

    void setSite(int site) { myAddress.setSiteId(uint16_t(site)); }
    void setHost(int host) { myAddress.setApplicationId(uint16_t(host)); }
    void setEntityNum(uint16_t entity) { myEntity = entity; }
    void setSimulationAddress(const OxSimulationAddress& address) { myAddress = address; }
    void init(int site, int host, uint16_t entity) {
        setSite(site);
        setHost(host);
        setEntityNum(entity);
    }

    // Rebuilds the cached text "site:host:entity" and returns it; valid until
    // the next string() call on this identifier.
    const char* string() const;

    bool operator==(const OxEntityIdentifier& o) const {
        return site() == o.site() && host() == o.host() && myEntity == o.myEntity;
    }
    bool operator!=(const OxEntityIdentifier& o) const { return !(*this == o); }

    // 0:0:0: no entity; in callback registrations, every viewer.
    static const OxEntityIdentifier& nullId();
    // The identifier a publisher gets when none is asked for: 0:0:0.
    static const OxEntityIdentifier& defaultId() { return nullId(); }

private:
    OxSimulationAddress myAddress;
    uint16_t myEntity = 0;
    mutable char myText[18];  // "65535:65535:65535", as the address's
};

// Six wire bytes: site, host, entity number, each an OxNetU16.
class OxNetEntityIdentifier {
public:
    OxNetEntityIdentifier() = default;
    OxNetEntityIdentifier& operator=(const OxEntityIdentifier& id) {
        site = id.site();
        host = id.host();
        entityNum = id.entityNum();
        return *this;
    }
    OxNetU16 site;
    OxNetU16 host;
    OxNetU16 entityNum;
};
static_assert(sizeof(OxNetEntityIdentifier) == 6, "wire field layout");

// Inline both ways, as every record reads and writes identifiers.
OxEntityIdentifier::OxEntityIdentifier(const OxNetEntityIdentifier& wire)
    : myAddress(wire.site, wire.host), myEntity(wire.entityNum) {}

#endif
