// The sections of a subsystem in the scheme text format, its load errors and
// damaged texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "scheme/connection.h"
#include "scheme_text_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "tests/scheme/filter_state_ids.h"

namespace {

int CountWith(const std::vector<std::string>& errors, const std::string& part) {
  int n = 0;
  for (const std::string& e : errors)
    if (e.find(part) != std::string::npos) ++n;
  return n;
}

std::string Sub(const std::string& body) { return "system\n begin\n" + body + " end\n"; }

class SubsystemTextForm : public ::testing::Test {
 protected:
  void SetUp() override { RegisterBuiltInVarKinds(); }
  TFakeSchemeProgramServices program;
  TTestBlockCreation creation;
};

TEST_F(SubsystemTextForm, RootAndUnnamedSubsystemsWriteNeitherIdNorName) {
  TMacroBlock root(nullptr, std::string(), false);
  auto* child = new TMacroBlock(&root, "S", false);
  child->SetName(std::string());
  const std::string text = SaveRootText(root);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "system");
  // The child got an id on the way out, and has no name to write.
  EXPECT_NE(text.find("    system id " + std::to_string(child->Id) + "\r\n"), std::string::npos);
}

// A block whose text form cannot be written: once armed, asking its kind
// (the first thing its writer does) throws.
class TUnwritableBlock : public TRecordingBlock {
 public:
  using TRecordingBlock::TRecordingBlock;
  int32_t GetKind() const override {
    if (Armed) throw std::runtime_error("no room");
    return TRecordingBlock::GetKind();
  }
  bool Armed = false;
};

std::vector<QString>& ShownSaveBoxes() {
  static std::vector<QString> boxes;
  return boxes;
}

int RecordSaveBox(const QString& text, const QString&, int) {
  ShownSaveBoxes().push_back(text);
  return 1;
}

TEST_F(SubsystemTextForm, AChildThatCannotBeWrittenIsNamedAndMarkedAndTheRestIsWritten) {
  TMacroBlock root(nullptr, std::string(), false);
  auto* bad = new TUnwritableBlock(&root, "bad", nullptr);
  new TMacroBlock(&root, "good", false);
  bad->EnsureId();
  bad->Armed = true;
  ShownSaveBoxes().clear();
  const TMessageBoxPresenter previous = GetMessageBoxPresenter();
  SetMessageBoxPresenter(&RecordSaveBox);
  const std::string text = SaveRootText(root);
  SetMessageBoxPresenter(previous);
  bad->Armed = false;
  ASSERT_EQ(ShownSaveBoxes().size(), 1u);
  EXPECT_EQ(ShownSaveBoxes()[0], QStringLiteral("Block save exception: %1").arg(bad->Id));
  EXPECT_NE(text.find("; $$$$ WRITE ERROR"), std::string::npos);
  EXPECT_NE(text.find("\"good\""), std::string::npos) << text;
}

TEST_F(SubsystemTextForm, LayerLines) {
  TSchemeTextSource source(Sub(
      "  layers\n   begin\n    layer id 2 name \"First\" transid 9\n    layer id 2 name \"Again\"\n"
      "    layer id 3\n    layer name \"NoId\"\n    config layers =2 *3 ~4 -5 end\n"
      "    config name \"C\" current layers -3 end\n   end\n"));
  auto root = LoadRootText(source);
  ASSERT_EQ(root->Layers.size(), 2u);
  EXPECT_EQ(root->Layers[0]->Name.GetUtf8(), "First");
  EXPECT_EQ(root->Layers[0]->TransId, 9);
  EXPECT_EQ(root->Layers[1]->Id, 3);  // kept without a name
  EXPECT_EQ(root->Layers[1]->Name.GetUtf8(), "");
  EXPECT_EQ(root->LayerTransId, 9);   // the highest one seen
  const auto errors = source.Errors();
  EXPECT_EQ(CountWith(errors, "слой 2 уже описан"), 1);
  EXPECT_EQ(CountWith(errors, "слишком много слоев в конфигурации \"x\""), 2);
  EXPECT_EQ(errors.size(), 3u);
  ASSERT_EQ(root->LayerConfigs.size(), 2u);
  EXPECT_EQ(root->LayerConfigs[0]->Name.GetUtf8(), "x");
  EXPECT_EQ(root->LayerConfigs[0]->CurrentLayer, 2);
  EXPECT_EQ(root->CurrentConfig, 1);
  // A short entry list keeps the order the configuration was made with for
  // the rest.
  const TConfig& c = *root->LayerConfigs[1];
  EXPECT_EQ(c.Order, (std::vector<int32_t>{3, 2}));
  EXPECT_EQ(c.Marks, (std::vector<uint8_t>{lmHidden, lmEditable}));
}

