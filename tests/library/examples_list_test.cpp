// The examples list read from a small examples folder: categories in
// groups, related examples, the quick scan, sorting, the filter of the
// chooser, deleting an example and the related examples of one example.

#include "library/examples_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../foundation/program_folders_fixture.h"
#include "foundation/two_level_list.h"
#include "foundation/utf8_ini_file.h"
#include "interface_texts/message_boxes.h"
#include "library/example_chooser.h"
#include "library/example_list_file.h"
#include "library/see_also_examples.h"

namespace {

// The texts of the boxes shown. They are kept in a function because the presenter is a plain
// function and has no object to keep them in.
std::vector<QString>& ExamplesListBoxes() {
  static std::vector<QString> texts;
  return texts;
}
// What the presenter answers. In the deletion test 7 keeps the example and 6 deletes it.
int& ExamplesListAnswer() {
  static int answer = 7;
  return answer;
}
// Stands in for a real message box: notes the text and answers at once, so no test waits for a
// user.
int ExamplesListPresentBox(const QString& text, const QString&, int) {
  ExamplesListBoxes().push_back(text);
  return ExamplesListAnswer();
}

// Gives each test an examples folder of its own and catches the message boxes. Tests write ".ui"
// files there and read them into a list.
class ExamplesListTest : public ProgramFoldersFixture {
 protected:
  void SetUp() override {
    ProgramFoldersFixture::SetUp();
    examples_ = ExamplesFolder();
    ASSERT_FALSE(examples_.isEmpty());
    ASSERT_TRUE(QDir().mkpath(examples_));
    // The setting is global: it is saved here and put back in TearDown, so that other tests find
    // it as it was.
    savedNoBoxes_ = NoMessageBoxes;
    NoMessageBoxes = 0;
    ExamplesListBoxes().clear();
    ExamplesListAnswer() = 7;
    SetMessageBoxPresenter(&ExamplesListPresentBox);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    NoMessageBoxes = savedNoBoxes_;
    ProgramFoldersFixture::TearDown();
  }
  // Creates the folders on the way, so tests can write straight into subfolders.
  void Write(const QString& relative, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(examples_ + relative).path());
    QFile file(examples_ + relative);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // The category names of an example, "group/name".
  static std::vector<std::string> CategoryNames(const TExamplesList& list, const TExampleItem& item) {
    std::vector<std::string> names;
    for (const int32_t id : item.Categories) {
      const TExampleCategory* c = list.Categories.FindById(id);
      const TExampleCategoryGroup* g = c ? list.Categories.FindGroupById(c->GroupId) : nullptr;
      names.push_back((g ? g->Name : std::string("?")) + "/" + (c ? c->Name : std::string("?")));
    }
    return names;
  }
  static std::vector<std::string> Titles(const TExamplesList& list) {
    std::vector<std::string> titles;
    for (const TExampleItem& item : list.Examples) titles.push_back(item.Title);
    return titles;
  }
  // A missing example fails the test but still returns an empty item, so the caller's next access
  // is valid. The reference points into the list and holds as long as its examples are not
  // changed.
  const TExampleItem& Only(const TExamplesList& list, const char* id) {
    const TExampleItem* item = nullptr;
    list.Find(id, &item);
    if (!item) ADD_FAILURE() << "no example " << id;
    static TExampleItem none;
    return item ? *item : none;
  }

