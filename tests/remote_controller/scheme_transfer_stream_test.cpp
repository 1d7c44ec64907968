// The scheme transfer stream of the real program, asked for and handed back
// by the reference controlling program: the records of a scheme with a
// subsystem written to a file and to a shared area, and loaded from both in
// place of another scheme, which then computes as the original does. Every
// command's reply is awaited before the next one goes; the bounds are only
// there to fail a program that stopped answering.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "controlled_program.h"
#include "foundation/shared_areas.h"
#include "platform/shared_memory.h"
#include "remote/remote_command_codes.h"
#include "tools/remote_controller/remote_controller.h"

#if defined(ZPX_DEMO_EXE) && defined(ZPX_EXAMPLES_DIR)

namespace {

constexpr int kBound = 120000;

struct TStreamRecord {
  int Code = 0;
  int32_t Id = 0, ParentId = 0;
  std::string Text;
};

// The records of a stream, the header's version first checked; false when
// the bytes do not frame (a record runs past the end, no end record).
bool ReadRecords(const QByteArray& bytes, std::vector<TStreamRecord>& records) {
  size_t at = 0;
  const auto int32At = [&](int32_t& v) {
    if (at + 4 > static_cast<size_t>(bytes.size())) return false;
    std::memcpy(&v, bytes.constData() + at, 4);  // little-endian, as this machine
    at += 4;
    return true;
  };
  while (at < static_cast<size_t>(bytes.size())) {
    const int code = static_cast<uint8_t>(bytes[static_cast<qsizetype>(at++)]);
    if (code == 0) return at == static_cast<size_t>(bytes.size());
    TStreamRecord r;
    r.Code = code;
    int32_t n = 0;
    if (code == 255) {
      if (!int32At(n) || n != 0) return false;
      records.push_back(r);
      continue;
    }
    if (code != 1 && code != 2 && (!int32At(r.Id) || !int32At(r.ParentId))) return false;
    if (!int32At(n) || n < 0 || at + static_cast<size_t>(n) > static_cast<size_t>(bytes.size()))
      return false;
    r.Text.assign(bytes.constData() + at, static_cast<size_t>(n));
    at += static_cast<size_t>(n);
    records.push_back(r);
  }
  return false;
}

// The object records' codes in order (header, types and styles left out).
std::vector<int> ObjectCodes(const std::vector<TStreamRecord>& records) {
  std::vector<int> codes;
  for (const TStreamRecord& r : records)
    if (r.Code >= 16 && r.Code != 255) codes.push_back(r.Code);
  return codes;
}

const TStreamRecord* RecordWith(const std::vector<TStreamRecord>& records, const char* text) {
  for (const TStreamRecord& r : records)
    if (r.Text.find(text) != std::string::npos) return &r;
  return nullptr;
}

class SchemeTransferStream : public RemoteControlProgram {
 protected:
  void SetUp() override {
    RemoteControlProgram::SetUp();
    if (HasFatalFailure()) return;
    // A load replaces the scheme window: the program must not end with it.
    QFile options(settings_ + QStringLiteral("/Zpx.ini"));
    ASSERT_TRUE(options.open(QIODevice::WriteOnly));
    options.write("[MainWindow]\nCloseWithLastWindow=0\n");
    options.close();
    nested_ = dir_.filePath(QStringLiteral("nested_subsystem.txt")).toStdString();
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZPX_EXAMPLES_DIR "/nested_subsystem.txt"),
                            QString::fromStdString(nested_)));
  }

  int32_t Int32Reply(TRemoteController& c) {
    int32_t value = -99;
    EXPECT_TRUE(c.WaitReply(kBound) && c.ReplyInt32(value)) << "exit " << c.WaitExit(0);
    return value;
  }
  bool LoadFile(TRemoteController& c, const std::string& path) {
    return c.ArgText(path) && c.Post(rcLoadFile, 0) && Int32Reply(c) == 1;
  }
  std::string Var(TRemoteController& c, const char* block, const char* var) {
    std::string value = "?";
    EXPECT_TRUE(c.ArgText(block) && c.ArgText(var) && c.Post(rcGetVar) && c.WaitReply(kBound) &&
                c.ReplyText(value))
        << block << "." << var;
    return value;
  }
  std::string SchemeText(TRemoteController& c) {
    bool ok = false;
    std::string text;
    EXPECT_TRUE(c.Post(rcSchemeText, 1) && c.WaitReply(kBound) && c.ReplyBool(ok) && c.ReplyText(text));
    EXPECT_TRUE(ok);
    return text;
  }
  // The nested example as loaded: its subsystem's gain, the halving block,
  // and no block of the counter example.
  void ExpectNestedScheme(TRemoteController& c) {
    EXPECT_EQ(Var(c, ":Amplifier:Gain10", "k"), "10");
    EXPECT_EQ(Var(c, "Half", "k"), "0.5");
    EXPECT_EQ(Var(c, "Triple", "k"), "");
    const std::string text = SchemeText(c);
    for (const char* part : {"system name \"Amplifier\"", "input name \"In\"",
                             "output name \"Out\"", "dllblock name \"Gain10\""})
      EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  // Another scheme in its place.
  void LoadCounterExample(TRemoteController& c) {
    ASSERT_TRUE(LoadFile(c, scheme_.toStdString()));
    ASSERT_EQ(Var(c, "Triple", "k"), "3");
    ASSERT_EQ(Var(c, ":Amplifier:Gain10", "k"), "");
  }

  std::string nested_;
};

}  // namespace

