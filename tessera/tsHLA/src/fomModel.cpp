// SPDX-License-Identifier: MIT
#include <tsHLA/fomModel.h>

#include <pugixml.hpp>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_set>

namespace {

// Strips leading and trailing whitespace, so an all-blank text gives an empty string. The cast to
// unsigned char keeps std::isspace defined for bytes above 127.
std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// A value of an object-model element: the child element of that name
// (IEEE 1516-2010) or the attribute (IEEE 1516-2000).
std::string field(const pugi::xml_node& node, const char* key) {
    // A child element wins over an attribute of the same name. When neither exists, pugixml yields
    // an empty text, so the result is empty.
    pugi::xml_node child = node.child(key);
    if (child) return trimmed(child.text().get());
    return trimmed(node.attribute(key).value());
}

// Splits a comma-separated list, trims each item and drops empty items and "NA". For example, " a,
// ,NA,b" gives {"a", "b"}.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, ',')) {
        item = trimmed(item);
        if (!item.empty() && item != "NA") items.push_back(item);
    }
    return items;
}

}  // namespace

// Reads one document into a model.
class OxFomReader {
public:
    // Keeps a reference to the model, so the reader must not outlive it. The file name is used
    // only in error messages.
    OxFomReader(OxFomModel& model, const std::string& fileName) : myModel(model), myFile(fileName) {}

    bool read(const std::string& text, std::string* error) {
        // The first non-blank character picks the format: '(' or a ';' comment means HLA 1.3 FED
        // text, and anything else is parsed as XML.
        std::size_t start = text.find_first_not_of(" \t\r\n");
        if (start == std::string::npos) return fail(error, "is empty");
        if (text[start] == '(' || text[start] == ';') return readFed(text, error);
        pugi::xml_document document;
        pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
        if (!parsed) return fail(error, std::string("is not well-formed XML: ") + parsed.description());
        pugi::xml_node root = document.child("objectModel");
        if (!root) return fail(error, "is not an HLA object model (no objectModel element)");
        // Datatypes and dimensions go in before the classes. Parts already added stay in the model
        // even when a later step fails.
        readDatatypes(root.child("dataTypes"));
        for (pugi::xml_node dimension : root.child("dimensions").children("dimension")) {
            std::string name = field(dimension, "name");
            if (!name.empty()) addDimension(name);
        }
        // The && short-circuit reads interactions only once all object classes were read without
        // error.
        return readClasses(root.child("objects"), Tags{"objectClass", "attribute"}, objects(), "", 0, error) &&
               readClasses(root.child("interactions"), Tags{"interactionClass", "parameter"}, interactions(), "", 0,
                           error);
    }

private:
    // Returns false so that callers can write "return fail(...)". The error pointer may be null,
    // and then only the result reports the failure.
    bool fail(std::string* error, const std::string& what) {
        if (error) *error = "FOM file " + myFile + " " + what;
        return false;
    }

    // A linear scan keeps the first-seen order and skips repeats. Because the model persists, this
    // also holds across several loaded files.
    void addDimension(const std::string& name) {
        for (const std::string& known : myModel.myDimensions)
            if (known == name) return;
        myModel.myDimensions.push_back(name);
    }

    // The classes of one kind in the model, with their names.
    struct Kind {
        // References into the model's class vector and name maps for one kind, so that one reading
        // routine can fill either objects or interactions.
        std::vector<OxFomModel::Class>& classes;
        OxFomModel::ClassNames& names;
    };
    Kind objects() { return {myModel.myObjectClasses, myModel.myObjectNames}; }
    Kind interactions() { return {myModel.myInteractionClasses, myModel.myInteractionNames}; }
    struct Tags {
        const char* cls;
        const char* member;
    };

