// SPDX-License-Identifier: MIT
#ifndef TSUTIL_CONFIGVARIABLE_H
#define TSUTIL_CONFIGVARIABLE_H

// Named settings that take their value from a default, a configuration file
// and the command line, and the group that holds them.

#include <tsutil/environment.h>
#include <tsutil/varType.h>

#include <OxCmdLine.h>
#include <ts/notify.h>

#include <cstdio>
#include <functional>
#include <set>
#include <vector>

class OxBaseConfigVariable;

// Settings in their order of declaration, found in a configuration tree
// under the object that carries the group's name.
class OxVariableGroup {
public:
    explicit OxVariableGroup(const OxString& name) : myName(name) {}
    virtual ~OxVariableGroup() = default;
    const OxString& groupName() const { return myName; }
    void add(OxBaseConfigVariable* variable) { myVariables.push_back(variable); }
    void remove(OxBaseConfigVariable* variable);
    const std::vector<OxBaseConfigVariable*>& variables() const { return myVariables; }
    // The environment's root when it is the group's object, else its single
    // child object of the group's name; null when there is none.
    OxEnvValuePtr getGroupValue(OxEnvironment environment) const;
private:
    OxString myName;
    std::vector<OxBaseConfigVariable*> myVariables;
};

class OxBaseConfigVariable {
public:
    enum OxVariableScope { OxScopeConfigOnly = 1, OxScopeCommandLineOnly = 2, OxScopeCommandLineAndConfig = 3 };

    OxBaseConfigVariable(OxVariableGroup* group, OxVariableScope scope, const OxString& description)
        : myScope(scope), myDescription(description), myGroupOfBase(group) {
        if (group) group->add(this);
    }
    OxBaseConfigVariable(const OxBaseConfigVariable&) = delete;
    OxBaseConfigVariable& operator=(const OxBaseConfigVariable&) = delete;
    virtual ~OxBaseConfigVariable() {
        if (myGroupOfBase) myGroupOfBase->remove(this);
        delete myArg;
    }

    virtual const OxString& name() const = 0;
    virtual bool isRequired() const = 0;
    virtual void getCommandLineArg(OxCmdLine::CmdLine& cmd) = 0;
    virtual void updateFromCommandLineArg() = 0;
    virtual void getEnvironmentSchemaType(OxEnvironment environment, std::set<OxString>& types) const = 0;
    virtual OxEnvValuePtr getEnvironmentValue(OxEnvironment environment) = 0;
    virtual void updateFromEnvironment(OxEnvironment environment) = 0;
    virtual OxString type() const = 0;

    OxVariableScope scope() const { return myScope; }
    bool hasCommandLineOption() const { return myScope == 2 || myScope == 3; }
    bool setOnCommandLine() const { return mySetOnCommandLine; }
    const OxString& description() const { return myDescription; }
    OxCmdLine::Arg* commandLineArg() const { return myArg; }

protected:
    OxVariableScope myScope;
    bool mySetOnCommandLine = false;
    OxCmdLine::Arg* myArg = nullptr;
    OxString myDescription;

private:
    OxVariableGroup* myGroupOfBase;
};

// One setting of value type T. A check, when set, refuses values the
// program cannot use. From a configuration file a refused value keeps the
// previous one and warns, naming the setting; on the command line it is a
// parse error, which the command line reports and ends the program with
// (or throws, when parsed without exitOnFailure).
template <typename T>
class OxConfigVariable : public OxBaseConfigVariable {
public:
    typedef T ValueType;
    typedef std::function<bool(const T&, OxString& reason)> Check;

    OxConfigVariable(OxVariableGroup& group, const OxString& name, T value, const OxString& description,
                     OxVariableScope scope, bool required = false, const OxString& flag = "")
        : OxBaseConfigVariable(&group, scope, description), myName(name), myFlag(flag), myRequired(required),
          myGroup(&group), myDefault(value), myValue(value) {
        // "topo&Origin": long option topoOrigin, short option O. A trailing
        // '&' gives no short option; only the first '&' counts.
        std::string text = myName.stdString();
        std::size_t mark = text.find('&');
        if (mark != std::string::npos) {
            myFlag = mark + 1 < text.size() ? OxString(text.substr(mark + 1, 1)) : OxString("");
            text.erase(mark, 1);
            myName = text;
        }
    }

    const OxString& name() const override { return myName; }
    const OxString& flag() const { return myFlag; }
    bool isRequired() const override { return myRequired; }
    const T& defaultValue() const { return myDefault; }
    const T& value() const { return myValue; }
    T& value() { return myValue; }
    // Sets the value as the program does (no check).
    void setValue(const T& value) { myValue = value; }
    void setCheck(Check check) { myCheck = check; }

