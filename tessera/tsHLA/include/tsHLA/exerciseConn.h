// SPDX-License-Identifier: MIT
#ifndef TSHLA_EXERCISECONN_H
#define TSHLA_EXERCISECONN_H

// The exercise connection of the HLA flavours (HLA 1.3, IEEE 1516-2000,
// IEEE 1516-2010; the flavour library linked picks the RTI types through
// <tsHLAflavour.h>). It creates or joins a federation execution on an RTI
// node, keeps the class descriptions of the FOM, and hands every RTI
// callback to the program inside processIncoming, on the caller's thread.
// A connection is used from the thread that made it: neither it nor the
// RTI's ambassadors are made for two threads. A send or a drain from any
// other thread is refused (sendMessage returns false; processIncoming does
// nothing), said on OxWarn, and changes nothing.

#include <tsHLAflavour.h>

#include <ts/clock.h>
#include <ts/entityIdentifier.h>
#include <ts/exception.h>
#include <ts/string.h>
#include <tsDIS/pduFactory.h>

#include <boost/shared_ptr.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

class OxBaseMsg;
class OxClassDescRegistry;
class OxExerciseConnInitializer;
class OxDDMRegion;
class OxFomMapper;
class OxFomModel;
class OxHlaConnCore;
class OxHlaPduCarriage;
class OxHlaObject;
class OxInteraction;

typedef void (*OxRtiShutdownCb)(const char* reason, void* user);
typedef void (*OxDiscoverObjectCb)(OxHlaObject* object, void* user);
typedef void (*OxReceiveInteractionCb)(OxInteraction* interaction, void* user);
typedef void (*OxSyncPointCb)(const char* label, void* user);
typedef OxHlaFlavour::FederateAmbassador* (*OxFedAmbCreator)();
typedef std::set<boost::shared_ptr<OxDDMRegion>> OxDDMRegionSet;

// The program was built for another RTI interface or toolkit version than
// the flavour library it runs with.
class OxTsRtiMismatchException : public OxException {
public:
    OxTsRtiMismatchException(const OxString& text, const char* function, const char* file, int line)
        : OxException(text, function, file, line, nullptr) {}
};

class OxExerciseConn {
public:
    enum InitializationStatus : int {
        OxConnectionGood = 0,
        OxConnectionFomError = 1,      // a FOM file is missing, empty or malformed
        OxConnectionRtiUnreachable = 2,  // no RTI node answers at the address
        OxConnectionJoinFailed = 3,    // the RTI refused to create or join
        OxConnectionMapperFailed = 4,  // the FOM-mapper library could not be used
    };

    // The version text of the toolkit.
    static const char* tesseraVersion();

    // Creates the federation execution when it does not exist and joins it.
    // fedFile: the FOM (FED) file; modules: further FOM modules (IEEE
    // 1516-2010 only; the others ignore them). federateType names the
    // program; the federate name is it (or federateName when given) made
    // unique with the process identifier. Files are looked up beside the
    // program, in the installed data folder, then in the working folder.
    // The mapper becomes the connection's. The status says how it went; on
    // failure the reason is on OxWarn and in statusText().
    OxExerciseConn(const char* execName, const char* federateName, const char* federateType,
                   const OxString& fedFile, OxFomMapper* mapper, const OxString& rtiAddress,
                   const std::vector<OxString>& modules, InitializationStatus* status);
    // As above with a FOM-mapper library given by name (not supported: the
    // status is OxConnectionMapperFailed).
    OxExerciseConn(const char* execName, const char* federateName, const char* federateType,
                   const OxString& fedFile, const char* mapperLibrary, void* mapperInitData,
                   const OxString& rtiAddress, const std::vector<OxString>& modules,
                   InitializationStatus* status);
    // From the initializer's settings, through the built-in RPR FOM mapper
    // of its version and revision. Throws OxTsRtiMismatchException when the
    // initializer was built for another RTI interface or toolkit version.
    OxExerciseConn(const OxExerciseConnInitializer& initializer, InitializationStatus* status);
    OxExerciseConn(const OxExerciseConn&) = delete;
    OxExerciseConn& operator=(const OxExerciseConn&) = delete;
    // Resigns and disconnects; never throws, also after the RTI went away.
    virtual ~OxExerciseConn();

    InitializationStatus initializationStatus() const;
    const std::string& statusText() const;
    // The execution and federate names in use (the federate name made unique).
    const std::string& executionName() const;
    const std::string& federateName() const;

    // Handles every callback the RTI has waiting and runs the toolkit's
    // callbacks (discoveries, reflections, removals, interactions, RTI
    // shutdown) inside this call. maxWait > 0: waits up to that many seconds
    // for the first callback. The second value is unused.
    void processIncoming(double maxWait = -1.0, double unused = 0.0);

    // Called once, inside processIncoming, when the RTI node is lost or the
    // federation is shut down; the reason is never null.
    void addRtiShutdownCb(OxRtiShutdownCb callback, void* user);
    void removeRtiShutdownCb(OxRtiShutdownCb callback, void* user);
    bool rtiShutDown() const;

