// Inserting blocks from block files: the name taken from the file, the
// default name of a nameless block, placement, and the load context during
// and after the read.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme_files/block_file_insertion.h"
#include "scheme_files/insertion_classes.h"
#include "scheme/layer_config.h"
#include "scheme/object_class_list.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme/load_parameters.h"
#include "scheme_file_test_support.h"

namespace {

// Remembers the load context in force when a block is made.
class TContextRecordingCreation : public TFileTestCreation {
 public:
  // Notes the context before handing on to the base class, so the value is the one in force while
  // the file is still being read, not the one before or after the insertion.
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    SeenContext = CurrentLoadContext();
    return TFileTestCreation::NewBlockOfKind(kind, name, loading);
  }
  // Stays -1 until a block is made through this object.
  int32_t SeenContext = -1;
};

// One input block with a stored name and an empty body. The stored name differs from the file
// names used below, so a test can tell which of the two the inserted block took.
const char kNamedInput[] = "EXPBLKUT8\r\ninput name \"Stored\"\r\n begin\r\n end\r\n";

class BlockFileInsertion : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test writes into a directory that
  // was not made.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // The file name matters as much as the bytes: it can become the block's name, and its extension
  // marks a library link.
  QString File(const char* name, const std::string& bytes) {
    const QString path = dir_.filePath(QString::fromUtf8(name));
    WriteWholeFile(path, bytes);
    return path;
  }

  TContextRecordingCreation creation_;
  QTemporaryDir dir_;
  // Each test gets a fresh fixture, so the block counts checked below cover the insertions of that
  // one test.
  TMacroBlock sub_{nullptr, "S", false};
};

TEST_F(BlockFileInsertion, NameComesFromTheFile) {
  // "Filter" ends in no digit and gets the lowest free number: 1, or 2 when "Filter1" is there.
  // "Stage2" already ends in a number and is kept while free; once taken, the stem "Stage" is
  // numbered from the bottom, which gives "Stage1" and not "Stage3". The colon in "a:b" becomes an
  // underscore before the number is added.
  struct Case {
    const char* file;
    const char* existing;  // a child present before, or null
    const char* name;
  } cases[] = {
      {"Filter.blk", nullptr, "Filter1"},
      {"Filter.blk", "Filter1", "Filter2"},
      {"Stage2.blk", nullptr, "Stage2"},
      {"Stage2.blk", "Stage2", "Stage1"},  // the stem's lowest free number
      {"a:b.blk", nullptr, "a_b1"},
  };
  for (const Case& c : cases) {
    // A new parent for each case, otherwise "Filter1" from the first row would still be taken in
    // the next ones.
    TMacroBlock sub(nullptr, "S", false);
    if (c.existing) (new TInputBlock(nullptr, c.existing))->LinkToParent(&sub, false);
    // The last argument asks for the name from the file; 40 and 70 come back as the block's
    // position.
    TBlock* block = InsertFromFile(&sub, File(c.file, kNamedInput), 40, 70, false, true);
    ASSERT_NE(block, nullptr) << c.file;
    EXPECT_EQ(block->NameUtf8(), c.name) << c.file;
    EXPECT_EQ(block->Parent, &sub);
    // The new block goes to the end of the child chain, behind a child that was there before.
    EXPECT_EQ(sub.LastChild, block);
    EXPECT_EQ(block->GetPos().x, 40);
    EXPECT_EQ(block->GetPos().y, 70);
  }
}

TEST_F(BlockFileInsertion, StoredOrDefaultNameWithoutNameFromFile) {
  TBlock* stored = InsertFromFile(&sub_, File("x.blk", kNamedInput), 0, 0, false, false);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->NameUtf8(), "Stored");
  // The same file inserted twice into one parent: "Stored" is taken by now, so the second block
  // gets a number after the stored name.
  TBlock* again = InsertFromFile(&sub_, File("x.blk", kNamedInput), 0, 0, false, false);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->NameUtf8(), "Stored1");

  // The default name follows the block's kind and the first free number; the file name "n" plays
  // no part, as the last argument is false.
  TBlock* nameless = InsertFromFile(
      &sub_, File("n.blk", "EXPBLKUT8\r\noutput name \"\"\r\n begin\r\n end\r\n"), 0, 0, false,
      false);
  ASSERT_NE(nameless, nullptr);
  EXPECT_EQ(nameless->NameUtf8(), "Output1");
}

TEST_F(BlockFileInsertion, LoadContextIsInsertionDuringTheReadAndRestoredAfter) {
  // A known starting value, so that the check after the insertion shows a context put back and not
  // one left over.
  SetCurrentLoadContext(lcNone);
  ASSERT_NE(InsertFromFile(&sub_, File("ok.blk", kNamedInput), 0, 0, false, true), nullptr);
  EXPECT_EQ(creation_.SeenContext, kLoadContextInsertFile);
  EXPECT_EQ(CurrentLoadContext(), lcNone);

  // Files that give no block leave the context as it was too.
  SetCurrentLoadContext(lcClipboardPaste);
  // A header line without a block gives null. The context here is the paste one, because a failure
  // path that simply reset it to lcNone would go unnoticed if the test had started from lcNone.
  EXPECT_EQ(InsertFromFile(&sub_, File("bad.blk", "EXPBLKUT8\r\n"), 0, 0, false, true), nullptr);
  EXPECT_EQ(CurrentLoadContext(), lcClipboardPaste);
  // This path was never written, so the failure comes from opening the file and not from its text.
  EXPECT_EQ(InsertFromFile(&sub_, dir_.filePath("missing.blk"), 0, 0, false, true), nullptr);
  EXPECT_EQ(CurrentLoadContext(), lcClipboardPaste);
  SetCurrentLoadContext(lcNone);
  // The one block is that of ok.blk; neither failed insertion left a child behind.
  EXPECT_EQ(sub_.BlockCount(), 1);
}

