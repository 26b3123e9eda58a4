// SPDX-License-Identifier: MIT
#ifndef TSUTIL_ENVIRONMENT_H
#define TSUTIL_ENVIRONMENT_H

#include <ts/string.h>

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

// One entry of a configuration tree: an object (element), an attribute or
// a comment. It keeps its tree alive.
class OxEnvValue {
public:
    enum Kind { Object, Attribute, Comment };
    OxEnvValue(std::shared_ptr<void> tree, void* entry, Kind kind) : myTree(tree), myEntry(entry), myKind(kind) {}
    Kind kind() const { return myKind; }
    void* entry() const { return myEntry; }
    const std::shared_ptr<void>& tree() const { return myTree; }
    OxString name() const;
    // The entry's text: an object's character data, an attribute's value.
    OxString text() const;
private:
    std::shared_ptr<void> myTree;
    void* myEntry;
    Kind myKind;
};
typedef boost::shared_ptr<OxEnvValue> OxEnvValuePtr;

class OxEnvObject {
public:
    // The entry when it is an object, else null (also for null).
    static OxEnvValuePtr castToObject(const OxEnvValuePtr& value);
};

// A copyable view of a configuration tree (an XML document), rooted at one
// of its objects. A view without a root finds nothing and adds nothing.
class OxEnvironment {
public:
    // A new empty tree, rooted at its document.
    OxEnvironment();

    // Reads an XML file; false (with the reason) when it cannot be read or parsed.
    static bool fromFile(const OxString& fileName, OxEnvironment& environment, OxString& reason);
    static bool fromText(const std::string& text, OxEnvironment& environment, OxString& reason);
    bool save(const OxString& fileName) const;
    std::string text() const;

    OxEnvValuePtr root() const { return myRoot; }
    void setRoot(const OxEnvValuePtr& root) { myRoot = root; }

    // The root's child objects and attributes that carry the name, in order.
    std::vector<OxEnvValuePtr> getObjectsByName(const OxString& name) const;
    OxEnvValuePtr addObject(const OxString& name);
    OxEnvValuePtr addComment(const OxString& text);
    void addAttribute(const OxString& name, const OxString& value);

    // The root object's character data, trimmed of surrounding blanks.
    OxString value() const;
    void setValue(const OxString& text);

private:
    std::shared_ptr<void> myTree;
    OxEnvValuePtr myRoot;
};

#endif