  QString examples_;
  uint8_t savedNoBoxes_ = 0;
};

// A group entry applies to what follows it, across the numbered keys too, so Meters in
// "Categories.1" belongs to Signals. In B the first two categories stand before any group entry
// and get the group without a name; "[Control] " is quoted and loses its final space. An empty
// first key ends the series for C.
TEST_F(ExamplesListTest, CategoriesFollowTheirGroupAcrossKeys) {
  Write(QStringLiteral("sig.ui"),
        "[Topics]\n"
        "A=a.zpx\nA.Title=Filters demo\n"
        "A.Categories=[Signals],Filters,Generators\nA.Categories.1=Meters\n"
        // "[]" is a category; Filters again under another group is another one.
        "B=b.zpx\nB.Title=Other\nB.Categories=[],Filters,\"[Control] \", filters\n"
        // Categories.1 is never read after an empty Categories.
        "C=c.zpx\nC.Title=Third\nC.Categories=\nC.Categories.1=Lost\n");
  TExamplesList list;
  list.ReadFile(examples_ + "sig.ui", false, false, QString());
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(CategoryNames(list, Only(list, "sig|A")),
            (std::vector<std::string>{"Signals/Filters", "Signals/Generators", "Signals/Meters"}));
  EXPECT_EQ(CategoryNames(list, Only(list, "sig|B")),
            (std::vector<std::string>{"/[]", "/Filters", "Control/filters"}));
  EXPECT_TRUE(Only(list, "sig|C").Categories.empty());
  // Same name and group (letter case aside): one id; another group: another id.
  const TExampleItem& a = Only(list, "sig|A");
  const TExampleItem& b = Only(list, "sig|B");
  EXPECT_NE(a.Categories[0], b.Categories[1]);
  // Names are trimmed and compared without letter case, so this adds nothing and returns the id of
  // Signals/Filters.
  EXPECT_EQ(list.Categories.Add(" filters ", "SIGNALS"), a.Categories[0]);
  // Three in Signals, two in the group without a name and one in Control.
  EXPECT_EQ(list.Categories.Categories.size(), 6u);
}

// The first bar separates file and topic, so "f|t|u" has the topic "t|u". Both parts are trimmed
// and backslashes become slashes. Without a bar the whole text is the topic. Both parts are set
// even when the result is false, which is the case as soon as one of them is empty.
TEST_F(ExamplesListTest, SplittingIds) {
  struct Case {
    const char* id;
    bool ok;
    const char* file;
    const char* topic;
  } cases[] = {
      {" dir/sub/f | t ", true, "dir/sub/f", "t"},
      {"dir\\sub\\f|t", true, "dir/sub/f", "t"},
      {"f|t|u", true, "f", "t|u"},
      {"f", false, "", "f"},
      {" |t", false, "", "t"},
      {"f| ", false, "f", ""},
  };
  for (const Case& c : cases) {
    QString file;
    std::string topic;
    EXPECT_EQ(SplitExampleId(c.id, file, topic), c.ok) << c.id;
    EXPECT_EQ(file, QString::fromUtf8(c.file)) << c.id;
    EXPECT_EQ(topic, c.topic) << c.id;
  }
}

// Entries are compared after backslashes are turned and without letter case, so "sub\x|T",
// "SUB/X|T" and the later "sub/x|T" are one, kept as first written. "noBar" is dropped. There is
// no "SeeAlso.2", so the series ends and "SeeAlso.3" is not read.
TEST_F(ExamplesListTest, RelatedExamplesAreKeptOnceAndNeedABar) {
  Write(QStringLiteral("r.ui"),
        "[Topics]\nA=a.zpx\nA.Title=A\n"
        "A.SeeAlso=sub\\x|T, noBar, SUB/X|T\nA.SeeAlso.1=y|U,sub/x|T\nA.SeeAlso.3=z|never\n");
  TExamplesList list;
  list.ReadFile(examples_ + "r.ui", false, false, QString());
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Examples[0].SeeAlso, (QStringList{"sub/x|T", "y|U"}));
  // The file part of the key is in capitals: r becomes R.
  EXPECT_EQ(list.Examples[0].SeeAlsoKey(), "R|A");
}

// Without a list of topics, one needs both a value of its own and a title: OnlyTitle lacks the
// first, Bare the second.
TEST_F(ExamplesListTest, TopicsNeedTheirOwnKeyUnlessNamed) {
  Write(QStringLiteral("t.ui"),
        "[Topics]\nOnlyTitle.Title=Only a title\nFull=f.zpx\nFull.Title=Full\nBare=b.zpx\n");
  TExamplesList list;
  list.ReadFile(examples_ + "t.ui", false, false, QString());
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"Full"}));

  // Emptied so that the titles below come from the second read alone.
  list.Clear();
  list.ReadFile(examples_ + "t.ui", false, false, QStringLiteral("OnlyTitle\r\nBare\n x.y \n"));
  // Naming a topic lifts the need for a value but not for a title, so Bare is still left out. The
  // entry "x.y" adds nothing.
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"Only a title"}));

  // Edit mode lists the untitled topic with its value and reads the run flag.
  list.Clear();
  Write(QStringLiteral("t.ui"), "[Topics]\nFull=f.zpx|/select x\nFull.Title=Full\nFull.Run=0\nBare=b.zpx\n");
  list.ReadFile(examples_ + "t.ui", false, true, QString());
  // Edit mode lists Bare too, so that an example without a title can be found and completed.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Examples[0].TopicValue, "f.zpx|/select x");
  EXPECT_FALSE(list.Examples[0].Run);
  EXPECT_EQ(list.Examples[1].Topic, "Bare");
  EXPECT_EQ(list.Examples[1].Title, "");
  EXPECT_EQ(list.Examples[1].TopicValue, "b.zpx");
}