TEST_F(SchemeTransferStream, AStreamSavedToAFileOrAnAreaLoadsTheSameSchemeInPlaceOfAnother) {
  TRemoteController c;
  ASSERT_TRUE(c.Start(ZPX_DEMO_EXE, Arguments(), {10, 11}, kBound));
  ASSERT_TRUE(LoadFile(c, nested_));
  ASSERT_EQ(Var(c, ":Amplifier:Gain10", "k"), "10");

  // The file: the root's record, the root's blocks, then its connections,
  // then the subsystem's blocks and connections, and the end.
  const std::string streamFile = dir_.filePath(QStringLiteral("nested.bin")).toStdString();
  ASSERT_TRUE(c.ArgText(streamFile) && c.ArgInt32(0) && c.Post(rcSaveSpecial));
  ASSERT_EQ(Int32Reply(c), 1);
  QFile file(QString::fromStdString(streamFile));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  file.close();
  std::vector<TStreamRecord> records;
  ASSERT_TRUE(ReadRecords(bytes, records)) << bytes.size() << " bytes";
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].Code, 255);
  EXPECT_EQ(ObjectCodes(records), (std::vector<int>{21, 16, 17, 16, 32, 32, 18, 16, 19, 32, 32}));
  const TStreamRecord* counter = RecordWith(records, "dllblock name \"Counter\"");
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->ParentId, 0);
  EXPECT_EQ(counter->Text.rfind("parent \"\"", 0), 0u) << counter->Text;
  const TStreamRecord* amplifier = RecordWith(records, "system name \"Amplifier\"");
  ASSERT_TRUE(amplifier);
  EXPECT_EQ(amplifier->Code, 17);
  EXPECT_NE(amplifier->Text.find("name \":Amplifier\""), std::string::npos) << amplifier->Text;
  // Its children come as records of their own, not inside its text.
  EXPECT_EQ(amplifier->Text.find("Gain10"), std::string::npos) << amplifier->Text;
  const TStreamRecord* gain = RecordWith(records, "dllblock name \"Gain10\"");
  ASSERT_TRUE(gain);
  EXPECT_EQ(gain->ParentId, amplifier->Id);
  EXPECT_EQ(gain->Text.rfind("parent \":Amplifier\"", 0), 0u) << gain->Text;
  const TStreamRecord* inner = RecordWith(records, "block \"Gain10\" var \"y\" out");
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->Code, 32);
  EXPECT_EQ(inner->Text.rfind("parent \":Amplifier\"", 0), 0u) << inner->Text;

  // Loaded in place of the counter example, the file gives the nested
  // scheme back, links compiled: it runs, and the halved output follows.
  LoadCounterExample(c);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(c.ArgText(streamFile) && c.ArgInt32(0) && c.Post(rcLoadSpecial));
  ASSERT_EQ(Int32Reply(c), 1);
  ExpectNestedScheme(c);
  ASSERT_TRUE(c.Post(rcStartCalc) && c.WaitEvent(10, nullptr, kBound));
  for (int i = 0; NumberOf(Var(c, "Half", "y")) <= 0; ++i) {
    ASSERT_NE(NumberOf(Var(c, "Counter", "y")), -1) << "the counter cannot be read";
    // The bound fails a scheme whose links were not compiled.
    ASSERT_LT(i, 200000) << "the halved output never moved";
  }
  ASSERT_TRUE(c.Post(rcStopCalc) && c.WaitEvent(11, nullptr, kBound));
  const double count = NumberOf(Var(c, "Counter", "y"));
  const double half = NumberOf(Var(c, "Half", "y"));
  EXPECT_GT(count, 0);
  EXPECT_GT(half, 0);
  // Ten times, then half of it, a few cycles late at most.
  EXPECT_LE(half, 5 * count);
  EXPECT_EQ(static_cast<int64_t>(half) % 5, 0) << half;
  ASSERT_TRUE(c.Post(rcEnterEditMode));

  // The area: a new one the program names, holding the same records; loaded
  // in place of the counter example, it too gives the nested scheme.
  ASSERT_TRUE(LoadFile(c, nested_));
  ASSERT_TRUE(c.ArgText("") && c.ArgInt32(0) && c.Post(rcSaveSpecialToNewArea));
  ASSERT_TRUE(c.WaitReply(kBound));
  int32_t saved = 0;
  uint32_t areaSize = 0;
  std::string area;
  ASSERT_TRUE(c.ReplyInt32(saved) && c.ReplyUInt32(areaSize) && c.ReplyText(area));
  ASSERT_EQ(saved, 1);
  ASSERT_FALSE(area.empty());
  {
    TSharedMemoryHandle* handle = nullptr;
    void* view = nullptr;
    ASSERT_TRUE(OpenSharedArea(QString::fromStdString(area), areaSize, &handle, &view));
    const QByteArray inArea(static_cast<const char*>(view), static_cast<qsizetype>(areaSize));
    UnmapSharedMemory(view);
    CloseSharedMemory(handle);
    std::vector<TStreamRecord> areaRecords;
    ASSERT_TRUE(ReadRecords(inArea, areaRecords));
    EXPECT_EQ(ObjectCodes(areaRecords), ObjectCodes(records));
    ASSERT_TRUE(RecordWith(areaRecords, "dllblock name \"Gain10\""));
  }
  LoadCounterExample(c);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(c.ArgText(area) && c.ArgInt32(1) && c.ArgInt32(static_cast<int32_t>(areaSize)) &&
              c.Post(rcLoadSpecialSized));
  ASSERT_EQ(Int32Reply(c), 1);
  ExpectNestedScheme(c);
  ASSERT_TRUE(c.Post(rcReleaseSection));

  // A stream file that is not there fails the load and keeps the scheme;
  // one that is no stream fails it too (the scheme then holds what was
  // read: nothing), and the program goes on answering.
  const QString broken = dir_.filePath(QStringLiteral("broken.bin"));
  ASSERT_TRUE(c.ArgText(broken.toStdString()) && c.ArgInt32(0) && c.Post(rcLoadSpecial));
  EXPECT_EQ(Int32Reply(c), 0);
  EXPECT_EQ(Var(c, ":Amplifier:Gain10", "k"), "10");
  QFile junk(broken);
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray("\xff\x07\x00\x00\x00", 5));
  junk.close();
  ASSERT_TRUE(c.ArgText(broken.toStdString()) && c.ArgInt32(0) && c.Post(rcLoadSpecial));
  EXPECT_EQ(Int32Reply(c), 0);
  EXPECT_EQ(Var(c, ":Amplifier:Gain10", "k"), "");
  ASSERT_TRUE(c.Post(rcQueryModified));
  Int32Reply(c);

  ASSERT_TRUE(c.Detach(kBound));
  EXPECT_EQ(c.StrayReplies, 0);
}

