// Object classes in scheme and block files: a scheme with classes loads
// and saves byte for byte, a block file carries only the classes its
// block uses, and inserting it merges those classes into the scheme's.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

#include "foundation/installed_slot.h"
#include "scheme_files/block_file_insertion.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/layer_config.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme_file_test_support.h"
#include "tests/common/fake_scheme_program_services.h"
#include "variables/struct_holder.h"

namespace {

QString ClassFixturePath() {
  return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() +
         QStringLiteral("/fixtures/round_trip_classes.txt");
}

// The position in the list follows the order of the calls, and the tests name classes by that
// position: the first one added is 0.
void AddSchemeClass(const char* name) {
  SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
}

// The class list is global, so it is emptied on both sides of each test. Loads go through the
// whole-scheme path, and saves go to one out.txt that is overwritten each time.
class SchemeClassSection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SchemeClasses().Clear();
  }
  void TearDown() override { SchemeClasses().Clear(); }
  // Puts the bytes into the temporary directory and returns the path, so a call can stand where a
  // file name is expected.
  QString File(const char* name, const std::string& bytes) {
    const QString path = dir_.filePath(QString::fromUtf8(name));
    WriteWholeFile(path, bytes);
    return path;
  }
  std::unique_ptr<TBlock> LoadScheme(const QString& path) {
    TFileLoadParameters params;
    params.FileName = path;
    params.ShowMessages = false;
    params.WholeScheme = true;
    params.Structs = &types_;
    std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
    EXPECT_TRUE(params.Errors.isEmpty()) << params.Errors.join("\n").toStdString();
    return root;
  }
  std::string SaveScheme(TBlock* root) {
    const QString path = dir_.filePath("out.txt");
    EXPECT_TRUE(SaveSchemeText(true, static_cast<TMacroBlock*>(root), 0, &types_, path, nullptr,
                               false, false, nullptr));
    return ReadWholeFile(path);
  }

  TFileTestCreation creation_;
  TFakeSchemeProgramServices services_{{.ClassesOn = true}};
  QTemporaryDir dir_;
  TStructHolder types_;
};

TEST_F(SchemeClassSection, SchemeWithClassesRoundTripsByteForByte) {
  const std::string fixture = ReadWholeFile(ClassFixturePath());
  auto root = LoadScheme(ClassFixturePath());
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(SchemeClasses().Count(), 3);
  EXPECT_EQ(SchemeClasses().NameAt(1), "Valves \"main\"");
  // The TranslId is separate from the position: the class at 0 has 2, and the list's LastTranslId
  // of 9 must come back as well, though there are only three classes.
  EXPECT_EQ(SchemeClasses().At(0)->TranslId, 2u);
  EXPECT_EQ(SchemeClasses().LastTranslId, 9u);
  auto* sub = static_cast<TMacroBlock*>(root.get());
  TBlock* pump = sub->FirstChild;
  ASSERT_NE(pump, nullptr);
  ASSERT_EQ(pump->Classes.Count(), 2);
  // A block refers to its classes by position in the scheme's list, so 2 means the third class.
  EXPECT_EQ(pump->Classes.At(1), 2);
  EXPECT_EQ(WithoutVersionLine(SaveScheme(root.get())), WithoutVersionLine(fixture));

  // With object classes off nothing of them is written.
  services_.ClassesOn = false;
  // The same loaded root is saved again. The classes are still in memory, so only the switch can
  // keep them out of the text.
  const std::string off = SaveScheme(root.get());
  EXPECT_EQ(off.find("classes"), std::string::npos) << off;
}

TEST_F(SchemeClassSection, BlockFileCarriesOnlyTheClassesItsBlockUses) {
  AddSchemeClass("A");
  AddSchemeClass("B");
  AddSchemeClass("C");
  TMacroBlock sub{nullptr, "S", false};
  auto* block = new TFileTestKindBlock("Probe", 2);
  // The block is allocated with new because the parent owns it once it is linked; it must not be
  // deleted here.
  block->LinkToParent(&sub, false);
  // Position 2 is "C", the third class added. The file must use the same number as its id and
  // leave the unused "A" out.
  block->Classes.Add(2);
  const QString path = dir_.filePath("probe.blk");
  ASSERT_TRUE(SaveBlockText(block, path, 0, false, &types_));
  const std::string text = ReadWholeFile(path);
  EXPECT_NE(text.find("class id 2 name \"C\""), std::string::npos) << text;
  EXPECT_EQ(text.find("name \"A\""), std::string::npos) << text;

  // Without classes the section is left out.
  block->Classes.Clear();
  ASSERT_TRUE(SaveBlockText(block, path, 0, false, &types_));
  EXPECT_EQ(ReadWholeFile(path).find("classes"), std::string::npos);
}

// The ids 1, 4 and 5 have gaps and do not match positions in the scheme, so they mean something
// only inside this file. The block lists them as 4 1 5, out of order, which shows whether the
// order survives the renumbering.
const char kBlockWithClasses[] =
    "EXPBLKUT8\r\n"
    "classes\r\n begin\r\n  class id 1 name \"Sensors\"\r\n  class id 4 name \"Pumps\"\r\n"
    "  class id 5 name \"pumps\"\r\n end\r\n\r\n"
    "input name \"Probe\"\r\n begin\r\n  classes size 3 4 1 5 end\r\n end\r\n";

TEST_F(SchemeClassSection, InsertionMergesTheFileClassesByName) {
  AddSchemeClass("Pumps");
  AddSchemeClass("Hidden");
  // When the layer shows all classes, its own list has to stay empty. Otherwise the list starts as
  // {1} and the two classes the insertion adds, 2 and 3, join it.
  struct Case {
    bool showAll;
    std::vector<int32_t> shownAfter;
  } cases[] = {{true, {}}, {false, {1, 2, 3}}};
  for (const Case& c : cases) {
    // The insertion adds classes to the global list, so each case starts again from the same two.
    // Without this the second case would find "Sensors" and "pumps" already there.
    SchemeClasses().Clear();
    AddSchemeClass("Pumps");
    AddSchemeClass("Hidden");
    TMacroBlock sub{nullptr, "S", false};
    TConfig* config = sub.CurrentLayerConfig();
    ASSERT_NE(config, nullptr);
    config->AllClasses = c.showAll;
    if (!c.showAll) config->ShownClasses.Add(1);
    TBlock* block = InsertFromFile(&sub, File("probe.blk", kBlockWithClasses), 0, 0, false, false);
    ASSERT_NE(block, nullptr);
    // "Pumps" is the scheme's; "Sensors" and "pumps" (letter case counts)
    // are new.
    ASSERT_EQ(SchemeClasses().Count(), 4);
    EXPECT_EQ(SchemeClasses().NameAt(2), "Sensors");
    EXPECT_EQ(SchemeClasses().NameAt(3), "pumps");
    ASSERT_EQ(block->Classes.Count(), 3);
    // File id 4 is "Pumps" and becomes 0, id 1 is "Sensors" and becomes 2, id 5 is "pumps" and
    // becomes 3. The block's 4 1 5 therefore turns into 0 2 3.
    EXPECT_EQ(block->Classes.At(0), 0);
    EXPECT_EQ(block->Classes.At(1), 2);
    EXPECT_EQ(block->Classes.At(2), 3);
    ASSERT_EQ(config->ShownClasses.Count(), static_cast<int32_t>(c.shownAfter.size()));
    for (size_t i = 0; i < c.shownAfter.size(); ++i)
      EXPECT_EQ(config->ShownClasses.At(static_cast<int32_t>(i)), c.shownAfter[i]);
  }
}

}  // namespace
