// Every subsystem's class filter states in scheme files: text and binary
// schemes carry them with their chosen options (the binary ones together
// with the scheme's classes and filters), and a binary file from before
// they were carried loads with every object shown.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "scheme/class_filters_list.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme_file_test_support.h"
#include "scheme_files/block_file_insertion.h"
#include "scheme_files/scheme_class_tail.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "tests/common/fake_scheme_program_services.h"
#include "variables/struct_holder.h"

namespace {

QString StatesFixturePath(const char* name) {
  return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/fixtures/") +
         QString::fromUtf8(name);
}

std::vector<int32_t> StateOptionIds(const TClassFilterState& state) {
  std::vector<int32_t> ids;
  for (const TClassFilterStateOption& e : state.Entries) ids.push_back(e.OptionId);
  return ids;
}

class SchemeClassFilterStates : public ::testing::Test {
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
  std::unique_ptr<TMacroBlock> Load(const QString& path) {
    TFileLoadParameters params;
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = true;
    params.Structs = &types_;
    std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
    EXPECT_TRUE(params.Errors.isEmpty()) << params.Errors.join("\n").toStdString();
    return std::unique_ptr<TMacroBlock>(static_cast<TMacroBlock*>(root.release()));
  }
  std::string SaveText(TMacroBlock* root) {
    const QString path = dir_.filePath("out.txt");
    EXPECT_TRUE(SaveSchemeText(true, root, 0, &types_, path, nullptr, false, false, nullptr));
    return WithoutVersionLine(ReadWholeFile(path));
  }
  QString SaveBin(TMacroBlock* root) {
    const QString path = dir_.filePath("out.zpx");
    EXPECT_TRUE(SaveSchemeBin(root, &types_, path, false, false));
    return path;
  }
  // Whether the subsystem shows its first and its second child now.
  std::vector<bool> ChildrenShown(TMacroBlock* root) {
    root->ResetCachedVisibility(false);
    root->ApplyVisibility();
    std::vector<bool> shown;
    for (TBlock* b = root->FirstChild; b; b = b->Next)
      shown.push_back(root->BlockShownByConfig(root->CurrentLayerConfig(), b));
    return shown;
  }

  TFileTestCreation creation_;
  TFakeSchemeProgramServices services_{{.ClassesOn = true, .FiltersOn = true}};
  QTemporaryDir dir_;
  TStructHolder types_;
};

TEST_F(SchemeClassFilterStates, TextSchemesCarryTheStatesWithTheirOptions) {
  auto root = Load(StatesFixturePath("class_filter_states.txt"));
  ASSERT_NE(root, nullptr);
  const TClassFilterStates& states = root->FilterStates;
  ASSERT_EQ(states.Active.Count(), 1);
  ASSERT_EQ(states.Inactive.Count(), 1);
  EXPECT_EQ(states.Active.States[0].FilterId, 1);
  EXPECT_EQ(StateOptionIds(states.Active.States[0]), std::vector<int32_t>{2});
  EXPECT_EQ(StateOptionIds(states.Inactive.States[0]), (std::vector<int32_t>{1, 3}));

  const std::string saved = SaveText(root.get());
  EXPECT_NE(saved.find("  classfilters data 1 1\r\n   begin\r\n    on id 1 data 1 option 2\r\n"
                       "    off id 2 data 2 option 1 3\r\n   end\r\n"),
            std::string::npos)
      << saved;
  auto again = Load(StatesFixturePath("class_filter_states.txt"));
  EXPECT_EQ(SaveText(again.get()), saved);

  // "Sensors only" is chosen: neither the pump nor the valve is shown.
  EXPECT_EQ(ChildrenShown(root.get()), (std::vector<bool>{false, false}));
}

TEST_F(SchemeClassFilterStates, BinarySchemesCarryClassesFiltersAndStates) {
  auto root = Load(StatesFixturePath("class_filter_states.txt"));
  ASSERT_NE(root, nullptr);
  const std::string text = SaveText(root.get());
  const QString bin = SaveBin(root.get());
  root.reset();
  SchemeClasses().Clear();
  SchemeClassFilters().Clear();

  auto loaded = Load(bin);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(SchemeClasses().Count(), 3);
  EXPECT_EQ(SchemeClassFilters().Count(), 2);
  ASSERT_EQ(loaded->FilterStates.Active.Count(), 1);
  EXPECT_EQ(StateOptionIds(loaded->FilterStates.Active.States[0]), std::vector<int32_t>{2});
  EXPECT_EQ(SaveText(loaded.get()), text);
  // "Sensors only" still hides both; without the state the pump would show.
  EXPECT_EQ(ChildrenShown(loaded.get()), (std::vector<bool>{false, false}));
}

TEST_F(SchemeClassFilterStates, AnOlderBinaryFileShowsEveryObject) {
  auto root = Load(StatesFixturePath("class_filter_states.txt"));
  ASSERT_NE(root, nullptr);
  // Saved without classes and filters the file ends as files did before
  // they were carried: with the global data directory.
  services_.ClassesOn = services_.FiltersOn = false;
  const QString bin = SaveBin(root.get());
  const std::string bytes = ReadWholeFile(bin);
  EXPECT_EQ(bytes.find("ZCLS"), std::string::npos);
  services_.ClassesOn = services_.FiltersOn = true;
  root.reset();
  SchemeClasses().Clear();
  SchemeClassFilters().Clear();
  auto loaded = Load(bin);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->FilterStates.Empty());
  EXPECT_EQ(ChildrenShown(loaded.get()), (std::vector<bool>{true, true}));
}