TEST_F(SubsystemTextForm, ConfigurationOrderKeepsEveryLayerOnce) {
  TSchemeTextSource source(Sub(
      "  layers\n   begin\n    layer id 1\n    layer id 2\n    layer id 3\n"
      "    config name \"C\" current layers -20 =2 *2 ~1 end\n   end\n"));
  auto root = LoadRootText(source);
  const TConfig& c = *root->LayerConfigs[0];
  EXPECT_EQ(c.Order, (std::vector<int32_t>{2, 1, 3}));
  EXPECT_EQ(c.Marks, (std::vector<uint8_t>{lmEditable, lmLocked, lmEditable}));
  EXPECT_EQ(c.CurrentLayer, 2);
  EXPECT_EQ(source.Errors().size(), 1u);  // one for the section: 20 and the second 2
}

TEST_F(SubsystemTextForm, LayersAndConfigurationsWithoutNamesSurviveARoundTrip) {
  TMacroBlock root(nullptr, std::string(), false);
  root.Layers[0]->Name.SetUtf8(std::string());
  root.LayerConfigs[0]->Name.SetUtf8(std::string());
  auto* block = new TRecordingBlock(&root, "B", nullptr, bkModel);
  block->LayerId = root.Layers[0]->Id;
  TSchemeTextSource source(SaveRootText(root));
  auto loaded = LoadRootText(source);
  ASSERT_EQ(loaded->Layers.size(), 1u);
  EXPECT_EQ(loaded->Layers[0]->Name.GetUtf8(), "");
  EXPECT_EQ(loaded->LayerConfigs[0]->Name.GetUtf8(), "");
  EXPECT_EQ(loaded->FirstChild->LayerId, root.Layers[0]->Id);
}

TEST_F(SubsystemTextForm, ZoomMustBeAPositiveNumber) {
  struct Case {
    const char* line;
    double zoom;
    int errors;
  };
  const Case cases[] = {
      {"zoom 150", 1.5, 0}, {"zoom 0", 1.0, 1},   {"zoom -20", 1.0, 1},
      {"zoom abc", 1.0, 1}, {"zoom 1e400", 1.0, 1}, {"zoom nan", 1.0, 1},
  };
  for (const Case& c : cases) {
    TSchemeTextSource source(Sub(std::string("  editor\n   begin\n    ") + c.line + "\n   end\n"));
    auto root = LoadRootText(source);
    EXPECT_EQ(root->Zoom, c.zoom) << c.line;
    EXPECT_TRUE(std::isfinite(root->Zoom));
    EXPECT_EQ(static_cast<int>(source.Errors().size()), c.errors) << c.line;
  }
}

TEST_F(SubsystemTextForm, EditorWindowLine) {
  TSchemeTextSource source(Sub(
      "  editor\n   begin\n    window pos 1 2 size 3 4 buttons modebar 9 9 classfilters 1 70 "
      "noedit\n    window bogus\n    noauto\n   end\n"));
  auto root = LoadRootText(source);
  const uint32_t bars = efPrintBar | efLayerBar | efZoomBar | efDisplayBar | efCalcBar;
  EXPECT_EQ(root->EditorFlags & bars, bars);
  EXPECT_EQ(root->LayerBarPos[0], -1);
  EXPECT_EQ(root->CalcBarPos[1], -1);
  EXPECT_EQ(root->PrintBarPos[0], 9);  // "modebar" is the print bar
  EXPECT_EQ(root->FilterPanelSize, 70);
  EXPECT_TRUE(root->EditorFlags & 0x4000000);
  EXPECT_TRUE(root->EditorFlags & 0x1000000);
  EXPECT_EQ(root->WinHeight, 4);
  EXPECT_EQ(source.Errors().size(), 1u);

  // All bars at their default places write back as "buttons".
  TSchemeTextSource plain(Sub("  editor\n   begin\n    window buttons\n   end\n"));
  const std::string text = SaveRootText(*LoadRootText(plain));
  EXPECT_NE(text.find(" buttons"), std::string::npos);
  EXPECT_EQ(text.find("layerbar"), std::string::npos);
  EXPECT_NE(SaveRootText(*root).find("printbar 9 9 layerbar -1 -1"), std::string::npos);

  // Some bars at their default places keep their own words: "buttons" would
  // read back with the hidden bars shown.
  TSchemeTextSource some(Sub("  editor\n   begin\n    window printbar -1 -1 status\n   end\n"));
  auto one = LoadRootText(some);
  const std::string oneText = SaveRootText(*one);
  EXPECT_NE(oneText.find("printbar -1 -1 status"), std::string::npos) << oneText;
  EXPECT_EQ(oneText.find("buttons"), std::string::npos) << oneText;
  TSchemeTextSource again(oneText);
  EXPECT_EQ(LoadRootText(again)->EditorFlags & bars, efPrintBar);
}

