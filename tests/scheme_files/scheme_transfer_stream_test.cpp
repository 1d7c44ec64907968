// The scheme transfer stream: its bytes, a round trip of a whole scheme
// through a file and through shared memory, records in any order, damaged
// and forged streams.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "connections/line_styles.h"
#include "foundation/binary_values.h"
#include "foundation/debug_log.h"
#include "foundation/global_data_directory.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "foundation/progress_hooks.h"
#include "foundation/shell_services.h"
#include "platform/shared_memory.h"
#include "scheme/bitmap_pool.h"
#include "scheme_file_test_support.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme_files/scheme_transfer_stream.h"
#include "tests/common/fake_main_form_services.h"
#include "variables/struct_holder.h"

namespace {

// The bytes a writer produced.
std::string WrittenStream(TMacroBlock* root, bool typesAndStyles) {
  TLocalMemIO out;
  out.CreateAdaptive(1024, 1024, 0);
  EXPECT_TRUE(WriteSchemeStream(root, &out, typesAndStyles));
  return std::string(out.Buffer(), static_cast<size_t>(out.GetPosition()));
}

bool ReadStreamBytes(TMacroBlock* root, std::string bytes) {
  TLocalMemIO in;
  in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  return ReadSchemeStream(root, &in);
}

std::string Int32Bytes(int32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}

// One object record with the given text.
std::string ObjectRecord(uint8_t code, const std::string& text, int32_t length = INT32_MIN) {
  return std::string(1, static_cast<char>(code)) + Int32Bytes(0) + Int32Bytes(0) +
         Int32Bytes(length == INT32_MIN ? static_cast<int32_t>(text.size()) : length) + text;
}

// One text record (types, styles): code, length, text.
std::string TextRecord(uint8_t code, const std::string& text) {
  return std::string(1, static_cast<char>(code)) + Int32Bytes(static_cast<int32_t>(text.size())) +
         text;
}

const std::string kHeader = std::string("\xFF", 1) + Int32Bytes(0);
const std::string kEnd(1, '\0');

QString FixturePath() {
  return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() +
         QStringLiteral("/fixtures/round_trip_scheme.txt");
}

class SchemeTransferStream : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
    SchemeStructTypes.Clear();
    SchemeLineStyles().Clear();
  }
  void TearDown() override {
    CloseTransferArea();
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
    SchemeStructTypes.Clear();
    SchemeLineStyles().Clear();
  }
  std::unique_ptr<TMacroBlock> LoadFixture() {
    TFileLoadParameters params;
    params.FileName = FixturePath();
    params.ShowMessages = false;
    params.WholeScheme = true;
    params.Structs = &SchemeStructTypes;
    params.LineStyles = &SchemeLineStyles();
    return std::unique_ptr<TMacroBlock>(static_cast<TMacroBlock*>(LoadSchemeFile(nullptr, params)));
  }
  // The scheme's text form without the lines that only a whole-scheme file
  // carries.
  std::string TextOf(TMacroBlock* root) {
    const QString path = dir_.filePath("text.txt");
    EXPECT_TRUE(SaveSchemeText(true, root, 0, &SchemeStructTypes, path, nullptr, false, false,
                               &SchemeLineStyles()));
    return ReadWholeFile(path);
  }

  TFileTestCreation creation_;
  QTemporaryDir dir_;
};

TEST_F(SchemeTransferStream, WriterFramesTheRecords) {
  TMacroBlock root(nullptr, "R", false);
  auto* in = new TInputBlock(nullptr, "In1");
  in->LinkToParent(&root, false);
  auto* sub = new TMacroBlock(&root, "Sub", false);
  (new TOutputBlock(nullptr, "Out1"))->LinkToParent(sub, false);
  const std::string bytes = WrittenStream(&root, false);

  ASSERT_GT(bytes.size(), 6u);
  EXPECT_EQ(bytes.substr(0, 5), kHeader);
  EXPECT_EQ(bytes.back(), '\0');
  // The root's record follows the header at once, with ids 0 and 0.
  EXPECT_EQ(static_cast<uint8_t>(bytes[5]), tsRoot);
  EXPECT_EQ(bytes.substr(6, 8), Int32Bytes(0) + Int32Bytes(0));
  // Records in order: root, In1, Sub (children of the root), Out1.
  size_t at = 5;
  std::vector<uint8_t> codes;
  std::vector<std::string> texts;
  while (at < bytes.size() - 1) {
    codes.push_back(static_cast<uint8_t>(bytes[at]));
    int32_t n = 0;
    std::memcpy(&n, bytes.data() + at + 9, 4);
    texts.push_back(bytes.substr(at + 13, static_cast<size_t>(n)));
    at += 13 + static_cast<size_t>(n);
  }
  EXPECT_EQ(at, bytes.size() - 1);
  EXPECT_EQ(codes, (std::vector<uint8_t>{tsRoot, tsInputBlock, tsSubsystem, tsOutputBlock}));
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1].rfind("parent \"\"", 0), 0u) << texts[1];
  EXPECT_NE(texts[2].find("name \":Sub\""), std::string::npos) << texts[2];
  EXPECT_EQ(texts[3].rfind("parent \":Sub\"", 0), 0u) << texts[3];
}