    // Walks nested class elements depth-first and builds dotted qualified names, for example
    // HLAobjectRoot > A > B gives "HLAobjectRoot.A.B". The depth check runs only when a class
    // element exists at that depth, so MaxClassDepth levels of nesting are allowed.
    bool readClasses(const pugi::xml_node& parent, Tags tags, Kind kind, const std::string& parentQualified,
                     int depth, std::string* error) {
        for (pugi::xml_node node : parent.children(tags.cls)) {
            if (depth >= OxFomModel::MaxClassDepth)
                return fail(error, "nests classes deeper than " + std::to_string(OxFomModel::MaxClassDepth) + " levels");
            OxFomModel::Class cls;
            cls.name = field(node, "name");
            // A nameless class is skipped together with its whole subtree, because the recursion
            // below is never reached.
            if (cls.name.empty()) continue;
            cls.qualifiedName = parentQualified.empty() ? cls.name : parentQualified + "." + cls.name;
            for (pugi::xml_node member : node.children(tags.member)) {
                OxFomModel::Member m{field(member, "name"), field(member, "dataType")};
                if (!m.name.empty()) cls.members.push_back(m);
            }
            // The 2010 format lists dimensions as child elements; otherwise they come from the
            // comma-separated "dimensions" attribute of the 2000 format.
            if (pugi::xml_node dims = node.child("dimensions"))
                for (pugi::xml_node d : dims.children("dimension")) cls.dimensions.push_back(trimmed(d.text().get()));
            else
                cls.dimensions = splitList(node.attribute("dimensions").value());
            // The name is copied before cls is moved into addClass, because the recursion needs it
            // as the parent's qualified name.
            std::string qualified = cls.qualifiedName;
            OxFomModel::addClass(kind.classes, kind.names, parentQualified, std::move(cls));
            if (!readClasses(node, tags, kind, qualified, depth + 1, error)) return false;
        }
        return true;
    }

    void readDatatypes(const pugi::xml_node& types) {
        using Datatype = OxFomModel::Datatype;
        for (pugi::xml_node n : types.child("basicDataRepresentations").children("basicData")) {
            Datatype t;
            t.kind = Datatype::Basic;
            t.name = field(n, "name");
            // std::atoi gives 0 for a missing or non-numeric size. Any endian text other than
            // exactly "Little" counts as big-endian.
            t.bits = std::atoi(field(n, "size").c_str());
            t.bigEndian = field(n, "endian") != "Little";
            // Joining interpretation and encoding lets either one mark the type as floating point.
            std::string interpretation = field(n, "interpretation") + " " + field(n, "encoding");
            t.floating = interpretation.find("floating") != std::string::npos ||
                         interpretation.find("IEEE") != std::string::npos;
            // These tests are case-sensitive substring checks. For example, a name containing
            // "octet" or "unsigned" makes the type unsigned whatever its interpretation says.
            t.isSigned = interpretation.find("unsigned") == std::string::npos &&
                         t.name.find("unsigned") == std::string::npos &&
                         t.name.find("octet") == std::string::npos;
            add(t);
        }
        for (pugi::xml_node n : types.child("simpleDataTypes").children("simpleData")) {
            Datatype t;
            t.kind = Datatype::Simple;
            t.name = field(n, "name");
            t.representation = field(n, "representation");
            add(t);
        }
        for (pugi::xml_node n : types.child("enumeratedDataTypes").children("enumeratedData")) {
            Datatype t;
            t.kind = Datatype::Enumerated;
            t.name = field(n, "name");
            t.representation = field(n, "representation");
            for (pugi::xml_node e : n.children("enumerator")) {
                std::string value = field(e, "value");
                // The value comes from the 2010 value element or else the 2000 "values" attribute.
                // Every listed value maps to the same enumerator name, and std::atoll turns
                // non-numeric text into 0.
                if (value.empty()) value = trimmed(e.attribute("values").value());
                for (const std::string& v : splitList(value)) t.enumerators[std::atoll(v.c_str())] = field(e, "name");
            }
            add(t);
        }
        for (pugi::xml_node n : types.child("arrayDataTypes").children("arrayData")) {
            Datatype t;
            t.kind = Datatype::Array;
            t.name = field(n, "name");
            t.representation = field(n, "dataType");
            std::string cardinality = field(n, "cardinality");
            // "Dynamic" is stored as cardinality 0. Other texts go through std::atoi, so an
            // unparsable cardinality also becomes 0.
            t.cardinality = cardinality == "Dynamic" ? 0 : std::atoi(cardinality.c_str());
            t.encoding = field(n, "encoding");
            add(t);
        }
        for (pugi::xml_node n : types.child("fixedRecordDataTypes").children("fixedRecordData")) {
            Datatype t;
            t.kind = Datatype::FixedRecord;
            t.name = field(n, "name");
            for (pugi::xml_node f : n.children("field")) t.fields.push_back({field(f, "name"), field(f, "dataType")});
            add(t);
        }
        for (pugi::xml_node n : types.child("variantRecordDataTypes").children("variantRecordData")) {
            Datatype t;
            t.kind = Datatype::VariantRecord;
            t.name = field(n, "name");
            t.discriminantName = field(n, "discriminant");
            t.discriminantType = field(n, "dataType");
            for (pugi::xml_node a : n.children("alternative")) {
                Datatype::Alternative alternative;
                for (pugi::xml_node e : a.children("enumerator"))
                    for (const std::string& name : splitList(e.text().get())) alternative.enumerators.push_back(name);
                // When no enumerator elements exist, the fallback is the comma-separated
                // "enumerator" attribute.
                if (alternative.enumerators.empty()) alternative.enumerators = splitList(a.attribute("enumerator").value());
                alternative.field = {field(a, "name"), field(a, "dataType")};
                // A datatype of "NA" clears the field, leaving an alternative that carries no
                // value.
                if (alternative.field.datatype == "NA") alternative.field = {};
                t.alternatives.push_back(alternative);
            }
            add(t);
        }
    }

