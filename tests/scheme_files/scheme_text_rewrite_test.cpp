// A scheme text read, written, read and written again gives the same text
// the second time, also when the file lists its sections in another order
// than the writer does or gives one twice: what the first read makes of
// the file is what its save says. The binary form of the same scheme keeps
// it as well.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "connections/line_styles.h"
#include "foundation/global_data_directory.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "foundation/shell_services.h"
#include "scheme/bitmap_pool.h"
#include "scheme/class_filters_list.h"
#include "scheme/notify_holder.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme_file_test_support.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "tests/common/fake_scheme_program_services.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"

namespace {

void ResetFileState() {
  BitmapPool().Clear();
  GlobalDataDirectory.Clear();
  SchemeClasses().Clear();
  SchemeClassFilters().Clear();
}

// The names of the object's classes in the scheme's classes.
std::vector<std::string> ClassNames(const TBlock& block) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < block.Classes.Count(); ++i)
    names.push_back(SchemeClasses().NameAt(block.Classes.At(i)));
  return names;
}

// The default of variable "v" of block "A" (empty without one).
std::string DefaultOfV(TMacroBlock* root) {
  TBlock* a = root->FindBlockByName("A");
  if (!a || !a->VarStruct) return {};
  TVar* v = a->VarStruct->FindFieldByChars("v");
  return v ? v->DefaultText() : std::string();
}

std::string TypesSection(const std::string& type, const std::vector<std::string>& fields) {
  std::string text = "types\r\n begin\r\n  struct type \"" + type + "\"\r\n   begin\r\n";
  for (const std::string& f : fields) text += "    double name \"" + f + "\" default \"0\"\r\n";
  return text + "   end\r\n end\r\n";
}

std::string ClassesSection(const std::vector<std::pair<int, std::string>>& classes) {
  std::string text = "classes\r\n begin\r\n";
  for (const auto& [id, name] : classes)
    text += "  class id " + std::to_string(id) + " name \"" + name + "\"\r\n";
  return text + " end\r\n";
}

// A root with its own classes, holding block "A" with its classes and,
// when `vDefault` is given, a structure variable "v" of type "P".
std::string System(const std::string& rootClasses, const std::string& aClasses,
                   const std::string& vDefault = std::string()) {
  std::string text = "system name \"R\"\r\n begin\r\n  " + rootClasses +
                     "\r\n  content\r\n   begin\r\n    dllblock name \"A\"\r\n     begin\r\n"
                     "      " + aClasses + "\r\n";
  if (!vDefault.empty())
    text += "      vars\r\n       begin\r\n        struct type \"P\" name \"v\" default \"" +
            vDefault + "\"\r\n       end\r\n";
  return text + "     end\r\n   end\r\n end\r\n";
}

const std::string kHead = "EXPSYSUT8\r\n";

struct TRewriteCase {
  const char* what;
  std::string text;
  // What the first read gives: the classes of the root and of block "A"
  // by name, and the default of "v" (empty: no such variable).
  std::vector<std::string> rootClasses;
  std::vector<std::string> aClasses;
  std::string vDefault;
};

std::vector<TRewriteCase> RewriteCases() {
  const std::vector<std::pair<int, std::string>> pumpsValves = {{0, "Pumps"}, {1, "Valves"}};
  return {
      {"classes before the objects", kHead + ClassesSection(pumpsValves) +
                                         System("classes size 1 1 end", "classes size 2 1 0 end"),
       {"Valves"}, {"Valves", "Pumps"}, ""},
      // The numbers are the file's own, not places: the section comes
      // after the objects that use them.
      {"classes after the objects",
       kHead + System("classes size 1 7 end", "classes size 2 3 7 end") +
           ClassesSection({{7, "Valves"}, {3, "Pumps"}}),
       {"Valves"}, {"Pumps", "Valves"}, ""},
      {"a number the later section does not give",
       kHead + System("classes size 1 1 end", "classes size 2 1 4 end") +
           ClassesSection({{1, "Valves"}}),
       {"Valves"}, {"Valves"}, ""},
      // A second section: the numbers name its classes, also for the
      // objects read between the two.
      {"classes given twice around the objects",
       kHead + ClassesSection(pumpsValves) +
           System("classes size 1 1 end", "classes size 2 0 1 end") +
           ClassesSection({{1, "Sensors"}}),
       {"Sensors"}, {"Sensors"}, ""},
      // A type given again takes the later definition; a variable read
      // with the earlier one takes the later one's fields with their
      // defaults.
      {"types given twice, the later one redefining a used type after the objects",
       kHead + TypesSection("P", {"a", "b"}) + System("", "", "{5, 0}") + TypesSection("P", {"a"}),
       {}, {}, "{0}"},
      {"types given twice, the later one redefining before the objects",
       kHead + TypesSection("P", {"a"}) + TypesSection("P", {"a", "b"}) + System("", "", "{5}"),
       {}, {}, "{5, 0}"},
      // The variable read before its type was known holds it empty, and
      // then takes its fields with their defaults.
      {"types after the variables that use them",
       kHead + System("", "", "{5, 0}") + TypesSection("P", {"a", "b"}),
       {}, {}, "{0, 0}"},
      {"types given twice, the later one adding a type",
       kHead + TypesSection("P", {"a", "b"}) + System("", "", "{5, 1}") + TypesSection("Q", {"c"}),
       {}, {}, "{5, 1}"},
  };
}