// A stream without line styles loads into a new scheme, which has the
// default styles, not those of the scheme it replaces.
TEST_F(SchemeTransferStream, AStreamWithoutStylesGetsTheDefaultStylesNotThoseOfTheSchemeBefore) {
  // The counter example with a line style of its own.
  QFile plain(scheme_);
  ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
  QByteArray text = plain.readAll();
  plain.close();
  const qsizetype system = text.indexOf("system name");
  ASSERT_GT(system, 0);
  text.insert(system, QByteArray("styles\n begin\n  style name \"") + QByteArray("Особая связь") +
                          "\" solid scalewidth color 0 arrow 10 2 dotsize 5\n end\n\n");
  const QString styled = dir_.filePath(QStringLiteral("styled.txt"));
  QFile styledFile(styled);
  ASSERT_TRUE(styledFile.open(QIODevice::WriteOnly));
  styledFile.write(text);
  styledFile.close();

  TRemoteController c;
  ASSERT_TRUE(c.Start(ZPX_DEMO_EXE, Arguments(), {}, kBound));
  // The nested example has no line styles: its stream has no styles record.
  ASSERT_TRUE(LoadFile(c, nested_));
  const std::string streamFile = dir_.filePath(QStringLiteral("plain.bin")).toStdString();
  ASSERT_TRUE(c.ArgText(streamFile) && c.ArgInt32(0) && c.Post(rcSaveSpecial));
  ASSERT_EQ(Int32Reply(c), 1);
  QFile file(QString::fromStdString(streamFile));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::vector<TStreamRecord> records;
  ASSERT_TRUE(ReadRecords(file.readAll(), records));
  file.close();
  for (const TStreamRecord& r : records) ASSERT_NE(r.Code, 1) << r.Text;

  ASSERT_TRUE(LoadFile(c, styled.toStdString()));
  ASSERT_NE(SchemeText(c).find("Особая связь"), std::string::npos) << "the styled scheme is loaded";
  ASSERT_TRUE(c.ArgText(streamFile) && c.ArgInt32(0) && c.Post(rcLoadSpecial));
  ASSERT_EQ(Int32Reply(c), 1);
  const std::string loaded = SchemeText(c);
  const std::string styles = loaded.substr(std::min(loaded.find("styles"), loaded.size()), 400);
  EXPECT_EQ(loaded.find("Особая связь"), std::string::npos) << styles;
  for (const char* style : {"style name \"Стандартная связь\"", "style name \"Стандартная шина\""})
    EXPECT_NE(loaded.find(style), std::string::npos) << style << "\n" << styles;
  EXPECT_EQ(Var(c, ":Amplifier:Gain10", "k"), "10");

  ASSERT_TRUE(c.Detach(kBound));
}

