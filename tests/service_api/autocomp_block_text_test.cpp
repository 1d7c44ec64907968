// Block files with autocompiled blocks: scanning their "autocomp" lines,
// telling the compiler modules of deletes, copies and moves, and rewriting
// the lines of a copy whose models the module renamed.

#include <QFile>

#include "comp_module_test_support.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_keywords.h"
#include "scheme_files/block_text_writer.h"
#include "service_api/autocomp_block_text.h"

namespace {

class AutocompBlockTextTest : public CompModuleTest {
 protected:
  QString Path(const char* name) const { return Work.path() + "/" + name; }
  QString Write(const char* name, const std::string& text) {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    return Path(name);
  }
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  // "file <library> func <function>" of the test module.
  static std::string Module(const char* function = "CompModule") {
    return "file " + EscapeTextValue(TestCompLibrary().toStdString(), true) + " func \"" +
           function + "\"";
  }
  // The status-3 calls: model names in order.
  static std::vector<std::string> ModelCalls() {
    std::vector<std::string> names;
    for (const TCompCall& call : CompCalls())
      if (call.Mode == ZPX_COMPM_BLOCKLIBRARYOP && call.Status == 3)
        names.push_back(call.Function + ":" + call.Model);
    return names;
  }
};

TEST_F(AutocompBlockTextTest, FileWithoutEntriesIsCopiedPlainlyAndLoadsNoModule) {
  const std::string text = "block \"A\"\r\n  dll file x.so func F\r\nend\r\n";
  const QString source = Write("plain.blk", text);
  Write("copy.blk", "old content");
  EXPECT_TRUE(CopyAutocompBlockFile(source, Path("copy.blk")));
  EXPECT_EQ(Read(Path("copy.blk")), QByteArray::fromStdString(text));
  EXPECT_TRUE(CompCalls().empty());
  EXPECT_TRUE(AutoCompHolder().Modules().empty());
  EXPECT_FALSE(CopyAutocompBlockFile(Path("none.blk"), Path("copy.blk")));
}

TEST_F(AutocompBlockTextTest, ScanSkipsModelDataAndKeepsOneEntryPerModel) {
  const std::string text =
      "block \"A\"\n"
      "autocomp " + Module() + " model \"Gain\" alt \"first\"\n"
      "dlldata\n"
      "autocomp " + Module() + " model \"Hidden\"\n"
      "enddlldata\n"
      "; autocomp in a comment\n"
      "block \"B\"\n"
      "autocomp " + Module() + " model \"GAIN\" alt \"second\"\n"
      "block \"C\"\n"
      "autocomp " + Module("CompModuleB") + " model \"Other\"\n"
      "autocomp model \"NoModule\"\n"
      "end\n";
  // The model data right after an entry is still skipped, and an entry
  // right after another is still read.
  TAutocompBlockTextProcessor processor;
  QByteArray bytes = QByteArray::fromStdString(text);
  EXPECT_TRUE(processor.ScanText(bytes, "t.blk"));
  ASSERT_EQ(processor.Modules().size(), 2u);
  ASSERT_EQ(processor.Modules()[0]->Models.size(), 1u);
  EXPECT_EQ(processor.Modules()[0]->Models[0]->Name, "Gain");
  EXPECT_EQ(processor.Modules()[0]->Models[0]->AltName, "first");
  EXPECT_EQ(processor.Entries().size(), 3u);

  // An unknown word rejects its entry; as the last one it fails the scan.
  QByteArray rejected = QByteArray::fromStdString(
      "autocomp " + Module() + " model \"M\"\nend\nautocomp " + Module() + " model \"N\" bogus 1\n");
  EXPECT_FALSE(processor.ScanText(rejected, "r.blk"));
  EXPECT_EQ(processor.Entries().size(), 1u);
}

TEST_F(AutocompBlockTextTest, DeleteTellsTheModulesOncePerModel) {
  const QString path = Write("del.blk",
                             "autocomp " + Module() + " model \"Gain\"\nend\n"
                             "autocomp " + Module() + " model \"gain\"\nend\n");
  EXPECT_TRUE(DeleteAutocompBlockFile(path));
  EXPECT_FALSE(QFile::exists(path));
  std::vector<std::string> statuses;
  for (const TCompCall& call : CompCalls())
    if (call.Mode == ZPX_COMPM_BLOCKLIBRARYOP)
      statuses.push_back(std::to_string(call.Reason) + "/" + std::to_string(call.Status) + "/" +
                         call.Model);
  EXPECT_EQ(statuses, (std::vector<std::string>{"5/1/", "5/3/Gain", "5/2/"}));
  EXPECT_TRUE(AutoCompHolder().Modules().empty());
  EXPECT_FALSE(DeleteAutocompBlockFile(path));
}

TEST_F(AutocompBlockTextTest, CopyWithSameNamesIsAPlainCopy) {
  std::string paths;
  CompScript() = [&paths](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool&) {
    if (call.Mode == ZPX_COMPM_BLOCKLIBRARYOP && call.Status == 1) {
      ZPX_COMPLIBRARYOPDATA data{};
      data.servSize = 104;
      EXPECT_EQ(zpxcompLibraryOperation(&data), 1);
      paths = std::string(data.OldBlockFilePathA) + ">" + data.BlockFilePathA;
    }
    if (call.Mode == ZPX_COMPM_BLOCKLIBRARYOP && call.Status == 3)
      zpxcompAttachDifferentModelA(call.Model.c_str(), "");
    return 0;
  };
  const std::string text = "autocomp " + Module() + "\n+ model \"Gain\"\nend\n";
  const QString source = Write("same.blk", text);
  EXPECT_TRUE(CopyAutocompBlockFile(source, Path("same2.blk")));
  EXPECT_EQ(Read(Path("same2.blk")), QByteArray::fromStdString(text));
  EXPECT_EQ(paths, (source + ">" + Path("same2.blk")).toStdString());
  EXPECT_EQ(ModelCalls(), std::vector<std::string>{"CompModule:Gain"});
}

TEST_F(AutocompBlockTextTest, RenamedModelRewritesEveryEntryOfTheCopy) {
  CompScript() = [](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool&) {
    if (call.Mode == ZPX_COMPM_BLOCKLIBRARYOP && call.Status == 3 && call.Model == "Gain")
      zpxcompAttachDifferentModelA("Gain_copy", "copied");
    return 0;
  };
  const std::string library = EscapeTextValue(TestCompLibrary().toStdString(), true);
  const QString source = Write(
      "src.blk",
      "block \"A\"\r\n"
      "  autocomp file " + library + " func \"CompModule\" model \"Gain\"\r\n"
      "  dlldata\r\n"
      "    autocomp model \"kept as it is\"\r\n"
      "  enddlldata\r\n"
      "; a comment\r\n"
      "\r\n"
      "  autocomp file " + library + " func \"CompModuleB\" +\r\n"
      "  + model \"Other\" alt \"x\"\r\n"
      "end\r\n");
  ASSERT_TRUE(CopyAutocompBlockFile(source, Path("dst.blk")));
  // Comments, empty lines and indentation stay; the continued entry becomes
  // one line.
  const std::string expected =
      "block \"A\"\r\n"
      "  autocomp file " + library + " func \"CompModule\" model \"Gain_copy\" alt \"copied\"\r\n"
      "  dlldata\r\n"
      "    autocomp model \"kept as it is\"\r\n"
      "  enddlldata\r\n"
      "; a comment\r\n"
      "\r\n"
      "  autocomp file " + library + " func \"CompModuleB\" model \"Other\" alt \"x\"\r\n"
      "end\r\n";
  EXPECT_EQ(Read(Path("dst.blk")).toStdString(), expected);
  EXPECT_EQ(ModelCalls(),
            (std::vector<std::string>{"CompModule:Gain", "CompModuleB:Other"}));
  EXPECT_TRUE(QFile::exists(source));

  // A move renames the same way and takes the source away.
  ASSERT_TRUE(MoveAutocompBlockFile(source, Path("moved.blk")));
  EXPECT_FALSE(QFile::exists(source));
  EXPECT_EQ(Read(Path("moved.blk")).toStdString(), expected);
}

// Lines the reader takes otherwise than they stand (a line of a control
// byte) make the rewrite write the lines as read; one that the reader keeps
// opening with a byte-order mark still reads back the same.
TEST_F(AutocompBlockTextTest, RewrittenLinesReadBackAsRead) {
  const QString source = Write("src.blk", "x\r\n\x01\r\n \xEF\xBB\xBF\r\ny\r\n");
  TAutocompBlockTextProcessor first;
  first.Scan(source);
  ASSERT_TRUE(first.Rewrite(source, Path("once.blk")));
  EXPECT_EQ(Read(Path("once.blk")).toStdString(), "x\r\n \xEF\xBB\xBF\r\ny\r\n");
  TAutocompBlockTextProcessor second;
  second.Scan(Path("once.blk"));
  ASSERT_TRUE(second.Rewrite(Path("once.blk"), Path("twice.blk")));
  EXPECT_EQ(Read(Path("twice.blk")), Read(Path("once.blk")));
}

// Raw lines whose differences from the lines read cancel in number (a
// comment behind a 0 byte, a line of a control byte, a lone CR that breaks a
// line in two) must not shift the entries onto other lines: the rewrite then
// writes the lines as read, and rewriting that again changes nothing.
TEST_F(AutocompBlockTextTest, RewriteKeepsEntriesInPlaceWhenRawLinesDisagreeWithTheRead) {
  using namespace std::string_literals;
  const std::string entry = "autocomp file \"a.so\" func \"F\" model \"M\"";
  const struct {
    const char* name;
    std::string text;
    std::string once;
  } cases[] = {
      {"comment behind a 0 byte", "\0; note\nautocomp file \"a.so\" +\n+ func \"F\" model \"M\"\nx\ry\n"s,
       entry + "\r\nx\r\ny\r\n"},
      {"control byte line", "\x01\n  autocomp file \"a.so\" +\n+ func \"F\" model \"M\"\nx\ry\n"s,
       entry + "\r\nx\r\ny\r\n"},
      {"0 bytes in the entry", "\0\0;\0autocomp file \"a^so\" +\n+ func \"F\"\n\0autocomp file \"a.so\" +\n"
       "+ fuNc \"F\" model\0\0 \"M\"\ndo\" \0\rld\r\r"s,
       "+ func \"F\"\r\n" + entry + "\r\ndo\"\r\nld\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString source = Write("src.blk", c.text);
    TAutocompBlockTextProcessor first;
    first.Scan(source);
    ASSERT_EQ(first.Entries().size(), 1u);
    ASSERT_TRUE(first.Rewrite(source, Path("once.blk")));
    EXPECT_EQ(Read(Path("once.blk")).toStdString(), c.once);
    TAutocompBlockTextProcessor second;
    second.Scan(Path("once.blk"));
    ASSERT_TRUE(second.Rewrite(Path("once.blk"), Path("twice.blk")));
    EXPECT_EQ(Read(Path("twice.blk")), Read(Path("once.blk")));
  }
}

// A function or model name that opens with the bytes of a byte-order mark
// keeps them when its entry is written in one line, so the entry is still
// one (a dropped mark left a function "" and no entry).
TEST_F(AutocompBlockTextTest, NamesOpeningWithAByteOrderMarkReadBackAfterARewrite) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"function is the mark alone", "autocomp file \"a.so\" +\n+ func \xEF\xBB\xBF model \"M\"\n"},
      {"function opens with it", "autocomp file \"a.so\" func \"\xEF\xBB\xBF" "F\" model \"M\"\n"},
      {"file opens with it", "autocomp file \"\xEF\xBB\xBF" "a.so\" func \"F\" model \"M\"\n"},
      {"model opens with it", "autocomp file \"a.so\" func \"F\" model \"\xEF\xBB\xBF" "M\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString source = Write("src.blk", c.text);
    TAutocompBlockTextProcessor first;
    first.Scan(source);
    ASSERT_EQ(first.Entries().size(), 1u);
    const std::string line = TAutocompBlockTextProcessor::EntryLine(*first.Entries()[0].Module,
                                                                     *first.Entries()[0].Model);
    ASSERT_TRUE(first.Rewrite(source, Path("once.blk")));
    TAutocompBlockTextProcessor second;
    second.Scan(Path("once.blk"));
    ASSERT_EQ(second.Entries().size(), 1u);
    EXPECT_EQ(TAutocompBlockTextProcessor::EntryLine(*second.Entries()[0].Module,
                                                     *second.Entries()[0].Model),
              line);
    EXPECT_NE(line.find("\xEF\xBB\xBF"), std::string::npos);
  }
}

