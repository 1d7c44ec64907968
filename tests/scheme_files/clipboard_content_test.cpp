/*
 * Checks what a copied selection or a set of library blocks puts on the clipboard, and what comes
 * back when it is read or pasted. Scheme items and library blocks travel under separate MIME
 * types, so a reader of one must not take the other for its own. The tests go either through the
 * shared application clipboard or straight through the byte array, which lets them cut or alter
 * the data at a chosen offset. Tests that build scheme objects create the environment object
 * first.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <string>

#include "tests/scheme/binary_storage_support.h"
#include "scheme_files/clipboard_content.h"

namespace {

void PutRawOnClipboard(const char* mime, const QByteArray& data) {
  auto* mimeData = new QMimeData;
  mimeData->setData(QString::fromLatin1(mime), data);
  // The clipboard takes ownership of the QMimeData, so it is not deleted here, and whatever was
  // there before is replaced.
  QGuiApplication::clipboard()->setMimeData(mimeData);
}

TEST(ClipboardContentTest, BlockCountOfCopiedItems) {
  TBinTestEnvironment env;
  TMacroBlock sub(nullptr, "", false);
  TBlock* a = new TBlock(&sub, "A");
  TBlock* b = new TBlock(&sub, "B");
  a->SetSelected(1);
  ASSERT_TRUE(CopySelectionToClipboard(&sub));
  EXPECT_EQ(ClipboardBlockCount(), 1);
  // A is still selected, so the second copy holds both blocks and the count goes from 1 to 2.
  b->SetSelected(1);
  ASSERT_TRUE(CopySelectionToClipboard(&sub));
  EXPECT_EQ(ClipboardBlockCount(), 2);
  EXPECT_FALSE(ClipboardItemsHaveAutoCompModels());
  QGuiApplication::clipboard()->clear();
  // An emptied clipboard gives -1, a value no real count can take.
  EXPECT_EQ(ClipboardBlockCount(), -1);
}

TEST(ClipboardContentTest, LibraryBlocksDescribeTheirSelection) {
  // What the library's copy and drag put on the clipboard.
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kClipboardLibBlocksMime),
                LibraryBlocksClipboardData(true, true, 2, {"/lib/a.blk", "/lib/b.blk"}));
  QGuiApplication::clipboard()->setMimeData(mime);
  QStringList paths;
  bool cut = false, folders = false;
  int32_t count = 0;
  ASSERT_TRUE(GetClipboardObjectInfo(&paths, &cut, &folders, &count));
  EXPECT_TRUE(cut);
  EXPECT_TRUE(folders);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(paths, QStringList({"/lib/a.blk", "/lib/b.blk"}));
  EXPECT_EQ(ClipboardBlockCount(), 2);

  // Scheme items are not there: the paste fails and names no source.
  TBinTestEnvironment env;
  TMacroBlock sub(nullptr, "", false);
  // A non-empty start value shows that the failing paste clears the source itself.
  std::string source = "stale";
  EXPECT_FALSE(PasteFromClipboard(&sub, false, &source, nullptr, nullptr));
  EXPECT_EQ(source, "");
  EXPECT_EQ(sub.BlockCount(), 0);
}

TEST(ClipboardContentTest, PasteNamesTheSubsystemTheItemsCameFrom) {
  TBinTestEnvironment env;
  TMacroBlock from(nullptr, "", false);
  TMacroBlock to(nullptr, "", false);
  (new TBlock(&from, "A"))->SetSelected(1);
  ASSERT_TRUE(CopySelectionToClipboard(&from));
  std::string source;
  ASSERT_TRUE(PasteFromClipboard(&to, false, &source, nullptr, nullptr));
  EXPECT_EQ(source, SubsystemClipboardId(&from));
  EXPECT_NE(source, SubsystemClipboardId(&to));
  EXPECT_NE(to.FindBlockByName("A"), nullptr);
  EXPECT_EQ(CurrentLoadContext(), lcNone);
}

TEST(ClipboardContentTest, AutoCompiledFlagIsReadAfterTheSourceAndFirstFlag) {
  // Four length bytes holding 2, then the text "ab". The explicit size 6 is needed because the
  // literal contains zero bytes.
  const QByteArray id("\x02\0\0\0ab", 6);
  struct Case {
    const char* name;
    QByteArray data;
    bool expected;
  } cases[] = {
      {"flag set", id + QByteArray("\x00\x01", 2), true},
      {"flag clear", id + QByteArray("\x01\x00", 2), false},
      {"cut before the flag", id + QByteArray("\x01", 1), true},
      {"empty", QByteArray(), true},
  };
  // The first flag has the opposite value in both complete cases, so reading the wrong byte would
  // fail. When the second flag cannot be read, the answer is true.
  for (const Case& c : cases) {
    PutRawOnClipboard(kClipboardItemsMime, c.data);
    EXPECT_EQ(ClipboardItemsHaveAutoCompModels(), c.expected) << c.name;
  }
  PutRawOnClipboard(kClipboardLibBlocksMime, QByteArray("\x01", 1));
  // With no scheme items on the clipboard the answer is false, unlike items whose flag is cut off.
  EXPECT_FALSE(ClipboardItemsHaveAutoCompModels());
}

TEST(ClipboardContentTest, CutOrForgedItemsAreRefusedCleanly) {
  TBinTestEnvironment env;
  TMacroBlock from(nullptr, "", false);
  TBlock* a = new TBlock(&from, "A");
  TBlock* b = new TBlock(&from, "B");
  auto* conn = new TBinTestConnection(&from, 1);
  conn->Ends = {"A", "B"};
  a->SetSelected(1); b->SetSelected(1); conn->SetSelected(1);
  const QByteArray data = SelectionClipboardData(&from);
  ASSERT_FALSE(data.isEmpty());
  // Tries each proper prefix, from no bytes up to all but the last one.
  for (qsizetype cut = 0; cut < data.size(); ++cut) {
    TMacroBlock to(nullptr, "", false);
    EXPECT_FALSE(PasteItemsData(&to, data.left(cut), false, nullptr, nullptr, nullptr)) << cut;
  }
  // Forged block counts: negative, and more than the data can hold.
  const qsizetype countAt = 4 + SubsystemClipboardId(&from).size() + 5;
  for (int32_t forged : {-1, 1000000, 0x7FFFFFFF}) {
    QByteArray bad = data;
    // The count lies after the four length bytes, the source id and five more bytes. Four bytes
    // replace four, so the rest of the data keeps its place.
    bad.replace(countAt, 4, QByteArray(reinterpret_cast<const char*>(&forged), 4));
    TMacroBlock to(nullptr, "", false);
    EXPECT_FALSE(PasteItemsData(&to, bad, false, nullptr, nullptr, nullptr)) << forged;
    EXPECT_EQ(to.BlockCount(), 0) << forged;
  }
  TMacroBlock to(nullptr, "", false);
  EXPECT_TRUE(PasteItemsData(&to, data, false, nullptr, nullptr, nullptr));
}

TEST(ClipboardContentTest, CutLibraryDataKeepsWhatWasRead) {
  const QByteArray full =
      LibraryBlocksClipboardData(true, false, 3, {"/x/one.blk", "/x/two.blk"});
  for (qsizetype cut = 0; cut < full.size(); ++cut) {
    QStringList paths{"old"};
    bool isCut = false, folders = true;
    int32_t count = -5;
    EXPECT_FALSE(LibraryBlocksInfo(full.left(cut), &paths, &isCut, &folders, &count)) << cut;
    EXPECT_EQ(isCut, cut >= 1) << cut;
    EXPECT_FALSE(folders) << cut;
    // Two one-byte flags and a four-byte count make 6 bytes: a prefix of 5 still gives 0, one of 6
    // gives 3.
    EXPECT_EQ(count, cut >= 6 ? 3 : 0) << cut;
    // Paths are handed over only when the whole list was read, so even a prefix holding the first
    // path leaves the list empty.
    EXPECT_TRUE(paths.isEmpty()) << cut;
  }
}

}  // namespace