// What the stream does not carry: the save stamp, translation ids of blocks,
// the wallpapers of subsystem windows and the bitmaps only they use.
std::string WithoutUncarriedLines(const std::string& text) {
  std::string out;
  size_t at = 0;
  bool inBitmaps = false;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string line = text.substr(at, end - at);
    at = end;
    if (line.rfind("bitmaps", 0) == 0) inBitmaps = true;
    if (inBitmaps) {
      if (line.rfind(" end", 0) == 0) inBitmaps = false;
      continue;
    }
    if (line == "\r\n" || line.rfind("version", 0) == 0 || line.find("wallpaper") != std::string::npos) continue;
    const size_t transid = line.find(" transid ");
    if (transid != std::string::npos && line.find("name \"") < transid &&
        line.find("layer") == std::string::npos && line.find("config") == std::string::npos)
      line = line.substr(0, transid) + "\r\n";
    out += line;
  }
  return out;
}

TEST_F(SchemeTransferStream, TypesRecordThenStylesRecordPrecedeTheRoot) {
  auto root = LoadFixture();
  ASSERT_NE(root, nullptr);
  ASSERT_FALSE(SchemeStructTypes.IsEmpty());
  if (SchemeLineStyles().Count() == 0) SchemeLineStyles().AddStyle("Thin", nullptr);
  ASSERT_GT(SchemeLineStyles().Count(), 0);
  const std::string bytes = WrittenStream(root.get(), true);
  // Text records: code, length, text (no ids).
  size_t at = 5;
  std::vector<uint8_t> codes;
  for (int i = 0; i < 2; ++i) {
    codes.push_back(static_cast<uint8_t>(bytes.at(at)));
    int32_t n = 0;
    std::memcpy(&n, bytes.data() + at + 1, 4);
    ASSERT_GT(n, 0);
    at += 5 + static_cast<size_t>(n);
  }
  EXPECT_EQ(codes, (std::vector<uint8_t>{0x02, 0x01}));
  EXPECT_EQ(static_cast<uint8_t>(bytes.at(at)), tsRoot);
  // Without them the root comes first.
  EXPECT_EQ(static_cast<uint8_t>(WrittenStream(root.get(), false).at(5)), tsRoot);
}