    // Takes the value when the check allows it; else warns, naming the
    // setting and where the value came from, and keeps the current one.
    bool offer(const T& value, const char* source) {
        OxString reason;
        if (myCheck && !myCheck(value, reason)) {
            OxWarn->printf("Setting %s: %s value %s refused (%s); keeping %s\n", myName.c_str(), source,
                           OxVarType<T>::toText(value).c_str(), reason.c_str(),
                           OxVarType<T>::toText(myValue).c_str());
            return false;
        }
        myValue = value;
        return true;
    }

    void getCommandLineArg(OxCmdLine::CmdLine& cmd) override {
        if (!hasCommandLineOption()) return;
        if (!myArg)
            myArg = new OxCmdLine::ValueArg<typename OxVarType<T>::ArgType>(
                myFlag.stdString(), myName.stdString(), myDescription.stdString(), myRequired,
                OxVarType<T>::convertToArgType(myValue), &myConstraint);
        cmd.add(myArg);
    }

    void updateFromCommandLineArg() override {
        auto* arg = dynamic_cast<OxCmdLine::ValueArg<typename OxVarType<T>::ArgType>*>(myArg);
        if (!arg || !arg->isSet()) return;
        T value = myValue;
        if (OxVarType<T>::convertFromArgType(arg->getValue(), value) && offer(value, "command-line"))
            mySetOnCommandLine = true;
    }

    void getEnvironmentSchemaType(OxEnvironment environment, std::set<OxString>& types) const override {
        OxString t = type();
        if (types.count(t)) return;
        types.insert(t);
        OxEnvValuePtr node = OxCreateSchemaType(environment, OxVarType<T>::nativeNameOfType());
        if (!myRequired) {
            OxEnvironment at(environment);
            at.setRoot(node);
            at.addAttribute("minOccurs", "0");
        }
    }

    OxEnvValuePtr getEnvironmentValue(OxEnvironment environment) override {
        if (myDescription.length() > 0) environment.addComment(myDescription);
        OxEnvValuePtr node = environment.addObject(myName);
        OxEnvironment at(environment);
        at.setRoot(node);
        OxConvertToEnvironmentValue(at, myValue);
        return node;
    }

    void updateFromEnvironment(OxEnvironment environment) override {
        if (myGroup) environment.setRoot(myGroup->getGroupValue(environment));
        std::vector<OxEnvValuePtr> entries = environment.getObjectsByName(myName);
        if (entries.empty()) return;
        if (entries.size() > 1) {
            std::printf("Unable to get from Environment, Object not unique\n");
            std::fflush(stdout);
            return;
        }
        OxEnvValuePtr object = OxEnvObject::castToObject(entries.front());
        if (!object) {
            std::printf("Environment Object wrong type.\n");
            std::fflush(stdout);
            return;
        }
        OxEnvironment at(environment);
        at.setRoot(object);
        T value = myValue;
        if (!OxConvertFromEnvironmentValue(at, value)) {
            OxWarn->printf("Setting %s: file value '%s' is not a valid %s; keeping %s\n", myName.c_str(),
                           at.value().c_str(), OxVarType<T>::nativeNameOfType(),
                           OxVarType<T>::toText(myValue).c_str());
            return;
        }
        offer(value, "file");
    }

    OxString type() const override { return OxString(OxVarType<T>::nativeNameOfType()); }

private:
    typedef typename OxVarType<T>::ArgType ArgType;

    // The check on the command line: the parser asks it while it reads the
    // option's word and raises the parse error, with the reason, when it
    // refuses. It keeps the option's type text in the usage.
    class CommandLineCheck : public OxCmdLine::Constraint<ArgType> {
    public:
        explicit CommandLineCheck(const OxConfigVariable& variable) : myVariable(variable) {}
        std::string description() const override { return myReason.stdString(); }
        std::string shortID() const override { return OxVarType<T>::argNameOfType(); }
        bool check(const ArgType& word) const override {
            T value = myVariable.myValue;
            myReason = OxString("not a valid ") + OxVarType<T>::nativeNameOfType();
            if (!OxVarType<T>::convertFromArgType(word, value)) return false;
            myReason = "";
            return !myVariable.myCheck || myVariable.myCheck(value, myReason);
        }
    private:
        const OxConfigVariable& myVariable;
        mutable OxString myReason;
    };

    OxString myName;
    OxString myFlag;
    bool myRequired;
    OxVariableGroup* myGroup;
    T myDefault;
    T myValue;
    Check myCheck;
    CommandLineCheck myConstraint{*this};
};

#endif
