// The ".ui" example files: start parameters, category pieces, deleting an
// example's keys, and what the example editor checks and writes on OK.

#include "library/example_list_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "../foundation/program_folders_fixture.h"
#include "foundation/utf8_ini_file.h"
#include "library/example_edit_save.h"
#include "library/examples_list.h"

namespace {

// Gives each test an examples folder with one scheme, sub/a.zpx, and helpers to write files and
// read back single keys. Paths are relative to the examples folder.
class ExampleFileTest : public ProgramFoldersFixture {
 protected:
  void SetUp() override {
    ProgramFoldersFixture::SetUp();
    examples_ = ExamplesFolder();
    ASSERT_FALSE(examples_.isEmpty());
    // Write creates no folders, so "sub" must exist first. The scheme is needed because an example
    // whose scheme file is missing fails the check before saving.
    ASSERT_TRUE(QDir().mkpath(examples_ + QStringLiteral("sub")));
    Write(QStringLiteral("sub/a.zpx"), "scheme");
  }
  void Write(const QString& relative, const QByteArray& bytes) {
    QFile file(examples_ + relative);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Drops the byte order mark so that texts compare equal whether or not the file has one.
  // "<missing>" tells a deleted file from an empty one.
  QString Read(const QString& relative) {
    QFile file(examples_ + relative);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
  }
  // A new example "E" in sub/x.ui for the scheme sub/a.zpx.
  TExampleEditInput NewExample() {
    TExampleEditInput input;
    input.UiFile = QStringLiteral("sub/x.ui");
    input.Identifier = "E";
    input.Scheme = QStringLiteral("a.zpx");
    input.Title = "Title";
    return input;
  }
  // Reads the file anew on each call, so the caller sees what is on disk now. All calls share one
  // object: a reference kept from an earlier call shows the file loaded last.
  TUTF8MemIniFile& Ini(const QString& relative) {
    ini_.LoadFromFile(examples_ + relative);
    return ini_;
  }
  QString Topic(const QString& relative, const char* key) {
    return Ini(relative).ReadString(QStringLiteral("Topics"), QLatin1String(key), QStringLiteral("<none>"));
  }

  QString examples_;
  TUTF8MemIniFile ini_;
};

// A run value is the scheme, a bar and the start parameters. "/select" with "name=" or "func=" is
// taken out into its own fields, and what is left becomes the additional keys. In the third case
// the keyword is in capitals, "F:m.dll" splits at the colon into function and library, and "/run"
// remains. A "/select" with neither prefix, as in "/run /select x", stays among the additional
// keys.
TEST(ExampleStartParameters, RunValuesBothWays) {
  struct Case {
    const char* runValue;
    const char* scheme;
    bool byName;
    // The colon in front of the name is part of the value read.
    const char* name;
    bool byFunc;
    const char* function;
    const char* dll;
    bool additional;
    const char* keys;
  } cases[] = {
      {"s.zpx", "s.zpx", false, "", false, "", "", false, ""},
      {"s.zpx|/select \"name=:A B\"", "s.zpx", true, ":A B", false, "", "", false, ""},
      {"s.zpx|/SELECT \"func=F:m.dll\" /run", "s.zpx", false, "", true, "F", "m.dll", true, "/run"},
      {"s.zpx|/select \"func=F\"", "s.zpx", false, "", true, "F", "", false, ""},
      {"s.zpx|/run /select x", "s.zpx", false, "", false, "", "", true, "/run /select x"},
      {"s.zpx|/select name=:B /select \"func=G:d\"", "s.zpx", true, ":B", true, "G", "d", false, ""},
  };
  for (const Case& c : cases) {
    std::string scheme;
    // New for each case, so that no field is left over from the case before.
    TExampleStartParams params;
    ParseExampleRunValue(c.runValue, scheme, params);
    EXPECT_EQ(scheme, c.scheme) << c.runValue;
    EXPECT_EQ(params.ByName, c.byName) << c.runValue;
    EXPECT_EQ(params.BlockName, c.name) << c.runValue;
    EXPECT_EQ(params.ByFunc, c.byFunc) << c.runValue;
    EXPECT_EQ(params.Function, c.function) << c.runValue;
    EXPECT_EQ(params.Dll, c.dll) << c.runValue;
    EXPECT_EQ(params.Additional, c.additional) << c.runValue;
    EXPECT_EQ(params.AdditionalKeys, c.keys) << c.runValue;
  }

  TExampleStartParams params;
  params.ByName = true;
  params.BlockName = " Sys:G1 ";  // no leading ":" yet
  params.ByFunc = true;
  params.Function = "F";  // without a library the function part is left out
  params.Additional = true;
  params.AdditionalKeys = " /run ";
  // The name is trimmed and gets its colon: " Sys:G1 " becomes ":Sys:G1". The colon inside it is
  // left as it is.
  EXPECT_EQ(ExampleStartParameters(params), "/select \"name=:Sys:G1\" /run");
  params.Dll = "m.dll";
  // Switched off, the additional keys are left out although their text is still in the field.
  params.Additional = false;
  EXPECT_EQ(ExampleStartParameters(params), "/select \"name=:Sys:G1\" /select \"func=F:m.dll\"");
  std::string scheme;
  TExampleStartParams back;
  ParseExampleRunValue("s|" + ExampleStartParameters(params), scheme, back);
  // The colon added on writing comes back with the name, and just once.
  EXPECT_EQ(back.BlockName, ":Sys:G1");
}

// The rows are turned into a flat list in which "[G1]" applies to the categories after it.
// Unticked rows are dropped, and a group is named when it has a ticked category. "d, e" stays one
// entry in spite of its comma.
TEST(ExampleCategories, GroupEntriesPrecedeTheirTickedCategories) {
  const std::vector<TExampleCategoryRow> rows = {
      {true, "G1", false}, {false, "a", true},  {false, "b", false},
      {true, "G2", false}, {false, "c", false},  // a group with nothing ticked is left out
      {true, "G 3", false}, {false, "d, e", true}};
  EXPECT_EQ(ExampleCategoriesFromRows(rows),
            (std::vector<std::string>{"[G1]", "a", "[G 3]", "d, e"}));
}

// A parameter stands in quotes, so a quote inside it is doubled on writing and halved on reading:
// a"b gives "name=:a""b". The cases put quotes at the start, in the middle and at the end, where
// they meet the closing quote.
TEST(ExampleStartParameters, QuotesInNamesAreDoubledAndReadBack) {
  struct Case {
    const char* name;
    const char* function;
    const char* dll;
  } cases[] = {
      {"a\"b c", "f", "l.so"},
      {"\"", "f\"g", "l\"x.so"},
      {"x\"\"", "h", "\"\"m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TExampleStartParams params;
    params.ByName = true;
    params.BlockName = c.name;
    params.ByFunc = true;
    params.Function = c.function;
    params.Dll = c.dll;
    params.Additional = true;
    params.AdditionalKeys = "/run";
    std::string scheme;
    TExampleStartParams back;
    ParseExampleRunValue("s.zpx|" + ExampleStartParameters(params), scheme, back);
    // Writing puts a colon before the name and reading keeps it, so the name does not come back
    // quite as it was given.
    EXPECT_EQ(back.BlockName, std::string(":") + c.name);
    EXPECT_EQ(back.Function, c.function);
    EXPECT_EQ(back.Dll, c.dll);
    EXPECT_TRUE(back.Additional);
    // Reading these back shows that the parser found the true end of both quoted parts.
    EXPECT_EQ(back.AdditionalKeys, "/run");
  }
  TExampleStartParams params;
  params.ByName = true;
  params.BlockName = "a\"b";
  EXPECT_EQ(ExampleStartParameters(params), "/select \"name=:a\"\"b\"");
}

// A category belongs to the last group entry before it. One without a group therefore has to come
// ahead of all group entries: after "[G]" it would be read as a category of G. That is why "free"
// moves to the front wherever its row stands.
TEST(ExampleCategories, CategoriesOfNoGroupComeFirstWithoutAGroupEntry) {
  struct Case {
    const char* what;
    std::vector<TExampleCategoryRow> rows;
  } cases[] = {
      {"the group without a name first",
       {{true, "", false}, {false, "free", true}, {true, "G", false}, {false, "x", true}}},
      {"the group without a name last",
       {{true, "G", false}, {false, "x", true}, {true, "", false}, {false, "free", true}}},
      {"before the first group row",
       {{false, "free", true}, {true, "G", false}, {false, "x", true}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExampleCategoriesFromRows(c.rows), (std::vector<std::string>{"free", "[G]", "x"}))
        << c.what;
  // Empty brackets name no group, so "[]" can be an ordinary category.
  EXPECT_FALSE(ExampleCategoryGroupEntry("[]", nullptr));
  std::string group;
  EXPECT_TRUE(ExampleCategoryGroupEntry("[ G ]", &group));
  // The name between the brackets is returned with its spaces.
  EXPECT_EQ(group, " G ");
}

// Saves an example, reads it as the editor does and saves it again; the second file must equal the
// first. The texts are chosen to be easily lost on the way: a leading U+FEFF looks like the mark
// at the start of a file, and "[]" looks like a group entry.
TEST_F(ExampleFileTest, AnExampleReadBackAndSavedUnchangedKeepsItsCategoriesAndTexts) {
  TExampleEditInput input = NewExample();
  // A leading U+FEFF is a character of the title and of a category.
  input.Title = "\xEF\xBB\xBFTitle";
  input.CategoryRows = {{true, "", false}, {false, "\xEF\xBB\xBF" "free", true},
                        {false, "[]", true},  // a category of that name, no group entry
                        {true, "G", false},  {false, "x", true}};
  std::string reference;
  ASSERT_TRUE(SaveExampleEdit(input, reference));
  const QString first = Read(QStringLiteral("sub/x.ui"));
  TExamplesList list;
  // The last argument asks for edit mode.
  BuildExamplesList(list, false, true);
  TExampleRecords records = list.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Title, input.Title);
  EXPECT_EQ(records[0].Categories,
            (std::vector<std::string>{"\xEF\xBB\xBF" "free", "[]", "[G]", "x"}));
  // Saved again from what was read, as the editor's rows show it.
  input.Editing = true;
  // The old file and identifier equal the new ones, so the example's keys are replaced in place.
  input.OldUiFileName = input.UiFile;
  input.OldIdentifier = "E";
  ASSERT_TRUE(SaveExampleEdit(input, reference));
  EXPECT_EQ(Read(QStringLiteral("sub/x.ui")), first);
}

// One key holds ten entries and the group entry is one of them: "[Group]" and c1 to c9 fill the
// first key, c10 to c12 go into "Categories.1". The group is not repeated there, because the
// reader carries it over from key to key.
TEST_F(ExampleFileTest, TwelveCategoriesOfOneGroupFillTwoKeys) {
  TExampleEditInput input = NewExample();
  input.CategoryRows.push_back({true, "Group", false});
  for (int i = 1; i <= 12; ++i) input.CategoryRows.push_back({false, "c" + std::to_string(i), true});
  std::string reference;
  ASSERT_TRUE(SaveExampleEdit(input, reference));
  // The reference is the path of the ".ui" file without its extension, a bar and the identifier,
  // the form used for related examples.
  EXPECT_EQ(reference, "sub/x|E");
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "E.Categories"),
            QStringLiteral("[Group],c1,c2,c3,c4,c5,c6,c7,c8,c9"));
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "E.Categories.1"), QStringLiteral("c10,c11,c12"));
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "E.Categories.2"), QStringLiteral("<none>"));
}

