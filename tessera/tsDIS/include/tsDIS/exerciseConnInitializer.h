// SPDX-License-Identifier: MIT
#ifndef TSDIS_EXERCISECONNINITIALIZER_H
#define TSDIS_EXERCISECONNINITIALIZER_H

// The settings a DIS exercise connection is built from.
class OxExerciseConnInitializer {
public:
    // The port comes from the environment variable OX_DIS_PORT when it
    // holds a port number, else 3000.
    OxExerciseConnInitializer();
    virtual ~OxExerciseConnInitializer();

    int port() const { return myPort; }
    void setPort(int port) { myPort = port; }
    int exerciseId() const { return myExercise; }
    void setExerciseId(int exercise) { myExercise = exercise; }
    int siteId() const { return mySite; }
    void setSiteId(int site) { mySite = site; }
    int applicationNumber() const { return myApplication; }
    void setApplicationNumber(int application) { myApplication = application; }
    // 0: PDUs go out with the version they were built with.
    int disVersionToSend() const { return myVersion; }
    void setDisVersionToSend(int version) { myVersion = version; }
    // -1: time stamps are left as built; 0 relative, 1 absolute.
    int timeStampType() const { return myTimeStampType; }
    void setTimeStampType(int type) { myTimeStampType = type; }

    static constexpr int DefaultPort = 3000;
    // The toolkit's version text.
    static const char* tesseraVersion() { return "Tessera stand-in 1.2.0 (DIS)"; }

private:
    int myPort;
    int myExercise = 1;
    int mySite = 1;
    int myApplication = 1;
    int myVersion = 0;
    int myTimeStampType = -1;
};

#endif