// Fonts of the editor lines, read one scheme after another in one program
// run: each scheme gets the font its own line names, also when an earlier
// scheme named another one or the same one.
TEST_F(SubsystemTextForm, EditorFontsFollowEachSchemeRead) {
  struct Case {
    bool Names;  // the block names' line, else the variable names' one
    const char* Font;
    bool Bold;
    bool Italic;
  };
  const Case cases[] = {
      {true, "font \"Tahoma\" size 8", false, false},
      {true, "font \"Tahoma\" size 14 bold", true, false},
      {true, "font \"Tahoma\" size 8", false, false},
      {true, "font \"Courier New\" size 8 italic", false, true},
      {true, "font \"Tahoma\" size 14 bold", true, false},
      {false, "font \"Courier New\" height 9 italic", false, true},
      {false, "font \"Tahoma\" height 9", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Font);
    const std::string line = std::string(c.Names ? "blocknames " : "varnames ") + c.Font;
    TSchemeTextSource source(Sub("  editor\n   begin\n    " + line + "\n   end\n"));
    auto root = LoadRootText(source);
    EXPECT_TRUE(source.Errors().empty());
    const QFont& font = c.Names ? root->BlockNameFont : root->VarNameFont;
    EXPECT_EQ(font.bold(), c.Bold);
    EXPECT_EQ(font.italic(), c.Italic);
    // What is written back names the font read.
    EXPECT_NE(SaveRootText(*root).find(c.Font), std::string::npos);
  }
}

// The block-name font's colour is the colour block names are drawn in: it
// is read, written back and read again; black is not written at all.
TEST_F(SubsystemTextForm, BlockNameColourTravelsWithItsFont) {
  struct Case {
    const char* Line;
    uint32_t Color;
    const char* Written;  // the font phrase written back
  };
  const Case cases[] = {
      {"blocknames font \"Tahoma\" size 8 color 3368601", 3368601,
       "font \"Tahoma\" size 8 color 3368601"},
      {"blocknames font \"Tahoma\" size 8 bold color 255", 255, "font \"Tahoma\" size 8 bold color 255"},
      {"blocknames font \"Tahoma\" size 8", 0, "font \"Tahoma\" size 8\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    TSchemeTextSource source(Sub("  editor\n   begin\n    " + std::string(c.Line) + "\n   end\n"));
    auto root = LoadRootText(source);
    EXPECT_TRUE(source.Errors().empty());
    EXPECT_EQ(root->BlockNameColor, c.Color);
    const std::string text = SaveRootText(*root);
    EXPECT_NE(text.find(c.Written), std::string::npos) << text;
    TSchemeTextSource again(text);
    EXPECT_EQ(LoadRootText(again)->BlockNameColor, c.Color);
  }
}

TEST_F(SubsystemTextForm, ConnectionsWithoutPointsAreDeleted) {
  TSchemeTextSource source(Sub(
      "  content\n   begin\n    bus name \"B1\"\n     begin\n     end\n    conn\n     begin\n"
      "     end\n   end\n"));
  auto root = LoadRootText(source);
  EXPECT_EQ(root->FirstConn, nullptr);
  const auto errors = source.Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("шина \"B1\" не описана"), std::string::npos);
}

