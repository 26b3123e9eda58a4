// SPDX-License-Identifier: MIT
#include <tsutil/environment.h>

#include <pugixml.hpp>

namespace {
// Null values and attributes map to an empty node. That is how every method below treats a view
// without an element or document root.
pugi::xml_node nodeOf(const OxEnvValuePtr& v) {
    return v && v->kind() != OxEnvValue::Attribute ? pugi::xml_node(static_cast<pugi::xml_node_struct*>(v->entry()))
                                                    : pugi::xml_node();
}
// Non-attribute values map to an empty attribute.
pugi::xml_attribute attributeOf(const OxEnvValue& v) {
    return v.kind() == OxEnvValue::Attribute
               ? pugi::xml_attribute(static_cast<pugi::xml_attribute_struct*>(v.entry()))
               : pugi::xml_attribute();
}
pugi::xml_document& documentOf(const std::shared_ptr<void>& tree) { return *static_cast<pugi::xml_document*>(tree.get()); }

// The deleter casts back to the document type, because a shared_ptr<void> would not otherwise
// delete a document.
std::shared_ptr<void> newTree() {
    return std::shared_ptr<void>(new pugi::xml_document, [](void* d) { delete static_cast<pugi::xml_document*>(d); });
}

// Null text is treated as empty. "  5 \n" gives "5", and a text made only of blanks gives "".
OxString trimmed(const char* text) {
    std::string s(text ? text : "");
    std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return OxString("");
    std::size_t last = s.find_last_not_of(" \t\r\n");
    return OxString(s.substr(first, last - first + 1));
}
}

OxString OxEnvValue::name() const {
    if (myKind == Attribute) return OxString(attributeOf(*this).name());
    return OxString(pugi::xml_node(static_cast<pugi::xml_node_struct*>(myEntry)).name());
}

// For an object this is the value of its first character-data child, so text after a child element
// is not included.
OxString OxEnvValue::text() const {
    if (myKind == Attribute) return OxString(attributeOf(*this).value());
    return OxString(pugi::xml_node(static_cast<pugi::xml_node_struct*>(myEntry)).child_value());
}

OxEnvValuePtr OxEnvObject::castToObject(const OxEnvValuePtr& value) {
    return value && value->kind() == OxEnvValue::Object ? value : OxEnvValuePtr();
}

// The root is the document node itself, so added objects become top-level elements. addAttribute
// and setValue do nothing on it, because its type is not an element.
OxEnvironment::OxEnvironment() : myTree(newTree()) {
    myRoot.reset(new OxEnvValue(myTree, documentOf(myTree).internal_object(), OxEnvValue::Object));
}

bool OxEnvironment::fromText(const std::string& text, OxEnvironment& environment, OxString& reason) {
    // Parsing into a fresh tree leaves the target untouched when parsing fails. The assignment
    // then makes the target share the new tree.
    OxEnvironment fresh;
    pugi::xml_parse_result result = documentOf(fresh.myTree).load_buffer(text.data(), text.size());
    if (!result) {
        // For example, "Error parsing start element tag at byte 17".
        reason = OxString(result.description()) + " at byte " + OxString(int(result.offset));
        return false;
    }
    environment = fresh;
    return true;
}

bool OxEnvironment::fromFile(const OxString& fileName, OxEnvironment& environment, OxString& reason) {
    OxEnvironment fresh;
    pugi::xml_parse_result result = documentOf(fresh.myTree).load_file(fileName.c_str());
    if (!result) {
        // A missing or unreadable file gives the same "cannot be read" text as the other loader.
        // Any other failure carries the parser's description and offset.
        reason = result.status == pugi::status_file_not_found || result.status == pugi::status_io_error
                     ? OxString("cannot be read")
                     : "does not parse: " + OxString(result.description()) + " at byte " +
                           OxString(int(result.offset));
        return false;
    }
    environment = fresh;
    return true;
}

bool OxEnvironment::save(const OxString& fileName) const { return documentOf(myTree).save_file(fileName.c_str()); }

// Serialises the whole document, whatever the root of this view is.
std::string OxEnvironment::text() const {
    struct Writer : pugi::xml_writer {
        std::string out;
        void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
    } writer;
    documentOf(myTree).save(writer);
    return writer.out;
}

// Matching attributes come first and elements after them, whatever their order in the document.
// Each result holds the tree, so it stays valid after this view is gone.
std::vector<OxEnvValuePtr> OxEnvironment::getObjectsByName(const OxString& name) const {
    std::vector<OxEnvValuePtr> found;
    pugi::xml_node root = nodeOf(myRoot);
    if (!root) return found;
    for (pugi::xml_attribute a : root.attributes())
        if (name == a.name())
            found.emplace_back(new OxEnvValue(myRoot->tree(), a.internal_object(), OxEnvValue::Attribute));
    // children(name) also yields other named nodes, so the type check keeps elements only.
    for (pugi::xml_node child : root.children(name.c_str()))
        if (child.type() == pugi::node_element)
            found.emplace_back(new OxEnvValue(myRoot->tree(), child.internal_object(), OxEnvValue::Object));
    return found;
}

// The new element goes after the root's existing children, and the result shares this view's tree.
OxEnvValuePtr OxEnvironment::addObject(const OxString& name) {
    pugi::xml_node root = nodeOf(myRoot);
    if (!root) return OxEnvValuePtr();
    pugi::xml_node child = root.append_child(name.c_str());
    return OxEnvValuePtr(new OxEnvValue(myRoot->tree(), child.internal_object(), OxEnvValue::Object));
}

// The comment is appended after the root's existing children.
OxEnvValuePtr OxEnvironment::addComment(const OxString& text) {
    pugi::xml_node root = nodeOf(myRoot);
    if (!root) return OxEnvValuePtr();
    pugi::xml_node comment = root.append_child(pugi::node_comment);
    comment.set_value(text.c_str());
    return OxEnvValuePtr(new OxEnvValue(myRoot->tree(), comment.internal_object(), OxEnvValue::Comment));
}

void OxEnvironment::addAttribute(const OxString& name, const OxString& value) {
    pugi::xml_node root = nodeOf(myRoot);
    // The attribute is appended even if one with that name exists, so a repeated call leaves
    // duplicates that getObjectsByName returns in order.
    if (root && root.type() == pugi::node_element) root.append_attribute(name.c_str()).set_value(value.c_str());
}

OxString OxEnvironment::value() const {
    pugi::xml_node root = nodeOf(myRoot);
    // A rootless view gives "", which OxConvertFromEnvironmentValue then hands to the type's text
    // reader.
    return root ? trimmed(root.child_value()) : OxString("");
}

void OxEnvironment::setValue(const OxString& text) {
    pugi::xml_node root = nodeOf(myRoot);
    // text().set replaces the first character-data child, or adds one when there is none.
    if (root && root.type() == pugi::node_element) root.text().set(text.c_str());
}
