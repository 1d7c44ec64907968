// A scheme file with nested subsystems, every variable kind, port blocks,
// connections, layers, global data and shared wallpaper pictures loads
// and saves byte for byte, in text and in binary form; damaged copies of
// it load with errors and never crash.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <random>
#include <string>

#include "connections/conn_point.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "foundation/global_data_directory.h"
#include "scheme/bitmap_pool.h"
#include "scheme_file_test_support.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "variables/struct_holder.h"

namespace {

// Built from this source file's own directory, so the fixture comes from the source tree.
QString RoundTripFixturePath() {
  return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() +
         QStringLiteral("/fixtures/round_trip_scheme.txt");
}

// Text and binary saves go to out.txt and out.bin and come back as bytes, so a test compares whole
// files. The bitmap pool and the global data directory are outside the loaded root and are
// therefore emptied around each test.
class SchemeFileRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
    // Read once before each test and kept as the expected text. The assertion behind it stops a
    // test whose fixture is missing, which would otherwise compare against nothing.
    fixture_ = ReadWholeFile(RoundTripFixturePath());
    ASSERT_FALSE(fixture_.empty());
  }
  void TearDown() override {
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
  }

  // The parameters belong to the caller, so a test can look at Failed and Errors afterwards.
  // Nothing is asserted here because the damaged files are loaded through it too.
  std::unique_ptr<TBlock> Load(const QString& path, TFileLoadParameters& params) {
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = true;
    params.Structs = &types_;
    params.LineStyles = &styles_;
    return std::unique_ptr<TBlock>(LoadSchemeFile(nullptr, params));
  }
  std::string SaveText(TBlock* root) {
    const QString path = dir_.filePath("out.txt");
    EXPECT_TRUE(SaveSchemeText(true, static_cast<TMacroBlock*>(root), 0, &types_, path, nullptr,
                               false, false, &styles_));
    return ReadWholeFile(path);
  }
  std::string SaveBin(TBlock* root) {
    const QString path = dir_.filePath("out.bin");
    EXPECT_TRUE(SaveSchemeBin(static_cast<TMacroBlock*>(root), &types_, path, true, false,
                              &styles_));
    return ReadWholeFile(path);
  }

  TFileTestCreation creation_;
  QTemporaryDir dir_;
  TStructHolder types_;
  TLineStyleHolder styles_;
  std::string fixture_;
};

TEST_F(SchemeFileRoundTrip, TextLoadsAndSavesByteForByte) {
  TFileLoadParameters params;
  auto root = Load(RoundTripFixturePath(), params);
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(params.Failed);
  EXPECT_TRUE(params.Errors.isEmpty()) << params.Errors.join("\n").toStdString();
  EXPECT_EQ(WithoutVersionLine(SaveText(root.get())), WithoutVersionLine(fixture_));
}

TEST_F(SchemeFileRoundTrip, BinaryKeepsTheSchemeAndGivesTheSameText) {
  TFileLoadParameters params;
  auto root = Load(RoundTripFixturePath(), params);
  ASSERT_NE(root, nullptr);
  const std::string binary = SaveBin(root.get());
  // The first root, the pictures and the global data are all dropped before the binary is read.
  // Anything missing from the binary would otherwise be supplied by what the text load left
  // behind.
  root.reset();
  BitmapPool().Clear();
  GlobalDataDirectory.Clear();

  // Kept apart from out.bin, which SaveBin overwrites further down.
  const QString binPath = dir_.filePath("copy.bin");
  WriteWholeFile(binPath, binary);
  TFileLoadParameters binParams;
  auto fromBinary = Load(binPath, binParams);
  ASSERT_NE(fromBinary, nullptr);
  EXPECT_FALSE(binParams.Failed);
  // Compared whole, with nothing stripped: unlike the text, the binary has no version line that
  // changes with each save.
  EXPECT_EQ(SaveBin(fromBinary.get()), binary);
  // Text -> binary -> text.
  EXPECT_EQ(WithoutVersionLine(SaveText(fromBinary.get())), WithoutVersionLine(fixture_));
}