// A types record may use or redefine the types an earlier record gave, as a
// further types section of a scheme text may: the fields of such a type
// hold its fields, and the scheme's types write a stream that reads back
// to the same stream.
TEST_F(SchemeTransferStream, LaterTypesRecordsBuildOnEarlierOnes) {
  const std::string pointXY =
      " struct type \"Pt\"\r\n begin\r\n  double name \"x\"\r\n  double name \"y\"\r\n end\r\n";
  const std::string pointZ = " struct type \"Pt\"\r\n begin\r\n  double name \"z\"\r\n end\r\n";
  const std::string line =
      " struct type \"Line\"\r\n begin\r\n  struct type \"Pt\" name \"from\"\r\n end\r\n";
  auto types = [](const std::string& body) {
    return TextRecord(tsTypes, "types\r\nbegin\r\n" + body + "end\r\n");
  };
  struct Case {
    const char* what;
    std::string records;
    const char* lineDefault;
  } cases[] = {
      {"the type, then a type using it", types(pointXY) + types(line), "{{0, 0}}"},
      {"a type used, then redefined", types(pointXY + line) + types(pointZ), "{{0}}"},
      {"a type used, redefined, used again", types(pointXY) + types(pointZ) + types(line),
       "{{0}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SchemeStructTypes.Clear();
    TMacroBlock root(nullptr, "", false);
    ASSERT_TRUE(ReadStreamBytes(&root, kHeader + c.records + kEnd));
    EXPECT_EQ(SchemeStructTypes.DefaultTextOfType("Line"), c.lineDefault);
    const std::string first = WrittenStream(&root, true);
    SchemeStructTypes.Clear();
    TMacroBlock copy(nullptr, "", false);
    ASSERT_TRUE(ReadStreamBytes(&copy, first));
    EXPECT_EQ(WrittenStream(&copy, true), first);
  }
}

// The scheme's types by name, each as its own text.
std::map<std::string, std::string> SchemeTypeTexts() {
  std::map<std::string, std::string> texts;
  for (int32_t i = 0; i < SchemeStructTypes.Count(); ++i) {
    TStructHolder one;
    one.AddCopy(SchemeStructTypes.TypeAt(i));
    TLocalMemIO out;
    out.CreateAdaptive(256, 256, 0);
    EXPECT_TRUE(one.SaveText(&out, 0));
    texts[SchemeStructTypes.TypeNameAt(i)] =
        std::string(out.Buffer(), static_cast<size_t>(out.GetPosition()));
  }
  return texts;
}

// Types records give the scheme the types one record holding the same
// definitions in turn gives, also where a later record gives a type that
// earlier types only held as a field, redefines a type with fields of the
// same layout, or redefines types that hold each other; and the scheme's
// types read back to the same stream.
TEST_F(SchemeTransferStream, LaterTypesRecordsGiveWhatOneRecordGives) {
  auto type = [](const char* name, const std::string& fields) {
    return std::string(" struct type \"") + name + "\"\r\n begin\r\n" + fields + " end\r\n";
  };
  auto field = [](const char* typeName, const char* name) {
    return std::string("  struct type \"") + typeName + "\" name \"" + name + "\"\r\n";
  };
  const std::string a = "  double name \"a\"\r\n";
  const std::string b = "  double name \"b\"\r\n";
  auto types = [](const std::string& body) {
    return TextRecord(tsTypes, "types\r\nbegin\r\n" + body + "end\r\n");
  };
  struct Case {
    const char* what;
    std::vector<std::string> records;  // the types of each record
    const char* type;
    const char* defaultText;
  } cases[] = {
      {"a type earlier types held as a field, given later",
       {type("Q", field("P", "p")), type("P", a)}, "Q", "{{0}}"},
      {"a type redefined later with other fields of the same layout",
       {type("P", a) + type("Q", field("P", "p")), type("P", b)}, "Q", "{{0}}"},
      {"types that hold each other, one redefined later",
       {type("P", a) + type("Q", field("P", "p")), type("P", field("Q", "q"))}, "P", "{{{}}}"},
      {"types that hold each other, one new and one redefined later",
       {type("S", ""), type("R", field("S", "s")) + type("S", field("R", "r"))}, "R", "{{{{}}}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string records, oneRecord;
    for (const std::string& r : c.records) {
      records += types(r);
      oneRecord += r;
    }
    SchemeStructTypes.Clear();
    TMacroBlock once(nullptr, "", false);
    ASSERT_TRUE(ReadStreamBytes(&once, kHeader + types(oneRecord) + kEnd));
    const std::map<std::string, std::string> expected = SchemeTypeTexts();

    SchemeStructTypes.Clear();
    TMacroBlock root(nullptr, "", false);
    ASSERT_TRUE(ReadStreamBytes(&root, kHeader + records + kEnd));
    EXPECT_EQ(SchemeStructTypes.DefaultTextOfType(c.type), c.defaultText);
    EXPECT_EQ(SchemeTypeTexts(), expected);
    const std::string first = WrittenStream(&root, true);
    SchemeStructTypes.Clear();
    TMacroBlock copy(nullptr, "", false);
    ASSERT_TRUE(ReadStreamBytes(&copy, first));
    EXPECT_EQ(WrittenStream(&copy, true), first);
  }
}

TEST_F(SchemeTransferStream, ARecordThatFailsIsLoggedWithItsText) {
  const QString oldLog = DebugLogFileName();
  const int32_t oldLevel = LogLevel.load();
  DebugLogSetFile(dir_.filePath("zpx.log"));
  LogLevel.store(1);
  TMacroBlock root(nullptr, "", false);
  EXPECT_FALSE(ReadStreamBytes(
      &root, kHeader + ObjectRecord(tsInputBlock, "layer 1 marker-text\r\n") + kEnd));
  const std::string log = ReadWholeFile(DebugLogFileName());
  LogLevel.store(oldLevel);
  DebugLogSetFile(oldLog);
  EXPECT_NE(log.find("Блок или связь не загружены"), std::string::npos) << log;
  EXPECT_NE(log.find("layer 1 marker-text"), std::string::npos) << log;
}

TEST_F(SchemeTransferStream, WholeSchemeComesBackThroughAFile) {
  auto original = LoadFixture();
  ASSERT_NE(original, nullptr);
  const std::string expected = WithoutUncarriedLines(TextOf(original.get()));
  const QString path = dir_.filePath("stream.bin");
  int32_t written = 0;
  ASSERT_TRUE(SaveSchemeStreamToFile(original.get(), path, true, &written));
  EXPECT_EQ(written, static_cast<int32_t>(ReadWholeFile(path).size()));
  original.reset();
  SchemeStructTypes.Clear();
  SchemeLineStyles().Clear();

  TMacroBlock copy(nullptr, "", false);
  ASSERT_TRUE(LoadSchemeStreamFromFile(&copy, path));
  EXPECT_EQ(WithoutUncarriedLines(TextOf(&copy)), expected);
  EXPECT_FALSE(LoadSchemeStreamFromFile(&copy, dir_.filePath("missing")));
}

// The styles record, written as the scheme's "styles" section, is read
// back: the stream of a scheme with line styles loads, and its styles with
// it.
TEST_F(SchemeTransferStream, AStreamWithAStylesRecordLoadsWithItsStyles) {
  auto original = LoadFixture();
  ASSERT_NE(original, nullptr);
  SchemeLineStyles().AddStyle("Thin", nullptr);
  const std::string bytes = WrittenStream(original.get(), true);
  original.reset();
  SchemeStructTypes.Clear();
  SchemeLineStyles().Clear();

  TMacroBlock copy(nullptr, "", false);
  ASSERT_TRUE(ReadStreamBytes(&copy, bytes));
  EXPECT_GE(SchemeLineStyles().IndexOfName("Thin"), 0);
  EXPECT_GT(copy.BlockCount(), 0);
}

TEST_F(SchemeTransferStream, SharedMemoryAreaLivesUntilTheNextSave) {
  TMacroBlock root(nullptr, "R", false);
  new TMacroBlock(&root, "A", false);
  QString request = QStringLiteral("\n4096");
  int32_t size = 0;
  ASSERT_TRUE(SaveSchemeStreamToSharedMem(&root, request, false, &size));
  ASSERT_FALSE(request.isEmpty());  // a made-up name comes back
  ASSERT_GT(size, 0);
  const QString first = request;

  TMacroBlock copy(nullptr, "", false);
  ASSERT_TRUE(LoadSchemeStreamFromSharedMem(&copy, first, static_cast<uint32_t>(size)));
  EXPECT_NE(copy.FindBlockByName("A"), nullptr);
  // Asking for more than the area holds is refused, not mapped.
  EXPECT_FALSE(LoadSchemeStreamFromSharedMem(&copy, first, static_cast<uint32_t>(size) + 4096));
  EXPECT_FALSE(LoadSchemeStreamFromSharedMem(&copy, first, 0));

  // A made-up name again, even within the same millisecond as the first.
  QString second = QStringLiteral("");
  ASSERT_TRUE(SaveSchemeStreamToSharedMemExact(&root, second, false, &size));
  EXPECT_NE(second, first);
  TSharedMemoryStatus status{};
  EXPECT_EQ(OpenSharedMemory(first, &status), nullptr);  // the first area's name is gone
  TMacroBlock again(nullptr, "", false);
  EXPECT_TRUE(LoadSchemeStreamFromSharedMem(&again, second, static_cast<uint32_t>(size)));
  EXPECT_NE(again.FindBlockByName("A"), nullptr);
}

// Records the main window's captions.
// The captions of a transfer through shared memory, with the loading
// progress text "L%d".
struct TCaptionRecorder {
  TCaptionRecorder() {
    SetLoadingProgressTextSource([] { return QStringLiteral("L%d"); });
  }
  ~TCaptionRecorder() { SetLoadingProgressTextSource(nullptr); }
  TFakeMainFormServices Services;
};

TEST_F(SchemeTransferStream, ProgressShowsInTheCaptionAndTheCaptionComesBack) {
  TMacroBlock root(nullptr, "R", false);
  auto* sub = new TMacroBlock(&root, "A", false);
  new TMacroBlock(sub, "B", false);
  new TMacroBlock(&root, "C", false);
  int32_t size = 0;
  QString request = QStringLiteral("\n4096");
  {
    // Four block records: the root, A, C and B.
    TCaptionRecorder recorder;
    ASSERT_TRUE(SaveSchemeStreamToSharedMem(&root, request, false, &size));
    EXPECT_EQ(recorder.Services.Captions,
              (std::vector<std::string>{"L25", "L50", "L75", "L100", TFakeMainFormServices::kPlainCaption}));
  }
  TCaptionRecorder recorder;
  TMacroBlock copy(nullptr, "", false);
  ASSERT_TRUE(LoadSchemeStreamFromSharedMem(&copy, request, static_cast<uint32_t>(size)));
  ASSERT_GE(recorder.Services.Captions.size(), 3u);
  EXPECT_EQ(recorder.Services.Captions[0], "L0");
  EXPECT_EQ(recorder.Services.Captions[recorder.Services.Captions.size() - 2], "L100");
  EXPECT_EQ(recorder.Services.Captions.back(), TFakeMainFormServices::kPlainCaption);
  EXPECT_NE(copy.FindBlockByName("C"), nullptr);
}

TEST_F(SchemeTransferStream, RequestGivesTheBlockSize) {
  struct Case {
    const char* request;
    int32_t size;
    const char* name;
  } cases[] = {
      {"area\n4096", 4096, "area"},       {"area", 524800, "area"},
      {"area\n100\n300", 200, "area"},    {"\n2\n2", 5, ""},
      {"x\nnot a number", 524800, "x"},
      // A request for more than the buffer's largest block gets that block.
      {"big\n1000000000", 1048576, "big"},  {"big\n1048577", 1048576, "big"},
      {"big\n1\n2147483647", 1048576, "big"},
  };
  for (const Case& c : cases) {
    QString name;
    EXPECT_EQ(TransferRequestBlockSize(QString::fromUtf8(c.request), &name), c.size) << c.request;
    EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.request;
  }
}

TEST_F(SchemeTransferStream, BlockBeforeItsSubsystemGoesIntoOnePlaceholder) {
  const std::string stream =
      kHeader + ObjectRecord(tsOutputBlock, "parent \":S\"\r\noutput name \"O\"\r\nbegin\r\nend\r\n") +
      ObjectRecord(tsSubsystem,
                   "parent \"\"\r\nname \":S\"\r\nsystem name \"S\"\r\nbegin\r\nend\r\n") +
      kEnd;
  TMacroBlock root(nullptr, "", false);
  ASSERT_TRUE(ReadStreamBytes(&root, stream));
  EXPECT_EQ(root.BlockCount(), 1);
  auto* sub = dynamic_cast<TMacroBlock*>(root.FindBlockByName("S"));
  ASSERT_NE(sub, nullptr);
  EXPECT_NE(sub->FindBlockByName("O"), nullptr);
}

// A record whose head names nothing gives its block the kind's name, as a
// head without a name does: the block writes a name that reads back.
TEST_F(SchemeTransferStream, BareHeadsTakeTheDefaultName) {
  const std::string stream =
      kHeader + ObjectRecord(tsSubsystem, "parent \"\"\r\nsystem\r\nbegin\r\nend\r\n") +
      ObjectRecord(tsOutputBlock, "parent \":Sys1\"\r\noutput\r\nbegin\r\nend\r\n") + kEnd;
  TMacroBlock root(nullptr, "", false);
  ASSERT_TRUE(ReadStreamBytes(&root, stream));
  EXPECT_EQ(root.BlockCount(), 1);
  auto* sub = dynamic_cast<TMacroBlock*>(root.FindBlockByName("Sys1"));
  ASSERT_NE(sub, nullptr);
  EXPECT_NE(sub->FindBlockByName("Output1"), nullptr);
  const std::string first = WrittenStream(&root, false);
  TMacroBlock copy(nullptr, "", false);
  ASSERT_TRUE(ReadStreamBytes(&copy, first));
  EXPECT_EQ(WrittenStream(&copy, false), first);
}

TEST_F(SchemeTransferStream, DamagedStreamsFail) {
  const std::string good =
      ObjectRecord(tsInputBlock, "parent \"\"\r\ninput name \"I\"\r\nbegin\r\nend\r\n");
  struct Case {
    const char* what;
    std::string bytes;
    bool loads;
    int32_t blocks;
  } cases[] = {
      {"plain", kHeader + good + kEnd, true, 1},
      {"unknown code skipped", kHeader + std::string("\x07\x09", 2) + good + kEnd, true, 1},
      {"version 1", std::string("\xFF", 1) + Int32Bytes(1) + good + kEnd, false, 0},
      {"layer line", kHeader + ObjectRecord(tsInputBlock, "layer 1\r\n") + kEnd, false, 0},
      {"no end record", kHeader + good, false, 1},
      {"length beyond the data", kHeader + ObjectRecord(tsInputBlock, "abc", 0x7FFFFFF0), false, 0},
      {"negative length", kHeader + ObjectRecord(tsInputBlock, "", -5), false, 0},
      {"empty record skipped", kHeader + ObjectRecord(tsInputBlock, "") + kEnd, true, 0},
  };
  for (const Case& c : cases) {
    TMacroBlock root(nullptr, "", false);
    EXPECT_EQ(ReadStreamBytes(&root, c.bytes), c.loads) << c.what;
    EXPECT_EQ(root.BlockCount(), c.blocks) << c.what;
    EXPECT_TRUE(root.NoticesEnabled) << c.what;
  }
}

}  // namespace

// Subsystem names with the characters a quoted path escapes travel through
// the stream and come back with the same names and nesting.
TEST_F(SchemeTransferStream, PathsWithEscapedCharactersComeBack) {
  for (const char* name : {"a\\", "\\", "q\"", "x\\\\"}) {
    SCOPED_TRACE(name);
    TMacroBlock root(nullptr, "", false);
    auto* outer = new TMacroBlock(&root, name, false);
    new TMacroBlock(outer, "Inner", false);
    const std::string first = WrittenStream(&root, false);
    TMacroBlock copy(nullptr, "", false);
    ASSERT_TRUE(ReadStreamBytes(&copy, first));
    auto* back = dynamic_cast<TMacroBlock*>(copy.FindBlockByName(name));
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back->FindBlockByName("Inner"), nullptr);
    EXPECT_EQ(copy.BlockCount(), 1);
    EXPECT_EQ(WrittenStream(&copy, false), first);
  }
}