// Keys are written when they say something: no Run key for an example that starts by itself, no
// Description key without a description. A file that does not exist yet also gets Anchors in its
// Main section.
TEST_F(ExampleFileTest, ANewFileGetsAnchorsAndTheExamplesKeys) {
  TExampleEditInput input = NewExample();
  input.Params.ByName = true;
  input.Params.BlockName = "Block";
  input.AutoRun = true;
  input.SeeAlso = {"sub/x|F", "other|G"};
  std::string reference;
  ASSERT_TRUE(SaveExampleEdit(input, reference));
  TUTF8MemIniFile& ini = Ini(QStringLiteral("sub/x.ui"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Main"), QStringLiteral("Anchors"), QString()),
            QStringLiteral("1"));
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "E"), QStringLiteral("a.zpx|/select \"name=:Block\""));
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "E.Title"), QStringLiteral("Title"));
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "E.Run"), QStringLiteral("<none>"));
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "E.SeeAlso"), QStringLiteral("sub/x|F,other|G"));
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "E.Description"), QStringLiteral("<none>"));

  // A second example in the existing file: no auto-start, no new Anchors.
  Write(QStringLiteral("sub/x.ui"), "\xEF\xBB\xBF[Topics]\r\nE=a.zpx\r\n");
  // Everything but the identifier and the start flag is kept from the first example. Editing is
  // not set, so F is added as a new example.
  input.Identifier = "F";
  input.AutoRun = false;
  ASSERT_TRUE(SaveExampleEdit(input, reference));
  // Switching the start off is what needs a key; its absence means on.
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "F.Run"), QStringLiteral("0"));
  EXPECT_FALSE(Ini(QStringLiteral("sub/x.ui")).ValueExists(QStringLiteral("Main"), QStringLiteral("Anchors")));
}

