// Selection criteria tested on the blocks, connections and buses of a small
// scheme, applied to a subsystem, and the block search over a subsystem
// tree by names, paths, comments and criteria.

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <memory>
#include <string>

#include "connections/bus.h"
#include "connections/conn_external_params.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme_services/block_search.h"
#include "scheme_services/criteria_matcher.h"
#include "scheme_services/remembered_criteria.h"
#include "scheme_services/selection_criteria.h"
#include "tests/common/fake_scheme_program_services.h"
#include "variables/builtin_var_kinds.h"
#include "variables/huge_double.h"

namespace {

// A block that reports whatever kind it is given, so that plain blocks can take part as models.
// kind_ is set only after the TBlock constructor has finished, and during that constructor a call
// of GetKind reaches the base version.
class TCriteriaKindBlock : public TBlock {
 public:
  TCriteriaKindBlock(TMacroBlock* parent, const std::string& name, int32_t kind)
      : TBlock(parent, name), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

// Object classes switched on, with three classes in the scheme.
class TCriteriaTestClasses {
 public:
  TCriteriaTestClasses() {
    SchemeClasses().Clear();
    // The order fixes the indexes used in the tests: Pumps 0, Valves 1, Meters 2.
    for (const char* name : {"Pumps", "Valves", "Meters"})
      SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
  }
  ~TCriteriaTestClasses() {
    SchemeClasses().Clear();
  }

 private:
  // As a member it is set up before the constructor body and removed after the destructor body, so
  // classes are switched on while the scheme classes are filled and cleared.
  TFakeSchemeProgramServices services_{{.ClassesOn = true}};
};

// Root
//   Pump (model, classes Pumps)          Sub (subsystem)
//   Valve (model, Pumps+Valves)            Inner (model, comment "Main PUMP")
//   In (external input)                    Gauge (model, no class)
//   Note (plain block)
class CriteriaSchemeTest : public ::testing::Test {
 public:
  CriteriaSchemeTest() {
    RegisterBuiltInVarKinds();
    ForgetRememberedCriteria();
    pump = new TCriteriaKindBlock(root.get(), "Pump", bkModel);
    valve = new TCriteriaKindBlock(root.get(), "Valve", bkModel);
    input = new TInputBlock(root.get(), "In");
    note = new TBlock(root.get(), "Note");
    sub = new TMacroBlock(root.get(), "Sub", false);
    inner = new TCriteriaKindBlock(sub, "Inner", bkModel);
    gauge = new TCriteriaKindBlock(sub, "Gauge", bkModel);
    pump->Classes.Add(0);
    valve->Classes.Add(0);
    valve->Classes.Add(1);
    inner->Remark.SetUtf8("Main PUMP");
    second = root->AddLayer("Second", false, 0);
    valve->LayerId = second;
    // Valve is the one hidden block and the one block put on the second layer, so the hiding and
    // layer criteria should each find it alone.
    valve->Options |= boHidden;
    wire = new TPlainConnection(root.get());
    off = new TPlainConnection(root.get());
    off->Flags |= cfOff;
    bus = new TBus(root.get());
    bus->Classes.Add(2);
  }
  ~CriteriaSchemeTest() override {
    // Frees the tree before the shared line styles are cleared. Without this line root would live
    // on until the members are destroyed, after the whole body.
    root.reset();
    SchemeLineStyles().Clear();
    ForgetRememberedCriteria();
  }

  // Returns the criteria object of the fixture, not a new one: boxes set earlier in a test stay
  // set unless the test changes them.
  TSelectionCriteria& Criteria(TMacroBlock* target) {
    criteria.PrepareLists(target);
    return criteria;
  }
  // Tests only the direct children of the root, in tree order, so Inner and Gauge never appear.
  // Nothing is selected; the names are just collected.
  std::string Matching(TSelectionCriteria& c) {
    TCriteriaMatcher matcher(c);
    std::string names;
    for (TBlock* b = root->FirstChild; b; b = b->Next)
      if (matcher.MatchObject(b)) names += b->NameUtf8() + " ";
    return names;
  }

