// SPDX-License-Identifier: MIT
#ifndef RXL_RXLENVIRONMENT_H
#define RXL_RXLENVIRONMENT_H

#include <ts/string.h>

#include <functional>
#include <map>

// The LISP-like configuration language, read as data: a file is a list of
// forms (setq NAME VALUE), with ';' comments and "..." strings. Only bound
// names are written, each with a value of its bound type; nothing is ever
// evaluated, and there is no include. Anything else is reported on OxWarn
// and skipped.
class OxRxlEnvironment {
public:
    // A check that may refuse a value (it then warns itself); true takes it.
    template <typename T> using Accept = std::function<bool(const T&)>;

    // Binds the name to a value; a file that sets the name writes it there,
    // after the check when one is given. False when the name is already bound.
    bool bindInt(const OxString& name, int* target, Accept<int> accept = nullptr);
    bool bindDouble(const OxString& name, double* target, Accept<double> accept = nullptr);
    bool bindString(const OxString& name, OxString* target, Accept<OxString> accept = nullptr);

    // Binds a configuration variable's name to its current value, through
    // the variable's own checked assignment.
    template <typename Variable>
    bool registerConfigVar(Variable& variable) {
        return bind(variable.name(), &variable.value(),
                    [&variable](const typename Variable::ValueType& v) { return variable.offer(v, "file"); });
    }

    // Reads a file; false when it cannot be read or is larger than the limit.
    bool load(const OxString& fileName);
    // Reads text as a file's contents; the name is used in warnings.
    void read(const std::string& text, const OxString& sourceName);

    static constexpr long MaxFileSize = 1 << 20;

private:
    struct Binding {
        enum Type { Int, Double, String } type;
        void* target;
        Accept<int> acceptInt;
        Accept<double> acceptDouble;
        Accept<OxString> acceptString;
    };
    bool bind(const OxString& name, int* target, Accept<int> accept) { return bindInt(name, target, accept); }
    bool bind(const OxString& name, double* target, Accept<double> accept) {
        return bindDouble(name, target, accept);
    }
    bool bind(const OxString& name, OxString* target, Accept<OxString> accept) {
        return bindString(name, target, accept);
    }
    void assign(const std::string& name, const std::string& token, bool quoted, const OxString& source, int line);

    std::map<std::string, Binding> myBindings;
};

#endif