// An identifier owns the key of its own name and the keys that continue it with a dot, in any
// letter case, so "x.RUN" goes too. X2 and XY merely begin with the same letter and stay, as does
// the X of another section.
TEST_F(ExampleFileTest, DeleteRemovesTheIdentifiersKeysOnly) {
  Write(QStringLiteral("d.ui"),
        "[Topics]\nX=a.zpx\nX.Title=t\nx.RUN=0\nX.Categories.1=c\nX2.Title=t2\nX2=b.zpx\nXY=c\n"
        "[Other]\nX=keep\n");
  EXPECT_TRUE(DeleteExampleEntries(QStringLiteral("d.ui"), "X"));
  QStringList names;
  Ini(QStringLiteral("d.ui")).ReadSection(QStringLiteral("Topics"), names);
  EXPECT_EQ(names, QStringList({QStringLiteral("X2.Title"), QStringLiteral("X2"), QStringLiteral("XY")}));
  // Reads from the file loaded by the Ini call above.
  EXPECT_EQ(ini_.ReadString(QStringLiteral("Other"), QStringLiteral("X"), QString()), QStringLiteral("keep"));
  // A file that is not there has nothing to delete, which counts as success.
  EXPECT_TRUE(DeleteExampleEntries(QStringLiteral("missing.ui"), "X"));
}

