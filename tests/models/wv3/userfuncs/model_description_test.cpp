// Reading a block's model description: the template's hidden part gives
// the layout, the model text's the content; options and translated texts.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fake_host.h"
#include "foundation/utf_codec.h"
#include "helpers/helper_fakes.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace {

using wv3::TWv3UserVarsAndFuncs;

// Lines are joined without a final line break, so the number of strings given is the number of
// lines read, which the TemplateText size checks rely on.
QString Text(std::initializer_list<const char*> lines) {
  QStringList list;
  for (const char* line : lines) list << QString::fromUtf8(line);
  return list.join(u'\n');
}

// A model text whose hidden part holds `sections`.
QString Model(std::initializer_list<const char*> sections) {
  QStringList list{QStringLiteral("code"), QStringLiteral("$HIDDEN")};
  for (const char* line : sections) list << QString::fromUtf8(line);
  return list.join(u'\n');
}

class Wv3ModelDescription : public ::testing::Test {
 protected:
  void SetUp() override {
    wv3test::InstallHelperFakes(Host, &Program);
    Host.Attach();
  }
  // With false as the first argument, model and templ are the texts themselves; the test on files
  // passes true and gives paths.
  bool Load(const QString& model, const QString& templ, const char* options = nullptr) {
    return Set.LoadFromFiles(false, model, templ, options);
  }
  wv3test::TFakeHost Host;
  wv3test::TFakeHelperProgram Program;
  TWv3UserVarsAndFuncs Set;
};

// An F record is a run of letter and value pairs. FN1T0B+ reads as N1, T0 and B+, where both 1 and
// + switch a flag on. O works the other way round: O0 sets ConnVarFromList and O1 leaves it off.
// The unknown pair Z1 is skipped without disturbing the N+ after it.
TEST_F(Wv3ModelDescription, WindowRecordsAndFlags) {
  struct Case {
    const char* Record;
    bool UseNumVars, UseOutTables, LogicalValues, ConnVarFromList;
  } const cases[] = {
      {"FN1T0B+", true, false, true, false},
      {"FN", false, true, false, false},  // a single letter is ignored
      {"FC1O1", false, true, false, false},
      {"FO0", false, true, false, true},
      {"FN1N0", false, true, false, false},  // the later pair wins
      {"FZ1N+", true, true, false, false},
  };
  for (const Case& c : cases) {
    TWv3UserVarsAndFuncs set;
    set.UseOutTables = true;  // Clear resets it; only the template sets it again
    // FT1 comes first in each template, so UseOutTables is expected to be true unless the case's
    // own record says T0. The leading spaces show that records may be indented.
    const QString templ = Text({"$HIDDEN", "{W", " FT1", std::string(" ").append(c.Record).c_str(), "}"});
    ASSERT_TRUE(set.LoadFromFiles(false, Model({}), templ, nullptr)) << c.Record;
    EXPECT_EQ(set.UseNumVars, c.UseNumVars) << c.Record;
    EXPECT_EQ(set.UseOutTables, c.UseOutTables) << c.Record;
    EXPECT_EQ(set.LogicalValues, c.LogicalValues) << c.Record;
    EXPECT_EQ(set.UserFunctions.ConnVarFromList, c.ConnVarFromList) << c.Record;
  }
  // Indentation before a record letter is dropped, but the space after T belongs to the caption.
  // The width 700 is read from the template first and then replaced by the model's 300. Quotes let
  // the help file name contain a space, and the topic follows the comma.
  ASSERT_TRUE(Load(Model({"{W", "W300", "TModel caption", "FN1", "}"}),
                   Text({"$HIDDEN", "{W", "\tT Caption", "W 700x", "H-20", "M5",
                         "?\"help file.hlp\",topic", "FF1E1I1", "}"})));
  EXPECT_EQ(Set.Caption, QStringLiteral(" Caption"));  // the model's T is ignored
  EXPECT_EQ(Set.WindowWidth, 300);                     // the model's W counts
  EXPECT_EQ(Set.WindowHeight, -20);
  EXPECT_EQ(Set.NumVars.MaxCount, 5);
  EXPECT_EQ(Set.HelpFile, QStringLiteral("help file.hlp"));
  EXPECT_EQ(Set.HelpTopic, "topic");
  EXPECT_TRUE(Set.UserFunctions.Multiple && Set.UserFunctions.ResultVarOptional &&
              Set.UserFunctions.ShowInnerFunctions);
  EXPECT_FALSE(Set.UseNumVars);  // flags only from the template
}

// A space before or after $HIDDEN is enough for the line not to count, in the template as well as
// in the model, and loading then returns false.
TEST_F(Wv3ModelDescription, TheHiddenLineMustStandAlone) {
  const QString templ = Text({"$HIDDEN", "{W", "FN1", "}"});
  EXPECT_FALSE(Load(Model({}), Text({"$HIDDEN ", "{W", "FN1", "}"})));
  EXPECT_FALSE(Load(Model({}), Text({" $HIDDEN"})));
  EXPECT_FALSE(Load(Text({"$HIDDEN "}), templ));
  // The template is applied before the model is looked at, so a false result doesn't mean that the
  // set is unchanged.
  EXPECT_TRUE(Set.UseNumVars);  // the template's layout stays when the model fails
  EXPECT_TRUE(Load(Model({}), templ));
}