// A bus the subsystem does not define is deleted after its content is read;
// the ends on it are let go of then, with the notices on or off (as while a
// scheme file or a transfer stream is read): an end left naming the deleted
// bus is written without a bus and reads back as a free point.
TEST_F(SubsystemTextForm, EndsOnABusNotDefinedAreLetGoWithTheNoticesOnOrOff) {
  for (const bool notices : {true, false}) {
    SCOPED_TRACE(notices ? "notices on" : "notices off");
    TSchemeTextSource source(Sub(
        "  content\n   begin\n    conn\n     begin\n      points\n       begin\n"
        "        id 0 pos 0 0\n        id 1 bus \"B\" pos 40 0\n       end\n"
        "      lines\n       begin\n        line 0 1\n       end\n     end\n"
        "    bus name \"B\"\n     begin\n     end\n   end\n"));
    auto root = std::make_unique<TMacroBlock>(nullptr, std::string(), true);
    root->SetNoticesEnabled(notices);
    TLoadParameters params;
    params.KeepIds = true;
    LoadBlockText(*root, source, params);
    TConnection* end = root->FirstConn;
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->Next, nullptr);  // the bus is gone
    EXPECT_EQ(CountWith(source.Errors(), "шина \"B\" не описана"), 1);
    EXPECT_EQ(SaveRootText(*root).find("bus \"B\""), std::string::npos);
  }
}

TEST_F(SubsystemTextForm, ClassFiltersAreWrittenOnlyWhenSwitchedOnAndKeptOnlyWithIds) {
  struct TFilterServices : TFakeSchemeProgramServices {
    bool ClassFiltersOn() override { return On; }
    bool On = false;
  } services;
  TMacroBlock root(nullptr, std::string(), false);
  root.FilterStates.Active = StatesOfFilterIds({4});
  root.FilterStates.Inactive = StatesOfFilterIds({6, 7});
  EXPECT_EQ(SaveRootText(root).find("classfilters"), std::string::npos);
  services.On = true;
  const std::string text = SaveRootText(root);
  EXPECT_NE(text.find("classfilters data 1 2\r\n   begin\r\n    on id 4\r\n    off id 6\r\n"),
            std::string::npos);
  TSchemeTextSource kept(text);
  auto withIds = LoadRootText(kept);
  EXPECT_EQ(FilterIdsOfStates(withIds->FilterStates.Inactive), (std::vector<int32_t>{6, 7}));
  TLoadParameters fresh;
  TSchemeTextSource dropped(text);
  auto withoutIds = LoadRootText(dropped, &fresh);
  EXPECT_TRUE(withoutIds->FilterStates.Empty());
}

// Every load error the block and subsystem readers give, once each, on the
// line that causes it.
TEST_F(SubsystemTextForm, EveryLoadErrorOnItsLine) {
  const char* text =
      "system\n"                                                 // 1
      " begin\n"                                                 // 2
      "  layers\n"                                               // 3
      "   begin\n"                                               // 4
      "    layer id 1 name \"L\"\n"                              // 5
      "    layer id 1 name \"L2\"\n"                             // 6 LayerAlreadyDefined
      "    config name \"C\" current layers =1 *7 end\n"         // 7 TooManyLayersInConfig
      "   end\n"                                                 // 8
      "  editor\n"                                               // 9
      "   begin\n"                                               // 10
      "    wallpaper file \"/nonexistent/zpx/wall.bmp\"\n"       // 11 FileNotFound
      "    wallpaper file \"/proc/version\"\n"                   // 12 FileReadError
      "    grid sparkle\n"                                       // 13 syntax (editor)
      "   end\n"                                                 // 14
      "  content\n"                                              // 15
      "   begin\n"                                               // 16
      "    dllblock name \"A\"\n"                                // 17
      "     begin\n"                                             // 18
      "      vars\n"                                             // 19
      "       begin\n"                                           // 20
      "        double name \"x\" in\n"                           // 21
      "       end\n"                                             // 22
      "      auto\n"                                             // 23
      "       begin\n"                                           // 24
      "        var \"x\" ctrl \"missing\"\n"                     // 25 VarNotFound
      "       end\n"                                             // 26
      "     end\n"                                               // 27
      "    dllblock name \"A\"\n"                                // 28 BlockRenamed
      "     begin\n"                                             // 29
      "      options sparkle\n"                                  // 30 syntax (block)
      "     end\n"                                               // 31
      "    input\n"                                              // 32
      "     begin\n"                                             // 33
      "      vars\n"                                             // 34
      "       begin\n"                                           // 35
      "        double name \"a\" out\n"                          // 36
      "        double name \"b\" out\n"                          // 37
      "       end\n"                                             // 38 MultipleVarsInIOBlock
      "      auto\n"                                             // 39 WrongPlaceForAutoSection
      "       begin\n"                                           // 40
      "       end\n"                                             // 41
      "     end\n"                                               // 42
      "    bus name \"B\"\n"                                     // 43
      "     begin\n"                                             // 44
      "     end\n"                                               // 45
      "   end\n"                                                 // 46
      " end\n";                                                  // 47 BusNotDefined
  TSchemeTextSource source(text);
  TLoadParameters params;
  params.KeepIds = true;
  params.ReportRenames = true;
  auto root = LoadRootText(source, &params);
  const std::vector<std::pair<std::string, int32_t>> expected = {
      {"слой 1 уже описан", 6},
      {"слишком много слоев", 7},
      {"не существует", 11},
      {"Ошибка чтения из файла", 12},
      {"<editor>: ошибка синтаксиса", 13},
      {"переменная \"missing\" отсутствует", 25},
      {"имя изменено на _dup1", 28},
      {":_dup1: ошибка синтаксиса", 30},
      {"только одна переменная", 38},
      {"раздел auto может находиться только внутри dllblock", 39},
      {"шина \"B\" не описана", 47},
  };
  const auto errors = source.Errors();
  const std::vector<int32_t>& lines = source.reader.ErrorLineNumbers();
  ASSERT_EQ(errors.size(), expected.size());
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NE(errors[i].find(expected[i].first), std::string::npos) << errors[i];
    EXPECT_EQ(lines[i], expected[i].second) << errors[i];
  }
}

