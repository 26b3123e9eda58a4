// SPDX-License-Identifier: MIT
#include <rxl/rxlEnvironment.h>

#include <ts/notify.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

struct Token {
    enum Kind { Open, Close, Atom, Text, End, Bad } kind;
    std::string text;
    int line;
};

// Splits the text into parentheses, atoms and strings.
class Lexer {
public:
    // Only a reference to the text is kept, so the string must outlive the lexer; read keeps both
    // on its own stack.
    explicit Lexer(const std::string& text) : myText(text) {}
    // Gives one token per call; once the text is used up, every further call gives End. A Bad
    // token carries its message in text.
    Token next() {
        skipBlanks();
        if (myPos >= myText.size()) return {Token::End, "", myLine};
        char c = myText[myPos];
        if (c == '(') return ++myPos, Token{Token::Open, "(", myLine};
        if (c == ')') return ++myPos, Token{Token::Close, ")", myLine};
        if (c == '"') return quoted();
        std::string atom;
        // The loop never produces an empty atom: skipBlanks has already passed whitespace and ';',
        // and '(' ')' '"' were handled above. An atom ends at a ';', so "3;x" gives the atom "3"
        // and the next call skips the comment.
        while (myPos < myText.size() && !std::isspace((unsigned char)myText[myPos]) && myText[myPos] != '(' &&
               myText[myPos] != ')' && myText[myPos] != '"' && myText[myPos] != ';')
            atom += myText[myPos++];
        return {Token::Atom, atom, myLine};
    }

private:
    void skipBlanks() {
        while (myPos < myText.size()) {
            char c = myText[myPos];
            // A comment runs up to the newline but leaves it, so the whitespace branch below still
            // counts the line.
            if (c == ';') {
                while (myPos < myText.size() && myText[myPos] != '\n') ++myPos;
            } else if (std::isspace((unsigned char)c)) {
                if (c == '\n') ++myLine;
                ++myPos;
            } else {
                break;
            }
        }
    }
    Token quoted() {
        // The token keeps the line of its opening quote, even when the string spans several lines.
        int line = myLine;
        std::string text;
        // A backslash takes the next character as it is, so \" gives a quote and \n gives the
        // letter n. A string with no closing quote before the end of the text gives Bad, which
        // stops read.
        for (++myPos; myPos < myText.size(); ++myPos) {
            char c = myText[myPos];
            if (c == '"') return ++myPos, Token{Token::Text, text, line};
            if (c == '\\' && myPos + 1 < myText.size()) c = myText[++myPos];
            if (c == '\n') ++myLine;
            text += c;
        }
        return {Token::Bad, "unterminated string", line};
    }
    const std::string& myText;
    std::size_t myPos = 0;
    int myLine = 1;
};

bool readInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // Trailing characters fail the read, so "12x" or "3.5" is not a whole number. The explicit
    // range check matters where long is wider than int.
    if (errno != 0 || *end != '\0' || v < -2147483647L - 1 || v > 2147483647L) return false;
    value = int(v);
    return true;
}

bool readDouble(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // Overflow sets errno, and isfinite rejects an atom such as "inf" or "nan". Either way the
    // setting keeps its value.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    value = v;
    return true;
}

}  // namespace

// emplace never overwrites: binding a name already bound returns false and keeps the first
// binding. A null accept takes every value that parses.
bool OxRxlEnvironment::bindInt(const OxString& name, int* target, Accept<int> accept) {
    return myBindings.emplace(name.stdString(), Binding{Binding::Int, target, accept, nullptr, nullptr}).second;
}

bool OxRxlEnvironment::bindDouble(const OxString& name, double* target, Accept<double> accept) {
    return myBindings.emplace(name.stdString(), Binding{Binding::Double, target, nullptr, accept, nullptr}).second;
}

bool OxRxlEnvironment::bindString(const OxString& name, OxString* target, Accept<OxString> accept) {
    return myBindings.emplace(name.stdString(), Binding{Binding::String, target, nullptr, nullptr, accept}).second;
}

