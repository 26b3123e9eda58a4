// SPDX-License-Identifier: MIT
// FOM files: our own and the reference RPR FOM 2.0 files read in every
// format; missing, empty and malformed files are errors that name the file.
#include <tsHLA/fomModel.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
// Folders of FOM files, from macros defined outside this file; an empty shared folder makes
// ReferenceRprFilesLoad skip rather than fail.
const std::string ours = OX_TEST_FOM;
const std::string shared = OX_TEST_SHARED_FOM;
}  // namespace

TEST(FomModel, OurFilesCarryWhatTheProgramsUse) {
    OxFomModel model;
    std::string error;
    // All six modules go into one model, so the checks below look up classes from every module by
    // bare name in the merged result.
    ASSERT_TRUE(model.load({ours + "/RPR_FOM_v2.0_1516-2010.xml", ours + "/ZOT-QfsExt-6_evolved.xml",
                            ours + "/ZOT-Pilgrim-7_evolved.xml", ours + "/ZOT-JrnControl-2_evolved.xml",
                            ours + "/ZOT-QfsAggregate-3_evolved.xml", ours + "/ZOT-ShiftingGround-2_evolved.xml"},
                           &error))
        << error;
    for (const char* name : {"Aircraft", "Munition", "EmitterSystem", "RadarBeam", "PilgrimObject", "BaseEntity",
                             "AggregateEntity", "Designator", "RadioReceiver", "RadioTransmitter", "IFF",
                             "EnvironmentProcess", "GriddedData", "ActiveSonar", "PropulsionNoise",
                             "AdditionalPassiveActivities", "LinearObject"})
        EXPECT_GE(model.objectClassIndex(name), 0) << name;
    for (const char* name : {"WeaponFire", "MunitionDetonation", "ViewControl", "QfsEvent"})
        EXPECT_GE(model.interactionClassIndex(name), 0) << name;
    // The dimensions of all modules are compared as one list, so both their names and their order,
    // X then Y, must match.
    EXPECT_EQ(model.dimensions(), (std::vector<std::string>{"X", "Y"}));
    int aircraft = model.objectClassIndex("Aircraft");
    EXPECT_EQ(model.objectClasses()[aircraft].qualifiedName, "HLAobjectRoot.BaseEntity.PhysicalEntity.Platform.Aircraft");
    // The argument order matters: the first class is tested as a descendant of the second, so
    // Aircraft under BaseEntity holds and the reverse does not.
    EXPECT_TRUE(model.objectIsDescendant(aircraft, model.objectClassIndex("BaseEntity")));
    EXPECT_FALSE(model.objectIsDescendant(model.objectClassIndex("BaseEntity"), aircraft));
    // The modules share the roots: one HLAobjectRoot.
    EXPECT_EQ(model.objectClasses()[model.objectClassIndex("PilgrimObject")].parent, 0);
    bool spatial = false;
    // Name and datatype must match on the same member, and the OR keeps the flag once any member
    // has matched.
    for (const auto& m : model.allObjectMembers(aircraft)) spatial = spatial || (m.name == "Spatial" && m.datatype == "SpatialVariantStruct");
    EXPECT_TRUE(spatial);
    // The datatype look-up returns a pointer, so its null check comes before the dereference on
    // the next line.
    ASSERT_NE(model.datatype("SpatialVariantStruct"), nullptr);
    EXPECT_EQ(model.datatype("SpatialVariantStruct")->kind, OxFomModel::Datatype::VariantRecord);
}

TEST(FomModel, OurFedFileNamesTheSameClasses) {
    OxFomModel model;
    std::string error;
    // The FED form roots its classes at ObjectRoot, not HLAobjectRoot, as the qualified name below
    // shows.
    ASSERT_TRUE(model.load({ours + "/ZOT-RPR2-1-10.fed"}, &error)) << error;
    EXPECT_EQ(model.objectClasses()[model.objectClassIndex("Aircraft")].qualifiedName,
              "ObjectRoot.BaseEntity.PhysicalEntity.Platform.Aircraft");
    // Names under another interface's root meet.
    EXPECT_EQ(model.objectClassIndex("HLAobjectRoot.BaseEntity.PhysicalEntity.Platform.Aircraft"),
              model.objectClassIndex("Aircraft"));
    EXPECT_GE(model.interactionClassIndex("MunitionDetonation"), 0);
    EXPECT_EQ(model.dimensions(), (std::vector<std::string>{"X", "Y"}));
}