// Keys end at a 0 byte, so a topic named "G<0>" would read G's own value for
// every key of its category series, which would then never end.
TEST_F(ExamplesListTest, ATopicNameWithANulByteIsSkipped) {
  // The length is given because the literal contains zero bytes and would otherwise end at the
  // first one. The 55 bytes take in the line with the bad topic and the Categories line after it.
  Write(QStringLiteral("t.ui"),
        QByteArray("[Topics]\nG=g.zpx\nG.Title=Gee\nG\0\0=x\nG.Categories=Meters\n", 55));
  // Edit mode would list even an untitled topic, so the bad name has to be skipped there as well.
  for (const bool editMode : {false, true}) {
    TExamplesList list;
    list.ReadFile(examples_ + "t.ui", false, editMode, QString());
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"Gee"})) << editMode;
  }
}

// Reads all ".ui" files below the examples folder, whatever the letter case of the extension.
// Hidden files and folders and files of other kinds are passed over. The examples are then sorted
// by title, and groups and categories by name.
TEST_F(ExamplesListTest, BuildingReadsSubfoldersAndSorts) {
  Write(QStringLiteral("one/m.ui"),
        "[Topics]\nT=m.zpx\nT.Title=beta\nT.Categories=[Zeta],b,a\n");
  Write(QStringLiteral("two/M.UI"),
        "[Topics]\nT=m.zpx\nT.Title=Beta\nT.Categories=[Alpha],c\n");
  Write(QStringLiteral("top.ui"), "[Topics]\nX=x.zpx\nX.Title=Alpha\n");
  Write(QStringLiteral(".hidden.ui"), "[Topics]\nH=h.zpx\nH.Title=Hidden\n");
  Write(QStringLiteral(".git/g.ui"), "[Topics]\nG=g.zpx\nG.Title=Hidden too\n");
  Write(QStringLiteral("notes.txt"), "[Topics]\nN=n.zpx\nN.Title=Not a topic file\n");
  TExamplesList list;
  BuildExamplesList(list, false, false);
  // Byte order: capitals first.
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"Alpha", "Beta", "beta"}));
  // One topic name in two files: two examples, told apart by their files.
  EXPECT_EQ(list.IdAt(1), "two/M|T");
  EXPECT_EQ(list.IdAt(2), "one/m|T");
  // A position past the end gives an empty id.
  EXPECT_EQ(list.IdAt(3), "");
  // The file part is found in any letter case and with either slash. The topic must match exactly,
  // and an id without a bar finds nothing.
  EXPECT_EQ(list.Find("ONE/M|T"), 2);
  EXPECT_EQ(list.Find("one\\m|T"), 2);
  EXPECT_EQ(list.Find("one/m|t"), -1);
  EXPECT_EQ(list.Find("one/m"), -1);

  std::vector<std::string> groups, categories;
  for (const auto& g : list.Categories.Groups) groups.push_back(g.Name);
  for (const auto& c : list.Categories.Categories) categories.push_back(c.Name);
  // Zeta was read first, from the folder "one", so this order comes from the sorting.
  EXPECT_EQ(groups, (std::vector<std::string>{"Alpha", "Zeta"}));
  EXPECT_EQ(categories, (std::vector<std::string>{"a", "b", "c"}));
  // The ids stay those of first appearance.
  EXPECT_EQ(CategoryNames(list, Only(list, "one/m|T")), (std::vector<std::string>{"Zeta/b", "Zeta/a"}));
}