class SchemeTextRewrite : public ::testing::Test {
 protected:
  void SetUp() override { ResetFileState(); }
  void TearDown() override { ResetFileState(); }

  std::unique_ptr<TMacroBlock> Load(const std::string& bytes, TStructHolder& types,
                                    TLineStyleHolder& styles) {
    std::string copy = bytes;
    TLocalMemIO in;
    in.Attach(copy.data(), static_cast<int32_t>(copy.size()));
    TFileLoadParameters params;
    params.ShowMessages = false;
    params.WholeScheme = true;
    params.Structs = &types;
    params.LineStyles = &styles;
    params.FileName = QStringLiteral("rewrite.scheme");
    TBlock* block = LoadSchemeStream(nullptr, &in, params);
    auto* root = dynamic_cast<TMacroBlock*>(block);
    if (!root) delete block;
    return std::unique_ptr<TMacroBlock>(root);
  }
  std::string Text(TMacroBlock* root, TStructHolder& types, TLineStyleHolder& styles) {
    TLocalMemIO out;
    out.CreateAdaptive(4096, 0, 0);
    EXPECT_TRUE(SaveSchemeText(true, root, 0, &types, QString(), &out, true, false, &styles));
    return WithoutVersionLine(std::string(out.Buffer(), static_cast<size_t>(out.GetPosition())));
  }
  std::string Binary(TMacroBlock* root, TStructHolder& types, TLineStyleHolder& styles) {
    TLocalMemIO out;
    out.CreateAdaptive(4096, 0, 0);
    EXPECT_TRUE(WriteSchemeBin(&out, root, &types, true, &styles));
    return std::string(out.Buffer(), static_cast<size_t>(out.GetPosition()));
  }

  // Reads `text` again on cleared file state and expects its save to give
  // the same text; the tree read is returned for further checks (null when
  // it did not read).
  std::unique_ptr<TMacroBlock> ReadTextBack(const std::string& text, TStructHolder& types,
                                            TLineStyleHolder& styles) {
    ResetFileState();
    auto again = Load(text, types, styles);
    EXPECT_NE(again, nullptr) << text;
    if (again) {
      EXPECT_EQ(Text(again.get(), types, styles), text);
    }
    return again;
  }

  TFileTestCreation creation_;
  TFakeSchemeProgramServices services_{{.ClassesOn = true, .FiltersOn = true}};
};

TEST_F(SchemeTextRewrite, SecondWriteGivesTheTextOfTheFirst) {
  for (const TRewriteCase& c : RewriteCases()) {
    SCOPED_TRACE(c.what);
    ResetFileState();
    TStructHolder types;
    TLineStyleHolder styles;
    auto root = Load(c.text, types, styles);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ClassNames(*root), c.rootClasses);
    TBlock* a = root->FindBlockByName("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(ClassNames(*a), c.aClasses);
    EXPECT_EQ(DefaultOfV(root.get()), c.vDefault);
    const std::string text = Text(root.get(), types, styles);
    const std::string binary = Binary(root.get(), types, styles);
    root.reset();

    // Text: the rewrite reads back to what the first read gave.
    ResetFileState();
    TStructHolder types2;
    TLineStyleHolder styles2;
    auto again = Load(text, types2, styles2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ClassNames(*again), c.rootClasses) << text;
    EXPECT_EQ(DefaultOfV(again.get()), c.vDefault) << text;
    EXPECT_EQ(Text(again.get(), types2, styles2), text);
    again.reset();

    // Binary: the same scheme, and the same bytes once more.
    ResetFileState();
    TStructHolder types3;
    TLineStyleHolder styles3;
    auto fromBinary = Load(binary, types3, styles3);
    ASSERT_NE(fromBinary, nullptr);
    EXPECT_EQ(ClassNames(*fromBinary), c.rootClasses);
    TBlock* binaryA = fromBinary->FindBlockByName("A");
    ASSERT_NE(binaryA, nullptr);
    EXPECT_EQ(ClassNames(*binaryA), c.aClasses);
    EXPECT_EQ(DefaultOfV(fromBinary.get()), c.vDefault);
    EXPECT_EQ(Binary(fromBinary.get(), types3, styles3), binary);
    EXPECT_EQ(Text(fromBinary.get(), types3, styles3), text);
  }
}

