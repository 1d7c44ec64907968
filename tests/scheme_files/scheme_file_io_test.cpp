/*
 * Checks how scheme and block files are recognised, read, refused and saved, mostly with tiny
 * texts put together in the test. Input reaches the loaders as a file, a memory buffer or a pipe,
 * and the outcome is judged by the returned root together with the Failed flag, the error texts
 * and their line numbers in the load parameters. Saves are judged by reading the written bytes
 * back, or by loading them again. The bitmap pool, the global data directory and the indent switch
 * are global state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <thread>

#include "connections/line_styles.h"
#include "foundation/global_data_directory.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "scheme/bitmap_pool.h"
#include "scheme/load_parameters.h"
#include "scheme_file_test_support.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "tests/common/non_regular_files.h"

namespace {

// A body without a signature, so that a case can put its own signature in front. The root's name
// "R" is what later checks look for.
const char kSmallSystem[] = "system name \"R\"\r\n begin\r\n end\r\n";

class SchemeFileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
  }
  void TearDown() override {
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
    // Restored here and not in the test that turns it off, so a failed assertion that leaves the
    // test early cannot change the layout of later saves.
    TextFormatIndents = true;
  }
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

  // Loads a file written with `bytes`, quietly.
  std::unique_ptr<TBlock> LoadBytes(const std::string& bytes, TFileLoadParameters& params,
                                    std::string* signature = nullptr) {
    // Text and binary alike go into in.bin, which is also the name that load errors are expected
    // to mention. A second call in the same test overwrites it.
    const QString path = Path("in.bin");
    WriteWholeFile(path, bytes);
    params.FileName = path;
    params.ShowMessages = false;
    return std::unique_ptr<TBlock>(LoadSchemeFile(nullptr, params, signature));
  }

  TFileTestCreation creation_;
  QTemporaryDir dir_;
};

TEST_F(SchemeFileIo, SignatureChoosesTheReaderAndTheEncoding) {
  // "\xC0" is "А" in the 8-bit code page; as UTF-8 it is no character.
  const std::string cyrillicName = "system name \"\xC0\"\r\n begin\r\n end\r\n";
  // The mark outranks the signature: behind a mark, a TXT file is read as UTF-8, and only the
  // unmarked TXT goes through the 8-bit code page. An unknown signature, a cut one and an empty
  // file give no root.
  struct Case {
    std::string bytes;
    bool loads;
    std::string name;  // the root's name when it loads
  } cases[] = {
      {"EXPSYSTXT\r\n" + cyrillicName, true, "А"},
      {"\xEF\xBB\xBF" "EXPSYSTXT\r\n" "system name \"Б\"\r\n begin\r\n end\r\n", true, "Б"},
      {"EXPSYSUT8\r\n" "system name \"Б\"\r\n begin\r\n end\r\n", true, "Б"},
      {"\xEF\xBB\xBF" "EXPSYSUT8\r\n" "system name \"Б\"\r\n begin\r\n end\r\n", true, "Б"},
      {"EXPSYSXXX\r\n" + std::string(kSmallSystem), false, ""},
      {"EXPSYS", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    TFileLoadParameters params;
    auto root = LoadBytes(c.bytes, params);
    EXPECT_EQ(root != nullptr, c.loads) << c.bytes;
    // Failed has to agree with the root: set when there is none, clear when there is one.
    EXPECT_EQ(params.Failed, !c.loads) << c.bytes;
    if (root) {
      EXPECT_EQ(root->NameUtf8(), c.name);
    }
  }
}

// A text declared UTF-8 (by its signature or its byte-order mark) whose
// bytes are not: the scheme loads, with a load error that names the file's
// first such line as an editor numbers it (the empty line 3 counted).
TEST_F(SchemeFileIo, TextDeclaredUtf8WithOtherBytesNamesItsFirstBadLine) {
  const std::string fixture = ReadWholeFile(
      QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + "/fixtures/non_utf8_scheme.txt");
  ASSERT_EQ(fixture.rfind("\xEF\xBB\xBF" "EXPSYSUT8\r\n", 0), 0u);
  // The mark takes 3 bytes and the signature 9. The rest begins with the signature's own line end,
  // so another signature can be put in front without moving any line number.
  const std::string body = fixture.substr(3 + 9);  // behind the mark and the signature
  const struct {
    const char* Name;
    std::string Bytes;
    int32_t Line;  // 0: no error
  } cases[] = {
      {"UT8 with a mark", fixture, 4},
      {"UT8 without a mark", "EXPSYSUT8" + body, 4},
      {"TXT with a mark", "\xEF\xBB\xBF" "EXPSYSTXT" + body, 4},
      {"TXT: 8-bit text", "EXPSYSTXT" + body, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each text goes through the memory loader and through a file, because both must find the same
    // line. Only the source name in the message differs.
    for (const bool fromMemory : {false, true}) {
      TFileLoadParameters params;
      std::unique_ptr<TBlock> root;
      if (fromMemory) {
        params.ShowMessages = false;
        params.FileName = QStringLiteral("mem.zpx");
        root.reset(LoadSchemeTextFromMem(nullptr, c.Bytes.data(),
                                         static_cast<int32_t>(c.Bytes.size()), params));
      } else {
        root = LoadBytes(c.Bytes, params);
      }
      ASSERT_NE(root, nullptr);
      // Bad bytes are an error in the list but not a failure: the root is there and Failed stays
      // clear.
      EXPECT_FALSE(params.Failed);
      EXPECT_EQ(params.NonUtf8Line, c.Line);
      if (c.Line == 0) {
        EXPECT_TRUE(params.Errors.isEmpty());
        // The name is stored as 8-bit text in this case, yet it comes out as UTF-8, so it was
        // converted and not passed through.
        EXPECT_EQ(root->NameUtf8(), "\xD0\x9A\xD0\xBE\xD1\x80\xD0\xB5\xD0\xBD\xD1\x8C");
        continue;
      }
      ASSERT_EQ(params.Errors.size(), 1) << params.Errors.join("\n").toStdString();
      EXPECT_TRUE(params.Errors[0].contains(QStringLiteral("строка 4")))
          << params.Errors[0].toStdString();
      EXPECT_TRUE(params.Errors[0].contains(fromMemory ? QStringLiteral("mem.zpx") : Path("in.bin")));
      // ErrorLines runs parallel to Errors: one message, one line number.
      EXPECT_EQ(params.ErrorLines, std::vector<int32_t>{4});
    }
  }
}

TEST_F(SchemeFileIo, BinarySchemeBehindAByteOrderMarkIsRead) {
  TMacroBlock root(nullptr, "R", false);
  // The parent given to the constructor takes the block in, so the pointer need not be kept.
  new TMacroBlock(&root, "Inner", false);
  const QString path = Path("s.bin");
  ASSERT_TRUE(SaveSchemeBin(&root, nullptr, path, false, false));
  std::string bytes = ReadWholeFile(path);
  // Nine signature characters are followed by the version number 1 in four bytes, lowest byte
  // first. The length 13 is given explicitly because the literal contains zero bytes, at which a
  // plain C string would end.
  ASSERT_EQ(bytes.substr(0, 13), std::string("EXPSYSBN2\x01\0\0\0", 13));
  TFileLoadParameters params;
  std::string signature;
  auto back = LoadBytes("\xEF\xBB\xBF" + bytes, params, &signature);
  ASSERT_NE(back, nullptr);
  // The signature is reported without the mark that stood before it.
  EXPECT_EQ(signature, "EXPSYSBN2");
  EXPECT_FALSE(params.Failed);
  EXPECT_NE(static_cast<TMacroBlock*>(back.get())->FirstChild, nullptr);
  // Another version number is read all the same.
  bytes[9] = 7;
  // Fresh parameters, so a flag or error left by the first load cannot influence this check. The
  // mark is absent this time.
  TFileLoadParameters again;
  EXPECT_NE(LoadBytes(bytes, again), nullptr);
  EXPECT_FALSE(again.Failed);
}

TEST_F(SchemeFileIo, UnknownTopLevelWordIsOneErrorAndTheRootStays) {
  TFileLoadParameters params;
  auto root = LoadBytes("EXPSYSUT8\r\nfancy 1\r\n" + std::string(kSmallSystem), params);
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(params.Failed);
  ASSERT_EQ(params.Errors.size(), 1);
  EXPECT_EQ(params.ErrorLines, std::vector<int32_t>{2});
  EXPECT_EQ(root->NameUtf8(), "R");
}

TEST_F(SchemeFileIo, TransidAndGlobalsOfAPartLoad) {
  // Without the whole-scheme flag "languages" is skipped whole, ids are
  // fresh; the global data directory is always read.
  const std::string text =
      "EXPSYSUT8\r\nlanguages\r\n begin\r\n  ru\r\n end\r\n"
      "global\r\n begin\r\n  object name \"n\" type \"t\" id 5\r\n end\r\n" +
      std::string("system name \"R\" id 44\r\n begin\r\n end\r\n");
  TFileLoadParameters params;
  auto root = LoadBytes(text, params);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(params.Errors.isEmpty()) << params.Errors.join("\n").toStdString();
  // The file says id 44, but a part does not bring its ids along, so the root has 0 after the
  // load.
  EXPECT_EQ(root->Id, 0u);
  ASSERT_NE(GlobalDataDirectory.ReadData("n", "t"), nullptr);
  EXPECT_EQ(GlobalDataDirectory.ReadData("n", "t")->Id, 5);
}

TEST_F(SchemeFileIo, BlockFileKeepsOnlyItsLastBlockSection) {
  TMacroBlock parent(nullptr, "P", false);
  // The kind tells which section survived. In the last case "A" is read first and then dropped for
  // "B", so the kind is 4 and the parent has one child, not two.
  struct Case {
    const char* sections;
    int32_t kind;
  } cases[] = {
      {"dllblock name \"A\"\r\n begin\r\n end\r\n", 2},
      {"input name \"A\"\r\n begin\r\n end\r\n", 3},
      {"output name \"A\"\r\n begin\r\n end\r\n", 4},
      {"dllblock name \"A\"\r\n begin\r\n end\r\noutput name \"B\"\r\n begin\r\n end\r\n", 4},
  };
  for (const Case& c : cases) {
    TFileLoadParameters params;
    params.FileName = Path("b.txt");
    params.ShowMessages = false;
    WriteWholeFile(params.FileName, std::string("EXPBLKUT8\r\n") + c.sections);
    // The block is hung under the parent and also returned. Deleting it at the end of the pass
    // takes it out of the parent again, otherwise the next pass would count two children.
    TBlock* block = LoadSchemeFile(&parent, params);
    ASSERT_NE(block, nullptr) << c.sections;
    EXPECT_EQ(block->GetKind(), c.kind);
    int32_t children = 0;
    for (TBlock* b = parent.FirstChild; b; b = b->Next) ++children;
    EXPECT_EQ(children, 1) << c.sections;
    delete block;
  }
}

// A text that is refused says why, naming its source: memory and pipes
// have no file whose message would say it.
TEST_F(SchemeFileIo, MemoryTextNeedsASignatureBehindTheMark) {
  // The first case has 3 bytes of mark and 8 of signature, 11 in all, one short of a whole
  // signature behind the mark. The second is a valid start of a binary file, which this entry
  // point refuses by name.
  struct Case {
    std::string bytes;
    bool loads;
    const char* reason;
  } cases[] = {
      {"\xEF\xBB\xBF" "EXPSYSUT", false,  // 11 bytes
       "clip: файл слишком короткий (11 байт), в нём нет подписи формата"},
      {"EXPSYSBN2\x01\0\0\0", false,  // binary is not taken from memory
       "clip: здесь принимается только текст схемы (EXPSYSUT8 или EXPSYSTXT), а получено \"EXPSYSBN2\""},
      {"", false, "clip: файл пуст"},
      {"EXPSYSUT8\r\n" + std::string(kSmallSystem), true, ""},
  };
  for (const Case& c : cases) {
    TFileLoadParameters params;
    params.FileName = QStringLiteral("clip");
    params.ShowMessages = false;
    std::unique_ptr<TBlock> root(
        LoadSchemeTextFromMem(nullptr, c.bytes.data(), int32_t(c.bytes.size()), params));
    EXPECT_EQ(root != nullptr, c.loads);
    EXPECT_EQ(params.Failed, !c.loads);
    // Joining with a bar makes the comparison cover the number of messages too: a second one would
    // add a bar and fail, and success must leave the text empty.
    EXPECT_EQ(params.Errors.join(u'|').toStdString(), c.reason);
  }
}

TEST_F(SchemeFileIo, APipeThatDeliversNoSchemeTextSaysWhy) {
  // fds[0] is the end to read from and fds[1] the end to write to.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string payload = "GIF89a not a scheme";
  // These few bytes fit into the pipe's buffer, so the write returns before anyone reads and no
  // second thread is needed.
  ASSERT_EQ(write(fds[1], payload.data(), payload.size()), ssize_t(payload.size()));
  // Closing the write end lets the reader see the end of the data instead of waiting for more.
  close(fds[1]);
  TFileLoadParameters params;
  params.ShowMessages = false;
  std::unique_ptr<TBlock> root(LoadSchemeTextFromHandle(nullptr, fds[0], int64_t(payload.size()), params));
  close(fds[0]);
  EXPECT_EQ(root.get(), nullptr);
  EXPECT_TRUE(params.Failed);
  // No file name was set, so the message uses "(text)" as the source. It quotes the first nine
  // characters, as many as a signature has.
  EXPECT_EQ(params.Errors.join(u'|').toStdString(),
            "(text): не является файлом схемы, блока или рисунка: начинается с \"GIF89a no\"");
}

// A scheme file that is a named pipe (an open that waits would wait for a
// writer for ever), a device, a socket, a folder, missing or unreadable is
// refused at once, and the load error names it and says why.
TEST_F(SchemeFileIo, ASchemeFileThatIsNoRegularFileIsRefusedWithItsReason) {
  // The entries share one valid scheme text. The regular file among them must load, which shows
  // that the others are refused for what they are and not for their contents.
  special_files::TSpecialEntries entries(dir_.path(), "EXPSYSUT8\r\n" + std::string(kSmallSystem));
  for (const special_files::TEntryCase& c : entries.Cases()) {
    SCOPED_TRACE(c.Kind);
    if (special_files::Skipped(c)) continue;
    TFileLoadParameters params;
    params.FileName = c.Path;
    params.ShowMessages = false;
    std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
    EXPECT_EQ(root != nullptr, c.Regular);
    if (c.Regular) continue;
    ASSERT_EQ(params.Errors.size(), 1);
    // The path and a colon come first, then the reason, so the message can be understood without
    // knowing which load produced it.
    EXPECT_TRUE(params.Errors[0].startsWith(c.Path + QStringLiteral(": "))) << params.Errors[0].toStdString();
    EXPECT_TRUE(params.Errors[0].contains(QString::fromUtf8(c.Words))) << params.Errors[0].toStdString();
  }
}

TEST_F(SchemeFileIo, PipeIsDrainedToTheAnnouncedLength) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The text ends early: the writer sends 200 kB more than the reader
  // needs, in small pieces, and must not block.
  std::string payload = "EXPSYSUT8\r\n" + std::string(kSmallSystem);
  // The announced length covers the scheme and the 200000 bytes behind it. That is more than a
  // pipe normally buffers, so a reader that stopped at the end of the scheme would leave the
  // writer stuck.
  const int64_t announced = int64_t(payload.size()) + 200000;
  // The writer needs its own thread: the data does not fit into the pipe, so it can finish only
  // while the loader is reading.
  std::thread writer([&] {
    size_t sent = 0;
    std::string tail(size_t(announced) - payload.size(), ';');
    const std::string all = payload + tail;
    while (sent < all.size()) {
      const ssize_t n = write(fds[1], all.data() + sent, std::min<size_t>(700, all.size() - sent));
      // Leaves the loop on an error, so the thread still closes its end and the join below can
      // return.
      if (n <= 0) break;
      sent += size_t(n);
    }
    close(fds[1]);
  });
  TFileLoadParameters params;
  params.ShowMessages = false;
  std::unique_ptr<TBlock> root(LoadSchemeTextFromHandle(nullptr, fds[0], announced, params));
  // The join has to come before the probe. Only after it is the write end surely closed, and then
  // a read of 0 means that the pipe is empty and at its end.
  writer.join();
  char probe;
  // The descriptor is still usable here: the loader reads from it but leaves closing it to the
  // caller.
  EXPECT_EQ(read(fds[0], &probe, 1), 0);  // nothing left
  close(fds[0]);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->NameUtf8(), "R");
}

TEST_F(SchemeFileIo, TextHeaderAndAnEmptySchemeLayout) {
  TMacroBlock root(nullptr, "R", false);
  const QString path = Path("e.txt");
  // The revision is packed into one number: 0x01020003 has 01 in the highest byte, 02 in the next
  // and 3 below, and is written as 1.2.3.
  ASSERT_TRUE(SaveSchemeText(true, &root, 0x01020003, nullptr, path, nullptr, false, false));
  const std::string text = ReadWholeFile(path);
  // 14 is 3 bytes of mark, 9 of signature and 2 of line end. The version line starts right there.
  ASSERT_EQ(text.substr(0, 14), "\xEF\xBB\xBF" "EXPSYSUT8\r\n");
  const size_t lineEnd = text.find("\r\n", 14);
  const std::string version = text.substr(14, lineEnd - 14);
  EXPECT_EQ(version.substr(0, 20), "version 1 rev 1.2.3 ");
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, quarter = 0;
  // The first 20 characters are the fixed part checked above. Six numbers must follow, separated
  // by dots, and a missing one lowers the count that sscanf returns.
  ASSERT_EQ(std::sscanf(version.c_str() + 20, "%d.%d.%d.%d.%d.%d", &year, &month, &day, &hour,
                        &minute, &quarter),
            6);
  EXPECT_GE(year, 2024);
  // Then one blank line and at once the root.
  EXPECT_EQ(text.substr(lineEnd, 15), "\r\n\r\nsystem name");
}

TEST_F(SchemeFileIo, FlatTextHasNoIndentedLine) {
  TMacroBlock root(nullptr, "R", false);
  new TMacroBlock(&root, "Inner", false);
  GlobalDataDirectory.Store("n", "t", false)->Id = 3;
  // A global switch read by the text writer. The nested block and the global entry above give the
  // file sections that would normally be indented.
  TextFormatIndents = false;
  const QString path = Path("f.txt");
  ASSERT_TRUE(SaveSchemeText(true, &root, 0, nullptr, path, nullptr, false, false));
  const std::string text = ReadWholeFile(path);
  // Makes sure that the global section was written at all; without it the check for indents would
  // cover less than it seems to.
  EXPECT_NE(text.find("\nglobal"), std::string::npos);
  EXPECT_EQ(text.find("\n "), std::string::npos);
}

TEST_F(SchemeFileIo, BlockFileCommandByKind) {
  TMacroBlock root(nullptr, "R", false);
  // A subsystem gets the scheme signature, an input block and kind 2 the block signature. Kinds 5
  // and 0 and a null block are refused, and then no file may appear either.
  struct Case {
    TBlock* block;
    bool written;
    const char* signature;
  } cases[] = {
      {new TMacroBlock(&root, "S", false), true, "EXPSYSUT8"},
      {new TInputBlock(&root, "I"), true, "EXPBLKUT8"},
      {new TFileTestKindBlock("M", 2), true, "EXPBLKUT8"},
      {new TFileTestKindBlock("B", 5), false, nullptr},
      {new TFileTestKindBlock("P", 0), false, nullptr},
      {nullptr, false, nullptr},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Every case gets a name of its own, so a file written by an earlier case cannot be taken for
    // this one's.
    const QString path = Path(("k" + std::to_string(n++)).c_str());
    EXPECT_EQ(CurrentLoadContext(), 0);
    EXPECT_EQ(SaveBlockFile(false, c.block, path, false, false), c.written);
    // The load context must be back at 0 after a refused save as well as after a written one.
    EXPECT_EQ(CurrentLoadContext(), 0);
    EXPECT_EQ(QFile::exists(path), c.written);
    if (c.written) {
      const std::string text = ReadWholeFile(path);
      // The signature starts behind the 3 bytes of the mark.
      EXPECT_EQ(text.substr(3, 9), c.signature);
      // A subsystem saved as a file carries no additional part.
      EXPECT_EQ(text.find("additional"), std::string::npos);
    }
  }
  // Blocks made with a parent are freed together with the root. The others were never linked, so
  // they are deleted here, and the test for Parent prevents a double delete.
  for (const Case& c : cases)
    if (c.block && !c.block->Parent) delete c.block;
}

TEST_F(SchemeFileIo, OneWallpaperUsedThriceIsWrittenOnceWithIdZero) {
  TMacroBlock root(nullptr, "R", false);
  // All three subsystems get the same picture, so the file should hold its data once, under id 0,
  // with three references to it.
  const TBitmapPicture picture{FilledImage(2, 2, qRgb(5, 6, 7))};
  for (const char* name : {"A", "B", "C"})
    (new TMacroBlock(&root, name, false))->Wallpaper.SetBitmap(&picture);
  const QString path = Path("w.txt");
  ASSERT_TRUE(SaveSchemeText(true, &root, 0, nullptr, path, nullptr, false, false));
  const std::string text = ReadWholeFile(path);
  size_t bmpLines = 0, references = 0;
  // Searching on from one character behind the last hit counts every occurrence.
  for (size_t at = text.find("bmp id "); at != std::string::npos; at = text.find("bmp id ", at + 1))
    ++bmpLines;
  for (size_t at = text.find("wallpaper id 0"); at != std::string::npos;
       at = text.find("wallpaper id 0", at + 1))
    ++references;
  EXPECT_EQ(bmpLines, 1u);
  EXPECT_EQ(references, 3u);
  EXPECT_NE(text.find("bmp id 0 data"), std::string::npos);
}

TEST_F(SchemeFileIo, FailedSaveLeavesTheOldFileWhole) {
  const QString path = Path("keep.txt");
  WriteWholeFile(path, "old contents");
  // A block whose text cannot be written makes the save fail part way:
  // once armed, asking its kind throws.
  class TFailingBlock : public TFileTestKindBlock {
   public:
    // Kind 2 is one that can be saved as a block file, so the save gets past the choice of kind
    // and fails only through the exception.
    TFailingBlock() : TFileTestKindBlock("F", 2) {}
    int32_t GetKind() const override {
      if (Armed) throw std::runtime_error("disk gone");
      return TFileTestKindBlock::GetKind();
    }
    bool Armed = false;
  };
  TMacroBlock root(nullptr, "R", false);
  auto* failing = new TFailingBlock;
  failing->LinkToParent(&root, false);
  // Armed only after linking, so the exception falls into the save and not into the set-up.
  failing->Armed = true;
  // The exception must not leave the save: the caller sees false.
  EXPECT_FALSE(SaveBlockText(failing, path, 0, false));
  // Disarmed before the root is destroyed, so cleaning up cannot run into the exception.
  failing->Armed = false;
  EXPECT_EQ(ReadWholeFile(path), "old contents");
  // A save that works replaces it, and no temporary file stays behind.
  TMacroBlock good(nullptr, "G", false);
  ASSERT_TRUE(SaveSchemeText(true, &good, 0, nullptr, path, nullptr, false, false));
  EXPECT_NE(ReadWholeFile(path).find("system name \"G\""), std::string::npos);
  // One file in the directory means that neither the failed save nor the good one left anything
  // beside keep.txt.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(SchemeFileIo, BinarySaveKeepsTheGlobalData) {
  TMacroBlock root(nullptr, "R", false);
  TGlobalDataDirectoryEntry* entry = GlobalDataDirectory.Store("Model", "State", false);
  // The length is passed along with the data, so the three characters are stored without a
  // terminating zero.
  GlobalDataDirectory.StoreData(entry, "abc", 3);
  const QString path = Path("g.bin");
  ASSERT_TRUE(SaveSchemeBin(&root, nullptr, path, true, false));
  EXPECT_EQ(GlobalDataDirectory.Count(), 1);  // the save leaves it in place
  // Emptied before loading, so an entry found afterwards can only come from the file.
  GlobalDataDirectory.Clear();
  TFileLoadParameters params;
  params.FileName = path;
  params.ShowMessages = false;
  std::unique_ptr<TBlock> back(LoadSchemeFile(nullptr, params));
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(params.Failed);
  // Stored as "Model" and "State" but looked up in small letters: names in this directory are
  // found regardless of letter case.
  TGlobalDataDirectoryEntry* read = GlobalDataDirectory.ReadData("model", "state");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Data, "abc");
}

TEST_F(SchemeFileIo, DeclinedAdditionalPartStillReadsStylesAndSucceeds) {
  TFakeWorkspaceHost host;
  // Gives the save a recognisable window state, which the load below must not apply.
  host.Layer = TLayerWindowState{1, 2, 3, 4, true};
  TMacroBlock root(nullptr, "R", false);
  TLineStyleHolder styles;
  styles.AddStyle("Thick", nullptr);
  const QString path = Path("a.bin");
  ASSERT_TRUE(SaveSchemeBin(&root, nullptr, path, true, false, &styles));
  // Answers "no" when the loader asks whether to take the additional part. The scope object keeps
  // the answer installed during the load.
  const TInstallScope additionalLoadQuestionInstalled(
      InstallAdditionalLoadQuestion, [] { return false; });
  TFakeWorkspaceHost target;
  TLineStyleHolder loaded;
  TFileLoadParameters params;
  params.FileName = path;
  params.ShowMessages = false;
  params.LineStyles = &loaded;
  std::unique_ptr<TBlock> back(LoadSchemeFile(nullptr, params));
  InstallAdditionalLoadQuestion(nullptr);
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(params.Failed);
  // Refusing the additional part concerns the window state. The style list still arrives, because
  // connections may refer to its styles by name.
  EXPECT_EQ(loaded.Count(), 1);
  EXPECT_EQ(target.LayerApplied, 0);
}

}  // namespace