// The link makes the examples folder its own descendant. Followed without a check, it would lead
// to s.ui again and again by ever longer paths.
TEST_F(ExamplesListTest, AFolderLinkBackUpIsReadOnce) {
  Write(QStringLiteral("sub/s.ui"), "[Topics]\nS=s.zpx\nS.Title=Sub\n");
  ASSERT_TRUE(QFile::link(examples_, examples_ + "sub/up"));
  TExamplesList list;
  BuildExamplesList(list, false, false);
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"Sub"}));
}

TEST_F(ExamplesListTest, TheQuickScanStopsAtTheFirstExample) {
  // Files and folders are read in name order: a.ui has no titled topic;
  // b.ui's first topic has none either, and the quick scan reads no file
  // past its first topic; c.ui's first topic is titled.
  Write(QStringLiteral("a.ui"), "[Topics]\nA=a.zpx\n");
  Write(QStringLiteral("b.ui"), "[Topics]\nU=u.zpx\nT=t.zpx\nT.Title=Not read\n");
  Write(QStringLiteral("c.ui"), "[Topics]\nC=c.zpx\nC.Title=Third file\nV=v.zpx\nV.Title=V\n");
  Write(QStringLiteral("d.ui"), "[Topics]\nD=d.zpx\nD.Title=Never read\n");
  TExamplesList list;
  // The second argument asks for the quick scan.
  BuildExamplesList(list, true, false);
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"Third file"}));

  QDir(examples_).removeRecursively();
  // A missing folder is no error. The list is empty afterwards, so building also drops what an
  // earlier build left in it.
  BuildExamplesList(list, true, false);
  EXPECT_EQ(list.Count(), 0);
}

// Ids are given in the order of adding: Filters 0, PID 1, Gain 2, and for the groups Signals 0,
// Control 1. Sorting changes the order of the rows and not the ids, so Control comes first with id
// 1.
TEST_F(ExamplesListTest, TheCheckTreeHoldsGroupsWithTheirCategories) {
  TExampleCategoryList categories;
  categories.Add("Filters", "Signals");
  categories.Add("PID", "Control");
  categories.Add("Gain", "Signals");
  // Put in directly because Add always brings a category along. A group without categories gets no
  // row, which leaves two.
  categories.Groups.push_back({7, "Empty", "EMPTY"});
  categories.Sort();
  TTwoLevelListHolder rows;
  categories.FillCheckTree(rows);
  ASSERT_EQ(rows.Count(), 2);
  EXPECT_EQ(rows.At(0)->Text, "Control");
  EXPECT_EQ(rows.At(0)->Id, 1);
  EXPECT_TRUE(rows.At(0)->Group && !rows.At(0)->Marked);
  ASSERT_EQ(rows.At(1)->ChildCount(), 2);
  // The categories are children of their group's row, sorted by name and unmarked at first.
  EXPECT_EQ(rows.At(1)->Child(0)->Text, "Filters");
  EXPECT_EQ(rows.At(1)->Child(1)->Text, "Gain");
  EXPECT_EQ(rows.At(1)->Child(1)->Id, 2);
  EXPECT_FALSE(rows.At(1)->Child(0)->Marked);
  // Clearing also sets the counters back, so the next category gets id 0 again.
  categories.Clear();
  EXPECT_EQ(categories.LastCategoryId, -1);
  EXPECT_EQ(categories.LastGroupId, -1);
  EXPECT_EQ(categories.Add("x", ""), 0);
}

// The ids of an example are turned back into the form of the file: a "[...]" entry wherever the
// group changes, and none before Free, which has no group.
TEST_F(ExamplesListTest, RecordsCarryGroupsForTheEditor) {
  Write(QStringLiteral("e.ui"),
        "[Topics]\nE=e.zpx\nE.Title=E\nE.Categories=Free,[Signals],Noise,[Control],PID\n"
        "E.SeeAlso=f|X\nE.Description=d.txt\nE.Run=0\n");
  TExamplesList list;
  // Edit mode, which fills in the run value and the start flag.
  BuildExamplesList(list, false, true);
  const TExampleRecords records = list.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].UiBaseName, "e");
  EXPECT_EQ(records[0].Identifier, "E");
  EXPECT_EQ(records[0].RunValue, "e.zpx");
  EXPECT_FALSE(records[0].Run);
  EXPECT_EQ(records[0].Categories,
            (std::vector<std::string>{"Free", "[Signals]", "Noise", "[Control]", "PID"}));
  EXPECT_EQ(records[0].SeeAlso, (std::vector<std::string>{"f|X"}));
  EXPECT_EQ(records[0].Description, "d.txt");
}