// A stream asked for from an area that does not open fails with the
// loader's own line in the debug log.
TEST_F(SchemeTransferStream, AnAreaThatDoesNotOpenIsLoggedAsSuch) {
  const QString log = dir_.filePath(QStringLiteral("debug.log"));
  std::vector<std::string> arguments = Arguments();
  for (const char* a : {"/log", "1", "/logfile"}) arguments.push_back(a);
  arguments.push_back(log.toStdString());
  TRemoteController c;
  ASSERT_TRUE(c.Start(ZPX_DEMO_EXE, arguments, {}, kBound));
  ASSERT_TRUE(LoadFile(c, nested_));
  ASSERT_TRUE(c.ArgText("zpxNoSuchArea") && c.ArgInt32(1) && c.ArgInt32(100) &&
              c.Post(rcLoadSpecialSized));
  EXPECT_EQ(Int32Reply(c), 0);
  // The scheme is kept.
  EXPECT_EQ(Var(c, ":Amplifier:Gain10", "k"), "10");
  ASSERT_TRUE(c.Detach(kBound));
  QFile file(log);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  const qsizetype asked = text.indexOf(QStringLiteral("zpxNoSuchArea"));
  ASSERT_GE(asked, 0) << text.toStdString();
  const qsizetype line = text.indexOf(QStringLiteral("Разделяемая область не открывается"), asked);
  ASSERT_GE(line, 0) << text.toStdString();
  EXPECT_GT(text.indexOf(QStringLiteral("Ошибки загрузки"), line), line) << text.toStdString();
}

#endif
