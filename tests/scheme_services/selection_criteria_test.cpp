// Selection criteria without widgets: the consistency rules of the check
// boxes, which controls are enabled, the keyword text and the ".sel" files
// (whose control block depends on the names and order of the entries), and
// the criteria remembered between uses.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "scheme_services/remembered_criteria.h"
#include "scheme_services/selection_criteria.h"
#include "scheme_services/selection_criteria_text.h"

namespace {

// The entries of a criteria file's control block, as existing files hold
// them ("[frame]" for the empty frame blocks).
const char* const kStoredEntries[] = {
    "RBSelect", "RBAddToSelection", "RBRemoveFromSelection", "CBBlockMask", "EBlockMask",
    "CBDllName", "CBDllFun", "CmBDllName", "CBBlockUsingStruct", "CmBBlockStruct", "CmBDllFunc",
    "CBConnStyle", "CmBConnStyle", "CBSourceType", "CBConnState", "CBConnStateOn",
    "CBConnStateOff", "CBLayers", "CBBusMask", "EBusMask", "CBBusUsingStruct", "CmBBusStruct",
    "CBBusStyle", "CmBBusStyle", "CBBlocks", "CBSimpleBlocks", "CBSystems", "CBExtInputs",
    "CBExtOutputs", "CBConns", "CBBuses", "CBPorts", "CBPictureExists", "CmBPictureExists",
    "CBDrawer", "CmBDrawer", "CBCommentCase", "RBCommentOr", "RBCommentAnd", "CBComment",
    "[ButtonFrame_Remark]", "CBBlockLinks", "CmBBlockLinks", "CBModelStart", "CmBModelStart",
    "CBIOType", "CBConnParam", "CmBConnParamMode", "CBConnParamWild", "[ButtonFrame_ConnParam]",
    "CBHidden", "CmBHidden", "CBDllErrors", "CBDllErrorVar", "CBDllErrorFunc", "CBDllErrorLib",
    "CBConnErrors", "CBConnErrorTypes", "CBConnErrorMissing", "CBAutoComp", "CBAutoCompAll",
    "CBAutoCompModule", "CmBAutoCompMName", "CBAutoCompMName", "CBAutoCompDllName",
    "CmBAutoCompDllName", "CBAutoCompDllFunc", "CmBAutoCompDllFunc", "CBAutoCompModel",
    "CBAutoCompModelMask", "CmBAutoCompModel", "CmBClassMode", "[Fr_ClassListEdit1]",
    "CB_Classes", "UD_ClassesCount"};

// Splits written text at CR LF, so "a\r\nb\r\n" gives "a" and "b" and an empty text gives no
// lines. A tail without CR LF is reported as a failure and left out of the result.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF at " << start;
    // EXPECT_NE reports but does not leave the function. Going on with npos would wrap start to 1
    // (npos + 2) and scan the same text again without end.
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The names of a written control block, frames in brackets.
std::vector<std::string> StoredEntryNames(const std::string& text) {
  std::vector<std::string> names;
  const std::vector<std::string> lines = TextLines(text);
  // The first two lines are "content SelectForm" and "begin", so the caller has to cut the byte
  // order mark and the signature line off beforehand.
  for (size_t i = 2; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line == "end") break;
    // rfind with position 0 can match at the start alone, which makes it a prefix test.
    if (line.rfind("ctrl ", 0) == 0) {
      // The name runs from index 5 to the next space: in "ctrl CBConns on" that space is at 12,
      // which leaves 7 characters, "CBConns".
      names.push_back(line.substr(5, line.find(' ', 5) - 5));
    } else if (line.rfind("content ", 0) == 0) {
      // "content ButtonFrame_Remark" becomes "[ButtonFrame_Remark]", the form kStoredEntries uses,
      // so frames and controls can be compared in one list.
      names.push_back("[" + line.substr(8) + "]");
      EXPECT_EQ(lines[i + 1], "begin");
      EXPECT_EQ(lines[i + 2], "end");
      // Steps over the frame's own "begin" and "end". Without it the frame's "end" would be taken
      // for the end of the whole block and the names after it would be lost.
      i += 2;
    } else {
      ADD_FAILURE() << "unexpected line " << line;
    }
  }
  return names;
}

