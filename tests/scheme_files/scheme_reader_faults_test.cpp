// Scheme texts and binaries that once lost, shifted or corrupted data on
// reading, or crashed the readers: frame words, missing blocks, names and
// lists that changed on every round, hostile numbers, deep nesting, memory
// running out and the temporary files of killed saves.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "connections/conn_end_points.h"
#include "scheme/connection.h"
#include "foundation/base_io.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "scheme/bitmap_pool.h"
#include "scheme/subsystem_nesting.h"
#include "scheme_file_test_support.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"

namespace {

std::string Errors(const TFileLoadParameters& params) {
  return params.Errors.join("\n").toStdString();
}

// A scheme text: the signature and a root with one layer holding `content`
// lines.
std::string RootWith(const std::string& content) {
  return "EXPSYSUT8\r\nsystem name \"R\"\r\n begin\r\n  layers\r\n   begin\r\n"
         "    layer id 1 name \"L\"\r\n    config name \"Main\" current layers =1 end\r\n"
         "   end\r\n  content\r\n   begin\r\n" +
         content + "   end\r\n end\r\n";
}

class SchemeReaderFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
  }
  void TearDown() override {
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
  }
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

  std::unique_ptr<TMacroBlock> LoadBytes(const std::string& bytes, TFileLoadParameters& params) {
    const QString path = Path("in.txt");
    WriteWholeFile(path, bytes);
    params.FileName = path;
    params.ShowMessages = false;
    return std::unique_ptr<TMacroBlock>(
        static_cast<TMacroBlock*>(LoadSchemeFile(nullptr, params)));
  }
  std::string SaveText(TMacroBlock* root) {
    const QString path = Path("out.txt");
    EXPECT_TRUE(SaveSchemeText(false, root, 0, nullptr, path, nullptr, false, false));
    return ReadWholeFile(path);
  }

  TFileTestCreation creation_;
  QTemporaryDir dir_;
};

int32_t ChildCount(TMacroBlock* subsystem) {
  int32_t n = 0;
  for (TBlock* c = subsystem->FirstChild; c; c = c->Next) ++n;
  return n;
}

// A second "begin" in a body is a frame word: the body's lines after it and
// its "end" still belong to the block, and the next block is its sibling.
TEST_F(SchemeReaderFaults, SecondBeginInABodyIsSkipped) {
  struct Case {
    const char* what;
    std::string first;  // the first child, with a second "begin"
  } cases[] = {
      {"model block",
       "    dllblock name \"A\" id 1\r\n     begin\r\n     begin\r\n      pos 5 6\r\n"
       "      layer id 7\r\n     end\r\n"},
      {"subsystem",
       "    system name \"A\" id 1\r\n     begin\r\n     begin\r\n      pos 5 6\r\n"
       "      layer id 7\r\n      content\r\n       begin\r\n       end\r\n     end\r\n"},
      {"subsystem, begin after its content",
       "    system name \"A\" id 1\r\n     begin\r\n      content\r\n       begin\r\n"
       "       end\r\n     begin\r\n      pos 5 6\r\n      layer id 7\r\n     end\r\n"},
  };
  for (const Case& c : cases) {
    TFileLoadParameters params;
    auto root = LoadBytes(
        RootWith(c.first + "    dllblock name \"B\" id 2\r\n     begin\r\n      pos 8 9\r\n"
                           "     end\r\n"),
        params);
    ASSERT_NE(root, nullptr) << c.what;
    EXPECT_TRUE(params.Errors.isEmpty()) << c.what << ": " << Errors(params);
    ASSERT_EQ(ChildCount(root.get()), 2) << c.what;
    TBlock* a = root->FindBlockByName("A");
    TBlock* b = root->FindBlockByName("B");
    ASSERT_NE(a, nullptr) << c.what;
    ASSERT_NE(b, nullptr) << c.what;
    EXPECT_EQ(a->X, 5) << c.what;
    EXPECT_EQ(a->Y, 6) << c.what;
    EXPECT_EQ(b->X, 8) << c.what;
    EXPECT_EQ(b->Parent, root.get()) << c.what;
  }
}