TEST_F(Wv3ModelDescription, ContentComesFromTheModelAndUnusedListsAreEmptied) {
  // The unknown section {Q has no closing brace, yet the {S right after it is still read, as the
  // one variable in ServVars shows.
  const QString model = Model({"{N", " {V", "  Nk", "  TV", "  V=2", " }", "}", "{I", " {V", "  Nx",
                               "  TV", " }", "}", "{F", " {F0", "  TSum", "  Vy", "  |y = x;", " }",
                               "}", "{Q", "{S", " {V", "  Ns", "  TM", " }", "}"});
  ASSERT_TRUE(Load(model, Text({"$HIDDEN", "{W", "FN0", "}", "{I", " T\"Inputs\"", " {V", "  Nt", " }",
                                "}"})));
  EXPECT_EQ(Set.NumVars.Count(), 0);  // list N unused: emptied
  ASSERT_EQ(Set.SimpleVars.Count(), 1);
  EXPECT_EQ(Set.SimpleVars.At(0)->Name, "x");  // the template's variables are layout only
  ASSERT_EQ(Set.ServVars.Count(), 1);
  EXPECT_EQ(Set.ServVars.At(0)->Type, 'M');
  ASSERT_EQ(Set.UserFunctions.Count(), 1);
  EXPECT_EQ(Set.UserFunctions.At(0)->Title, "Sum");
  // TemplateText holds every line of the template, including $HIDDEN and the braces: 10 here.
  EXPECT_EQ(Set.TemplateText.size(), 10);

  // The same model now fills list N, because the template turns it on. Loading again into the same
  // set replaces the earlier content.
  ASSERT_TRUE(Load(model, Text({"$HIDDEN", "{W", "FN1", "}"})));
  ASSERT_EQ(Set.NumVars.Count(), 1);
  EXPECT_EQ(Set.NumVars.At(0)->Value, "2");
}

// Reading stops at the line starting with $, so H20 is not seen and the height is 540, the value
// without an H record. In the model, section S after $END is lost in the same way.
TEST_F(Wv3ModelDescription, ADollarLineEndsTheHiddenPartEvenInsideASection) {
  ASSERT_TRUE(Load(Model({"{I", " {V", "  Na", " }", "}", "$END", "{S", " {V", "  Nb", " }", "}"}),
                   Text({"$HIDDEN", "{W", "W10", "$", "H20", "}"})));
  EXPECT_EQ(Set.WindowWidth, 10);
  EXPECT_EQ(Set.WindowHeight, 540);
  EXPECT_EQ(Set.SimpleVars.Count(), 1);
  EXPECT_EQ(Set.ServVars.Count(), 0);
  // A window section without its end: what was read stays.
  ASSERT_TRUE(Load(Model({}), Text({"$HIDDEN", "{W", "W11"})));
  EXPECT_EQ(Set.WindowWidth, 11);
}

// The caller's options win over the model's :Name=value lines, and names match in any letter case.
// A number other than zero turns an option on, so 7 and " 2" do, while x doesn't. An empty or
// unknown name has no effect.
TEST_F(Wv3ModelDescription, OptionsSetEndStepsAndLogicalValues) {
  struct Case {
    const char* Section;  // the model's options line
    const char* Options;  // the caller's options
    bool EndStep, Logical;
  } const cases[] = {
      {" :EndStep=1", nullptr, true, false},
      {" :EndStep=1", "endstep=0", false, false},
      {" :EndStep=0\n :ENDSTEP=1", nullptr, false, false},  // the first line of a name counts
      {" :LogicalValues=1", nullptr, false, true},
      {" :LogicalValues=1", "LOGICALVALUES=x", false, false},
      {" :=1\n :Other=1", "EndStep=7\nLogicalValues= 2", true, true},
  };
  for (const Case& c : cases) {
    TWv3UserVarsAndFuncs set;
    // The second case has a line break inside Section, so it adds two option lines. The extra " x"
    // has no colon and must be passed over.
    const QString model = Model({"{O", c.Section, " x", "}"});
    ASSERT_TRUE(set.LoadFromFiles(false, model, Text({"$HIDDEN"}), c.Options)) << c.Section;
    // The end step option is kept as the lowest bit of the flags of list N.
    EXPECT_EQ((set.NumVars.Flags & 1) != 0, c.EndStep) << c.Section << " / " << (c.Options ? c.Options : "");
    EXPECT_EQ(set.LogicalValues, c.Logical) << c.Section << " / " << (c.Options ? c.Options : "");
  }
}

