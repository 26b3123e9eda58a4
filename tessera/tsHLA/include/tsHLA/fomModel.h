// SPDX-License-Identifier: MIT
#ifndef TSHLA_FOMMODEL_H
#define TSHLA_FOMMODEL_H

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// The federation object model of a connection, read from its FOM files: the
// object and interaction classes with their members, the dimensions and the
// datatypes. Reads IEEE 1516-2010 modules, IEEE 1516-2000 object models and
// HLA 1.3 FED files; a federation's modules merge into one model.
class OxFomModel {
public:
    // An attribute or a parameter.
    struct Member {
        std::string name;
        std::string datatype;  // empty when the file gives none (FED files)
    };
    // An object or interaction class. Classes are kept in file order; a
    // class's parent comes before it.
    struct Class {
        std::string name;           // leaf name, "Aircraft"
        std::string qualifiedName;  // "HLAobjectRoot.BaseEntity.PhysicalEntity.Platform.Aircraft"
        int parent = -1;            // index of the parent class, -1 for a root
        std::vector<Member> members;  // declared in this class
        std::vector<std::string> dimensions;
    };
    // A datatype of the FOM: how a value of it is encoded.
    struct Datatype {
        enum Kind { Basic, Simple, Enumerated, Array, FixedRecord, VariantRecord };
        Kind kind = Basic;
        std::string name;
        // Basic: size in bits and byte order.
        int bits = 0;
        bool bigEndian = true;
        bool floating = false;
        bool isSigned = true;
        // Simple and enumerated: the representation; array: the element type.
        std::string representation;
        // Array: fixed cardinality (> 0) or dynamic (0), and the encoding
        // (HLAfixedArray, HLAvariableArray, or one that runs to the end).
        int cardinality = 0;
        std::string encoding;
        // Enumerated: value -> enumerator name.
        std::map<long long, std::string> enumerators;
        // Records: field names and types; variant: the discriminant and its
        // alternatives (enumerator names or "HLAother" -> field).
        std::vector<Member> fields;
        std::string discriminantName, discriminantType;
        struct Alternative {
            std::vector<std::string> enumerators;
            Member field;  // empty name: no value
        };
        std::vector<Alternative> alternatives;
    };

    // Classes nest at most this deep in a file; a deeper one is refused.
    static constexpr int MaxClassDepth = 64;

    // Reads the files in order and merges them. False with a text naming the
    // file when one is missing, empty, not a FOM or nests classes too deep.
    bool load(const std::vector<std::string>& files, std::string* error);
    // Reads one document from memory (tests, built-in modules).
    bool loadText(const std::string& text, const std::string& fileName, std::string* error);

    const std::vector<Class>& objectClasses() const { return myObjectClasses; }
    const std::vector<Class>& interactionClasses() const { return myInteractionClasses; }
    const std::vector<std::string>& dimensions() const { return myDimensions; }
    const Datatype* datatype(const std::string& name) const;

    // Index of a class by qualified name (with or without the root's name)
    // or by a leaf name that only one class has; -1 when there is none.
    int objectClassIndex(const std::string& name) const;
    int interactionClassIndex(const std::string& name) const;
    // True when the class is the other class or one of its descendants.
    bool objectIsDescendant(int index, int ancestor) const;
    bool interactionIsDescendant(int index, int ancestor) const;
    // A class's members with those of its ancestors, root's first.
    std::vector<Member> allObjectMembers(int index) const;
    std::vector<Member> allInteractionMembers(int index) const;

    // The qualified name without its root ("BaseEntity.PhysicalEntity"
    // for "HLAobjectRoot.BaseEntity.PhysicalEntity"), so that names written
    // under the roots of different interfaces meet.
    static std::string rootlessName(const std::string& qualifiedName);

private:
    friend class OxFomReader;
    // The classes of one kind and their names, so that adding and finding a
    // class takes the same time however many there are.
    struct ClassNames {
        std::unordered_map<std::string, int> qualified;
        std::unordered_map<std::string, int> rootless;  // the first class of each
        std::unordered_map<std::string, int> leaf;      // -1 when several classes have it
    };
    static int addClass(std::vector<Class>& classes, ClassNames& names, const std::string& parentQualified,
                        Class cls);
    static int classIndex(const ClassNames& names, const std::string& name);
    static bool isDescendant(const std::vector<Class>& classes, int index, int ancestor);
    static std::vector<Member> allMembers(const std::vector<Class>& classes, int index);

    std::vector<Class> myObjectClasses;
    std::vector<Class> myInteractionClasses;
    ClassNames myObjectNames;
    ClassNames myInteractionNames;
    std::vector<std::string> myDimensions;
    std::map<std::string, Datatype> myDatatypes;
};

#endif