const char kConnToMissingBlock[] =
    "    dllblock name \"A\" id 1\r\n     begin\r\n     end\r\n"
    "    conn id 2\r\n     begin\r\n      points\r\n       begin\r\n"
    "        id 0 block \"A\" var \"Ready\" out pos 0 0\r\n"
    "        id 1 block \"Nope\" var \"x\" in pos 10 0\r\n"
    "       end\r\n      lines\r\n       begin\r\n        line 0 1\r\n       end\r\n     end\r\n";

// An end at a block the subsystem lacks is a load error naming the block,
// after the subsystem's full name (the root's interface word for the root); the
// point stays for the next save.
TEST_F(SchemeReaderFaults, ConnectionEndAtAMissingBlockIsALoadError) {
  const std::string inner = "    system name \"S\" id 5\r\n     begin\r\n      content\r\n"
                            "       begin\r\n" +
                            std::string(kConnToMissingBlock) + "       end\r\n     end\r\n";
  for (const std::string& content : {std::string(kConnToMissingBlock), inner}) {
    TFileLoadParameters params;
    auto root = LoadBytes(RootWith(content), params);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(params.Errors.size(), 1) << Errors(params);
    const std::string error = params.Errors.front().toStdString();
    EXPECT_NE(error.find("\"Nope\""), std::string::npos) << error;
    TMacroBlock* holder = content == inner
                              ? static_cast<TMacroBlock*>(root->FindBlockByName("S"))
                              : root.get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(error.rfind(holder->GetFullNameOrRoot() + ":", 0), 0u) << error;
    ASSERT_NE(holder->FirstConn, nullptr);
    EXPECT_EQ(holder->FirstConn->PointCount(), 2);
    EXPECT_NE(SaveText(root.get()).find("block \"Nope\""), std::string::npos);
  }
}

// A text cut before the root's "end" does not load as if whole.
TEST_F(SchemeReaderFaults, TextEndingBeforeTheRootsEndKeepsItsError) {
  std::string text = RootWith(kConnToMissingBlock);
  text.resize(text.size() - std::string(" end\r\n").size());
  TFileLoadParameters params;
  auto root = LoadBytes(text, params);
  ASSERT_NE(root, nullptr);
  EXPECT_NE(Errors(params).find("неожиданный конец текста"), std::string::npos)
      << Errors(params);
}

// A bus name with a backslash and a quote reads back as written, however
// often it goes round.
TEST_F(SchemeReaderFaults, BusNameWithEscapesSurvivesEveryRound) {
  const std::string bus =
      "    bus name \"a\\\\b\\\"c\" id 3\r\n     begin\r\n      points\r\n       begin\r\n"
      "        id 0 pos 0 0\r\n        id 1 pos 10 0\r\n       end\r\n      lines\r\n"
      "       begin\r\n        line 0 1\r\n       end\r\n     end\r\n";
  std::string text = RootWith(bus);
  std::string saved;
  for (int pass = 0; pass < 3; ++pass) {
    TFileLoadParameters params;
    auto root = LoadBytes(text, params);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(params.Errors.isEmpty()) << Errors(params);
    ASSERT_NE(root->FirstConn, nullptr);
    EXPECT_EQ(root->FirstConn->BusName(), "a\\b\"c") << "pass " << pass;
    text = SaveText(root.get());
    if (pass > 0) {
      EXPECT_EQ(WithoutVersionLine(text), WithoutVersionLine(saved)) << "pass " << pass;
    }
    saved = text;
  }
  EXPECT_NE(saved.find("bus name \"a\\\\b\\\"c\""), std::string::npos) << saved;
}