  // Declared before root and so destroyed after it: the classes are still there while the blocks
  // that refer to them exist.
  TCriteriaTestClasses classes;
  std::unique_ptr<TMacroBlock> root = std::make_unique<TMacroBlock>(nullptr, std::string(), false);
  TBlock* pump;
  TBlock* valve;
  TBlock* input;
  TBlock* note;
  TMacroBlock* sub;
  TBlock* inner;
  TBlock* gauge;
  int32_t second = 0;
  TPlainConnection* wire;
  TPlainConnection* off;
  TBus* bus;
  TSelectionCriteria criteria;
};

}  // namespace

TEST_F(CriteriaSchemeTest, KindsDecideWhichBlocksTakePartAndOtherKindsAlwaysPass) {
  TSelectionCriteria& c = Criteria(root.get());
  // The two models pass by this box. Note is in both results because its kind has no box of its
  // own, while In and Sub each depend on theirs.
  c.SetChecked("CBSimpleBlocks", true);
  EXPECT_EQ(Matching(c), "Pump Valve Note ");
  c.SetChecked("CBSimpleBlocks", false);
  c.SetChecked("CBExtInputs", true);
  c.SetChecked("CBSystems", true);
  EXPECT_EQ(Matching(c), "In Note Sub ");
}

// Class modes, with which classes are checked: the table of the modes.
TEST_F(CriteriaSchemeTest, ClassModesOnBlocks) {
  struct Case {
    int32_t mode;
    // By class index: Pumps, Valves, Meters.
    std::vector<bool> checked;
    int32_t count;
    const char* expected;
  };
  // Valve has both Pumps and Valves, so it fails the exact test for Pumps alone but passes the
  // test for all of the two. With nothing checked the modes part: exact finds the blocks without
  // classes, any finds none, and all finds everything. The count mode ignores the checks and
  // compares only the number, so a count of 0 finds In, Note and Sub, and 2 finds Valve.
  const Case cases[] = {
      {cmExactClasses, {true, false, false}, 0, "Pump "},
      {cmExactClasses, {false, false, false}, 0, "In Note Sub "},
      {cmAnyClass, {true, true, false}, 0, "Pump Valve "},
      {cmAnyClass, {false, false, false}, 0, ""},
      {cmAllClasses, {true, true, false}, 0, "Valve "},
      {cmAllClasses, {false, false, false}, 0, "Pump Valve In Note Sub "},
      {cmClassCount, {true, false, false}, 0, "In Note Sub "},
      {cmClassCount, {false, false, false}, 2, "Valve "},
  };
  for (const Case& k : cases) {
    TSelectionCriteria& c = Criteria(root.get());
    c.SetChecked("CBBlocks", true);
    c.SetChecked("CB_Classes", true);
    c.SetPos("CmBClassMode", k.mode);
    c.SetPos("UD_ClassesCount", k.count);
    // Set after PrepareLists, which fills the class list that these checks belong to.
    c.ClassChecks = k.checked;
    EXPECT_EQ(Matching(c), k.expected) << "mode " << k.mode;
  }
}

TEST_F(CriteriaSchemeTest, BlockNameLayerHidingAndComment) {
  struct Case {
    const char* what;
    std::function<void(TSelectionCriteria&)> set;
    const char* expected;
  };
  // The mask " p* " still finds Pump, so blanks around it and the case of letters do not matter. A
  // criterion that is switched on but has nothing usable, such as a malformed mask, no chosen item
  // or no comment fragment, matches nothing instead of being left out.
  const Case cases[] = {
      {"name mask ignores case",
       [](TSelectionCriteria& c) { c.SetChecked("CBBlockMask", true); c.SetText("EBlockMask", QStringLiteral(" p* ")); },
       "Pump "},
      {"a malformed mask matches nothing",
       [](TSelectionCriteria& c) { c.SetChecked("CBBlockMask", true); c.SetText("EBlockMask", QStringLiteral("[p")); },
       ""},
      {"layer",
       [](TSelectionCriteria& c) {
         c.SetChecked("CBLayers", true);
         // The layer was added as "Second", so the item is found by name without regard to case.
         TSelectionCriteria::CheckItemByName(c.LayerItems, c.LayerChecks, QStringLiteral("second"));
       },
       "Valve "},
      {"hidden", [](TSelectionCriteria& c) { c.SetChecked("CBHidden", true); c.SetPos("CmBHidden", 1); },
       "Valve "},
      {"visible", [](TSelectionCriteria& c) { c.SetChecked("CBHidden", true); c.SetPos("CmBHidden", 0); },
       "Pump In Note Sub "},
      {"hiding with no item chosen", [](TSelectionCriteria& c) { c.SetChecked("CBHidden", true); c.SetPos("CmBHidden", -1); },
       ""},
      {"comment without fragments", [](TSelectionCriteria& c) { c.SetChecked("CBComment", true); }, ""},
  };
  for (const Case& k : cases) {
    // A new object for each row, since the rows switch on different boxes that would otherwise add
    // up.
    TSelectionCriteria fresh;
    fresh.PrepareLists(root.get());
    fresh.SetChecked("CBBlocks", true);
    k.set(fresh);
    EXPECT_EQ(Matching(fresh), k.expected) << k.what;
  }
}

TEST_F(CriteriaSchemeTest, CommentFragmentsFollowCaseAndOrAnd) {
  struct Case {
    QStringList fragments;
    bool caseSensitive;
    bool all;
    bool expected;
  };
  // The comment tested is "Main PUMP". Fragments may stand anywhere in it: "main" and "valve" pass
  // when one is enough and fail when both are needed. With case on, "pump" is not found but "PUMP"
  // is.
  const Case cases[] = {
      {{QStringLiteral("pump")}, false, false, true},
      {{QStringLiteral("pump")}, true, false, false},
      {{QStringLiteral("PUMP")}, true, false, true},
      {{QStringLiteral("main"), QStringLiteral("valve")}, false, false, true},
      {{QStringLiteral("main"), QStringLiteral("valve")}, false, true, false},
      {{QStringLiteral("main"), QStringLiteral("pump")}, false, true, true},
  };
  for (const Case& k : cases) {
    TSelectionCriteria c;
    c.PrepareLists(sub);
    c.SetChecked("CBBlocks", true);
    c.SetChecked("CBComment", true);
    c.SetChecked("CBCommentCase", k.caseSensitive);
    c.SetChecked(k.all ? "RBCommentAnd" : "RBCommentOr", true);
    c.SetCommentRows(k.fragments);
    TCriteriaMatcher matcher(c);
    EXPECT_EQ(matcher.MatchObject(inner), k.expected) << k.fragments.join(',').toStdString();
    // Gauge has no comment, so none of the fragments can match it.
    EXPECT_FALSE(matcher.MatchObject(gauge));
  }
}

TEST_F(CriteriaSchemeTest, ApplyMarksByModeAndCountsOnlyTheObjectsOfOnKinds) {
  TSelectionCriteria& c = Criteria(root.get());
  // Nothing on: nothing marked.
  EXPECT_EQ(ApplyCriteriaToSubsystem(c), 0);

  c.SetChecked("CBSimpleBlocks", true);
  input->SetSelected(1);
  // The three are Pump, Valve and Note. In was selected by hand and is cleared, as its kind is not
  // switched on.
  EXPECT_EQ(ApplyCriteriaToSubsystem(c), 3);
  EXPECT_EQ(pump->Selected, 1);
  EXPECT_EQ(valve->Selected, 1);
  EXPECT_EQ(note->Selected, 1) << "a plain block passes the kind test";
  EXPECT_EQ(input->Selected, 2) << "replace deselects first";

  c.SetChecked("RBRemoveFromSelection", true);
  c.SetChecked("CBBlockMask", true);
  c.SetText("EBlockMask", QStringLiteral("valve"));
  // Selected again, because the replacing call above cleared it. Removal must touch only what
  // matches the mask, here Valve, and the result counts the objects removed.
  input->SetSelected(1);
  EXPECT_EQ(ApplyCriteriaToSubsystem(c), 1);
  EXPECT_EQ(valve->Selected, 2);
  EXPECT_EQ(pump->Selected, 1);
  EXPECT_EQ(input->Selected, 1) << "removing leaves the others";

  // Only connections and buses: the switched-off one by its state, the bus
  // by its class count.
  TSelectionCriteria conns;
  // New criteria are in replacing mode again, so the blocks lose their selection too, although
  // only connections are asked for; Pump goes back to 2.
  conns.PrepareLists(root.get());
  conns.SetChecked("CBConns", true);
  conns.SetChecked("CBConnState", true);
  // The state criterion is on with its "on" choice cleared, so it asks for connections that are
  // switched off.
  conns.SetChecked("CBConnStateOn", false);
  EXPECT_EQ(ApplyCriteriaToSubsystem(conns), 1);
  EXPECT_EQ(off->Selected, 1);
  EXPECT_EQ(wire->Selected, 2);
  EXPECT_EQ(pump->Selected, 2);
  conns.SetChecked("CBConns", false);
  conns.SetChecked("CBBuses", true);
  conns.SetChecked("CB_Classes", true);
  conns.SetPos("CmBClassMode", cmClassCount);
  // The bus has one class, Meters, so a count of 0 misses it and a count of 1 finds it. The
  // connections are no longer tested, as their box is off.
  conns.SetPos("UD_ClassesCount", 0);
  EXPECT_EQ(ApplyCriteriaToSubsystem(conns), 0);
  conns.SetPos("UD_ClassesCount", 1);
  EXPECT_EQ(ApplyCriteriaToSubsystem(conns), 1);
  EXPECT_EQ(bus->Selected, 1);
}

TEST_F(CriteriaSchemeTest, ConnectionStylesAndParameterValues) {
  TConnectionStyle bold;
  // A different width makes Bold unlike the style of wire, which is stored as Thin. The positions
  // follow the order of adding: 0 is Thin, 1 is Bold.
  bold.Pen.Width = 3;
  SchemeLineStyles().AddStyle("Thin", &wire->StoredStyle());
  SchemeLineStyles().AddStyle("Bold", &bold);
  TSelectionCriteria& c = Criteria(root.get());
  c.SetChecked("CBConns", true);
  c.SetChecked("CBConnStyle", true);
  c.SetPos("CmBConnStyle", 0);
  {
    TCriteriaMatcher matcher(c);
    EXPECT_TRUE(matcher.MatchConnection(wire));
  }
  c.SetPos("CmBConnStyle", 1);
  {
    TCriteriaMatcher matcher(c);
    EXPECT_FALSE(matcher.MatchConnection(wire));
  }
  // Switched off, or the Bold style chosen last would reject wire in all the parameter cases.
  c.SetChecked("CBConnStyle", false);

  wire->ExtParams = std::make_unique<TConnectionExternalParams>();
  TConnectionExternalParam* speed = nullptr;
  // One parameter of each type letter used here, as each type compares its value in its own way.
  wire->ExtParams->AddFromText("Speed", 'D', &speed, false, 0, "1.5");
  TConnectionExternalParam* label = nullptr;
  wire->ExtParams->AddFromText("Label", 'A', &label, false, 0, "Pump-7");
  TConnectionExternalParam* count = nullptr;
  wire->ExtParams->AddFromText("Count", 'I', &count, false, 0, "12");
  struct Case {
    const char* name;
    const char* value;
    bool wild;
    bool expected;
  };
  // Text is compared exactly and with case unless wildcards are on, where "pump-*" finds "Pump-7"
  // and a malformed mask finds nothing. An integer is read from the leading digits, so "12abc"
  // equals 12, while "x" gives no number and no match. A name the connection does not have never
  // matches.
  const Case cases[] = {
      {"Speed", "1.5", false, true},   {"Speed", "1.6", false, false},
      {"Label", "Pump-7", false, true}, {"Label", "pump-*", false, false},
      {"Label", "pump-*", true, true},  {"Label", "[p", true, false},
      {"Count", "12abc", false, true},  {"Count", "x", false, false},
      {"Missing", "1", false, false},
  };
  for (const Case& k : cases) {
    c.SetChecked("CBConnParam", true);
    c.SetChecked("CBConnParamWild", k.wild);
    c.ParamNames = {QString::fromUtf8(k.name)};
    c.ParamValues = {QString::fromUtf8(k.value)};
    TCriteriaMatcher matcher(c);
    EXPECT_EQ(matcher.MatchConnection(wire), k.expected) << k.name << "=" << k.value;
    EXPECT_FALSE(matcher.MatchConnection(off)) << "no parameters";
  }
  // Mode 0 needs every pair, mode 1 one of them.
  c.SetChecked("CBConnParamWild", false);
  // Speed is 1.5 as asked, but Count is 12 and not 13, so one pair of the two holds.
  c.ParamNames = {QStringLiteral("Speed"), QStringLiteral("Count")};
  c.ParamValues = {QStringLiteral("1.5"), QStringLiteral("13")};
  c.SetPos("CmBConnParamMode", 0);
  EXPECT_FALSE(TCriteriaMatcher(c).MatchConnection(wire));
  c.SetPos("CmBConnParamMode", 1);
  EXPECT_TRUE(TCriteriaMatcher(c).MatchConnection(wire));
  // The undefined double is written "?".
  wire->ExtParams->Items[0].DoubleValue = HugeDouble;  // "Speed", added first
  c.ParamNames = {QStringLiteral("Speed")};
  c.ParamValues = {QStringLiteral("?")};
  EXPECT_TRUE(TCriteriaMatcher(c).MatchConnection(wire));
}

TEST_F(CriteriaSchemeTest, DoubleParameterValuesReadTheLocalesSeparator) {
  wire->ExtParams = std::make_unique<TConnectionExternalParams>();
  TConnectionExternalParam* speed = nullptr;
  wire->ExtParams->AddFromText("Speed", 'D', &speed, false, 0, "1.5");
  // The default locale belongs to the whole process and is put back at the end. The checks in
  // between use EXPECT, so a failed one does not skip that.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  TSelectionCriteria& c = Criteria(root.get());
  c.SetChecked("CBConns", true);
  c.SetChecked("CBConnParam", true);
  c.ParamNames = {QStringLiteral("Speed")};
  // The decimal comma of the Russian locale and the plain point both have to be read as 1.5.
  for (const char* value : {"1,5", "1.5"}) {
    c.ParamValues = {QString::fromUtf8(value)};
    EXPECT_TRUE(TCriteriaMatcher(c).MatchConnection(wire)) << value;
  }
  QLocale::setDefault(saved);
}

TEST_F(CriteriaSchemeTest, SearchModePreparesNoLayerSoTheLayerCriterionFindsNothing) {
  TSelectionCriteria c;
  c.SetChecked("CBBlocks", true);
  // Five blocks in the root and two in Sub. The search goes through the whole tree, unlike
  // applying the criteria to one subsystem.
  EXPECT_EQ(SearchBlocksByCriteria(root.get(), c).size(), 7);
  // The lists were never prepared, so there is no layer item that could be checked and no block
  // can fit.
  c.SetChecked("CBLayers", true);
  EXPECT_TRUE(SearchBlocksByCriteria(root.get(), c).isEmpty());
  // Criteria that cannot be applied test nothing.
  TSelectionCriteria none;
  // Connections alone say nothing about blocks, so the block search has nothing to test.
  none.SetChecked("CBConns", true);
  EXPECT_TRUE(SearchBlocksByCriteria(root.get(), none).isEmpty());
}

TEST_F(CriteriaSchemeTest, TextSearchByNamesPathsAndComments) {
  // Added after Inner and Gauge, so it is the last child of Sub, which the tree order below
  // depends on.
  auto* deeper = new TMacroBlock(sub, "Deep", false);
  new TCriteriaKindBlock(deeper, "pumpkin", bkModel);
  struct Case {
    const char* pattern;
    int32_t mode;
    bool strict, wildcards, caseSensitive;
    QStringList expected;
  };
  // A pattern with a colon is compared with the path, one without it with the name: "S*" finds
  // only :Sub, not the blocks whose paths begin with it. Strict asks for the whole text, so "PUMP"
  // finds Pump but not pumpkin, and "main" fails on the comment "Main PUMP" where "main pump"
  // fits. An empty pattern or a malformed mask gives an empty result.
  const Case cases[] = {
      {"pump", bsmNames, false, false, false, {":Pump", ":Sub:Deep:pumpkin"}},
      {"pump", bsmNames, false, false, true, {":Sub:Deep:pumpkin"}},
      {"PUMP", bsmNames, true, false, false, {":Pump"}},
      {"Sub:Gau", bsmNames, false, false, false, {":Sub:Gauge"}},
      {"*:Gauge", bsmNames, false, true, false, {":Sub:Gauge"}},
      {":Sub", bsmNames, true, false, false, {":Sub"}},
      {"S*", bsmNames, false, true, false, {":Sub"}},
      {"[S", bsmNames, false, true, false, {}},
      {"main", bsmComments, false, false, false, {":Sub:Inner"}},
      {"main", bsmComments, true, false, false, {}},
      {"main pump", bsmComments, true, false, false, {":Sub:Inner"}},
      {"", bsmNames, false, false, false, {}},
  };
  for (const Case& k : cases) {
    TBlockSearchOptions options;
    options.Pattern = QString::fromUtf8(k.pattern);
    options.Mode = k.mode;
    options.Strict = k.strict;
    options.Wildcards = k.wildcards;
    options.CaseSensitive = k.caseSensitive;
    EXPECT_EQ(SearchBlocksByText(root.get(), options), k.expected) << k.pattern;
  }
  // Tree order: a subsystem before its content, content before later
  // siblings.
  TBlockSearchOptions all;
  all.Pattern = QStringLiteral("*");
  all.Wildcards = true;
  EXPECT_EQ(SearchBlocksByText(root.get(), all),
            (QStringList{":Pump", ":Valve", ":In", ":Note", ":Sub", ":Sub:Inner", ":Sub:Gauge",
                         ":Sub:Deep", ":Sub:Deep:pumpkin"}));
  // A null root is allowed and gives an empty list.
  EXPECT_TRUE(SearchBlocksByText(nullptr, all).isEmpty());
}

// The search takes the remembered criteria after filling its lists, so
// that the classes (and list choices) of the search criteria apply.
TEST_F(CriteriaSchemeTest, CriteriaSearchUsesTheRememberedClasses) {
  {
    // In a block of its own, so that this object is gone before the search and its settings can
    // only arrive through the remembered copy.
    TSelectionCriteria edited;
    PrepareSearchCriteria(edited);
    edited.SetChecked("CBBlocks", true);
    edited.SetChecked("CB_Classes", true);
    edited.SetPos("CmBClassMode", cmAnyClass);
    // Index 1 is Valves, which only Valve has; Pump has just Pumps.
    edited.ClassChecks = {false, true, false};
    RememberCriteria(edited);
  }
  TSelectionCriteria search;
  // The new object gets no settings from the test itself, so the block box, the class mode and the
  // class checks must all come from here.
  PrepareSearchCriteria(search);
  EXPECT_EQ(SearchBlocksByCriteria(root.get(), search), QStringList{QStringLiteral(":Valve")});
}
