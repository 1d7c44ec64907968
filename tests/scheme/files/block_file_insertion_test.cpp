// Inserting blocks from block files: the name taken from the file, the
// default name of a nameless block, placement, and the load context during
// and after the read.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>

#include "scheme/files/block_file_insertion.h"
#include "scheme/files/scheme_file_reader.h"
#include "scheme/load_parameters.h"
#include "scheme_file_test_support.h"

namespace {

// Remembers the load context in force when a block is made.
class TContextRecordingCreation : public TFileTestCreation {
 public:
  // Reads the context before passing the call on, so it captures the value in force during the
  // file read; a later block overwrites it.
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    SeenContext = CurrentLoadContext();
    return TFileTestCreation::NewBlockOfKind(kind, name, loading);
  }
  // Stays -1 until a block is made, so a read that creates nothing shows up in the comparison.
  int32_t SeenContext = -1;
};

const char kNamedInput[] = "EXPBLKUT8\r\ninput name \"Stored\"\r\n begin\r\n end\r\n";

class BlockFileInsertion : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // The files live in the fixture's temporary directory and vanish with it.
  QString File(const char* name, const std::string& bytes) {
    const QString path = dir_.filePath(QString::fromUtf8(name));
    WriteWholeFile(path, bytes);
    return path;
  }

  // Declared before sub_, so it is destroyed after the subsystem and the blocks inserted there.
  TContextRecordingCreation creation_;
  QTemporaryDir dir_;
  TMacroBlock sub_{nullptr, "S", false};
};

// A stem without a number gets the lowest free one: Filter gives Filter1, or Filter2 if that is
// taken. A stem that ends in a number is kept while free. The colon becomes an underscore; block
// paths use it as separator.
TEST_F(BlockFileInsertion, NameComesFromTheFile) {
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
    // A new subsystem for each row keeps names from earlier rows from shifting the numbers.
    TMacroBlock sub(nullptr, "S", false);
    if (c.existing) (new TInputBlock(nullptr, c.existing))->LinkToParent(&sub, false);
    // The last argument asks for the name from the file name, so the "Stored" inside the file is
    // ignored in every row.
    TBlock* block = InsertFromFile(&sub, File(c.file, kNamedInput), 40, 70, false, true);
    ASSERT_NE(block, nullptr) << c.file;
    EXPECT_EQ(block->NameUtf8(), c.name) << c.file;
    EXPECT_EQ(block->Parent, &sub);
    EXPECT_EQ(sub.LastChild, block);
    EXPECT_EQ(block->GetPos().x, 40);
    EXPECT_EQ(block->GetPos().y, 70);
  }
}

TEST_F(BlockFileInsertion, StoredOrDefaultNameWithoutNameFromFile) {
  TBlock* stored = InsertFromFile(&sub_, File("x.blk", kNamedInput), 0, 0, false, false);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->NameUtf8(), "Stored");
  // The same file again: "Stored" is now taken in sub_, so a number is appended.
  TBlock* again = InsertFromFile(&sub_, File("x.blk", kNamedInput), 0, 0, false, false);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->NameUtf8(), "Stored1");

  TBlock* nameless = InsertFromFile(
      &sub_, File("n.blk", "EXPBLKUT8\r\noutput name \"\"\r\n begin\r\n end\r\n"), 0, 0, false,
      false);
  ASSERT_NE(nameless, nullptr);
  // With an empty stored name the block falls back on its kind's name plus a number, not on the
  // file name "n".
  EXPECT_EQ(nameless->NameUtf8(), "Output1");
}

TEST_F(BlockFileInsertion, LoadContextIsInsertionDuringTheReadAndRestoredAfter) {
  SetCurrentLoadContext(lcNone);
  ASSERT_NE(InsertFromFile(&sub_, File("ok.blk", kNamedInput), 0, 0, false, true), nullptr);
  EXPECT_EQ(creation_.SeenContext, kLoadContextInsertFile);
  EXPECT_EQ(CurrentLoadContext(), lcNone);

  // Files that give no block leave the context as it was too.
  SetCurrentLoadContext(lcClipboardPaste);
  // The signature alone holds no block, so the result is null; the missing file below fails
  // earlier, at opening, with the same outcome.
  EXPECT_EQ(InsertFromFile(&sub_, File("bad.blk", "EXPBLKUT8\r\n"), 0, 0, false, true), nullptr);
  EXPECT_EQ(CurrentLoadContext(), lcClipboardPaste);
  EXPECT_EQ(InsertFromFile(&sub_, dir_.filePath("missing.blk"), 0, 0, false, true), nullptr);
  EXPECT_EQ(CurrentLoadContext(), lcClipboardPaste);
  // The load context is not part of the fixture, so it is put back for the tests that follow.
  SetCurrentLoadContext(lcNone);
  // Only the block from ok.blk is there; the two failed insertions added nothing.
  EXPECT_EQ(sub_.BlockCount(), 1);
}

}  // namespace