// In $Key.Default, the key is looked up and the part after the dot is used when nothing is found:
// $Cap.Default gives Translated, $Other.Default gives Default. If the dollar sign, key, dot or
// default is absent, the text stays as written.
TEST_F(Wv3ModelDescription, LayoutTextsWithAKeyAreTranslated) {
  Program.Files[wv3test::Wv3TranslationFile()][QStringLiteral("Wv3mdl")]["Cap"] = {
      {1, QStringLiteral("Translated")}};
  struct Case {
    const char* Caption;
    const char* Expected;
  } const cases[] = {
      {"$Cap.Default", "Translated"},
      {"$Other.Default", "Default"},
      {"$Cap", "$Cap"},
      {"$.Default", "$.Default"},
      {"$Cap.", "$Cap."},
      {"Cap.Default", "Cap.Default"},
  };
  for (const Case& c : cases) {
    TWv3UserVarsAndFuncs set;
    const QString templ = Text({"$HIDDEN", "{W", std::string("T").append(c.Caption).c_str(), "}",
                                "{N", std::string(" T").append(c.Caption).c_str(), "}"});
    ASSERT_TRUE(set.LoadFromFiles(false, Model({}), templ, nullptr));
    EXPECT_EQ(set.Caption, QString::fromUtf8(c.Expected)) << c.Caption;
    EXPECT_EQ(set.NumVars.Title, QString::fromUtf8(c.Expected)) << c.Caption;
  }
}

TEST_F(Wv3ModelDescription, FilesAreReadByTheirFullPaths) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // An ASSERT in a lambda leaves only the lambda, so a failed open doesn't end the test itself.
  // The QFile closes when the lambda returns, so the content is on disk before it is loaded.
  auto write = [&](const char* name, const QString& text) {
    QFile file(dir.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
  };
  write("block.mdl", Text({"// template", "$HIDDEN", "{W", "FN1", "}"}));
  write("block.cpp", Model({"{N", " {V", "  Nk", " }", "}"}));
  const QString templ = dir.filePath(QStringLiteral("block.mdl"));
  const QString model = dir.filePath(QStringLiteral("block.cpp"));
  ASSERT_TRUE(Set.LoadFromFiles(true, model, templ, nullptr));
  EXPECT_EQ(Set.NumVars.Count(), 1);
  EXPECT_EQ(Set.TemplateText.size(), 5);
  EXPECT_FALSE(Set.LoadFromFiles(true, dir.filePath(QStringLiteral("none.cpp")), templ, nullptr));
  EXPECT_FALSE(Set.LoadFromFiles(true, model, dir.filePath(QStringLiteral("none.mdl")), nullptr));

  TWv3UserVarsAndFuncs other;
  // This line shows that a failed read leaves the earlier template text alone, while a successful
  // one replaces it.
  other.TemplateText << QStringLiteral("kept");
  EXPECT_FALSE(other.LoadTemplateFile(dir.filePath(QStringLiteral("none.mdl"))));
  EXPECT_EQ(other.TemplateText.size(), 1);
  EXPECT_TRUE(other.LoadTemplateFile(templ));
  EXPECT_EQ(other.TemplateText.first(), QStringLiteral("// template"));
}

// The program's scheme translation: a fixed answer per identifier.
const char* FakeTranslateParameter(const char* text, int32_t type, int32_t id, const char* item,
                                   int32_t*) {
  // The string is static so that the returned pointer outlives the call. The next translated
  // answer overwrites it, so a caller has to copy the text first.
  static std::string answer;
  // The block text arrives with id 10000 and no item; titles arrive with id 10001 and their
  // function's index as the item.
  if (id == 10000) {
    EXPECT_EQ(type, 1);
    EXPECT_EQ(item, nullptr);
    answer = std::string("T:") + text;
    return answer.c_str();
  }
  EXPECT_EQ(type, 0);
  EXPECT_EQ(id, 10001);
  if (std::string(item) == "1") return nullptr;  // no translation
  if (std::string(item) == "2") return text;      // the same text
  answer = std::string(text) + "@" + item;
  return answer.c_str();
}

TEST_F(Wv3ModelDescription, FunctionTitlesAndTheBlockTextAreTranslated) {
  Host.Install("zpxTranslateParameterA", &FakeTranslateParameter);
  Host.Attach();
  for (const char* title : {"a", "b", "c"}) Set.UserFunctions.AddNew()->Title = title;
  std::string text = "rect";
  bool any = true, textChanged = true;
  // The count starts at 5 and textChanged at true, so the results 1 and false show that the call
  // sets them afresh.
  int32_t count = 5;
  Set.TranslateFunctionTitles(nullptr, 0, &text, &any, &textChanged, &count);
  EXPECT_EQ(text, "rect");  // mode 0: the text stays
  EXPECT_TRUE(any);
  EXPECT_FALSE(textChanged);
  // Only title 0 counts. Title 1 gets null and title 2 gets its own text back, and neither is a
  // change.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Set.UserFunctions.At(0)->Title, "a@0");
  EXPECT_EQ(Set.UserFunctions.At(1)->Title, "b");
  EXPECT_EQ(Set.UserFunctions.At(2)->Title, "c");
  // With mode 3, the block text is translated as well, so rect becomes T:rect.
  Set.TranslateFunctionTitles(nullptr, 3, &text, &any, &textChanged, &count);
  EXPECT_EQ(text, "T:rect");
  EXPECT_TRUE(textChanged);
}

}  // namespace