// --- The chooser's filter ---

class ExampleFilterTest : public ExamplesListTest {
 protected:
  // Four examples: two in Signals, one in Control and one without categories. Sorted by title they
  // stand as B, A, C, D, the order of the expected lists.
  void SetUp() override {
    ExamplesListTest::SetUp();
    Write(QStringLiteral("f.ui"),
          "[Topics]\n"
          "A=a.zpx\nA.Title=Gain and delay\nA.Categories=[Signals],Filters,Meters\n"
          "B=b.zpx\nB.Title=Delay line\nB.Categories=[Signals],Filters\n"
          "C=c.zpx\nC.Title=Gain only\nC.Categories=[Control],PID\n"
          "D=d.zpx\nD.Title=No categories gain\n");
    // The rows are made from the categories the chooser has read, so it must be rebuilt first.
    chooser_.Rebuild();
    chooser_.Examples.Categories.FillCheckTree(rows_);
  }
  // The filter returns positions in the chooser's list, translated to titles here. "all" asks for
  // every checked category instead of any one of them.
  std::vector<std::string> Shown(const char* words, bool all) {
    std::vector<std::string> titles;
    for (const int32_t at : chooser_.Filter(QString::fromUtf8(words), rows_, all))
      titles.push_back(chooser_.Examples.Examples[static_cast<size_t>(at)].Title);
    return titles;
  }
  // Marks a group row (expanding it) or a category row standing in the list.
  void Mark(const char* text, bool value) {
    // Searches the rows now in the list. The categories of a group stand there while it is
    // expanded, so a test has to mark the group first; otherwise the row is not found and the test
    // fails.
    for (int32_t r = 0; r < rows_.Count(); ++r) {
      TTwoLevelListItem* row = rows_.At(r);
      if (row->Text != text) continue;
      if (row->Group) {
        // The children go in right below the group's row, hence r + 1.
        if (value) row->Expand(rows_, r + 1);
        else row->Collapse(rows_, r + 1);
      }
      row->Marked = value ? 1 : 0;
      // Expanding has changed the rows, so the loop must not go on.
      return;
    }
    ADD_FAILURE() << "no row " << text;
  }

  TExampleChooser chooser_{false};
  TTwoLevelListHolder rows_;
};

// Words are separated by spaces or commas and compared without letter case; a quoted phrase counts
// as one word. "gain DELAY" finds just "Gain and delay", because "Delay line" lacks the first
// word. No words let every title through.
TEST_F(ExampleFilterTest, WordsMustAllOccurInTheTitle) {
  struct Case {
    const char* words;
    std::vector<std::string> titles;
  } cases[] = {
      {"", {"Delay line", "Gain and delay", "Gain only", "No categories gain"}},
      {"gain DELAY", {"Gain and delay"}},
      {"gain,only", {"Gain only"}},
      {"\"and delay\"", {"Gain and delay"}},
      {"pump", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.words, false), c.titles) << c.words;
}

TEST_F(ExampleFilterTest, CategoriesFilterOnlyWhileTheirGroupIsChecked) {
  // A checked group with no category checked shows nothing, in both modes.
  Mark("Signals", true);
  EXPECT_EQ(Shown("", false), std::vector<std::string>{});
  EXPECT_EQ(Shown("", true), std::vector<std::string>{});

  Mark("Filters", true);
  Mark("Meters", true);
  // Either category is enough here, and the two Signals examples each have Filters. With "all" the
  // example needs Meters as well, which leaves one.
  EXPECT_EQ(Shown("", false), (std::vector<std::string>{"Delay line", "Gain and delay"}));
  EXPECT_EQ(Shown("", true), (std::vector<std::string>{"Gain and delay"}));
  // Words and categories must both fit: "Gain and delay" has the category but not the word.
  EXPECT_EQ(Shown("line", false), (std::vector<std::string>{"Delay line"}));

  // Unchecking the group hides its rows: they no longer filter.
  Mark("Signals", false);
  EXPECT_EQ(Shown("", true).size(), 4u);
  Mark("Control", true);
  Mark("PID", true);
  // An example without categories is left out as soon as a checked group filters.
  EXPECT_EQ(Shown("", false), (std::vector<std::string>{"Gain only"}));
  // Checked again, the group's rows come back checked and filter again.
  Mark("Signals", true);
  // Now Filters, Meters and PID are checked. Any one of them is enough for three examples, while
  // no example has all three.
  EXPECT_EQ(Shown("", false), (std::vector<std::string>{"Delay line", "Gain and delay", "Gain only"}));
  EXPECT_EQ(Shown("", true), std::vector<std::string>{});
}