// Block ends bound to their blocks and variables, over every subsystem.
void CountBoundEnds(TMacroBlock* subsystem, int32_t& bound, int32_t& ends) {
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
    if (auto* plain = dynamic_cast<TPlainConnection*>(c))
      for (const auto& point : plain->Points) {
        // Only points that belong to a block are counted. Other kinds of points have no variable
        // to be bound to.
        if (point->GetKind() != cpkBlock) continue;
        ++ends;
        if (point->IsBound()) ++bound;
      }
  // Goes down into each nested subsystem with the same two counters, so the totals cover the whole
  // tree.
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    if (auto* nested = dynamic_cast<TMacroBlock*>(child)) CountBoundEnds(nested, bound, ends);
}

// A chain at the top and one inside a nested subsystem.
const char kLinkedScheme[] =
    "EXPSYSUT8\n"
    "system name \"R\"\n begin\n  content\n   begin\n"
    "    dllblock name \"A\"\n     begin\n      vars\n       begin\n"
    "        double name \"y\" out default \"0\"\n       end\n     end\n"
    "    dllblock name \"B\"\n     begin\n      vars\n       begin\n"
    "        double name \"u\" in default \"0\"\n       end\n     end\n"
    "    system name \"S\"\n     begin\n      content\n       begin\n"
    "        dllblock name \"C\"\n         begin\n          vars\n           begin\n"
    "            double name \"y\" out default \"0\"\n           end\n         end\n"
    "        dllblock name \"D\"\n         begin\n          vars\n           begin\n"
    "            double name \"u\" in default \"0\"\n           end\n         end\n"
    "        conn id 1\n         begin\n          points\n           begin\n"
    "            id 0 block \"C\" var \"y\" out pos 0 0\n"
    "            id 1 block \"D\" var \"u\" in pos 0 0\n"
    "           end\n          lines\n           begin\n            line 0 1\n"
    "           end\n         end\n       end\n     end\n"
    "    conn id 2\n     begin\n      points\n       begin\n"
    "        id 0 block \"A\" var \"y\" out pos 0 0\n"
    "        id 1 block \"B\" var \"u\" in pos 0 0\n"
    "       end\n      lines\n       begin\n        line 0 1\n       end\n     end\n"
    "   end\n end\n";

TEST_F(SchemeFileRoundTrip, LinksAreCompiledAtEveryDepthAfterALoad) {
  const QString textPath = dir_.filePath("links.txt");
  // The lines of this text end in a bare newline without a carriage return, which the reader has
  // to accept as well.
  WriteWholeFile(textPath, kLinkedScheme);
  TFileLoadParameters params;
  auto root = Load(textPath, params);
  ASSERT_NE(root, nullptr);
  int32_t textBound = 0, textEnds = 0;
  CountBoundEnds(static_cast<TMacroBlock*>(root.get()), textBound, textEnds);
  // Two connections with two ends each: A.y to B.u at the top and C.y to D.u inside S. Requiring 4
  // first keeps the next check from passing on 0 equal to 0.
  ASSERT_EQ(textEnds, 4);
  EXPECT_EQ(textBound, textEnds);
  const std::string binary = SaveBin(root.get());
  // The text-loaded tree is gone before the binary is read, so the ends counted later were bound
  // by the second load.
  root.reset();
  const QString binPath = dir_.filePath("links.bin");
  WriteWholeFile(binPath, binary);
  TFileLoadParameters binParams;
  auto fromBinary = Load(binPath, binParams);
  ASSERT_NE(fromBinary, nullptr);
  int32_t binBound = 0, binEnds = 0;
  CountBoundEnds(static_cast<TMacroBlock*>(fromBinary.get()), binBound, binEnds);
  // The binary must bring back as many ends as the text had, and all of them bound.
  EXPECT_EQ(binEnds, textEnds);
  EXPECT_EQ(binBound, binEnds);
}

