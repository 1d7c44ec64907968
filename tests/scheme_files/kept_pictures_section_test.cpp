// A kept section's text (a "pictures" section here) is written back with
// its nesting, in indented and in flat text; a "pictures" section cut short
// is a load error naming it, and nothing of it is kept.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/bitmap_pool.h"
#include "scheme_files/kept_section_text.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme_files/scheme_languages.h"
#include "scheme/macro_block.h"
#include "scheme_file_test_support.h"

namespace {

// A section with what the tests need to see kept: nested begin and end pairs, a string continued
// with '+' on a deeper line, and a picture with an empty body. Each level is indented by one
// space, and the expected strings below count on that.
const char kPicturesSection[] =
    "pictures\r\n"
    " begin\r\n"
    "  picture id 0 pos 0 0\r\n"
    "   begin\r\n"
    "    rect 0 0 10 10\r\n"
    "    text \"a\" +\r\n"
    "     + \"b\"\r\n"
    "   end\r\n"
    "  picture id 1\r\n"
    "   begin\r\n"
    "   end\r\n"
    " end\r\n";

// Wraps the sections in the smallest whole scheme: header, version and an empty system. The
// byte-order mark is a literal of its own because the E of the header is a hex digit and would be
// read as part of the last escape.
std::string SchemeWith(const std::string& sections) {
  return std::string("\xEF\xBB\xBF") + "EXPSYSUT8\r\nversion 1\r\n\r\n" + sections +
         "\r\nsystem\r\n begin\r\n end\r\n";
}

// The languages and the bitmap pool are shared by the process, so the fixture clears them to keep
// one test's state from reaching the next.
class KeptPicturesSection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SchemeLanguages().Clear();
  }
  void TearDown() override {
    SchemeLanguages().Clear();
    BitmapPool().Clear();
  }
  // The file is closed when f goes out of scope, so the bytes are written out before the caller
  // opens the path.
  QString Write(const std::string& name, const std::string& bytes) {
    const QString path = dir_.filePath(QString::fromStdString(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  // The parameters belong to the caller, who reads the errors from them after the load.
  std::unique_ptr<TBlock> Load(const std::string& bytes, bool whole, TFileLoadParameters& params) {
    params.FileName = Write("in.txt", bytes);
    params.ShowMessages = false;
    params.WholeScheme = whole;
    return std::unique_ptr<TBlock>(LoadSchemeFile(nullptr, params));
  }
  std::string Save(TBlock* root, bool whole) {
    const QString out = dir_.filePath("out.txt");
    EXPECT_TRUE(SaveSchemeText(whole, static_cast<TMacroBlock*>(root), 0, nullptr, out, nullptr,
                               false, false, nullptr));
    return ReadWholeFile(out);
  }

  TFileTestCreation creation_;
  QTemporaryDir dir_;
};

TEST_F(KeptPicturesSection, FlatTextKeepsItsLinesWithoutIndentation) {
  std::string input = kPicturesSection;
  TTextFileStack reader;
  reader.OpenBuffer(input.data(), static_cast<int32_t>(input.size()), QStringLiteral("t"),
                    false);
  // The section is read from the reader's current line, so the reader must first be moved onto the
  // "pictures" line.
  ASSERT_TRUE(reader.NextLine(true));
  TKeptSectionText section;
  ASSERT_TRUE(section.Read(reader));
  TLocalMemIO out;
  out.CreateAdaptive(256, 0, 0);
  // Level -1 asks for flat text; levels from 0 up give indented text.
  ASSERT_TRUE(section.Write(&out, -1));
  const std::string flat(out.Buffer(), static_cast<size_t>(out.GetPosition()));
  EXPECT_EQ(flat.find("\n "), std::string::npos) << flat;
  EXPECT_EQ(flat.rfind("pictures\r\nbegin\r\npicture id 0 pos 0 0\r\nbegin\r\n", 0), 0u) << flat;
  // Indented at level 1, every line moves one deeper than in the file.
  TLocalMemIO deeper;
  deeper.CreateAdaptive(256, 0, 0);
  ASSERT_TRUE(section.Write(&deeper, 1));
  const std::string indented(deeper.Buffer(), static_cast<size_t>(deeper.GetPosition()));
  EXPECT_EQ(indented.rfind(" pictures\r\n  begin\r\n   picture id 0", 0), 0u) << indented;
  // The continuation line has five spaces in the source text, so at level 1 it must have six.
  EXPECT_NE(indented.find("\r\n      + \"b\"\r\n"), std::string::npos) << indented;
}

// A line that begins with a byte-order mark once its leading control bytes
// are trimmed keeps the mark: written at the first column it would be taken
// for the mark of a new text and dropped on the next read.
TEST_F(KeptPicturesSection, LineOpeningWithAByteOrderMarkReadsBackUnchanged) {
  // The reader and the text are gone when this returns, so the section must hold all it needs for
  // the later write.
  auto keep = [](std::string text, TKeptSectionText& section) {
    TTextFileStack reader;
    reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("t"), false);
    return reader.NextLine(true) && section.Read(reader);
  };
  auto write = [](const TKeptSectionText& section, int32_t level) {
    TLocalMemIO out;
    out.CreateAdaptive(256, 0, 0);
    EXPECT_TRUE(section.Write(&out, level));
    return std::string(out.Buffer(), static_cast<size_t>(out.GetPosition()));
  };
  // The mark stands behind a control byte in the first two cases and behind plain spaces in the
  // third. Both the flat and the indented form are covered, as the level decides whether the line
  // would start at the first column.
  const struct {
    const char* text;
    int32_t level;
  } cases[] = {
      {"pictures\r2\r\n\x05\xEF\xBB\xBF" "EXPSYSUT8\r\nend\r\n", 0},
      {"pictures\r\n begin\r\n  \x01\xEF\xBB\xBF begin\r\n end\r\n", -1},
      {"pictures\r\n begin\r\n  \xEF\xBB\xBFx\r\n end\r\n", 0},
  };
  for (const auto& c : cases) {
    TKeptSectionText first;
    ASSERT_TRUE(keep(c.text, first)) << c.text;
    const std::string written = write(first, c.level);
    EXPECT_NE(written.find("\xEF\xBB\xBF"), std::string::npos) << written;
    // Reading the written text and writing it again at the same level must give the same bytes,
    // which fails if the mark is lost on the second read.
    TKeptSectionText second;
    ASSERT_TRUE(keep(written, second)) << written;
    EXPECT_EQ(write(second, c.level), written);
  }
}

TEST_F(KeptPicturesSection, CutSectionIsALoadErrorNamingTheSectionAndLine) {
  const std::string full = SchemeWith(kPicturesSection);
  const size_t start = full.find("pictures");
  // Finds the "end" that closes the whole section, as only that one is followed by an empty line
  // and the system. Even the longest cut stops just before it, so the section is left open in
  // every round.
  const size_t stop = full.find(" end\r\n\r\nsystem");
  ASSERT_NE(stop, std::string::npos);
  // "pictures" and its line break take 10 bytes, so the shortest cut still holds the section's
  // first line. Steps of 7 let the cuts fall within lines as well as between them.
  for (size_t cut = start + 10; cut <= stop; cut += 7) {
    TFileLoadParameters params;
    auto root = Load(full.substr(0, cut), true, params);
    ASSERT_FALSE(params.Errors.isEmpty()) << "cut at " << cut;
    EXPECT_TRUE(params.Errors.join("\n").contains(QStringLiteral("pictures"))) << "cut at " << cut;
    // Errors and their line numbers are parallel lists and must stay equally long.
    EXPECT_EQ(params.Errors.size(), qsizetype(params.ErrorLines.size())) << "cut at " << cut;
  }
}

}  // namespace