// A block name of a binary scheme that is not UTF-8 is text of the legacy
// code page: it reads as those characters, and its text save reads back to
// the same text (not to replacement characters).
TEST_F(SchemeTextRewrite, BinaryNameNotInUtf8ReadsBackTheSameThroughText) {
  const int32_t keptPage = LegacySchemesCodePage;
  struct Case {
    int32_t codePage;
    const char* name;
  } cases[] = {{1251, "Насо"}, {1252, "Íàñî"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    LegacySchemesCodePage = c.codePage;
    ResetFileState();
    TStructHolder types;
    TLineStyleHolder styles;
    auto root = Load(kHead + System("", ""), types, styles);
    ASSERT_NE(root, nullptr);
    root->FindBlockByName("A")->SetName("Nm12");
    std::string binary = Binary(root.get(), types, styles);
    root.reset();
    const size_t at = binary.find(std::string("\x04\0\0\0Nm12", 8));
    ASSERT_NE(at, std::string::npos);
    binary.replace(at + 4, 4, "\xCD\xE0\xF1\xEE");

    ResetFileState();
    auto fromBinary = Load(binary, types, styles);
    ASSERT_NE(fromBinary, nullptr);
    ASSERT_NE(fromBinary->FindBlockByName(c.name), nullptr);
    const std::string text = Text(fromBinary.get(), types, styles);
    fromBinary.reset();

    auto again = ReadTextBack(text, types, styles);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->FindBlockByName(c.name), nullptr);
  }
  LegacySchemesCodePage = keptPage;
}

// A binary list entry past the scheme's classes names none: it is gone
// after the read, so that the text save does not write what its next read
// drops.
TEST_F(SchemeTextRewrite, BinaryEntryPastTheClassesIsDropped) {
  TStructHolder types;
  TLineStyleHolder styles;
  auto root = Load(kHead + ClassesSection({{0, "Pumps"}, {1, "Valves"}}) +
                       System("classes size 1 1 end", "classes size 1 0 end"),
                   types, styles);
  ASSERT_NE(root, nullptr);
  TBlock* a = root->FindBlockByName("A");
  ASSERT_NE(a, nullptr);
  a->Classes.Add(256);
  a->Classes.Add(1);
  const std::string binary = Binary(root.get(), types, styles);
  root.reset();

  ResetFileState();
  TStructHolder types2;
  TLineStyleHolder styles2;
  auto fromBinary = Load(binary, types2, styles2);
  ASSERT_NE(fromBinary, nullptr);
  TBlock* binaryA = fromBinary->FindBlockByName("A");
  ASSERT_NE(binaryA, nullptr);
  EXPECT_EQ(ClassNames(*binaryA), (std::vector<std::string>{"Pumps", "Valves"}));
  EXPECT_EQ(ClassNames(*fromBinary), std::vector<std::string>{"Valves"});
  const std::string text = Text(fromBinary.get(), types2, styles2);
  fromBinary.reset();

  ResetFileState();
  TStructHolder types3;
  TLineStyleHolder styles3;
  auto again = Load(text, types3, styles3);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Text(again.get(), types3, styles3), text);
}

// A binary without the last translation id of its layers takes the highest
// one its layers and configurations hold, as a text does, so that its text
// save reads back the same.
TEST_F(SchemeTextRewrite, BinaryWithoutALastLayerIdTakesTheHighest) {
  TStructHolder types;
  TLineStyleHolder styles;
  auto root = Load(kHead +
                       "system name \"R\"\r\n begin\r\n  layers\r\n   begin\r\n"
                       "    layer id 1 name \"Base\" transid 5\r\n"
                       "    config name \"Main\" current layers =1 end transid 64\r\n"
                       "   end\r\n end\r\n",
                   types, styles);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->LayerTransId, 64);
  root->LayerTransId = 0;
  const std::string binary = Binary(root.get(), types, styles);
  root.reset();

  ResetFileState();
  auto fromBinary = Load(binary, types, styles);
  ASSERT_NE(fromBinary, nullptr);
  EXPECT_EQ(fromBinary->LayerTransId, 64);
  const std::string text = Text(fromBinary.get(), types, styles);
  fromBinary.reset();
  ReadTextBack(text, types, styles);
}

