// SPDX-License-Identifier: MIT
#ifndef KITE_KITEINITIALIZER_H
#define KITE_KITEINITIALIZER_H

#include "kiteFlavour.h"

#include <ts/vector.h>

// Every setting of the simulator: defaults, then a value the program sets,
// then the configuration file, then the command line, then the command
// line's altitude-up start position, topographic origin and world position.
// The flavour's base adds its own settings after these (the HLA builds'
// application and site numbers).
class OxKiteInitializer : public OxKiteFlavourInitializer {
public:
    // argc and argv are the command line that parseCmdLine reads; the application name is the
    // third argument.
    OxKiteInitializer(int argc, char** argv, const OxString& applicationName);
    ~OxKiteInitializer() override;

    // Overrides of the base's stages. Each stage writes into the same configuration variables, so
    // a stage that runs later replaces a value an earlier one set.
    void parseCmdLine() override;
    // The returned bool tells the caller how reading the named file went.
    bool loadRxlFile(const OxString& fileName) override;
    void initializeRxlParams() override;

    // Each setter below writes straight into its configuration variable. Each getter reads that
    // variable's current value, whichever source last set it.
    virtual void setInitialPosition(const OxVector64& v) { myInitialPosition.setValue(v); }
    virtual OxVector64 initialPosition() const { return myInitialPosition.value(); }
    virtual void setLispFileName(const OxString& name) { myLispFile.setValue(name); }
    virtual OxString lispFileName() const { return myLispFile.value(); }
    // The unsigned long is narrowed to int on the way in, and the getter returns that int.
    virtual void setDeadReckonAlgorithm(unsigned long a) { myDeadReckonAlgorithm.setValue(int(a)); }
    virtual int deadReckonAlgorithm() const { return myDeadReckonAlgorithm.value(); }
    virtual void setInitialTurnRadius(double r) { myInitialTRadius.setValue(r); }
    virtual double initialTurnRadius() const { return myInitialTRadius.value(); }
    virtual void setInitialSpeed(double s) { myInitialSpeed.setValue(s); }
    virtual double initialSpeed() const { return myInitialSpeed.value(); }
    virtual void setEntityTypeStr(const OxString& t) { myEntityTypeStr.setValue(t); }
    virtual OxString entityTypeStr() const { return myEntityTypeStr.value(); }
    virtual void setKiteMarkings(const OxString& m) { myKiteMarkings.setValue(m); }
    virtual OxString kiteMarkings() const { return myKiteMarkings.value(); }
    virtual void setKiteName(const OxString& n) { myKiteName.setValue(n); }
    virtual OxString kiteName() const { return myKiteName.value(); }
    virtual void setDestroyedToFinalDelay(double d) { myDestroyedToFinalDelay.setValue(d); }
    virtual double destroyedToFinalDelay() const { return myDestroyedToFinalDelay.value(); }
    virtual void setInitialHeading(double h) { myInitialHeading.setValue(h); }
    virtual double initialHeading() const { return myInitialHeading.value(); }
    virtual void setLethalDetonationRange(double r) { myLethalDetonationRange.setValue(r); }
    virtual double lethalDetonationRange() const { return myLethalDetonationRange.value(); }
    virtual void setMunitionFlightTime(double t) { myMunitionFlightTime.setValue(t); }
    virtual double munitionFlightTime() const { return myMunitionFlightTime.value(); }
    virtual void setInitialPitch(double p) { myInitialPitch.setValue(p); }
    virtual double initialPitch() const { return myInitialPitch.value(); }
    virtual void setInitialRoll(double r) { myInitialRoll.setValue(r); }
    virtual double initialRoll() const { return myInitialRoll.value(); }
    virtual void setAutoRoll(bool on) { myAutoRoll.setValue(on); }
    virtual bool autoRoll() const { return myAutoRoll.value(); }
    virtual void setEntityNumber(int n) { myEntNum.setValue(n); }
    virtual int entityNumber() const { return myEntNum.value(); }
    virtual void setHaveArtParts(bool on) { myHaveArtParts.setValue(on); }
    virtual bool haveArtParts() const { return myHaveArtParts.value(); }
    virtual void setDeltaTime(double dt) { myDeltaTime.setValue(dt); }
    virtual double deltaTime() const { return myDeltaTime.value(); }
    virtual void setRefLatitude(double lat) { myRefLatitude.setValue(lat); }
    virtual double refLatitude() const { return myRefLatitude.value(); }
    virtual void setRefLongitude(double lon) { myRefLongitude.setValue(lon); }
    virtual double refLongitude() const { return myRefLongitude.value(); }
private:
    // Private, so only this class's own members can run it.
    void applyCommandLineForms();

    // The start position as a double-precision vector.
    OxConfigVariable<OxVector64> myInitialPosition;
    OxConfigVariable<OxString> myLispFile;
    // Held as an int, although its setter takes an unsigned long.
    OxConfigVariable<int> myDeadReckonAlgorithm;
    OxConfigVariable<double> myInitialTRadius;
    OxConfigVariable<double> myInitialSpeed;
    OxConfigVariable<OxString> myEntityTypeStr;
    OxConfigVariable<OxString> myKiteMarkings;
    OxConfigVariable<OxString> myKiteName;
    OxConfigVariable<double> myDestroyedToFinalDelay;
    OxConfigVariable<double> myInitialHeading;
    // myTopoOrigin and myWorldPos have no accessors, so only this class's own members read or
    // write them.
    OxConfigVariable<OxString> myTopoOrigin;
    OxConfigVariable<OxVector64> myWorldPos;
    OxConfigVariable<double> myLethalDetonationRange;
    OxConfigVariable<double> myMunitionFlightTime;
    OxConfigVariable<double> myInitialPitch;
    OxConfigVariable<double> myInitialRoll;
    // These bool settings have int counterparts below, myAutoRollFromFile and
    // myHaveArtPartsFromFile.
    OxConfigVariable<bool> myAutoRoll;
    OxConfigVariable<int> myEntNum;
    OxConfigVariable<bool> myHaveArtParts;
    OxConfigVariable<double> myRefLatitude;
    OxConfigVariable<double> myRefLongitude;
    OxConfigVariable<double> myDeltaTime;

    // Values of the LISP-like language only.
    int myAutoRollFromFile = 1;
    // Defaults to 0 (off), whereas myAutoRollFromFile defaults to 1. Both are ints standing beside
    // bool configuration variables.
    int myHaveArtPartsFromFile = 0;
    // A plain array of three doubles, separate from the OxVector64 in myInitialPosition. Its
    // default is not all zero: the third component is nonzero.
    double myInitialPos[3] = {0.0, 0.0, -1230.0};
};

#endif