// An HLA 1.3 federate creates its federation from the IEEE 1516-2000 form
// of the FED file: both must hold the same classes with the same members.
// Not compared: the roots, which each interface names and fills its own
// way, and HLA 1.3's RTIprivate classes.
TEST(FomModel, OurFedFileAndItsIeee1516FormHoldTheSameClasses) {
    OxFomModel fed, xml;
    std::string error;
    ASSERT_TRUE(fed.load({ours + "/ZOT-RPR2-1-10.fed"}, &error)) << error;
    ASSERT_TRUE(xml.load({ours + "/ZOT-RPR2-1-10.xml"}, &error)) << error;
    // Builds a map from each rootless class path to its own member names. Since both maps and
    // vectors compare element by element, the two forms must hold the same paths, with the same
    // members in the same order.
    auto classes = [](const std::vector<OxFomModel::Class>& list) {
        std::map<std::string, std::vector<std::string>> members;
        for (const OxFomModel::Class& cls : list) {
            std::string path = OxFomModel::rootlessName(cls.qualifiedName);
            // The roots give an empty rootless name and are skipped here, along with HLA 1.3's
            // RTIprivate.
            if (path.empty() || path == "RTIprivate") continue;
            std::vector<std::string>& names = members[path];
            // Only the members the class declares itself are listed, not inherited ones.
            for (const auto& m : cls.members) names.push_back(m.name);
        }
        return members;
    };
    EXPECT_EQ(classes(fed.objectClasses()), classes(xml.objectClasses()));
    EXPECT_EQ(classes(fed.interactionClasses()), classes(xml.interactionClasses()));
}

TEST(FomModel, ReferenceRprFilesLoad) {
    if (shared.empty()) GTEST_SKIP() << "no reference FOM files (LOOKOUT_REFERENCE_FOM_DIR)";
    // Three single-file forms (1516-2010, 1516-2000 and HLA 1.3 FED), then the modular 2010 set,
    // which is loaded as four files into one model.
    const std::vector<std::vector<std::string>> sets = {
        {shared + "/rpr-2.0/RPR_FOM_v2.0_1516-2010.xml"},
        {shared + "/rpr-2.0-1516-2000/RPR_FOM_v2.0_1516-2000.xml"},
        {shared + "/rpr-2.0-hla13/RPR_FOM_v2.0_1.3.fed"},
        {shared + "/rpr-2.0/RPR-Foundation_v2.0.xml", shared + "/rpr-2.0/RPR-Base_v2.0.xml",
         shared + "/rpr-2.0/RPR-Physical_v2.0.xml", shared + "/rpr-2.0/RPR-Warfare_v2.0.xml"}};
    for (const auto& files : sets) {
        OxFomModel model;
        std::string error;
        ASSERT_TRUE(model.load(files, &error)) << error;
        // files[0] names the set in any failure message.
        EXPECT_GE(model.objectClassIndex("Aircraft"), 0) << files[0];
        EXPECT_GE(model.interactionClassIndex("WeaponFire"), 0) << files[0];
    }
}

