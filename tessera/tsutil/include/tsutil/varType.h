// SPDX-License-Identifier: MIT
#ifndef TSUTIL_VARTYPE_H
#define TSUTIL_VARTYPE_H

// Conversions of a setting's value type to and from its command-line value,
// its configuration-tree text and its schema entry.

#include <tsutil/environment.h>

#include <ts/string.h>
#include <ts/vector.h>

#include <istream>

namespace TCLAP {
struct ValueLike;
}

// The strict text forms shared by the command line and the files.
bool OxReadInt(const std::string& text, int& value);
bool OxReadDouble(const std::string& text, double& value);  // finite only
bool OxReadBool(const std::string& text, bool& value);      // true/false, 1/0, yes/no, on/off
bool OxReadVector(const std::string& text, OxVector64& value);  // "x,y,z" or "x y z"
OxString OxVectorText(const OxVector64& value);             // "x,y,z" (shortest exact form)
OxString OxDoubleText(double value);

// A command-line value read as one word with a checked text form; a bad
// word fails the stream, which the parser reports as a parse error.
template <typename T>
struct OxCheckedArg {
    typedef TCLAP::ValueLike ValueCategory;
    OxCheckedArg() = default;
    OxCheckedArg(const T& v) : value(v) {}
    T value{};
};
std::istream& operator>>(std::istream& in, OxCheckedArg<OxVector64>& arg);
std::istream& operator>>(std::istream& in, OxCheckedArg<bool>& arg);
std::istream& operator>>(std::istream& in, OxCheckedArg<int>& arg);
std::istream& operator>>(std::istream& in, OxCheckedArg<double>& arg);

template <typename T> struct OxVarType;

template <typename T, typename Arg = OxCheckedArg<T>>
struct OxCheckedVarType {
    typedef Arg ArgType;
    static ArgType convertToArgType(const T& v) { return ArgType(v); }
    static bool convertFromArgType(const ArgType& a, T& v) { v = a.value; return true; }
};

template <> struct OxVarType<int> : OxCheckedVarType<int> {
    static const char* nativeNameOfType() { return "int"; }
    static const char* argNameOfType() { return "int"; }
    static bool fromText(const OxString& t, int& v) { return OxReadInt(t.stdString(), v); }
    static OxString toText(int v) { return OxString(v); }
};

template <> struct OxVarType<double> : OxCheckedVarType<double> {
    static const char* nativeNameOfType() { return "double"; }
    static const char* argNameOfType() { return "double"; }
    static bool fromText(const OxString& t, double& v) { return OxReadDouble(t.stdString(), v); }
    static OxString toText(double v) { return OxDoubleText(v); }
};

template <> struct OxVarType<bool> : OxCheckedVarType<bool> {
    static const char* nativeNameOfType() { return "boolean"; }
    static const char* argNameOfType() { return "bool"; }
    static bool fromText(const OxString& t, bool& v) { return OxReadBool(t.stdString(), v); }
    static OxString toText(bool v) { return OxString(v ? "true" : "false"); }
};

template <> struct OxVarType<OxString> {
    typedef OxString ArgType;
    static const char* nativeNameOfType() { return "string"; }
    static const char* argNameOfType() { return "string"; }
    static ArgType convertToArgType(const OxString& v) { return v; }
    static bool convertFromArgType(const ArgType& a, OxString& v) { v = a; return true; }
    static bool fromText(const OxString& t, OxString& v) { v = t; return true; }
    static OxString toText(const OxString& v) { return v; }
};

template <> struct OxVarType<OxVector64> : OxCheckedVarType<OxVector64> {
    static const char* nativeNameOfType() { return "vector64"; }
    static const char* argNameOfType() { return "x,y,z"; }
    static bool fromText(const OxString& t, OxVector64& v) { return OxReadVector(t.stdString(), v); }
    static OxString toText(const OxVector64& v) { return OxVectorText(v); }
};

// The tree conversions, the same for every type: an object's trimmed text.
template <typename T>
void OxConvertToEnvironmentValue(OxEnvironment environment, const T& value) {
    environment.setValue(OxVarType<T>::toText(value));
}
template <typename T>
bool OxConvertFromEnvironmentValue(const OxEnvironment& environment, T& value) {
    return OxVarType<T>::fromText(environment.value(), value);
}
// A schema entry for the type: <simpleType name="T"/> under the root.
OxEnvValuePtr OxCreateSchemaType(OxEnvironment environment, const char* typeName);

#endif