// The root record given again after a connection drops the bus the
// connection's ends made (the stream defines none), as a subsystem read
// from a file drops a bus it does not define: the ends are free points then,
// and the stream written from the scheme reads back to one that writes the
// same bytes.
TEST_F(SchemeTransferStream, EndsOnABusARootRecordDropsBecomeFreePoints) {
  const std::string root = ObjectRecord(tsRoot, "system name \"R\"\r\nbegin\r\nend\r\n");
  const std::string stream =
      kHeader + root +
      ObjectRecord(tsConnection,
                   "conn id 9\r\nbegin\r\npoints\r\nbegin\r\n"
                   "id 0 bus \"B\" var \"x\" pos 0 0\r\nid 1 bus \"B\" out pos 10 0\r\nend\r\n"
                   "lines\r\nbegin\r\nline 0 1\r\nend\r\nend\r\n") +
      root + kEnd;
  TMacroBlock scheme(nullptr, "", false);
  ASSERT_TRUE(ReadStreamBytes(&scheme, stream));
  auto* conn = dynamic_cast<TPlainConnection*>(scheme.FirstConn);
  ASSERT_NE(conn, nullptr);
  EXPECT_EQ(conn->Next, nullptr);  // the bus is gone
  ASSERT_EQ(conn->PointCount(), 2);
  for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(conn->Point(i)->GetKind(), cpkInternal) << i;
  EXPECT_EQ(conn->Point(1)->GetPosition(false).x, 10);
  EXPECT_EQ(conn->SegmentCount(), 1);
  const std::string first = WrittenStream(&scheme, false);
  TMacroBlock copy(nullptr, "", false);
  ASSERT_TRUE(ReadStreamBytes(&copy, first));
  EXPECT_EQ(WrittenStream(&copy, false), first);
}