bool OxRxlEnvironment::load(const OxString& fileName) {
    std::ifstream in(fileName.c_str(), std::ios::binary);
    if (!in) return false;
    std::string text;
    char chunk[4096];
    // The last read is partial, so it fails, but its gcount is still above zero and it is
    // appended. The next read gives zero and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, std::size_t(in.gcount()));
        // The size is checked after each chunk, so at most one chunk past MaxFileSize is read
        // before giving up.
        if (long(text.size()) > MaxFileSize) {
            OxWarn->printf("%s: larger than %ld bytes; not read\n", fileName.c_str(), MaxFileSize);
            return false;
        }
    }
    // Returns true once the file was read, even if read warned about every form.
    read(text, fileName);
    return true;
}

void OxRxlEnvironment::read(const std::string& text, const OxString& source) {
    Lexer lexer(text);
    for (;;) {
        Token open = lexer.next();
        if (open.kind == Token::End) return;
        if (open.kind != Token::Open) {
            OxWarn->printf("%s:%d: expected (setq NAME VALUE); skipped '%s'\n", source.c_str(), open.line,
                           open.text.c_str());
            // After an unterminated string nothing more can be split reliably, so the rest is
            // dropped. A stray atom or ')' only skips that token.
            if (open.kind == Token::Bad) return;
            continue;
        }
        // One form: read to its closing parenthesis (no nesting allowed).
        std::vector<Token> parts;
        Token t = lexer.next();
        // An Open here means a nested form. It stops the loop and, below, the rest of the file.
        while (t.kind != Token::Close && t.kind != Token::End && t.kind != Token::Bad && t.kind != Token::Open) {
            parts.push_back(t);
            t = lexer.next();
        }
        if (t.kind == Token::Bad) {
            OxWarn->printf("%s:%d: %s; the rest of the file is skipped\n", source.c_str(), t.line, t.text.c_str());
            return;
        }
        if (t.kind != Token::Close) {
            OxWarn->printf("%s:%d: unfinished or nested form; the rest of the file is skipped\n", source.c_str(),
                           open.line);
            return;
        }
        // (setq width 3) gives the three parts setq, width and 3. The value may be an atom or a
        // string, and the kind is passed on as quoted.
        if (parts.size() != 3 || parts[0].kind != Token::Atom || parts[0].text != "setq" ||
            parts[1].kind != Token::Atom) {
            OxWarn->printf("%s:%d: only (setq NAME VALUE) is understood; form skipped\n", source.c_str(), open.line);
            continue;
        }
        assign(parts[1].text, parts[2].text, parts[2].kind == Token::Text, source, open.line);
    }
}

void OxRxlEnvironment::assign(const std::string& name, const std::string& token, bool quoted, const OxString& source,
                              int line) {
    auto found = myBindings.find(name);
    if (found == myBindings.end()) {
        OxWarn->printf("%s:%d: unknown setting '%s'; ignored\n", source.c_str(), line, name.c_str());
        return;
    }
    Binding& b = found->second;
    bool ok = false;
    switch (b.type) {
    case Binding::Int: {
        int v;
        ok = !quoted && readInt(token, v);
        // When accept refuses the value, ok stays true: the target keeps its value and no warning
        // is printed.
        if (ok && (!b.acceptInt || b.acceptInt(v))) *static_cast<int*>(b.target) = v;
        break;
    }
    case Binding::Double: {
        double v;
        ok = !quoted && readDouble(token, v);
        if (ok && (!b.acceptDouble || b.acceptDouble(v))) *static_cast<double*>(b.target) = v;
        break;
    }
    case Binding::String:
        ok = quoted;
        // Only a quoted token is taken for a string, so (setq name abc) warns and keeps the
        // previous value.
        if (ok && (!b.acceptString || b.acceptString(OxString(token)))) *static_cast<OxString*>(b.target) = token;
        break;
    }
    if (!ok)
        OxWarn->printf("%s:%d: setting %s: '%s' is not a %s; keeping the previous value\n", source.c_str(), line,
                       name.c_str(), token.c_str(),
                       b.type == Binding::Int ? "whole number" : b.type == Binding::Double ? "finite number" : "string");
}