    // Subscriptions made after this call are passive.
    void enablePassiveSubscribe();
    bool passiveSubscribe() const;

    // For a program that takes no part in the federation's synchronization
    // (a monitor, an example simulation): from this call on, every
    // synchronization point announced to the connection is achieved at
    // once, inside processIncoming, which then runs the callback (when
    // given) with the point's label. Without it, the federation's points
    // are left to the program. The connection's own points are its own
    // affair either way.
    void achieveAnnouncedPoints(OxSyncPointCb achieved = nullptr, void* user = nullptr);

    OxClassDescRegistry* classDescRegistry();
    // The FOM the connection read (its datatypes decode values).
    const OxFomModel& fomModel() const;

    // Objects discovered of the class or a subclass (an invalid handle: of
    // every class).
    void addDiscoverObjectCb(OxHlaFlavour::ObjectClassHandle cls, OxDiscoverObjectCb callback, void* user);
    void removeDiscoverObjectCb(OxHlaFlavour::ObjectClassHandle cls, OxDiscoverObjectCb callback, void* user);
    // Interactions received of the class or a subclass (an invalid handle:
    // of every class). A region subscribes the class (or every subscribed
    // class) through it as well.
    void addReceiveInteractionCb(OxHlaFlavour::InteractionClassHandle cls, OxReceiveInteractionCb callback,
                                 void* user, boost::shared_ptr<OxDDMRegion> region = {});
    void removeReceiveInteractionCb(OxHlaFlavour::InteractionClassHandle cls, OxReceiveInteractionCb callback,
                                    void* user);

    // Sends an interaction (publishing its class on first use), or a PDU as
    // the interaction that carries its kind (carryPdus). False when the
    // class is not in the FOM, no class carries the PDU's kind, the RTI
    // refused it, the call came from another thread than the connection's,
    // or 4,096 sends are kept already. The RTI routes a class's interactions
    // once it has answered the class's publication with its subscribers, so
    // until then (a round trip to the node, the first send of a class the
    // program did not publish before) a send is kept, true returned, and the
    // later sends queue behind it in order; processIncoming sends them once
    // the RTI has answered, and so does the connection's end, waiting for
    // that 5 s at most (then sending them unanswered, said on OxWarn). A
    // kept send that does not go out after all (the RTI
    // or its node goes away, the class is unpublished, the RTI refuses it)
    // is counted and said on OxWarn, the first and then sparingly.
    bool sendMessage(const OxBaseMsg& message);

    // PDUs over HLA: a PDU of the kind travels as one interaction of the
    // class whose parameter holds the whole PDU, DIS header included, byte
    // for byte; received ones are rebuilt by the kind's creator in
    // messageFactory() and handed to the kind's message callbacks (in
    // registration order; removal is safe from inside a callback), beside
    // the interaction callbacks of the class. A parameter that is missing,
    // shorter than a DIS header, whose length field is not its size or
    // whose kind is not the class's gives no message and is counted in
    // malformedCount(). False when the FOM lacks the class; a kind keeps
    // the first class given.
    bool carryPdus(int kind, const std::string& className, const std::string& parameterName);
    OxPduFactory* messageFactory();
    void addMessageCallback(int kind, OxMessageCallback callback, void* userData);
    void removeMessageCallback(int kind, OxMessageCallback callback, void* userData);
    // Besides those PDUs, the attribute values of reflected objects that
    // did not give what their list needs (countMalformed).
    long malformedCount() const;
    void countMalformed() { ++myMalformedValues; }
    // Sound PDUs that no creator turned into a message, while someone listened.
    long unhandledCount() const;
    // The simulation address the program gives itself (0:0 until set); on
    // HLA the federation does not hand one out.
    OxSimulationAddress localSimulationAddress() const { return myAddress; }
    void setLocalSimulationAddress(const OxSimulationAddress& address) { myAddress = address; }

    // Event identifiers: a count and the issuer's name.
    void setEventIdIssuer(const OxString& issuer);
    OxString eventId();

    OxClock* connectionClock();
    // The connection takes the clock and deletes the one it replaces.
    void setConnectionClock(OxClock* clock);

    // The federate ambassador made by the creator set before construction
    // (or the toolkit's own) and the RTI ambassador; null when not joined.
    static void setFedAmbCreator(OxFedAmbCreator creator);
    OxHlaFlavour::FederateAmbassador* fedAmb();
    OxHlaFlavour::RtiAmbassador* rtiAmb();

private:
    // The toolkit's classes reach the connection's parts through its core.
    friend class OxHlaConnCore;
    std::unique_ptr<OxHlaConnCore> myCore;
    std::unique_ptr<OxHlaPduCarriage> myCarriage;
    long myMalformedValues = 0;
    OxSimulationAddress myAddress;
    std::unique_ptr<OxClock> myClock{new OxClock};
    std::string myIssuer;
    unsigned long myEventCount = 0;
};

#endif