TEST_F(BlockFileInsertion, LibraryLinkInsertsTheObjectItPointsTo) {
  const QString target = File("Filter.blk", kNamedInput);
  // A link file holds the path of its target as text. This one has an upper-case extension and a
  // line end, the broken one below a lower-case extension and no line end; both forms are taken as
  // links.
  const QString link = File("Link.PTH", target.toStdString() + "\r\n");
  TBlock* block = InsertFromFile(&sub_, link, 5, 6, false, true);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->NameUtf8(), "Filter1");  // the name of the object linked
  EXPECT_EQ(block->Parent, &sub_);

  // A link to nothing inserts nothing and leaves the context alone.
  SetCurrentLoadContext(lcNone);
  const QString broken = File("Broken.pth", dir_.filePath("Gone.blk").toStdString());
  EXPECT_EQ(InsertFromFile(&sub_, broken, 0, 0, false, true), nullptr);
  EXPECT_EQ(CurrentLoadContext(), lcNone);
  EXPECT_EQ(sub_.BlockCount(), 1);
}

// Class hooks that report a fixed set of classes as new to the scheme.
class TFakeInsertionClasses : public TInsertionClassHooks, public TObjectClassLookup {
 public:
  // Puts this object in place as the class hooks as it is built, so a test has to declare it
  // before the insertion it wants to watch.
  TInstallScope<TInsertionClassHooks*> installed_{InstallInsertionClassHooks, this};
  int32_t FindByNewIndex(int32_t) const override { return -1; }
  // Hands out the object itself instead of a new holder. The counter goes up here and down in
  // FreeFileClasses, so 0 after an insertion means that each holder taken was given back.
  TObjectClassLookup* NewFileClasses() override {
    ++Holders;
    return this;
  }
  void FreeFileClasses(TObjectClassLookup* classes) override {
    EXPECT_EQ(classes, this);
    --Holders;
  }
  // Replaces the caller's list with the prepared one and notes the context, which shows whether
  // the merge runs inside the insertion.
  void MergeFileClasses(TObjectClassLookup* fileClasses, TBlock* block,
                        std::vector<int32_t>& added) override {
    EXPECT_EQ(fileClasses, this);
    Merged = block;
    MergeContext = CurrentLoadContext();
    added = Added;
  }
  void RefreshClassVisibility() override {
    ++Refreshes;
    RefreshContext = CurrentLoadContext();
  }
  std::vector<int32_t> Added;
  int Holders = 0;
  TBlock* Merged = nullptr;
  int32_t MergeContext = -1;
  int Refreshes = 0;
  int32_t RefreshContext = -1;
};

// The new classes 3, 1, 5 join a configuration that shows 1: 3 and 5 are added and 1 is not
// entered twice. With AllClasses set the list stays as it was, yet the visibility is still
// refreshed once. With nothing new there is no refresh.
TEST_F(BlockFileInsertion, NewClassesBecomeVisibleInAConfigurationOfChosenClasses) {
  const struct {
    const char* what;
    bool allClasses;
    std::vector<int32_t> added;
    std::vector<int32_t> shown;
    int refreshes;
  } cases[] = {
      {"chosen classes", false, {3, 1, 5}, {1, 3, 5}, 1},
      {"all classes", true, {3, 5}, {1}, 1},
      {"nothing new", false, {}, {1}, 0},
  };
  for (const auto& k : cases) {
    TFakeInsertionClasses hooks;
    hooks.Added = k.added;
    TMacroBlock sub(nullptr, "S", false);
    // The configuration is needed below, so one is added and made current if the macro block
    // starts without it.
    if (!sub.CurrentLayerConfig()) {
      sub.AddLayerConfig("Main", -1);
      sub.CurrentConfig = 0;
    }
    TConfig* config = sub.CurrentLayerConfig();
    ASSERT_NE(config, nullptr) << k.what;
    config->ShownClasses.Clear();
    config->AllClasses = k.allClasses;
    config->ShownClasses.Add(1);
    SetCurrentLoadContext(lcNone);
    TBlock* block = InsertFromFile(&sub, File("c.blk", kNamedInput), 0, 0, false, false);
    ASSERT_NE(block, nullptr) << k.what;
    EXPECT_EQ(hooks.Merged, block) << k.what;
    EXPECT_EQ(hooks.MergeContext, kLoadContextInsertFile) << k.what;
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < config->ShownClasses.Count(); ++i)
      shown.push_back(config->ShownClasses.At(i));
    EXPECT_EQ(shown, k.shown) << k.what;
    EXPECT_EQ(hooks.Refreshes, k.refreshes) << k.what;
    // The merge runs under the insertion context, the refresh after the earlier context is back.
    // Without a refresh RefreshContext is still -1, hence the condition.
    if (k.refreshes) {
      EXPECT_EQ(hooks.RefreshContext, lcNone) << k.what;
    }
    EXPECT_EQ(hooks.Holders, 0) << k.what;
  }
  // A file without a block merges nothing and frees its holder too.
  TFakeInsertionClasses hooks;
  // A class is on offer, so the missing refresh below is due to the file having no block and not
  // to an empty list.
  hooks.Added = {2};
  EXPECT_EQ(InsertFromFile(&sub_, File("bad.blk", "EXPBLKUT8\r\n"), 0, 0, false, true), nullptr);
  EXPECT_EQ(hooks.Merged, nullptr);
  EXPECT_EQ(hooks.Refreshes, 0);
  EXPECT_EQ(hooks.Holders, 0);
}

}  // namespace