TEST(FomModel, BadFilesAreErrorsNamingTheFile) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Each text is paired with the phrase its error must contain. Whitespace alone counts as
    // empty. The FED cases are recognised by their text, even though every case is given the name
    // bad.xml.
    const Case cases[] = {
        {"", "is empty"},
        {"  \n\t", "is empty"},
        {"<objectModel><objects>", "is not well-formed XML"},
        {"<notAModel/>", "is not an HLA object model"},
        {"(FED (objects (class ObjectRoot)", "misses a closing parenthesis"},
        {"(FED))", "has text after the closing parenthesis"},
        {"(Other)", "is not a FED file"},
    };
    for (const Case& c : cases) {
        OxFomModel model;
        std::string error;
        EXPECT_FALSE(model.loadText(c.text, "bad.xml", &error)) << c.text;
        // Every error names the file with the words "FOM file" before the name.
        EXPECT_NE(error.find("FOM file bad.xml"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    OxFomModel model;
    std::string error;
    EXPECT_FALSE(model.load({"/nonexistent/none.xml"}, &error));
    // A file that cannot be read gets an exact message: the phrase followed by the path.
    EXPECT_EQ(error, "FOM file /nonexistent/none.xml cannot be read");
}

namespace {
// A module whose object classes (or interaction classes) nest as deep as given.
std::string nested(int depth, bool interactions) {
    // For example, depth 2 without interactions gives
    // <objectModel><objects><objectClass><name>C0</name><objectClass><name>C1</name></objectClass></objectClass></objects></objectModel>.
    const std::string tag = interactions ? "interactionClass" : "objectClass";
    std::string text = "<objectModel><" + std::string(interactions ? "interactions" : "objects") + ">";
    for (int i = 0; i < depth; ++i) text += "<" + tag + "><name>C" + std::to_string(i) + "</name>";
    for (int i = 0; i < depth; ++i) text += "</" + tag + ">";
    return text + "</" + std::string(interactions ? "interactions" : "objects") + "></objectModel>";
}
}  // namespace

// Classes nested without end would take the reader's stack: past the
// bound the file is refused, with the reason.
TEST(FomModel, ClassesNestedTooDeepAreRefused) {
    struct Case {
        int depth;
        bool interactions;
        bool loads;
    };
    // Exactly the bound loads and one level more is refused. The two 20000-level cases check that
    // both object and interaction nesting are bounded.
    const Case cases[] = {{OxFomModel::MaxClassDepth, false, true},
                          {OxFomModel::MaxClassDepth + 1, false, false},
                          {20000, false, false},
                          {20000, true, false}};
    for (const Case& c : cases) {
        OxFomModel model;
        std::string error;
        EXPECT_EQ(model.loadText(nested(c.depth, c.interactions), "deep.xml", &error), c.loads) << c.depth;
        if (c.loads) {
            // With no root declared, every nested class is an object class indexed in nesting
            // order from 0, so C(depth-1) sits at depth-1.
            EXPECT_EQ(model.objectClasses().size(), std::size_t(c.depth));
            EXPECT_EQ(model.objectClassIndex("C" + std::to_string(c.depth - 1)), c.depth - 1);
        } else {
            // The exact message names 64 levels, so the test expects MaxClassDepth to be 64.
            EXPECT_EQ(error, "FOM file deep.xml nests classes deeper than 64 levels");
        }
    }
}

// Many classes, and modules that declare the same ones again: each class
// once, its members merged, names found by every form.
TEST(FomModel, ManyClassesAcrossModulesResolve) {
    // Each module declares the root, then 20000 classes K0 to K19999, each with one attribute and
    // a child named Leaf: 1 + 20000 + 20000 = 40001 classes.
    const int count = 20000;
    auto module = [&](const char* member) {
        std::string text = "<objectModel><objects><objectClass><name>HLAobjectRoot</name>";
        for (int i = 0; i < count; ++i)
            text += "<objectClass><name>K" + std::to_string(i) + "</name><attribute><name>" + member +
                    "</name></attribute><objectClass><name>Leaf</name></objectClass></objectClass>";
        return text + "</objectClass></objects></objectModel>";
    };
    OxFomModel model;
    std::string error;
    ASSERT_TRUE(model.loadText(module("a"), "one.xml", &error)) << error;
    ASSERT_TRUE(model.loadText(module("b"), "two.xml", &error)) << error;
    // The second module adds no class, because it declares the same ones again, so the count stays
    // at 40001.
    ASSERT_EQ(model.objectClasses().size(), std::size_t(1 + 2 * count));
    int last = model.objectClassIndex("K" + std::to_string(count - 1));
    ASSERT_GT(last, 0);
    // The same class is found under either root prefix and by its bare name.
    EXPECT_EQ(model.objectClassIndex("HLAobjectRoot.K" + std::to_string(count - 1)), last);
    EXPECT_EQ(model.objectClassIndex("ObjectRoot.K" + std::to_string(count - 1)), last);
    EXPECT_EQ(model.objectClasses()[last].parent, 0);
    // Attribute a from one.xml and b from two.xml merge into the class: 2 members.
    EXPECT_EQ(model.allObjectMembers(last).size(), 2u);
    // "Leaf" is the name of many classes: only its path finds one.
    EXPECT_EQ(model.objectClassIndex("Leaf"), -1);
    // A partial path from K7 singles out one Leaf, whose parent must be K7.
    int leaf = model.objectClassIndex("K7.Leaf");
    ASSERT_GT(leaf, 0);
    EXPECT_EQ(model.objectClasses()[leaf].parent, model.objectClassIndex("K7"));
}
