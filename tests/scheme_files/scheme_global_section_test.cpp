// Scheme files carry the scheme global parameters: a whole scheme written
// as text or binary brings them back; block files and schemes read into
// another leave the live parameters alone.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>

#include "connections/line_styles.h"
#include "foundation/global_data_directory.h"
#include "scheme_files/block_file_insertion.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/global_scheme_params.h"
#include "scheme/registered_name_tables.h"
#include "scheme_file_test_support.h"
#include "variables/struct_holder.h"

namespace {

// The parameters live in one process-wide holder, so the fixture empties it before and after each
// test; otherwise one test's values would be written into the next test's files. The name
// registrations made by Fill are not undone.
class SchemeGlobalSection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SchemeGlobalParams().Clear();
    GlobalDataDirectory.Clear();
  }
  void TearDown() override {
    SchemeGlobalParams().Clear();
    GlobalDataDirectory.Clear();
  }
  // Ids come from the shared name table, so holders filled separately agree on them and can be
  // compared. The set mixes an integer, a double, a text with a line break and the translation
  // mark, and raw bytes.
  static void Fill(TGlobalSchemeParamsHolder& h) {
    auto add = [&h](const char* name) {
      return h.GetOrAdd(SchemeGlobalParamRegTable().RegisterName(name), name);
    };
    add("file.int")->SetInt(42);
    add("file.dbl")->SetDouble(-0.5);
    TGlobalSchemeParam* text = add("file.text");
    text->SetString("два\r\nlines");
    text->Flags = 1;
    std::string bytes(300, '\0');
    // The stored value wraps at 256: index 37 gives 259 and is kept as 3. The block therefore
    // holds zeros and high bytes, and its 300 bytes need several lines in the text form.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    add("file.blob")->SetBytes(bytes.data(), 300);
  }
  // Parameters are paired by position, so their order counts as well as their values. The count
  // check comes first because a mismatch leaves the helper before At could run past the end of b.
  static void ExpectSame(TGlobalSchemeParamsHolder& a, TGlobalSchemeParamsHolder& b) {
    ASSERT_EQ(a.Count(), b.Count());
    for (int32_t i = 0; i < a.Count(); ++i)
      EXPECT_TRUE(a.At(i)->SameAs(*b.At(i))) << a.At(i)->Name.GetUtf8();
  }
  std::unique_ptr<TBlock> Load(const QString& path, bool wholeScheme) {
    TFileLoadParameters params;
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = wholeScheme;
    params.Structs = &types_;
    params.LineStyles = &styles_;
    std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
    EXPECT_FALSE(params.Failed);
    return root;
  }

  // Members are built in this order and destroyed in reverse, so the block creation services are
  // installed before root_ exists and stay installed until it is gone.
  TFileTestCreation creation_;
  QTemporaryDir dir_;
  TStructHolder types_;
  TLineStyleHolder styles_;
  TMacroBlock root_{nullptr, "root", false};
};

TEST_F(SchemeGlobalSection, TextAndBinarySchemesBringTheParametersBack) {
  TGlobalSchemeParamsHolder expected;
  Fill(expected);
  SchemeGlobalParams().Assign(expected);
  const QString text = dir_.filePath("s.txt");
  const QString bin = dir_.filePath("s.bin");
  ASSERT_TRUE(SaveSchemeText(true, &root_, 0, &types_, text, nullptr, false, false, &styles_));
  ASSERT_TRUE(SaveSchemeBin(&root_, &types_, bin, false, false, &styles_));
  EXPECT_NE(ReadWholeFile(text).find("schemeglobal\r\n begin\r\n  name \"file.int\" int 42\r\n"),
            std::string::npos);

  for (const QString& path : {text, bin}) {
    SchemeGlobalParams().Clear();
    // The extra name is in neither file. If loading merged into the holder instead of replacing
    // it, the count would be 5 rather than 4.
    SchemeGlobalParams().GetOrAdd(SchemeGlobalParamRegTable().RegisterName("stale"), "stale");
    auto root = Load(path, true);
    ASSERT_NE(root, nullptr);
    ExpectSame(SchemeGlobalParams(), expected);
  }
}

TEST_F(SchemeGlobalSection, SchemesWithoutParametersKeepTheHolder) {
  const QString text = dir_.filePath("empty.txt");
  const QString bin = dir_.filePath("empty.bin");
  ASSERT_TRUE(SaveSchemeText(true, &root_, 0, &types_, text, nullptr, false, false, &styles_));
  ASSERT_TRUE(SaveSchemeBin(&root_, &types_, bin, false, false, &styles_));
  // An empty holder writes no section at all, so a reader cannot take the file for one that asks
  // for an empty set.
  EXPECT_EQ(ReadWholeFile(text).find("schemeglobal"), std::string::npos);
  TGlobalSchemeParamsHolder kept;
  Fill(kept);
  for (const QString& path : {text, bin}) {
    // Assigned anew in each round, so the binary case does not depend on what the text load left
    // behind.
    SchemeGlobalParams().Assign(kept);
    auto root = Load(path, true);
    ASSERT_NE(root, nullptr);
    ExpectSame(SchemeGlobalParams(), kept);
  }
}

TEST_F(SchemeGlobalSection, BlockFilesAndInsertedSchemesChangeNothing) {
  TGlobalSchemeParamsHolder file;
  Fill(file);
  SchemeGlobalParams().Assign(file);
  const QString text = dir_.filePath("other.txt");
  const QString bin = dir_.filePath("other.bin");
  ASSERT_TRUE(SaveSchemeText(true, &root_, 0, &types_, text, nullptr, false, false, &styles_));
  ASSERT_TRUE(SaveSchemeBin(&root_, &types_, bin, false, false, &styles_));

  TGlobalSchemeParamsHolder live;
  // This name is not among those written to the files, so replacing the live set and merging into
  // it would both show up in ExpectSame.
  live.GetOrAdd(SchemeGlobalParamRegTable().RegisterName("live.only"), "live.only")->SetInt(3);
  for (const QString& path : {text, bin}) {
    SchemeGlobalParams().Assign(live);
    auto root = Load(path, false);
    ASSERT_NE(root, nullptr);
    ExpectSame(SchemeGlobalParams(), live);
  }

  SchemeGlobalParams().Assign(live);
  const QString block = dir_.filePath("b.blk");
  // The block file carries a section of its own, placed before its only block. Insertion has to
  // read past it to reach the input block, without adding file.int to the live set.
  WriteWholeFile(block,
                 "EXPBLKUT8\r\nschemeglobal\r\n begin\r\n  name \"file.int\" int 9\r\n end\r\n"
                 "input name \"In\"\r\n begin\r\n end\r\n");
  TMacroBlock sub(nullptr, "S", false);
  ASSERT_NE(InsertFromFile(&sub, block, 0, 0, false, true), nullptr);
  ExpectSame(SchemeGlobalParams(), live);
}

}  // namespace