// A criteria set with lists filled as a subsystem would fill them.
void FillLists(TSelectionCriteria& c) {
  c.SetListItems("CmBBlockStruct", {QStringLiteral("Point"), QStringLiteral("Pair"), QStringLiteral("Vec")});
  c.SetListItems("CmBBusStruct", {QStringLiteral("Point"), QStringLiteral("Pair"), QStringLiteral("Vec")});
  c.SetListItems("CmBConnStyle", {QStringLiteral("Thin"), QStringLiteral("Bold")});
  c.SetListItems("CmBBusStyle", {QStringLiteral("Thin"), QStringLiteral("Bold")});
  c.LayerItems = {QStringLiteral("Основной"), QStringLiteral("Слой 2")};
  c.LayerChecks.assign(2, false);
  c.ClassItems = {QStringLiteral("Насосы"), QStringLiteral("Клапаны"), QStringLiteral("Датчики")};
  c.ClassChecks.assign(3, false);
}

}  // namespace

// Pins the layout byte for byte where readers of existing files depend on it: byte order mark,
// signature, block header, then the entries in their fixed order.
TEST(SelectionCriteriaFile, FreshCriteriaWriteEveryEntryInTheStoredOrder) {
  TSelectionCriteria criteria;
  const std::string bytes = CriteriaFileBytes(criteria);
  ASSERT_EQ(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0);
  const std::vector<std::string> lines = TextLines(bytes.substr(3));
  // An ASSERT, because the lines below index up to lines[3] and would run past the end of a
  // shorter result.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "EXPGROUPSEL");
  EXPECT_EQ(lines[1], "content SelectForm");
  EXPECT_EQ(lines[2], "begin");
  EXPECT_EQ(lines[3], "ctrl RBSelect on");
  EXPECT_EQ(lines.back(), "end");
  // Skips 3 bytes of byte order mark and 13 of signature line: the 11 letters of EXPGROUPSEL plus
  // CR LF.
  EXPECT_EQ(StoredEntryNames(bytes.substr(3 + 13)),
            std::vector<std::string>(std::begin(kStoredEntries), std::end(kStoredEntries)));
  // 72 controls and 3 frames; the values of the kinds as they stand.
  EXPECT_EQ(std::size(kStoredEntries), 75u);
  const std::string text = WriteCriteriaText(criteria);
  // The search strings include the line end, so "pos 1" cannot match inside "pos 10". The last one
  // also takes in "end", which pins UD_ClassesCount as the final entry of the block.
  for (const char* line : {"ctrl EBlockMask text \"\"\r\n", "ctrl CmBBlockStruct pos -1\r\n",
                           "ctrl CmBDrawer pos 0\r\n", "ctrl CmBConnParamMode pos 1\r\n",
                           "ctrl CmBClassMode pos 2\r\n", "ctrl RBCommentOr on\r\n",
                           "ctrl CmBDllName text \"\"\r\n", "ctrl UD_ClassesCount pos 0\r\nend\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

// Sets a value of nearly every sort, saves it, and loads it into a second object that shares
// nothing with the first but the list items.
TEST(SelectionCriteriaFile, EveryStateComesBackThroughAFile) {
  TSelectionCriteria written;
  FillLists(written);
  // The three RB selection modes exclude one another: turning this one on turns RBSelect off,
  // which is checked after loading.
  written.SetChecked("RBRemoveFromSelection", true);
  written.SetChecked("CBBlocks", true);
  // Has to follow CBBlocks, which ticks all the kinds; the other way round CBSystems would be
  // ticked again. The remaining kinds keep CBBlocks on.
  written.SetChecked("CBSystems", false);
  written.SetChecked("CBConns", true);
  written.SetChecked("CBBlockMask", true);
  // A quote and a backslash inside a quoted text come back unchanged only if writer and reader
  // agree on the escaping. The backslash is last, right before the closing quote, where a slip
  // would swallow that quote.
  written.SetText("EBlockMask", QStringLiteral("Gain\"*\\"));
  written.SetChecked("CBBlockUsingStruct", true);
  written.SetPos("CmBBlockStruct", 2);
  written.SetPos("CmBConnStyle", 1);
  written.SetText("CmBDllFunc", QStringLiteral("GainModel"));
  written.SetChecked("CBDllErrors", true);
  // Same order as with the blocks: CBDllErrors ticks its three boxes first, then one is taken off,
  // so a partly ticked group is what gets stored.
  written.SetChecked("CBDllErrorVar", false);
  written.SetChecked("CBAutoComp", true);
  written.SetChecked("CBAutoCompModule", true);
  written.SetChecked("CBAutoCompDllName", true);
  written.SetText("CmBAutoCompDllName", QStringLiteral("*.so"));
  written.SetPos("CmBDrawer", 2);
  written.SetPos("CmBClassMode", cmClassCount);
  written.SetPos("UD_ClassesCount", 3);
  written.SetChecked("RBCommentAnd", true);
  written.SourceType = "M{DI}";
  written.SourceStruct = "Pair";
  written.PortType = "D";
  written.SetChecked("CBLayers", true);
  written.LayerChecks = {false, true};
  written.SetChecked("CBComment", true);
  // One fragment is Cyrillic and one holds quotes, so both the encoding and the escaping of list
  // rows are covered.
  written.SetCommentRows({QStringLiteral("насос"), QStringLiteral("line \"two\"")});
  written.SetChecked("CBConnParam", true);
  // Names and values are paired by index and need equal lengths, or reading drops both lists.
  written.ParamNames = {QStringLiteral("Speed"), QStringLiteral("Mode")};
  written.ParamValues = {QStringLiteral("1,5"), QStringLiteral("?")};
  written.SetChecked("CB_Classes", true);
  written.ClassChecks = {true, false, true};

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("criteria.sel"));
  ASSERT_EQ(SaveCriteriaFile(file, written), TCriteriaFileResult::Ok);
  TSelectionCriteria read;
  // The items are filled in before loading. With empty lists the stored position 2 of
  // CmBBlockStruct would name no item and come back as -1.
  FillLists(read);
  ASSERT_EQ(LoadCriteriaFile(file, read), TCriteriaFileResult::Ok);

  // Comparing the two texts covers every value that is written, but a value the writer left out
  // would be missing on both sides. The single checks below catch that.
  EXPECT_EQ(WriteCriteriaText(read), WriteCriteriaText(written));
  EXPECT_TRUE(read.Checked("RBRemoveFromSelection"));
  EXPECT_FALSE(read.Checked("RBSelect"));
  // Not set by name above; it was ticked by CBBlocks, so this shows that the derived state is
  // stored too.
  EXPECT_TRUE(read.Checked("CBSimpleBlocks"));
  EXPECT_FALSE(read.Checked("CBSystems"));
  EXPECT_FALSE(read.Checked("CBDllErrorVar"));
  EXPECT_TRUE(read.Checked("CBDllErrorFunc"));
  EXPECT_EQ(read.Text("EBlockMask"), QStringLiteral("Gain\"*\\"));
  // Position 2 in Point, Pair, Vec.
  EXPECT_EQ(read.SelectedItem("CmBBlockStruct"), QStringLiteral("Vec"));
  EXPECT_EQ(read.Pos("UD_ClassesCount"), 3);
  EXPECT_EQ(read.SourceType, "M{DI}");
  EXPECT_EQ(read.SourceStruct, "Pair");
  EXPECT_EQ(read.PortType, "D");
  EXPECT_EQ(read.LayerChecks, (std::vector<bool>{false, true}));
  EXPECT_EQ(read.ClassChecks, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(read.CommentFragments(false),
            (QStringList{QStringLiteral("насос"), QStringLiteral("line \"two\"")}));
  EXPECT_EQ(read.ParamValues, (QStringList{QStringLiteral("1,5"), QStringLiteral("?")}));
}

// Tells the outcomes apart: a wrong signature is BadFormat, whereas a text that ends too early or
// has a malformed line is ReadError.
TEST(SelectionCriteriaFile, LoadOutcomes) {
  QTemporaryDir dir;
  // Returns the full path. The QFile is closed as the lambda ends, so the bytes are on disk before
  // LoadCriteriaFile opens the file.
  auto write = [&dir](const char* name, const std::string& bytes) {
    QFile file(dir.filePath(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return file.fileName();
  };
  struct Case {
    const char* name;
    std::string bytes;
    TCriteriaFileResult result;
  };
  // The byte order mark is optional. "EXPGROUP" is a signature cut short and so a read error, not
  // a foreign format. A check box takes the words on and off, not 1, and a block without its "end"
  // is refused even though its entries are well formed.
  const Case cases[] = {
      {"nobom.sel", "EXPGROUPSEL\r\ncontent SelectForm\r\nbegin\r\nctrl CBConns on\r\nend\r\n",
       TCriteriaFileResult::Ok},
      {"other.sel", "\xEF\xBB\xBF" "EXPGROUPSET\r\n", TCriteriaFileResult::BadFormat},
      {"short.sel", "EXPGROUP", TCriteriaFileResult::ReadError},
      {"empty.sel", "", TCriteriaFileResult::ReadError},
      {"word.sel", "EXPGROUPSEL\r\ncontent SelectForm\r\nbegin\r\nctrl CBConns 1\r\nend\r\n",
       TCriteriaFileResult::ReadError},
      {"open.sel", "EXPGROUPSEL\r\ncontent SelectForm\r\nbegin\r\nctrl CBConns on\r\n",
       TCriteriaFileResult::ReadError},
  };
  for (const Case& c : cases) {
    // A new object for each case, since a failed load may leave earlier lines applied.
    TSelectionCriteria criteria;
    EXPECT_EQ(LoadCriteriaFile(write(c.name, c.bytes), criteria), c.result) << c.name;
  }
  TSelectionCriteria criteria;
  EXPECT_EQ(LoadCriteriaFile(dir.filePath(QStringLiteral("missing.sel")), criteria),
            TCriteriaFileResult::NotFound);
  // A refused signature leaves the criteria alone.
  criteria.SetChecked("CBBuses", true);
  EXPECT_EQ(LoadCriteriaBytes("EXPGROUPSET\r\n", criteria, QString()), TCriteriaFileResult::BadFormat);
  EXPECT_TRUE(criteria.Checked("CBBuses"));
}

TEST(SelectionCriteriaFile, AFileThatCannotBeWrittenIsReported) {
  QTemporaryDir dir;
  TSelectionCriteria criteria;
  // The folder "missing" does not exist, and opening a file for writing does not create folders.
  EXPECT_EQ(SaveCriteriaFile(dir.filePath(QStringLiteral("missing/c.sel")), criteria),
            TCriteriaFileResult::WriteError);
  EXPECT_FALSE(SaveCriteriaFileReporting(dir.path(), criteria, false)) << "a folder is no file";
}

TEST(SelectionCriteriaText, ReadingClearsBoxesKeepsEarlierLinesAndSkipsComments) {
  TSelectionCriteria criteria;
  FillLists(criteria);
  criteria.SetChecked("CBBlocks", true);
  criteria.SetChecked("CBLayers", true);
  criteria.LayerChecks = {true, true};
  // The text read below does not mention EBusMask, which shows that reading clears boxes but
  // leaves texts it does not name.
  criteria.SetText("EBusMask", QStringLiteral("kept"));
  // "насосы" finds the item "Насосы", and "Нет такого" names no class and is passed over without
  // failing. The notes are skipped, with or without leading blanks. "bogus line" stops the
  // reading, so the "types" line after it is not reached.
  const std::string text =
      "; a note\r\n"
      "classes\r\nbegin\r\n\"насосы\"\r\n\"Датчики\"\r\n\"Нет такого\"\r\nend\r\n"
      "type \"D\"\r\n"
      "  ; indented notes are notes too\r\n"
      "bogus line\r\n"
      "types \"I\"\r\n";
  EXPECT_FALSE(ReadCriteriaText(criteria, text, QString()));
  // Every box went off, the classes of the file were checked (by name,
  // letter case ignored), and the line before the failure stays applied.
  EXPECT_FALSE(criteria.Checked("CBBlocks"));
  EXPECT_FALSE(criteria.Checked("CBSimpleBlocks"));
  EXPECT_FALSE(criteria.Checked("CB_Classes"));
  EXPECT_EQ(criteria.ClassChecks, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(criteria.LayerChecks, (std::vector<bool>{false, false}));
  EXPECT_EQ(criteria.SourceType, "D");
  // Still empty because its line stands after the one that failed.
  EXPECT_TRUE(criteria.PortType.empty());
  EXPECT_EQ(criteria.Text("EBusMask"), QStringLiteral("kept"));
}

// A stored position that names no item selects nothing: a criterion saved
// with "no structure" must not become one on the first structure.
TEST(SelectionCriteriaText, PositionsOutsideAListSelectNothing) {
  struct Case {
    const char* line;
    int32_t pos;
  };
  // The list has 3 items, so positions 0 to 2 are valid: 7 becomes -1 and is not clipped to 2. A
  // text is looked up among the items, "Vec" giving 2 and an unknown one -1.
  const Case cases[] = {{"pos 1", 1}, {"pos 7", -1}, {"pos -1", -1}, {"text \"Vec\"", 2},
                        {"text \"Нет\"", -1}};
  for (const Case& c : cases) {
    TSelectionCriteria criteria;
    FillLists(criteria);
    // Starts on the first item, so that an expected -1 must come from the reading and cannot be a
    // leftover default.
    criteria.SetPos("CmBBlockStruct", 0);
    const std::string text = "content SelectForm\r\nbegin\r\nctrl CmBBlockStruct " +
                             std::string(c.line) + "\r\nend\r\n";
    EXPECT_TRUE(ReadCriteriaText(criteria, text, QString())) << c.line;
    EXPECT_EQ(criteria.Pos("CmBBlockStruct"), c.pos) << c.line;
  }
  // UD_ClassesCount is a number without items, so the rule for lists does not apply to it: 99999
  // is cut to 32767 and the text still counts as read.
  TSelectionCriteria criteria;
  EXPECT_TRUE(ReadCriteriaText(
      criteria, "content SelectForm\r\nbegin\r\nctrl UD_ClassesCount pos 99999\r\nend\r\n", QString()));
  EXPECT_EQ(criteria.Pos("UD_ClassesCount"), 32767);
}

TEST(SelectionCriteriaText, ParameterListsOfDifferentLengthsAreDropped) {
  TSelectionCriteria criteria;
  // The escaped \r\n separate the rows inside the quotes: two names, "a" and "b", against one
  // value, "1". Both lists are emptied and CBConnParam goes off although the block turned it on,
  // yet reading succeeds.
  EXPECT_TRUE(ReadCriteriaText(criteria,
                               "content SelectForm\r\nbegin\r\nctrl CBConnParam on\r\nend\r\n"
                               "param \"a\\r\\nb\\r\\n\"\r\ndata \"1\\r\\n\"\r\n",
                               QString()));
  EXPECT_TRUE(criteria.ParamNames.isEmpty());
  EXPECT_TRUE(criteria.ParamValues.isEmpty());
  EXPECT_FALSE(criteria.Checked("CBConnParam"));
}

// What clicking one box does to the others.
TEST(SelectionCriteriaRules, ClicksKeepTheBoxesConsistent) {
  struct Step {
    const char* box;
    bool on;
  };
  struct Case {
    const char* what;
    std::vector<Step> clicks;
    std::vector<const char*> onAfter;  // every other box is off
  };
  // The clicks run in order, which matters for the exclusions: with library, function, then module
  // name, the last click wins and clears the first two. Names in onAfter must stand in the order
  // of Controls(), because whole vectors are compared.
  const Case cases[] = {
      {"blocks on ticks every kind", {{"CBBlocks", true}},
       {"CBBlocks", "CBSimpleBlocks", "CBSystems", "CBExtInputs", "CBExtOutputs", "CBPorts"}},
      {"the last kind off clears blocks",
       {{"CBSimpleBlocks", true}, {"CBSimpleBlocks", false}},
       {}},
      {"a kind on ticks blocks", {{"CBPorts", true}}, {"CBBlocks", "CBPorts"}},
      {"blocks off clears the kinds", {{"CBBlocks", true}, {"CBBlocks", false}}, {}},
      {"errors off clears its three and nothing else",
       {{"CBConns", true}, {"CBDllErrorFunc", true}, {"CBDllErrors", false}},
       {"CBConns"}},
      {"state on ticks both", {{"CBConnState", true}}, {"CBConnState", "CBConnStateOn", "CBConnStateOff"}},
      {"connection errors", {{"CBConnErrorMissing", true}}, {"CBConnErrors", "CBConnErrorMissing"}},
      {"module name excludes library and function",
       {{"CBAutoCompDllName", true}, {"CBAutoCompDllFunc", true}, {"CBAutoCompMName", true}},
       {"CBAutoCompMName"}},
      {"library excludes module name",
       {{"CBAutoCompMName", true}, {"CBAutoCompDllName", true}},
       {"CBAutoCompDllName"}},
      {"all excludes module and model",
       {{"CBAutoCompModule", true}, {"CBAutoCompModel", true}, {"CBAutoCompAll", true}},
       {"CBAutoCompAll"}},
      {"model excludes all", {{"CBAutoCompAll", true}, {"CBAutoCompModel", true}}, {"CBAutoCompModel"}},
  };
  for (const Case& c : cases) {
    TSelectionCriteria criteria;
    for (const Step& step : c.clicks) criteria.SetChecked(step.box, step.on);
    std::vector<std::string> on;
    // Radio buttons are left out by kind; RBSelect and RBCommentOr are on from the start and would
    // otherwise show up in every case.
    for (const TCriteriaControl& control : criteria.Controls())
      if (control.Kind == TCriteriaControlKind::Check && control.Checked) on.push_back(control.Name);
    EXPECT_EQ(on, std::vector<std::string>(c.onAfter.begin(), c.onAfter.end())) << c.what;
  }
}

TEST(SelectionCriteriaRules, OkNeedsSomethingToSelectAndSearchModeOnlyBlocks) {
  TSelectionCriteria criteria;
  // A fresh set has no kind of object ticked, so there is nothing to select.
  EXPECT_FALSE(criteria.CanApply());
  criteria.SetChecked("CBConns", true);
  EXPECT_TRUE(criteria.CanApply());
  // CBConns stays ticked but no longer counts, so the same state that could be applied a moment
  // ago now cannot.
  criteria.SearchMode = true;
  EXPECT_FALSE(criteria.CanApply());
  for (const char* name : {"CBLayers", "CBConns", "CBBuses", "RBSelect", "RBAddToSelection",
                           "CBConnStyle", "CBBusMask", "CBConnParam", "CBConnErrors"})
    EXPECT_FALSE(criteria.Enabled(name)) << name;
  criteria.SetChecked("CBBlocks", true);
  EXPECT_TRUE(criteria.CanApply());
  // The port type needs inputs or outputs; the class count only in use.
  criteria.SetChecked("CBExtInputs", false);
  criteria.SetChecked("CBExtOutputs", false);
  EXPECT_FALSE(criteria.Enabled("CBIOType"));
  EXPECT_FALSE(criteria.Enabled("UD_ClassesCount"));
  criteria.SetChecked("CB_Classes", true);
  EXPECT_TRUE(criteria.Enabled("UD_ClassesCount"));
  // A structure list without items stays disabled.
  criteria.SetChecked("CBBlockUsingStruct", true);
  EXPECT_FALSE(criteria.Enabled("CmBBlockStruct"));
}

TEST(SelectionCriteriaRules, FragmentsSkipEmptyRowsStopAtABlankLastRowAndIgnoreCase) {
  TSelectionCriteria criteria;
  // Assigned directly, which leaves the rows exactly as given. "НАСОС" repeats "Насос" in another
  // letter case, and the last row holds blanks only.
  criteria.CommentRows = {QStringLiteral("Насос"), QString(), QStringLiteral("НАСОС"),
                          QStringLiteral("клапан"), QStringLiteral("  ")};
  // With true the fragments come in upper case, with false as typed. Either way the repeated one
  // is dropped, the first spelling is kept, and five rows give two fragments.
  EXPECT_EQ(criteria.CommentFragments(true), (QStringList{QStringLiteral("НАСОС"), QStringLiteral("КЛАПАН")}));
  EXPECT_EQ(criteria.CommentFragments(false), (QStringList{QStringLiteral("Насос"), QStringLiteral("клапан")}));
  criteria.SetCommentRows({QStringLiteral("a")});
  // SetCommentRows adds an empty row at the end, unlike the direct assignment above.
  EXPECT_EQ(criteria.CommentRows, (QStringList{QStringLiteral("a"), QString()}));
}

TEST(RememberedCriteria, ComeBackWithoutTheListsASubsystemFills) {
  // The remembered criteria outlive a test, so they are dropped first; otherwise the failing
  // recall below would depend on which tests ran before.
  ForgetRememberedCriteria();
  TSelectionCriteria fresh;
  EXPECT_FALSE(RecallCriteria(fresh));
  TSelectionCriteria used;
  FillLists(used);
  used.SetChecked("CBBuses", true);
  used.SetChecked("CBBusUsingStruct", true);
  used.SetPos("CmBBusStruct", 1);
  used.SetPos("CmBHidden", 1);
  used.SetText("EBusMask", QStringLiteral("B*"));
  RememberCriteria(used);
  // Left without FillLists, as a dialog is before a subsystem has supplied its items.
  TSelectionCriteria next;
  ASSERT_TRUE(RecallCriteria(next));
  EXPECT_TRUE(next.Checked("CBBusUsingStruct"));
  EXPECT_EQ(next.Text("EBusMask"), QStringLiteral("B*"));
  EXPECT_EQ(next.Pos("CmBHidden"), 1);
  // Position 1 meant "Pair" in a list that is empty here, so it falls back to no selection, while
  // the box that uses it stays ticked.
  EXPECT_EQ(next.Pos("CmBBusStruct"), -1);
  ForgetRememberedCriteria();
}