// Deleting asks first, then removes the example's keys and its description file. The scheme file
// stays, and so does D2, whose name merely begins with that of the deleted example.
TEST_F(ExamplesListTest, DeletingAnExampleAsksAndKeepsItsScheme) {
  Write(QStringLiteral("sub/x.ui"),
        "[Topics]\nK=k.zpx\nK.Title=Keep\nD=d.zpx\nD.Title=Drop \"me\"\nD.Description=d.txt\n"
        "D.Run=0\nD2.Title=Similar name\n");
  Write(QStringLiteral("sub/d.txt"), "Описание");
  Write(QStringLiteral("sub/d.zpx"), "scheme");
  TExampleChooser chooser(true);
  chooser.Rebuild();

  EXPECT_EQ(chooser.DeleteExample("sub/x|missing"), TExampleDeleteResult::NotFound);
  // An unknown example is reported without a question.
  EXPECT_TRUE(ExamplesListBoxes().empty());

  ExamplesListAnswer() = 7;
  EXPECT_EQ(chooser.DeleteExample("sub/x|D"), TExampleDeleteResult::Kept);
  ASSERT_EQ(ExamplesListBoxes().size(), 1u);
  // The title stands in the question as it is, its own quotes not doubled. The rest of the wording
  // is left open.
  EXPECT_TRUE(ExamplesListBoxes()[0].startsWith(QStringLiteral("Удалить пример \"Drop \"me\"\"?")))
      << ExamplesListBoxes()[0].toStdString();
  // After the refusal nothing has been removed yet.
  EXPECT_TRUE(QFile::exists(examples_ + "sub/d.txt"));

  ExamplesListAnswer() = 6;
  // The file part is matched in any letter case here too.
  EXPECT_EQ(chooser.DeleteExample("SUB/X|D"), TExampleDeleteResult::Deleted);
  EXPECT_FALSE(QFile::exists(examples_ + "sub/d.txt"));
  EXPECT_TRUE(QFile::exists(examples_ + "sub/d.zpx"));
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(examples_ + "sub/x.ui"));
  QStringList keys;
  ini.ReadSection(QStringLiteral("Topics"), keys);
  EXPECT_EQ(keys, (QStringList{"K", "K.Title", "D2.Title"}));
}

// --- Related examples of one example ---

TEST_F(ExamplesListTest, RelatedExamplesAreReadFileByFile) {
  // M names itself as "Main|M", which is dropped in spite of the capital. "other|Gone" has no such
  // topic: it stays among the keys but gives no example.
  Write(QStringLiteral("main.ui"),
        "[Topics]\nM=m.zpx\nM.Title=Main\nM.SeeAlso=Main|M,other|B,sub/third|C,OTHER|A,other|Gone\n"
        "Self=s.zpx\nSelf.Title=Self\nSelf.SeeAlso=main|Self\n"
        "Lone=l.zpx\nLone.Title=Lone\n");
  Write(QStringLiteral("other.ui"), "[Topics]\nA=a.zpx\nA.Title=Other A\nB=b.zpx\nB.Title=Other B\n");
  Write(QStringLiteral("sub/third.ui"), "[Topics]\nC=c.zpx\nC.Title=Third C\n");

  TExamplesList related;
  QStringList keys;
  ASSERT_TRUE(ReadSeeAlsoExamples(QStringLiteral("main"), "M", related, keys));
  EXPECT_EQ(keys, (QStringList{"other|B", "sub/third|C", "OTHER|A", "other|Gone"}));
  // The topic file of "other" is read once, with all of its topics.
  EXPECT_EQ(Titles(related), (std::vector<std::string>{"Other B", "Other A", "Third C"}));

  // Only itself, no related examples at all, or no such example: nothing.
  for (const char* topic : {"Self", "Lone", "Nobody", ""}) {
    EXPECT_FALSE(ReadSeeAlsoExamples(QStringLiteral("main.ui"), topic, related, keys)) << topic;
    // Both the list and the keys still held the result of the call above, so a failing call has to
    // empty the list.
    EXPECT_EQ(related.Count(), 0) << topic;
  }
  EXPECT_FALSE(ReadSeeAlsoExamples(QString(), "M", related, keys));
}