// A binary that names no current configuration among its configurations
// reads with the first one current: its text save marks it, and reads back
// to the same text (a text read always leaves one current).
TEST_F(SchemeTextRewrite, BinaryWithoutACurrentConfigurationTakesTheFirst) {
  TStructHolder types;
  TLineStyleHolder styles;
  auto root = Load(kHead +
                       "system name \"R\"\r\n begin\r\n  layers\r\n   begin\r\n"
                       "    layer id 1 name \"Base\"\r\n"
                       "    config name \"Main\" layers =1 end\r\n"
                       "    config name \"Spare\" current layers =1 end\r\n"
                       "   end\r\n end\r\n",
                   types, styles);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->LayerConfigs.size(), 2u);
  root->CurrentConfig = -1;
  const std::string binary = Binary(root.get(), types, styles);
  root.reset();

  ResetFileState();
  auto fromBinary = Load(binary, types, styles);
  ASSERT_NE(fromBinary, nullptr);
  EXPECT_EQ(fromBinary->CurrentConfig, 0);
  const std::string text = Text(fromBinary.get(), types, styles);
  fromBinary.reset();
  EXPECT_NE(text.find("config name \"Main\" current layers =1 end"), std::string::npos) << text;
  auto again = ReadTextBack(text, types, styles);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->CurrentConfig, 0);
}

// An empty automatic-connection list read from a binary is none, as a
// text's empty section is.
TEST_F(SchemeTextRewrite, BinaryEmptyAutoConnectionListIsNone) {
  TStructHolder types;
  TLineStyleHolder styles;
  auto root = Load(kHead + System("", ""), types, styles);
  ASSERT_NE(root, nullptr);
  root->AutoConns = new TNotifyHolder;
  const std::string binary = Binary(root.get(), types, styles);
  root.reset();

  ResetFileState();
  auto fromBinary = Load(binary, types, styles);
  ASSERT_NE(fromBinary, nullptr);
  EXPECT_EQ(fromBinary->AutoConns, nullptr);
  const std::string text = Text(fromBinary.get(), types, styles);
  fromBinary.reset();
  ReadTextBack(text, types, styles);
}

// Model flags kept by a binary on a block or subsystem whose model has no
// library and function: the text save writes neither the flags nor the
// size "draw" asks for, which its next read would not keep.
TEST_F(SchemeTextRewrite, BinaryDrawFlagWithoutAModelWritesNoSize) {
  struct Case {
    const char* block;
    const char* library;
  } cases[] = {{"A", ""}, {"A", "lib.so"}, {"S", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.block) + " " + c.library);
    ResetFileState();
    TStructHolder types;
    TLineStyleHolder styles;
    auto root = Load(kHead +
                         "system name \"R\"\r\n begin\r\n  content\r\n   begin\r\n"
                         "    dllblock name \"A\"\r\n     begin\r\n     end\r\n"
                         "    system name \"S\"\r\n     begin\r\n     end\r\n"
                         "   end\r\n end\r\n",
                     types, styles);
    ASSERT_NE(root, nullptr);
    TBlock* block = root->FindBlockByName(c.block);
    ASSERT_NE(block, nullptr);
    block->Model.SetSlotNames(0, c.library, "");
    block->ModelFlags = bmDraw | bmLockW;
    block->BlockData.Width = 30;
    block->BlockData.Height = 30;
    const std::string binary = Binary(root.get(), types, styles);
    root.reset();

    ResetFileState();
    auto fromBinary = Load(binary, types, styles);
    ASSERT_NE(fromBinary, nullptr);
    EXPECT_EQ(fromBinary->FindBlockByName(c.block)->ModelFlags, bmDraw | bmLockW);
    const std::string text = Text(fromBinary.get(), types, styles);
    fromBinary.reset();
    EXPECT_EQ(text.find("rect"), std::string::npos) << text;

    ReadTextBack(text, types, styles);
  }
}

}  // namespace
