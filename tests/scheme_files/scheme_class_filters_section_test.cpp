// The scheme's class filters in scheme files: a whole scheme loads and
// saves them byte for byte, an older file without them still loads, and a
// file read into a scheme (not as the whole scheme) leaves the scheme's
// filters alone.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "foundation/installed_slot.h"
#include "scheme/class_filters_list.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme_file_test_support.h"
#include "tests/common/fake_scheme_program_services.h"
#include "variables/struct_holder.h"

namespace {

// The directory comes from the source path the compiler put in __FILE__, so the fixtures are read
// from the source tree and not from a copy beside the test program.
QString FiltersFixturePath(const char* name) {
  return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/fixtures/") +
         QString::fromUtf8(name);
}

// Classes and filters live in lists reached through global accessors, not in the loaded root. Both
// are emptied before and after each test, or one test's filters would show up in the counts of the
// next.
class SchemeClassFiltersSection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SchemeClasses().Clear();
    SchemeClassFilters().Clear();
  }
  void TearDown() override {
    SchemeClasses().Clear();
    SchemeClassFilters().Clear();
  }
  // Load errors are reported here, but a null root is handed on, so each test has to check it
  // before use. The caller owns the root.
  std::unique_ptr<TBlock> Load(const QString& path, bool wholeScheme) {
    TFileLoadParameters params;
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = wholeScheme;
    params.Structs = &types_;
    std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
    EXPECT_TRUE(params.Errors.isEmpty()) << params.Errors.join("\n").toStdString();
    return root;
  }
  // Each call writes the same out.txt and returns its bytes, so a later save replaces an earlier
  // one.
  std::string Save(TBlock* root) {
    const QString path = dir_.filePath("out.txt");
    EXPECT_TRUE(SaveSchemeText(true, static_cast<TMacroBlock*>(root), 0, &types_, path, nullptr,
                               false, false, nullptr));
    return ReadWholeFile(path);
  }

  TFileTestCreation creation_;
  // Both switches start on; a test changes them through this member between saves.
  TFakeSchemeProgramServices services_{{.ClassesOn = true, .FiltersOn = true}};
  QTemporaryDir dir_;
  TStructHolder types_;
};

TEST_F(SchemeClassFiltersSection, AWholeSchemeKeepsItsFiltersByteForByte) {
  const QString path = FiltersFixturePath("round_trip_class_filters.txt");
  auto root = Load(path, true);
  ASSERT_NE(root, nullptr);
  TClassFiltersList& filters = SchemeClassFilters();
  ASSERT_EQ(filters.Count(), 2);
  EXPECT_EQ(filters.NextId, 2);
  EXPECT_EQ(filters.Filters[0].Name.GetUtf8(), "Flow");
  ASSERT_EQ(filters.Filters[0].Options.size(), 2u);
  EXPECT_EQ(filters.Filters[0].Options[1].Condition.Kind, TClassFilterOperation::okClassOnly);
  EXPECT_TRUE(filters.Filters[1].Hidden);
  // The pump (classes 0 and 2) passes "Pumps or valves", not "Sensors only".
  TBlock* pump = static_cast<TMacroBlock*>(root.get())->FirstChild;
  ASSERT_NE(pump, nullptr);
  EXPECT_TRUE(filters.Filters[0].Options[0].Condition.Matches(pump->Classes));
  EXPECT_FALSE(filters.Filters[0].Options[1].Condition.Matches(pump->Classes));

  const std::string fixture = ReadWholeFile(path);
  // The version line holds the time of the save, so it is dropped from both sides before
  // comparing.
  EXPECT_EQ(WithoutVersionLine(Save(root.get())), WithoutVersionLine(fixture));

  // With filters or classes switched off the section is left out.
  for (int off = 0; off < 2; ++off) {
    // Pass 0 turns only the filters off, pass 1 only the classes, so either switch alone must
    // suppress the section.
    services_.FiltersOn = off != 0;
    services_.ClassesOn = off == 0;
    const std::string saved = Save(root.get());
    EXPECT_EQ(saved.find("classfilters"), std::string::npos) << saved;
  }
}

TEST_F(SchemeClassFiltersSection, AFileWithoutFiltersStillLoadsAndWritesNone) {
  auto root = Load(FiltersFixturePath("round_trip_classes.txt"), true);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(SchemeClassFilters().Count(), 0);
  // The three classes show that the file really was read, so the zero filters above are not the
  // result of an empty load.
  EXPECT_EQ(SchemeClasses().Count(), 3);
  EXPECT_EQ(Save(root.get()).find("classfilters"), std::string::npos);
}

TEST_F(SchemeClassFiltersSection, AFileReadIntoASchemeLeavesItsFiltersAlone) {
  // The scheme's own filter differs from the fixture's in count (1 against 2), name and NextId (9
  // against 2), so both a merge and a replacement would be noticed.
  TClassFilter& own = SchemeClassFilters().Filters.emplace_back();
  own.Name.SetUtf8("Own");
  own.Id = 9;
  SchemeClassFilters().NextId = 9;
  auto root = Load(FiltersFixturePath("round_trip_class_filters.txt"), false);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(SchemeClassFilters().Count(), 1);
  EXPECT_EQ(SchemeClassFilters().Filters[0].Name.GetUtf8(), "Own");
  EXPECT_EQ(SchemeClassFilters().NextId, 9);
}

}  // namespace