    void add(const OxFomModel::Datatype& type) {
        // emplace never overwrites, so the first definition of a name wins, also across files.
        // Nameless types are dropped.
        if (!type.name.empty()) myModel.myDatatypes.emplace(type.name, type);
    }

    // HLA 1.3 FED: (FED (objects (class ObjectRoot (attribute a t o) (class ...)))
    // (interactions (class InteractionRoot t o (parameter p) (class ...)))).
    struct Node {
        // A node is either an atom or a list, as isList tells. "()" is a list with no elements.
        std::string atom;
        std::vector<Node> list;
        bool isList = false;
    };

    // Parses one atom or parenthesised list starting at 'at' and leaves 'at' just past it. The
    // depth limit of 64 bounds the recursion, and readFedClasses relies on that bound.
    bool parseNode(const std::string& text, std::size_t& at, Node& node, int depth, std::string* error) {
        if (depth > 64) return fail(error, "nests too deep");
        skipBlank(text, at);
        if (at >= text.size()) return fail(error, "ends early");
        if (text[at] == '(') {
            node.isList = true;
            ++at;
            for (;;) {
                skipBlank(text, at);
                if (at >= text.size()) return fail(error, "misses a closing parenthesis");
                if (text[at] == ')') {
                    ++at;
                    return true;
                }
                node.list.emplace_back();
                if (!parseNode(text, at, node.list.back(), depth + 1, error)) return false;
            }
        }
        // A ')' where a node should start means the parentheses do not balance.
        if (text[at] == ')') return fail(error, "has an unexpected closing parenthesis");
        std::size_t begin = at;
        // A quoted atom runs to the next double quote, with no escapes, and may hold spaces and
        // parentheses.
        if (text[at] == '"') {
            std::size_t end = text.find('"', at + 1);
            if (end == std::string::npos) return fail(error, "has an unterminated string");
            node.atom = text.substr(at + 1, end - at - 1);
            at = end + 1;
            return true;
        }
        // A bare atom ends at whitespace or a parenthesis. A ';' inside it therefore stays part of
        // the atom.
        while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at])) && text[at] != '(' &&
               text[at] != ')')
            ++at;
        node.atom = text.substr(begin, at - begin);
        return true;
    }

    // Skips whitespace and ';' comments, which run to the end of the line, repeating until neither
    // is left.
    static void skipBlank(const std::string& text, std::size_t& at) {
        for (;;) {
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
            if (at < text.size() && text[at] == ';') {
                while (at < text.size() && text[at] != '\n') ++at;
                continue;
            }
            return;
        }
    }

    // True for a list whose first element is the atom head, compared case-sensitively.
    static bool is(const Node& node, const char* head) {
        return node.isList && !node.list.empty() && !node.list[0].isList && node.list[0].atom == head;
    }

    // The whole text must be exactly one list. For example, "(FED) x" fails on the trailing "x".
    bool readFed(const std::string& text, std::string* error) {
        std::size_t at = 0;
        Node root;
        if (!parseNode(text, at, root, 0, error)) return false;
        skipBlank(text, at);
        if (at != text.size()) return fail(error, "has text after the closing parenthesis");
        if (!is(root, "FED")) return fail(error, "is not a FED file (no FED list)");
        // Iterating a section also visits its head atom, which is() rejects. Sections other than
        // spaces, objects and interactions are ignored.
        for (const Node& section : root.list) {
            if (is(section, "spaces")) {
                for (const Node& space : section.list)
                    if (is(space, "space"))
                        for (const Node& d : space.list)
                            if (is(d, "dimension") && d.list.size() > 1) addDimension(d.list[1].atom);
            } else if (is(section, "objects")) {
                readFedClasses(section, "attribute", objects(), "");
            } else if (is(section, "interactions")) {
                readFedClasses(section, "parameter", interactions(), "");
            }
        }
        return true;
    }

    // Bounded in depth by parseNode.
    void readFedClasses(const Node& parent, const char* memberTag, Kind kind, const std::string& parentQualified) {
        for (const Node& node : parent.list) {
            // A class list needs an atom name as its second element; other lists, including member
            // lists, are skipped here.
            if (!is(node, "class") || node.list.size() < 2 || node.list[1].isList) continue;
            OxFomModel::Class cls;
            cls.name = node.list[1].atom;
            cls.qualifiedName = parentQualified.empty() ? cls.name : parentQualified + "." + cls.name;
            for (const Node& member : node.list)
                if (is(member, memberTag) && member.list.size() > 1) cls.members.push_back({member.list[1].atom, ""});
            std::string qualified = cls.qualifiedName;
            OxFomModel::addClass(kind.classes, kind.names, parentQualified, std::move(cls));
            // Recursing into the class list itself finds nested (class ...) lists among its
            // elements.
            readFedClasses(node, memberTag, kind, qualified);
        }
    }

    OxFomModel& myModel;
    std::string myFile;
};