// The fixture of the round trip test, shortened and damaged in every way:
// each load gives errors or a partial tree, never a crash, and what it gives
// can be written again.
const char kDamageFixture[] =
    "system\n begin\n  layers\n   begin\n    layer id 1 name \"L\"\n"
    "    config name \"C\" current layers =1 end\n   end\n  editor\n   begin\n"
    "    window pos 0 0 size 10 10\n    zoom 200\n   end\n  content\n   begin\n"
    "    dllblock name \"M\" id 3\n     begin\n      pos 1 2\n      comment \"a\"+\n       +\"b\"\n"
    "      vars\n       begin\n        double name \"d\" in default \"1\"\n"
    "        matrix int name \"m\" default \"[2] 1 2\"\n       end\n      auto\n       begin\n"
    "        var \"d\" ctrl \"Start\"\n       end\n      dll file \"a\" func \"b\" draw\n"
    "      dlldata text\n       x\n      enddlldata\n      blob 1 2 1\n       0A0B\n      endblob\n"
    "     end\n    system name \"S\" id 4\n     begin\n      layers\n       begin\n"
    "        layer id 1 name \"L\"\n       end\n      content\n       begin\n"
    "        input name \"I\"\n         begin\n         end\n       end\n     end\n   end\n end\n";

std::vector<std::string> SplitKeepingEnds(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

void LoadAndSaveAgain(const std::string& text) {
  TSchemeTextSource source(text);
  auto root = LoadRootText(source);
  SaveRootText(*root);
  EXPECT_TRUE(root->Layers.empty() || root->DefaultLayerId() != 0);
}

TEST_F(SubsystemTextForm, DamagedTextsGiveErrorsAndAPartialTree) {
  const auto lines = SplitKeepingEnds(kDamageFixture);
  // Cut after every line: a text that ends early is reported as such by
  // the file reader (false); here the tree read so far must stay usable.
  for (size_t n = 1; n < lines.size(); ++n) {
    std::string cut;
    for (size_t i = 0; i < n; ++i) cut += lines[i];
    TSchemeTextSource source(cut);
    TLoadParameters params;
    params.KeepIds = true;
    auto root = std::make_unique<TMacroBlock>(nullptr, std::string(), true);
    EXPECT_FALSE(LoadBlockText(*root, source, params)) << n;
    SaveRootText(*root);
  }
  // Random bytes in each line in turn.
  std::mt19937 random(27);
  for (size_t n = 0; n < lines.size(); ++n) {
    for (int round = 0; round < 4; ++round) {
      std::vector<std::string> damaged = lines;
      for (char& c : damaged[n])
        if (c != '\n' && random() % 3 == 0) c = static_cast<char>(random() % 256);
      std::string text;
      for (const auto& l : damaged) text += l;
      LoadAndSaveAgain(text);
    }
  }
  // A "begin" without its "end" inside a block and inside a section.
  LoadAndSaveAgain(Sub("  content\n   begin\n    dllblock\n     begin\n      vars\n       begin\n"));
  LoadAndSaveAgain(Sub("  content\n   begin\n    dllblock\n     begin\n      begin\n       pos 1 1\n"
                       "     end\n   end\n"));
}

}  // namespace
