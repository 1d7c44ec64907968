/*
 * Checks a store that collects text, either as one string or as a list of pieces, and also keeps
 * binary blobs found by a pair of integer keys. The text tests compare the exact bytes written by
 * Save and WriteText. The blob tests follow a start, write, end and then start, read, end sequence
 * on one current blob at a time. Blob data lies in memory or in a temporary file, so the tests
 * also count the files in the folder and look at the process-wide list of temporary names.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>

#include "foundation/block_data_text.h"
#include "foundation/local_mem_io.h"
#include "foundation/temp_file_names.h"
#include "program_folders_fixture.h"
#include "written_text.h"

namespace {

// Points ProgramFolders.Temp at a folder of its own below root_, so the files that TempFiles lists
// are those the test has made.
class BlockDataBlobs : public ProgramFoldersFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, because temp_ is built from its root_.
    ProgramFoldersFixture::SetUp();
    temp_ = root_ + QStringLiteral("temp/");
    ASSERT_TRUE(QDir().mkpath(temp_));
    ProgramFolders.Temp.SetUnicode(temp_);
  }
  void TearDown() override {
    // The list is shared by the whole process; names left by one test must not reach the next.
    TempFileNames.Clear();
    ProgramFoldersFixture::TearDown();
  }
  QStringList TempFiles() const { return QDir(temp_).entryList(QDir::Files | QDir::Hidden); }
  QString temp_;
};

}  // namespace

TEST(BlockDataText, TextPiecesAndBinaryForm) {
  TBlockDataTextSave data;
  EXPECT_EQ(stream_test::Written([&](TBaseIO* io) { return data.Save(io); }), "");  // nothing at all
  data.AddText("ab");
  data.AddTextChars("c");
  data.AddTextChars(nullptr);
  // Save writes the length as four bytes, lowest first, and then the characters without a closing
  // zero. The explicit 7 is needed because the zeros in the literal would otherwise end the string
  // after one byte.
  EXPECT_EQ(stream_test::Written([&](TBaseIO* io) { return data.Save(io); }), std::string("\3\0\0\0abc", 7));

  data.StartPieces();  // the text so far becomes the first piece
  EXPECT_TRUE(data.Text.empty());
  // A second call changes nothing: the three pieces counted below are "abc", "x" and "y".
  data.StartPieces();
  data.AddText("x");
  data.AddText("y");
  EXPECT_EQ(data.Pieces.size(), 3u);
  EXPECT_EQ(data.GetText(), "abcxy");
  std::string joined;
  data.GetTextJoinedByLF(joined);
  EXPECT_EQ(joined, "abc\nx\ny");

  data.Clear();
  EXPECT_FALSE(data.ListMode);
  // The string still holds the earlier result, so an empty answer shows that the call replaces its
  // content.
  data.GetTextJoinedByLF(joined);
  EXPECT_EQ(joined, "");
  data.AddText("t");
  data.GetTextJoinedByLF(joined);
  EXPECT_EQ(joined, "");  // the text field is not part of it
}

TEST(BlockDataText, WriteTextLines) {
  // Without pieces, each line is trimmed and indented when the indentation is 1 or 2, and an empty
  // line becomes the indentation alone. -1 adds no indentation. A text that ends in "+" gets one
  // more line after it. With pieces, the indentation of 3 has no effect and the pieces run
  // together without a separator, so "run" and "on" give "runon".
  struct Case {
    std::vector<std::string> pieces;
    std::string text;
    int32_t indentation;
    std::string expected;
  } cases[] = {
      {{}, "a\r\nb+", 2, "  a\r\n  b+\r\n  \r\n"},
      {{}, "  one \n\n two\r", 1, " one\r\n \r\n two\r\n"},
      {{}, "flat\ntext", -1, "flat\r\ntext\r\n"},
      {{}, "flat+", -1, "flat+\r\n\r\n"},
      {{"p1\r\n\r\np2", "run", "on\n"}, "", 3, "p1\r\np2runon\r\n\r\n"},
      {{}, "", 2, ""},
  };
  for (const Case& c : cases) {
    TBlockDataTextSave data;
    if (!c.pieces.empty()) {
      data.StartPieces();
      for (const std::string& p : c.pieces) data.AddText(p);
    } else {
      data.AddText(c.text);
    }
    QStringList work;
    EXPECT_EQ(stream_test::Written([&](TBaseIO* io) { return data.WriteText(io, c.indentation, &work); }),
              c.expected)
        << c.text;
  }
}

TEST_F(BlockDataBlobs, MemoryAndFileBlobsByTwoKeys) {
  TBlockDataTextSave data;
  // The last argument chooses memory (true) or a temporary file (false). The order of the keys
  // matters: (1, 2) and (2, 1) are two different blobs.
  ASSERT_TRUE(data.BlobStartWrite(1, 2, true));
  ASSERT_TRUE(data.BlobWrite("memory", 6));
  data.BlobEndWrite();
  ASSERT_TRUE(data.BlobStartWrite(2, 1, false));
  ASSERT_TRUE(data.BlobWrite("in a file", 9));
  data.BlobEndWrite();
  EXPECT_FALSE(data.BlobWrite("x", 1));  // nothing current
  EXPECT_EQ(TempFiles(), QStringList{QStringLiteral("blob.bin")});

  TBlockDataTextSaveBLOB* memory = data.FindBlob(1, 2, false);
  TBlockDataTextSaveBLOB* file = data.FindBlob(2, 1, false);
  ASSERT_NE(memory, nullptr);
  ASSERT_NE(file, nullptr);
  EXPECT_NE(memory, file);
  EXPECT_TRUE(memory->InMemory);
  EXPECT_FALSE(file->InMemory);
  EXPECT_EQ(memory->Size, 6);
  EXPECT_EQ(file->Size, 9);
  EXPECT_EQ(data.FirstBlob, file);  // the newest first

  char out[16] = {};
  // A read gives all the bytes asked for or fails without moving the position. For "memory", 4
  // bytes are read and 2 remain; asking for 3 fails, and the next read still gets the last 2.
  for (const auto& [k1, k2, text] : {std::tuple{1, 2, std::string("memory")},
                                     std::tuple{2, 1, std::string("in a file")}}) {
    ASSERT_TRUE(data.BlobStartRead(k1, k2));
    const int32_t n = int32_t(text.size());
    ASSERT_TRUE(data.BlobRead(out, n - 2));
    EXPECT_FALSE(data.BlobRead(out + n - 2, 3));  // past the written size
    ASSERT_TRUE(data.BlobRead(out + n - 2, 2));
    EXPECT_EQ(std::string(out, size_t(n)), text);
    EXPECT_FALSE(data.BlobRead(out, 1));
    data.BlobEndRead();
  }
  EXPECT_FALSE(data.BlobStartRead(3, 3));
  EXPECT_FALSE(data.BlobRead(out, 1));

  // Writing (2, 1) again empties it and replaces its file.
  ASSERT_TRUE(data.BlobStartWrite(2, 1, true));
  // The blob object is reused, so pointers to it stay valid. Its file is gone as soon as writing
  // starts, here because the new content is to be kept in memory.
  EXPECT_EQ(data.FindBlob(2, 1, false), file);
  EXPECT_TRUE(TempFiles().isEmpty());
  data.BlobEndWrite();
  EXPECT_EQ(file->Size, 0);
}

TEST_F(BlockDataBlobs, FreedBlobsLeaveNoFiles) {
  {
    TBlockDataTextSave data;
    for (int i = 0; i < 3; ++i) {
      // The next start follows without a BlobEndWrite, and each blob still gets a file of its own.
      ASSERT_TRUE(data.BlobStartWrite(i, 0, false));
      ASSERT_TRUE(data.BlobWrite("abc", 3));
    }
    data.BlobEndWrite();
    EXPECT_EQ(TempFiles().size(), 3);
    data.FreeBlobs();
    EXPECT_TRUE(TempFiles().isEmpty());
    EXPECT_EQ(data.FirstBlob, nullptr);

    ASSERT_TRUE(data.BlobStartWrite(5, 5, false));
    data.BlobEndWrite();
    TBlockDataTextSave other;
    ASSERT_TRUE(other.BlobStartWrite(9, 9, false));
    other.BlobEndWrite();
    data.MoveBlobsTo(other);  // the other's own BLOBs go, these move over
    EXPECT_EQ(data.FirstBlob, nullptr);
    EXPECT_EQ(other.FindBlob(9, 9, false), nullptr);
    ASSERT_NE(other.FindBlob(5, 5, false), nullptr);
    // The file of (9, 9) was deleted with its blob, while that of (5, 5) survived the move.
    EXPECT_EQ(TempFiles().size(), 1);
  }
  // Both objects are destroyed by now, so the new owner has removed the file it took over, and its
  // name has left the list.
  EXPECT_TRUE(TempFiles().isEmpty());
  EXPECT_EQ(TempFileNames.First(), nullptr);
}

TEST_F(BlockDataBlobs, HexTextAndVanishedFiles) {
  TBlockDataTextSave data;
  ASSERT_TRUE(data.BlobStartWrite(1, 1, false));
  TBlockDataTextSaveBLOB* blob = data.CurrentBlob;
  // Digits are taken in pairs: 0a and FF are stored and the single last 1 is dropped, which gives
  // a size of 2. The result is true even when no pair can be used.
  ASSERT_TRUE(blob->WriteHex("0aFF1"));
  ASSERT_TRUE(blob->WriteHex("0G1"));  // writes nothing
  ASSERT_TRUE(blob->WriteHex(""));
  data.BlobEndWrite();
  EXPECT_EQ(blob->Size, 2);
  ASSERT_TRUE(data.BlobStartRead(1, 1));
  unsigned char two[2];
  ASSERT_TRUE(data.BlobRead(two, 2));
  EXPECT_EQ(two[0], 0x0A);
  EXPECT_EQ(two[1], 0xFF);
  data.BlobEndRead();

  // With its file deleted from outside, the blob is still listed, but reading cannot start and no
  // blob becomes current.
  ASSERT_TRUE(QFile::remove(blob->TempFileName));
  EXPECT_FALSE(data.BlobStartRead(1, 1));
  EXPECT_EQ(data.CurrentBlob, nullptr);
}

TEST_F(BlockDataBlobs, NoTemporaryFolderFallsBackToMemory) {
  // This folder is never created, so no file can be made in it. The request for a file blob still
  // succeeds, with the data kept in memory.
  ProgramFolders.Temp.SetUnicode(root_ + QStringLiteral("missing/"));
  TBlockDataTextSave data;
  ASSERT_TRUE(data.BlobStartWrite(1, 1, false));
  EXPECT_TRUE(data.CurrentBlob->InMemory);
  ASSERT_TRUE(data.BlobWrite("abc", 3));
  data.BlobEndWrite();
  ASSERT_TRUE(data.BlobStartRead(1, 1));
  char out[3];
  ASSERT_TRUE(data.BlobRead(out, 3));
  EXPECT_EQ(std::string(out, 3), "abc");
}