// A topic may begin with U+FEFF (an example set written by another editor):
// as a related example and as the example whose related ones are asked for
// it keeps that character.
TEST_F(ExamplesListTest, RelatedTopicsKeepALeadingByteOrderMark) {
  // The UTF-8 bytes of U+FEFF. In these files they stand inside the text and belong to a name,
  // unlike a mark at the very start of a file.
  const std::string mark = "\xEF\xBB\xBF";
  Write(QStringLiteral("main.ui"),
        QByteArray::fromStdString("[Topics]\nM=m.zpx\nM.Title=Main\nM.SeeAlso=other|" + mark +
                                  "B, other|B\n" + mark + "N=n.zpx\n" + mark + "N.Title=Marked\n" +
                                  mark + "N.SeeAlso=other|" + mark + "B\n"));
  Write(QStringLiteral("other.ui"),
        QByteArray::fromStdString("[Topics]\nB=b.zpx\nB.Title=Plain B\n" + mark + "B=c.zpx\n" +
                                  mark + "B.Title=Marked B\n"));
  // Built from the character itself, since Qt drops a leading mark when it decodes UTF-8.
  const QString marked = QString(QChar(0xFEFF)) + QStringLiteral("B");

  TExamplesList list;
  list.ReadFile(examples_ + "main.ui", false, false, QString());
  ASSERT_EQ(list.Count(), 2);
  // With and without the mark these are two topics, so neither is dropped as a repetition.
  EXPECT_EQ(list.Examples[0].SeeAlso, (QStringList{"other|" + marked, "other|B"}));
  EXPECT_EQ(list.Records()[0].SeeAlso, (std::vector<std::string>{"other|" + mark + "B", "other|B"}));

  TExamplesList related;
  QStringList keys;
  ASSERT_TRUE(ReadSeeAlsoExamples(QStringLiteral("main"), "M", related, keys));
  // In the order of the SeeAlso key; the file has the plain one first.
  EXPECT_EQ(Titles(related), (std::vector<std::string>{"Marked B", "Plain B"}));
  // The topic asked for begins with the mark itself and must not be found as plain N, which does
  // not exist.
  ASSERT_TRUE(ReadSeeAlsoExamples(QStringLiteral("main"), mark + "N", related, keys));
  EXPECT_EQ(keys, QStringList{"other|" + marked});
  EXPECT_EQ(Titles(related), (std::vector<std::string>{"Marked B"}));

  // The editor writes the marked example back under its own keys.
  Write(QStringLiteral("copy.ui"), "[Topics]\n");
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(examples_ + "copy.ui"));
  for (const TExampleRecord& record : list.Records()) {
    TExampleEntry entry;
    entry.Identifier = record.Identifier;
    // Any value will do, but there must be one: the read below skips topics without a value of
    // their own.
    entry.RunValue = "run.zpx";
    entry.Title = record.Title;
    entry.SeeAlso = record.SeeAlso;
    WriteExampleEntry(ini, entry, true);
  }
  // The entries are in memory until this call, and the read below goes to the file.
  ASSERT_TRUE(ini.UpdateFile());
  TExamplesList again;
  again.ReadFile(examples_ + "copy.ui", false, false, QString());
  ASSERT_EQ(again.Count(), 2);
  // Had the mark been lost on writing, the topic would read N here.
  EXPECT_EQ(again.Examples[1].Topic, mark + "N");
  EXPECT_EQ(again.Examples[1].SeeAlso, QStringList{"other|" + marked});
}

}  // namespace