TEST_F(SchemeClassFilterStates, ADamagedTailIsRefused) {
  auto root = Load(StatesFixturePath("class_filter_states.txt"));
  ASSERT_NE(root, nullptr);
  TLocalMemIO out;
  out.Create(0, 256);
  ASSERT_TRUE(SaveSchemeClassTail(&out, root.get()));
  const std::string whole(out.Buffer(), static_cast<size_t>(out.GetPosition()));
  // The tail ends with the subsystem count and the root's states: active
  // {1: 2} and inactive {2: 1, 3}, ten int32 values.
  std::string hugeCount = whole;
  hugeCount.replace(whole.size() - 40, 4, std::string("\xff\xff\xff\x7f", 4));
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut short", whole.substr(0, whole.size() - 3)},
      {"wrong mark", "ZCLX" + whole.substr(4)},
      {"huge subsystem count", hugeCount},
  };
  for (const Case& c : cases) {
    std::string bytes = c.bytes;
    TLocalMemIO in;
    in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
    EXPECT_FALSE(LoadSchemeClassTail(&in, root.get(), false)) << c.what;
  }
  std::string bytes = whole;
  TLocalMemIO in;
  in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  EXPECT_TRUE(LoadSchemeClassTail(&in, root.get(), false));
}

// A subsystem saved as a block file, in either form, carries its filter
// states: opened as a scheme it has them. Inserted into a scheme, the
// states (which name that other scheme's filters) stay behind as a text
// file's do, and its classes join the scheme's by name, so that its
// objects keep theirs.
TEST_F(SchemeClassFilterStates, BlockFilesCarryTheStatesInBothForms) {
  for (const bool binary : {false, true}) {
    SchemeClasses().Clear();
    SchemeClassFilters().Clear();
    auto root = Load(StatesFixturePath("class_filter_states.txt"));
    ASSERT_NE(root, nullptr);
    const QString path = dir_.filePath(binary ? "part.zpx" : "part.txt");
    ASSERT_TRUE(SaveBlockFile(false, root.get(), path, false, binary));
    const TClassFilterStates saved = root->FilterStates;
    root.reset();

    auto opened = Load(path);
    ASSERT_NE(opened, nullptr) << binary;
    EXPECT_TRUE(opened->FilterStates.SameAs(saved)) << binary;
    opened.reset();

    // The scheme inserted into has one class of its own.
    SchemeClasses().Clear();
    SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8("Sensors");
    TMacroBlock target(nullptr, "target", false);
    auto* inserted = dynamic_cast<TMacroBlock*>(InsertFromFile(&target, path, 0, 0, false, false));
    ASSERT_NE(inserted, nullptr) << binary;
    EXPECT_TRUE(inserted->FilterStates.Empty()) << binary;
    ASSERT_EQ(SchemeClasses().Count(), 3) << binary;
    TBlock* pump = inserted->FindBlockByName("Pump");
    ASSERT_NE(pump, nullptr);
    // "Pumps" and "Sensors": the scheme's "Sensors" is index 0.
    ASSERT_EQ(pump->Classes.Count(), 2) << binary;
    EXPECT_TRUE(pump->Classes.Contains(0)) << binary;
    EXPECT_EQ(SchemeClasses().NameAt(0), "Sensors");
  }
}

}  // namespace