// Each case spoils one thing in an input that is otherwise fine. Paths may not leave the examples
// folder, and comparing the start of the path is not enough for that: with the final separator cut
// off and "X/x.ui" added, the path still begins with the folder's name but lies in a neighbouring
// folder.
TEST_F(ExampleFileTest, ChecksInTheirOrder) {
  // DUP has a value of its own and so is taken. TitleOnly has just a title, which does not make it
  // an example.
  Write(QStringLiteral("sub/x.ui"), "[Topics]\nDUP=a.zpx\nTitleOnly.Title=t\n");
  Write(QStringLiteral("sub/d.txt"), "text");
  struct Case {
    const char* what;
    // Applied to a new input for each case, so the cases do not affect each other.
    std::function<void(TExampleEditInput&)> change;
    TExampleEditCheck check;
  } cases[] = {
      {"fine", [](TExampleEditInput&) {}, TExampleEditCheck::Ok},
      {"no ui", [](TExampleEditInput& i) { i.UiFile.clear(); }, TExampleEditCheck::BadUIPath},
      {"ui outside", [](TExampleEditInput& i) { i.UiFile = QStringLiteral("../x.ui"); },
       TExampleEditCheck::BadUIPath},
      {"ui outside by a folder of similar name",
       [this](TExampleEditInput& i) { i.UiFile = examples_.chopped(1) + QStringLiteral("X/x.ui"); },
       TExampleEditCheck::BadUIPath},
      {"no identifier", [](TExampleEditInput& i) { i.Identifier = " "; },
       TExampleEditCheck::EmptyIdentifier},
      {"duplicate", [](TExampleEditInput& i) { i.Identifier = "DUP"; }, TExampleEditCheck::Duplicate},
      {"a title without a value is no duplicate",
       [](TExampleEditInput& i) { i.Identifier = "TitleOnly"; }, TExampleEditCheck::Ok},
      {"same key when edited",
       [](TExampleEditInput& i) {
         i.Identifier = "DUP";
         i.Editing = true;
         // In other letter case than the file on disk. The example must still be recognised as the
         // one being edited, or it would count as a duplicate of itself.
         i.OldUiFileName = QStringLiteral("SUB/X.UI");
         i.OldIdentifier = "DUP";
       },
       TExampleEditCheck::Ok},
      {"no scheme", [](TExampleEditInput& i) { i.Scheme.clear(); }, TExampleEditCheck::BadSchemePath},
      {"scheme outside", [](TExampleEditInput& i) { i.Scheme = QStringLiteral("../../a.zpx"); },
       TExampleEditCheck::BadSchemePath},
      {"scheme missing", [](TExampleEditInput& i) { i.Scheme = QStringLiteral("b.zpx"); },
       TExampleEditCheck::SchemeNotFound},
      {"no title", [](TExampleEditInput& i) { i.Title = "  "; }, TExampleEditCheck::EmptyTitle},
      {"description outside",
       [](TExampleEditInput& i) {
         // Names are resolved from the folder of the ".ui" file. From "sub", two levels up is
         // outside the examples folder.
         i.DescriptionName = QStringLiteral("../../d.txt");
         // The path is checked because there is a text to store; the next case leaves the text out
         // and passes with the same name.
         i.DescriptionText = QStringLiteral("t");
       },
       TExampleEditCheck::BadDescrPath},
      {"description name without text is no description",
       [](TExampleEditInput& i) { i.DescriptionName = QStringLiteral("../../d.txt"); },
       TExampleEditCheck::Ok},
  };
  for (const Case& c : cases) {
    TExampleEditInput input = NewExample();
    c.change(input);
    EXPECT_EQ(CheckExampleEdit(input), c.check) << c.what;
  }
}