// The program's style list holds a style that looks like the chain's
// connections. A text file names it only where the file carries the
// styles (the additional part); a file without them, and a block file,
// write the appearance out and read back without the program's list.
TEST_F(SchemeFileRoundTrip, StyleNamesOnlyWhereTheFileCarriesTheStyles) {
  const QString source = dir_.filePath("links.txt");
  WriteWholeFile(source, kLinkedScheme);
  TFileLoadParameters first;
  auto root = Load(source, first);
  ASSERT_NE(root, nullptr);
  auto* scheme = static_cast<TMacroBlock*>(root.get());
  auto* conn = dynamic_cast<TPlainConnection*>(scheme->FirstConn);
  ASSERT_NE(conn, nullptr);
  // This list is global and shared by the whole program, so leftovers are cleared before the
  // test's one style goes in.
  TLineStyleHolder& program = SchemeLineStyles();
  program.Clear();
  // The style is made from the connection's own stored appearance, so the two match and a save
  // could use the name.
  program.AddStyle("Plain", &conn->StoredStyle());
  const QString bare = dir_.filePath("bare.txt");
  const QString full = dir_.filePath("full.txt");
  const QString block = dir_.filePath("block.txt");
  ASSERT_TRUE(SaveSchemeText(true, scheme, 0, nullptr, bare, nullptr, false, false, &program));
  // Differs from the save above only in the flag for the additional part, which carries the styles
  // and so allows the name "Plain" in the text.
  ASSERT_TRUE(SaveSchemeText(true, scheme, 0, nullptr, full, nullptr, true, false, &program));
  // The children stand in file order A, B, S, so two steps from the first lead to the subsystem.
  // The name check guards against a changed order.
  TBlock* nested = scheme->FirstChild->Next->Next;
  ASSERT_EQ(nested->NameUtf8(), "S");
  ASSERT_TRUE(SaveBlockText(nested, block, 0, false));
  // Emptied before any file is read back. A name that the file does not explain itself could
  // otherwise still be found in this list.
  program.Clear();
  const struct {
    QString path;
    bool named;
    bool blockFile;
  } cases[] = {{bare, false, false}, {full, true, false}, {block, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(ReadWholeFile(c.path).find("style name \"Plain\"") != std::string::npos, c.named);
    // A block file is read into a parent, the two scheme files without one. A new parent in each
    // pass keeps the cases apart.
    TMacroBlock parent(nullptr, "P", false);
    TFileLoadParameters params;
    params.FileName = c.path;
    params.ShowMessages = false;
    params.LineStyles = &styles_;
    std::unique_ptr<TBlock> back(LoadSchemeFile(c.blockFile ? &parent : nullptr, params));
    ASSERT_NE(back != nullptr || parent.FirstChild != nullptr, false);
    // The parent deletes the block when it goes out of scope, so the pointer must give it up first
    // or it would be deleted twice.
    if (c.blockFile) back.release();  // owned by the parent
    // Only messages that contain the word for "style" count as failures here; other load errors
    // are not what this test is about.
    for (const QString& error : params.Errors)
      EXPECT_FALSE(error.contains(QStringLiteral("стиль"))) << error.toStdString();
  }
}

TEST_F(SchemeFileRoundTrip, DamagedCopiesFailWithoutCrashing) {
  TFileLoadParameters first;
  auto root = Load(RoundTripFixturePath(), first);
  ASSERT_NE(root, nullptr);
  const std::string binary = SaveBin(root.get());
  root.reset();
  const QString path = dir_.filePath("damaged");

  // Binary cut anywhere (every 13th length): a read failure, or the part
  // before the optional tail.
  for (size_t cut = 0; cut < binary.size(); cut += 13) {
    // The first cut leaves an empty file, the next ones 13 bytes, 26 and so on.
    WriteWholeFile(path, binary.substr(0, cut));
    TFileLoadParameters params;
    // Whether a root comes back depends on the place of the cut, so only the Failed flag is
    // required.
    auto partial = Load(path, params);
    EXPECT_TRUE(params.Failed) << "cut at " << cut;
  }
  // Text cut at every line: the unfinished section is reported with the
  // line where the text ended.
  int32_t reported = 0;
  for (size_t cut = fixture_.find('\n'); cut != std::string::npos;
       cut = fixture_.find('\n', cut + 1)) {
    // The line end itself is kept, so every copy ends with a complete line and only the sections
    // are unfinished.
    WriteWholeFile(path, fixture_.substr(0, cut + 1));
    TFileLoadParameters params;
    auto partial = Load(path, params);
    ASSERT_NE(partial, nullptr);
    // A cut between two sections can leave a text without errors, so errors are counted and not
    // demanded each time. The check after the loop then asks for more than ten such copies.
    if (!params.Errors.isEmpty()) {
      ++reported;
      // Every message needs its line number, so the two lists must have the same length.
      EXPECT_EQ(params.Errors.size(), qsizetype(params.ErrorLines.size()));
    }
  }
  EXPECT_GT(reported, 10);
  // Random bytes behind either signature, and forged counts.
  std::mt19937 random(7);
  // The generator has a fixed seed, so each run damages the same bytes and a crash can be
  // repeated. Odd passes damage the binary and even ones the text, 30 of each.
  for (int i = 0; i < 60; ++i) {
    std::string bytes = i % 2 ? binary : fixture_;
    // Overwrites up to eight bytes at random places. The length stays the same, so this covers
    // wrong values and not missing data.
    for (int k = 0; k < 8; ++k)
      bytes[random() % bytes.size()] = static_cast<char>(random());
    WriteWholeFile(path, bytes);
    TFileLoadParameters params;
    // No result is checked, as any outcome but a crash is accepted. The root is also destroyed at
    // the end of each pass, so taking down a half-read tree is covered too.
    auto any = Load(path, params);
  }
}

// The window saves a drawn connection by its style's name, with the styles
// section before the system; a reader that keeps no styles of its own (the
// headless run) must still find the style there.
TEST_F(SchemeFileRoundTrip, ConnectionsFindNamedStylesWithoutAStyleHolder) {
  // The style section comes before the system, and the connection further down carries only the
  // style's name. Its appearance can therefore be found only by looking that name up.
  const std::string scheme =
      "EXPSYSUT8\r\n"
      "styles\r\n begin\r\n"
      "  style name \"Стандартная связь\" solid scalewidth color 0 arrow 10 2 dotsize 5 default "
      "conn all types\r\n"
      " end\r\n\r\n"
      "system name \"Sys1\"\r\n begin\r\n  content\r\n   begin\r\n"
      "    dllblock name \"A\" id 1\r\n     begin\r\n      vars\r\n       begin\r\n"
      "        double name \"y\" out default \"0\"\r\n       end\r\n     end\r\n"
      "    dllblock name \"B\" id 2\r\n     begin\r\n      vars\r\n       begin\r\n"
      "        double name \"u\" in default \"0\"\r\n       end\r\n     end\r\n"
      "    conn id 3\r\n     begin\r\n      style name \"Стандартная связь\"\r\n"
      "      points\r\n       begin\r\n"
      "        id 0 block \"A\" var \"y\" out pos 0 0\r\n"
      "        id 1 block \"B\" var \"u\" in pos 0 0\r\n       end\r\n"
      "      lines\r\n       begin\r\n        line 0 1\r\n       end\r\n     end\r\n"
      "   end\r\n end\r\n";
  const QString path = dir_.filePath("drawn.txt");
  WriteWholeFile(path, scheme);
  // The same file is read with a list to receive the styles and then with none. Both must load
  // without errors, so the lookup of the name cannot depend on the caller's list.
  for (const bool holder : {true, false}) {
    TFileLoadParameters params;
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = true;
    params.Structs = &types_;
    params.LineStyles = holder ? &styles_ : nullptr;
    std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
    ASSERT_NE(root, nullptr) << holder;
    EXPECT_FALSE(params.Failed) << holder;
    EXPECT_TRUE(params.Errors.isEmpty()) << holder << params.Errors.join("\n").toStdString();
  }
}

}  // namespace