// Loads the files in order and stops at the first failure. Classes and types from earlier files
// stay in the model. Binary mode leaves the bytes untranslated.
bool OxFomModel::load(const std::vector<std::string>& files, std::string* error) {
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            if (error) *error = "FOM file " + file + " cannot be read";
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        if (!loadText(text.str(), file, error)) return false;
    }
    return true;
}

bool OxFomModel::loadText(const std::string& text, const std::string& fileName, std::string* error) {
    return OxFomReader(*this, fileName).read(text, error);
}

// When the qualified name is already known, its members are merged by name, existing ones first,
// and the existing index is returned. The newcomer's parent and dimensions are then ignored.
// Otherwise the class is appended, and its parent is set only if the parent's qualified name is
// already registered.
int OxFomModel::addClass(std::vector<Class>& classes, ClassNames& names, const std::string& parentQualified,
                         Class cls) {
    auto known = names.qualified.find(cls.qualifiedName);
    if (known != names.qualified.end()) {
        // A class that several modules declare: its members once.
        std::vector<Member>& members = classes[known->second].members;
        std::unordered_set<std::string> have;
        for (const Member& member : members) have.insert(member.name);
        for (const Member& member : cls.members)
            if (have.insert(member.name).second) members.push_back(member);
        return known->second;
    }
    int index = int(classes.size());
    if (!parentQualified.empty()) {
        auto parent = names.qualified.find(parentQualified);
        if (parent != names.qualified.end()) cls.parent = parent->second;
    }
    names.qualified.emplace(cls.qualifiedName, index);
    // Unlike the leaf map below, this emplace keeps the first class for a rootless name.
    names.rootless.emplace(rootlessName(cls.qualifiedName), index);
    auto leaf = names.leaf.emplace(cls.name, index);
    // A leaf name shared by two classes becomes -1, marking it ambiguous. For example, "A.X" and
    // "B.X" leave leaf["X"] at -1.
    if (!leaf.second) leaf.first->second = -1;
    classes.push_back(std::move(cls));
    return index;
}