// A subsystem whose variable list follows its content keeps the port
// variables its port blocks added, and the list's own variables.
TEST_F(SchemeReaderFaults, SubsystemVarsAfterContentKeepThePortVariables) {
  const std::string sub =
      "    system name \"S\" id 1\r\n     begin\r\n      content\r\n       begin\r\n"
      "        input name \"In\" id 2\r\n         begin\r\n          vars\r\n"
      "           begin\r\n            double name \"x\" out default \"0\"\r\n"
      "           end\r\n         end\r\n       end\r\n      vars\r\n       begin\r\n"
      "        double name \"own\" in default \"0\"\r\n       end\r\n     end\r\n";
  std::string text = RootWith(sub);
  for (int pass = 0; pass < 2; ++pass) {
    TFileLoadParameters params;
    auto root = LoadBytes(text, params);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(params.Errors.isEmpty()) << Errors(params);
    TBlock* s = root->FindBlockByName("S");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->VarStruct, nullptr);
    EXPECT_GE(s->VarStruct->IndexOfField("x"), 0) << "pass " << pass;
    EXPECT_GE(s->VarStruct->IndexOfField("own"), 0) << "pass " << pass;
    text = SaveText(root.get());
  }
}

// Positions and sizes no scheme can hold are load errors where they are
// read; the block keeps a position it can be drawn at.
TEST_F(SchemeReaderFaults, HostileBlockGeometryIsRefusedWithALoadError) {
  const char* cases[] = {
      "    dllblock name \"A\" pos 99999999999 5 id 1\r\n     begin\r\n     end\r\n",
      "    dllblock name \"A\" id 1\r\n     begin\r\n      pos -2147483648 2147483647\r\n"
      "     end\r\n",
      "    system name \"A\" id 1\r\n     begin\r\n      pos 4000000000 0\r\n     end\r\n",
      "    dllblock name \"A\" id 1\r\n     begin\r\n      rect 2147483647 -2147483648\r\n"
      "     end\r\n",
  };
  for (const char* block : cases) {
    TFileLoadParameters params;
    auto root = LoadBytes(RootWith(block), params);
    ASSERT_NE(root, nullptr) << block;
    ASSERT_EQ(params.Errors.size(), 1) << block << Errors(params);
    EXPECT_NE(Errors(params).find("вне допустимых пределов"), std::string::npos) << Errors(params);
    TBlock* a = root->FindBlockByName("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->X, 0) << block;
    EXPECT_EQ(a->Y, 0) << block;
    a->PlaceNameLabel();
  }
  // A head's pair that ends after its first number is a syntax error; the
  // number read is checked all the same (kept, it would be written as a
  // position the next read refuses).
  TFileLoadParameters params;
  auto root = LoadBytes(
      RootWith("    dllblock name \"A\" id 1 pos 999999999\r\n     begin\r\n     end\r\n"), params);
  ASSERT_NE(root, nullptr);
  EXPECT_NE(Errors(params).find("вне допустимых пределов"), std::string::npos) << Errors(params);
  TBlock* a = root->FindBlockByName("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->X, 0);
}

// The text of `depth` subsystems, one inside the other, then a block after
// the outermost one.
std::string NestedSystems(int32_t depth) {
  std::string open;
  std::string close;
  for (int32_t i = 0; i < depth; ++i) {
    open += "system name \"S" + std::to_string(i) + "\"\r\nbegin\r\ncontent\r\nbegin\r\n";
    close += "end\r\nend\r\n";
  }
  return "EXPSYSUT8\r\nsystem name \"R\"\r\nbegin\r\ncontent\r\nbegin\r\n" + open + close +
         "dllblock name \"Tail\"\r\nbegin\r\nend\r\nend\r\nend\r\n";
}

// Levels of subsystems from `root` down along first children.
int32_t DepthOf(TMacroBlock* root) {
  int32_t depth = 0;
  for (TBlock* b = root; b && b->GetKind() == bkSubsystem;
       b = static_cast<TMacroBlock*>(b)->FirstChild)
    ++depth;
  return depth;
}

// Deeper than the limit: the deepest subsystems are dropped with one load
// error, the rest of the file reads, nothing overflows the stack.
TEST_F(SchemeReaderFaults, TextNestedTooDeepIsCutAtTheLimitWithALoadError) {
  for (const int32_t extra : {kMaxSubsystemNesting - 1, kMaxSubsystemNesting, 7000}) {
    TFileLoadParameters params;
    auto root = LoadBytes(NestedSystems(extra), params);
    ASSERT_NE(root, nullptr);
    const bool fits = extra + 1 <= kMaxSubsystemNesting;
    EXPECT_EQ(params.Errors.size(), fits ? 0 : 1) << extra << Errors(params);
    if (!fits) {
      EXPECT_NE(Errors(params).find(std::to_string(kMaxSubsystemNesting)), std::string::npos);
    }
    EXPECT_EQ(DepthOf(root.get()), fits ? extra + 1 : kMaxSubsystemNesting) << extra;
    EXPECT_NE(root->FindBlockByName("Tail"), nullptr) << extra;
  }
}

// A chain of `depth` subsystems, the outermost returned.
std::unique_ptr<TMacroBlock> Chain(int32_t depth) {
  auto root = std::make_unique<TMacroBlock>(nullptr, "R", false);
  TMacroBlock* at = root.get();
  for (int32_t i = 1; i < depth; ++i) at = new TMacroBlock(at, "S", false);
  return root;
}

// What one reader cannot read back the writer refuses; the binary reader
// refuses the same depth with a load error that says why.
TEST_F(SchemeReaderFaults, OneDepthLimitForBothReadersAndTheWriter) {
  const QString text = Path("deep.txt");
  const QString binary = Path("deep.bin");
  auto fits = Chain(kMaxSubsystemNesting);
  EXPECT_TRUE(SaveSchemeText(false, fits.get(), 0, nullptr, text, nullptr, false, false));
  EXPECT_TRUE(SaveSchemeBin(fits.get(), nullptr, binary, false, false));
  for (const QString& path : {text, binary}) {
    TFileLoadParameters params;
    auto back = LoadBytes(ReadWholeFile(path), params);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(params.Failed);
    EXPECT_EQ(DepthOf(back.get()), kMaxSubsystemNesting);
  }

  auto deep = Chain(kMaxSubsystemNesting + 1);
  QFile::remove(text);
  QFile::remove(binary);
  EXPECT_FALSE(SaveSchemeText(false, deep.get(), 0, nullptr, text, nullptr, false, false));
  EXPECT_FALSE(SaveSchemeBin(deep.get(), nullptr, binary, false, false));
  EXPECT_FALSE(QFile::exists(text));
  EXPECT_FALSE(QFile::exists(binary));

  // A binary written past the check.
  TLocalMemIO out;
  out.CreateAdaptive(1 << 16, 0, 0);
  ASSERT_TRUE(WriteSchemeBin(&out, deep.get(), nullptr, false, nullptr));
  TFileLoadParameters params;
  auto back = LoadBytes(std::string(out.Buffer(), size_t(out.GetPosition())), params);
  EXPECT_TRUE(params.Failed);
  ASSERT_EQ(params.Errors.size(), 1);
  EXPECT_NE(Errors(params).find(std::to_string(kMaxSubsystemNesting)), std::string::npos)
      << Errors(params);
}

// A stream that runs out of memory at the first read that would go past
// `limit` bytes.
class TMemoryShortInput : public TBaseIO {
 public:
  TMemoryShortInput(std::string bytes, size_t limit) : bytes_(std::move(bytes)), limit_(limit) {}
  bool Write(const void*, int32_t) override { return false; }
  bool Read(void* buffer, int32_t count) override { return ReadPartial(buffer, count) == count; }
  int32_t ReadPartial(void* buffer, int32_t count) override {
    if (at_ + size_t(count) > limit_) throw std::bad_alloc();
    const size_t n = std::min(size_t(count), bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return int32_t(n);
  }
  int32_t GetPosition() override { return int32_t(at_); }
  int32_t GetSize() override { return int32_t(bytes_.size()); }
  void Seek(int32_t position) override { at_ = size_t(position); }
  void Close() override {}

 private:
  std::string bytes_;
  size_t limit_;
  size_t at_ = 0;
};

// Memory running out during a load is a load error with a text, for the
// text and the binary reader.
TEST_F(SchemeReaderFaults, OutOfMemoryDuringALoadIsALoadErrorWithAText) {
  TMacroBlock tree(nullptr, "R", false);
  new TMacroBlock(&tree, "S", false);
  TLocalMemIO out;
  out.CreateAdaptive(1 << 16, 0, 0);
  ASSERT_TRUE(WriteSchemeBin(&out, &tree, nullptr, false, nullptr));
  const std::string binary(out.Buffer(), size_t(out.GetPosition()));
  for (const std::string& bytes : {RootWith(kConnToMissingBlock), binary}) {
    TMemoryShortInput input(bytes, 12);
    TFileLoadParameters params;
    params.FileName = "short.txt";
    params.ShowMessages = false;
    std::unique_ptr<TBlock> root(LoadSchemeStream(nullptr, &input, params));
    EXPECT_TRUE(params.Failed);
    EXPECT_NE(Errors(params).find("не хватило памяти"), std::string::npos) << Errors(params);
  }
}

// A binary scheme that ends after the root's objects and before its
// layers: what was read stays, on the layer the subsystem falls back to,
// so that no object names a layer that is not there and the text written
// from it reads back the same.
TEST_F(SchemeReaderFaults, BinaryCutBeforeTheLayersLeavesNoObjectOnAMissingLayer) {
  TMacroBlock tree(nullptr, "R", false);
  const int32_t top = tree.AddLayer("Top", false, 0);
  auto* a = new TMacroBlock(&tree, "A", false);
  a->LayerId = top;
  new TMacroBlock(&tree, "B", false);
  TLocalMemIO out;
  out.CreateAdaptive(1 << 16, 0, 0);
  ASSERT_TRUE(WriteSchemeBin(&out, &tree, nullptr, false, nullptr));
  TLocalMemIO children;
  children.CreateAdaptive(1 << 16, 0, 0);
  ASSERT_TRUE(SaveBlocksBin(tree, &children, 0));
  // The signature, the version, the children and a few bytes more.
  std::string cut(out.Buffer(), size_t(9 + 4 + children.GetPosition() + 6));
  TLocalMemIO input;
  input.Attach(cut.data(), int32_t(cut.size()));
  TFileLoadParameters params;
  params.FileName = "cut.zpx";
  params.ShowMessages = false;
  std::unique_ptr<TBlock> loaded(LoadSchemeStream(nullptr, &input, params));
  auto* root = dynamic_cast<TMacroBlock*>(loaded.get());
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(params.Errors.isEmpty());
  ASSERT_EQ(ChildCount(root), 2);
  // No layer was read: every object is on the default one.
  for (TBlock* c = root->FirstChild; c; c = c->Next)
    EXPECT_TRUE(root->FindLayerById(c->LayerId) != nullptr || c->LayerId == root->DefaultLayerId())
        << c->NameUtf8() << " on " << c->LayerId;
  const std::string text = SaveText(root);
  TFileLoadParameters textParams;
  auto again = LoadBytes(text, textParams);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(WithoutVersionLine(SaveText(again.get())), WithoutVersionLine(text));
}

// Saves of an earlier version killed before their rename left temporary
// files of their own form; the next save in that folder removes those whose
// process is gone, of any file there. A save of a process still running
// keeps its.
TEST_F(SchemeReaderFaults, NextSaveRemovesTheTemporaryFileOfAKilledSave) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  waitpid(child, nullptr, 0);
  const QString target = Path("s.txt");
  const QString orphan = Path(".s.txt.tmp-") + QString::number(child) + "-1a2b";
  const QString live = Path(".s.txt.tmp-") + QString::number(getpid()) + "-3c4d";
  const QString other = Path(".t.txt.tmp-") + QString::number(child) + "-5e6f";
  for (const QString& path : {orphan, live, other}) WriteWholeFile(path, "partial");
  TMacroBlock root(nullptr, "R", false);
  EXPECT_TRUE(SaveSchemeText(false, &root, 0, nullptr, target, nullptr, false, false));
  EXPECT_FALSE(QFile::exists(orphan));
  EXPECT_TRUE(QFile::exists(live));
  EXPECT_FALSE(QFile::exists(other));
  EXPECT_TRUE(QFile::exists(target));
}

}  // namespace

namespace {

// A structure type section holding one type of one double field.
std::string OneFieldTypesSection(const std::string& type, const std::string& field) {
  return "types\r\n begin\r\n  struct type \"" + type + "\"\r\n   begin\r\n    double name \"" +
         field + "\" default \"0\"\r\n   end\r\n end\r\n";
}

}  // namespace

// A second "types" section adds to the first: the variable of a type of
// the first keeps its fields and value through a save and a reload.
TEST_F(SchemeReaderFaults, SecondTypesSectionKeepsTheTypesOfTheFirst) {
  const std::string block =
      "    dllblock name \"A\" id 1\r\n     begin\r\n      vars\r\n       begin\r\n"
      "        struct type \"P\" name \"v\" default \"{5}\"\r\n       end\r\n     end\r\n";
  std::string text = RootWith(block);
  text.insert(std::strlen("EXPSYSUT8\r\n"), OneFieldTypesSection("P", "a") + OneFieldTypesSection("Q", "b"));
  for (int pass = 0; pass < 2; ++pass) {
    TStructHolder types;
    TFileLoadParameters params;
    params.Structs = &types;
    auto root = LoadBytes(text, params);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(params.Errors.isEmpty()) << Errors(params);
    EXPECT_NE(types.FindByName("P"), nullptr) << "pass " << pass;
    TBlock* a = root->FindBlockByName("A");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->VarStruct, nullptr);
    auto* v = dynamic_cast<TStructVar*>(a->VarStruct->FindFieldByChars("v"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->StructTypeName(), "P");
    EXPECT_EQ(v->DefaultText(), "{5}") << "pass " << pass;
    const QString path = Path("types.txt");
    TStructHolder used;
    root->CollectStructs(&used);
    ASSERT_TRUE(SaveSchemeText(false, root.get(), 0, &used, path, nullptr, false, false));
    text = ReadWholeFile(path);
    EXPECT_NE(text.find("struct type \"P\""), std::string::npos) << text;
  }
}

// A type a later "types" section gives again takes that section's
// definition, unreported, whether the section comes before the objects or
// behind them: the holder and the variable then hold the later fields (the
// rewrite tests hold what is written to what is read).
TEST_F(SchemeReaderFaults, ALaterTypesSectionRedefinesATypeItGivesAgain) {
  const std::string block =
      "    dllblock name \"A\" id 1\r\n     begin\r\n      vars\r\n       begin\r\n"
      "        struct type \"P\" name \"v\" default \"{5}\"\r\n       end\r\n     end\r\n";
  const size_t afterHeader = std::strlen("EXPSYSUT8\r\n");
  std::string before = RootWith(block);
  before.insert(afterHeader, OneFieldTypesSection("P", "a") + OneFieldTypesSection("P", "b"));
  std::string behind = RootWith(block) + OneFieldTypesSection("P", "b");
  behind.insert(afterHeader, OneFieldTypesSection("P", "a"));
  const struct {
    const char* what;
    std::string text;
  } cases[] = {{"before the objects", before}, {"behind the objects", behind}};
  for (const auto& c : cases) {
    TStructHolder types;
    TFileLoadParameters params;
    params.Structs = &types;
    auto root = LoadBytes(c.text, params);
    ASSERT_NE(root, nullptr) << c.what;
    EXPECT_TRUE(params.Errors.isEmpty()) << c.what << ": " << Errors(params);
    ASSERT_EQ(types.Count(), 1) << c.what;
    ASSERT_NE(types.FindByName("P"), nullptr) << c.what;
    EXPECT_NE(types.FindByName("P")->FindFieldByChars("b"), nullptr) << c.what;
    EXPECT_EQ(types.FindByName("P")->FindFieldByChars("a"), nullptr) << c.what;
    TBlock* a = root->FindBlockByName("A");
    ASSERT_NE(a, nullptr) << c.what;
    ASSERT_NE(a->VarStruct, nullptr) << c.what;
    auto* v = dynamic_cast<TStructVar*>(a->VarStruct->FindFieldByChars("v"));
    ASSERT_NE(v, nullptr) << c.what;
    EXPECT_NE(v->FindFieldByChars("b"), nullptr) << c.what;
    EXPECT_EQ(v->FindFieldByChars("a"), nullptr) << c.what;
  }
}

// A bus end at a block named without a port name reads back as it was read
// (the block missing, it stays unbound).
TEST_F(SchemeReaderFaults, BusEndWithoutAPortNameReadsBackTheSame) {
  const std::string bus =
      "    bus name \"B\" id 3\r\n     begin\r\n      points\r\n       begin\r\n"
      "        id 0 pos 0 0 block \"P\" port\r\n        id 1 pos 10 0\r\n       end\r\n"
      "      lines\r\n       begin\r\n        line 0 1\r\n       end\r\n     end\r\n";
  std::string text = RootWith(bus);
  std::string first;
  std::string port;
  for (int pass = 0; pass < 3; ++pass) {
    TFileLoadParameters params;
    auto root = LoadBytes(text, params);
    ASSERT_NE(root, nullptr);
    auto* plain = dynamic_cast<TPlainConnection*>(root->FirstConn);
    ASSERT_NE(plain, nullptr);
    ASSERT_FALSE(plain->Points.empty());
    auto* end = dynamic_cast<TConnBusBlockPoint*>(plain->Points[0].get());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetBlockNameA(), "P") << "pass " << pass;
    if (pass == 0) port = end->GetVarName();
    EXPECT_EQ(end->GetVarName(), port) << "pass " << pass;
    EXPECT_NE(end->GetVarName(), "<not defined>") << "pass " << pass;
    text = SaveText(root.get());
    if (pass == 0) first = text;
    EXPECT_EQ(WithoutVersionLine(text), WithoutVersionLine(first)) << "pass " << pass;
  }
}

// A root without a name stays unnamed when its head holds ids only.
TEST_F(SchemeReaderFaults, UnnamedRootWithATranslationIdStaysUnnamed) {
  const char* heads[] = {"system transid 0A0B", "system id 7 transid 0A0B", "system id 7",
                         "system"};
  for (const char* head : heads) {
    std::string text = std::string("EXPSYSUT8\r\n") + head + "\r\n begin\r\n end\r\n";
    for (int pass = 0; pass < 2; ++pass) {
      TFileLoadParameters params;
      params.WholeScheme = true;
      auto root = LoadBytes(text, params);
      ASSERT_NE(root, nullptr) << head;
      EXPECT_TRUE(params.Errors.isEmpty()) << head << Errors(params);
      EXPECT_EQ(root->NameUtf8(), "") << head << " pass " << pass;
      text = SaveText(root.get());
    }
  }
}