TEST_F(AutocompBlockTextTest, MovingAFileOntoItselfDoesNothing) {
  const QString path = Write("self.blk", "autocomp " + Module() + " model \"M\"\n");
  EXPECT_TRUE(MoveAutocompBlockFile(path, path));
  EXPECT_TRUE(MoveAutocompBlockFile(path, Work.path() + "/./self.blk"));
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_TRUE(CompCalls().empty());
  // A plain move of a file the modules keep their names for.
  EXPECT_TRUE(MoveAutocompBlockFile(path, Path("other.blk")));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(QFile::exists(Path("other.blk")));
  EXPECT_EQ(CountCompMode(ZPX_COMPM_BLOCKLIBRARYOP), 3);
}

}  // namespace

namespace {

TEST_F(AutocompBlockTextTest, SavedBlockTextNamesItsModuleAndModel) {
  A->AutoCompAltText = "alt text";
  ASSERT_TRUE(Bind(A, "Gain"));
  TLocalMemIO io;
  io.CreateAdaptive(1024, 0, 0);
  ASSERT_TRUE(SaveTextCommon(*A, &io, 0, true, "", false));
  QByteArray text(io.Buffer(), static_cast<qsizetype>(io.GetPosition()));
  TAutocompBlockTextProcessor processor;
  ASSERT_TRUE(processor.ScanText(text, "saved.blk"));
  ASSERT_EQ(processor.Modules().size(), 1u);
  EXPECT_TRUE(processor.Modules()[0]->Function.SameAs(TestCompFunction()));
  ASSERT_EQ(processor.Modules()[0]->Models.size(), 1u);
  EXPECT_EQ(processor.Modules()[0]->Models[0]->Name, "Gain");
  EXPECT_EQ(processor.Modules()[0]->Models[0]->AltName, "alt text");
}

}  // namespace