// Returns null for an unknown name.
const OxFomModel::Datatype* OxFomModel::datatype(const std::string& name) const {
    auto found = myDatatypes.find(name);
    return found == myDatatypes.end() ? nullptr : &found->second;
}

// Drops the first segment, so "HLAobjectRoot.A.B" gives "A.B" and a name without a dot gives "".
std::string OxFomModel::rootlessName(const std::string& qualifiedName) {
    std::size_t dot = qualifiedName.find('.');
    return dot == std::string::npos ? std::string() : qualifiedName.substr(dot + 1);
}

// Tries the exact qualified name, then the rootless one. For example, "ObjectRoot.A.B" misses both
// and then finds "HLAobjectRoot.A.B" through "A.B". A bare name falls to the leaf map, where an
// ambiguous -1 stays -1.
int OxFomModel::classIndex(const ClassNames& names, const std::string& name) {
    if (name.empty()) return -1;
    auto find = [](const std::unordered_map<std::string, int>& map, const std::string& key) {
        auto found = map.find(key);
        return found == map.end() ? -1 : found->second;
    };
    int index = find(names.qualified, name);
    if (index < 0) index = find(names.rootless, name);
    if (index >= 0) return index;
    // The same path under another root's name ("ObjectRoot." for "HLAobjectRoot.").
    if (name.find('.') != std::string::npos) {
        std::string rest = rootlessName(name);
        return rest.empty() ? -1 : find(names.rootless, rest);
    }
    return find(names.leaf, name);
}

// Walks up the parent links; a class counts as its own descendant. The step bound ends the walk
// should the links form a cycle, and an index out of range gives false.
bool OxFomModel::isDescendant(const std::vector<Class>& classes, int index, int ancestor) {
    for (int steps = 0; index >= 0 && index < int(classes.size()) && steps <= int(classes.size()); ++steps) {
        if (index == ancestor) return true;
        index = classes[index].parent;
    }
    return false;
}

std::vector<OxFomModel::Member> OxFomModel::allMembers(const std::vector<Class>& classes, int index) {
    std::vector<int> chain;
    // Inserting at the front orders the chain from the root down, so inherited members come before
    // the class's own. The size bound stops a cyclic chain.
    for (int at = index; at >= 0 && at < int(classes.size()) && chain.size() <= classes.size();
         at = classes[at].parent)
        chain.insert(chain.begin(), at);
    std::vector<Member> members;
    for (int at : chain) members.insert(members.end(), classes[at].members.begin(), classes[at].members.end());
    return members;
}

// These wrappers apply the shared static helpers to either the object or the interaction tables.
int OxFomModel::objectClassIndex(const std::string& name) const { return classIndex(myObjectNames, name); }
int OxFomModel::interactionClassIndex(const std::string& name) const {
    return classIndex(myInteractionNames, name);
}
bool OxFomModel::objectIsDescendant(int index, int ancestor) const {
    return isDescendant(myObjectClasses, index, ancestor);
}
bool OxFomModel::interactionIsDescendant(int index, int ancestor) const {
    return isDescendant(myInteractionClasses, index, ancestor);
}
std::vector<OxFomModel::Member> OxFomModel::allObjectMembers(int index) const {
    return allMembers(myObjectClasses, index);
}
std::vector<OxFomModel::Member> OxFomModel::allInteractionMembers(int index) const {
    return allMembers(myInteractionClasses, index);
}