// An edit removes the keys of the old identifier before it writes the new ones, and takes care of
// the description file as well. K stands in the same file to show that other examples are left
// alone.
TEST_F(ExampleFileTest, EditingRewritesTheKeysAndMovesTheDescription) {
  Write(QStringLiteral("sub/x.ui"),
        "[Topics]\nE=a.zpx\nE.Title=Old\nE.RUN=0\nE.Description=old.txt\nK=a.zpx\nK.Title=k\n");
  Write(QStringLiteral("sub/old.txt"), "old text");
  TExampleEditInput input = NewExample();
  input.Editing = true;
  input.OldUiFileName = QStringLiteral("sub/x.ui");
  input.OldIdentifier = "E";
  // The old description is given by its full path, the new one by a name relative to the ".ui"
  // file.
  input.OldDescriptionPath = examples_ + QStringLiteral("sub/old.txt");
  input.DescriptionName = QStringLiteral("old.txt");
  input.DescriptionText = QStringLiteral("old text");

  // Same file, identifier and description: the keys are rewritten and the
  // description file stays as it is.
  std::string reference;
  ASSERT_TRUE(SaveExampleEdit(input, reference));
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "E.Title"), QStringLiteral("Title"));
  // The old flag goes although its letter case differs from that of the keys written now.
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "E.RUN"), QStringLiteral("<none>"));
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "E.Description"), QStringLiteral("old.txt"));
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "K.Title"), QStringLiteral("k"));
  // The old and the new description are one file here; removing the old one after writing would
  // lose the text.
  EXPECT_EQ(Read(QStringLiteral("sub/old.txt")), QStringLiteral("old text"));

  // Another identifier in another file, with the description under a new
  // name: the old keys and the old file go, the text moves.
  input.UiFile = QStringLiteral("y.ui");
  input.Identifier = "N";
  // The new ".ui" file lies one folder higher, so the scheme's path now has to name "sub". It is
  // stored with a backslash, as expected below.
  input.Scheme = QStringLiteral("sub/a.zpx");
  input.DescriptionName = QStringLiteral("new.txt");
  ASSERT_TRUE(SaveExampleEdit(input, reference));
  EXPECT_EQ(reference, "y|N");
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "E"), QStringLiteral("<none>"));
  EXPECT_EQ(Topic(QStringLiteral("sub/x.ui"), "K"), QStringLiteral("a.zpx"));
  EXPECT_EQ(Topic(QStringLiteral("y.ui"), "N"), QStringLiteral("sub\\a.zpx"));
  EXPECT_EQ(Topic(QStringLiteral("y.ui"), "N.Description"), QStringLiteral("new.txt"));
  EXPECT_EQ(Read(QStringLiteral("sub/old.txt")), QStringLiteral("<missing>"));
  // The new file stands beside y.ui, and its text comes from the input, not from the old file.
  EXPECT_EQ(Read(QStringLiteral("new.txt")), QStringLiteral("old text"));
}

}  // namespace
