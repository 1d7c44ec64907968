// The model block properties without widgets: the lock of library blocks,
// the name checks, the working copies and what OK writes into the block
// and tells its model, in one undo step.

#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "execution/block_model_frames.h"
#include "execution/dll_block_props.h"
#include "execution/dll_block_props_host.h"
#include "execution/model_block.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "scheme/block_look_edit_hooks.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "tests/common/fake_dll_block_props_host.h"
#include "tests/scheme/block_props_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

std::vector<std::string>& PropsBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}
int& PropsBoxAnswer() {
  static int answer = 1;
  return answer;
}
int PropsFakeBox(const QString& text, const QString&, int) {
  PropsBoxes().push_back(text.toStdString());
  return PropsBoxAnswer();
}

// A connection of the subsystem that hears of renames and names its ends.
class TPropsConnection : public TGivenEndsConnection {
 public:
  using TGivenEndsConnection::TGivenEndsConnection;
  void BlockRenamed(const std::string& oldName, TBlock* block, const TStringPairs*,
                    const TStringPairs*) override {
    Renames.push_back(oldName + ">" + block->NameUtf8());
  }
  std::vector<std::string> Renames;
};

// An auto-compile frame whose answers the test sets.
class TFakeAutoCompFrame : public TAutoCompFrameLogic {
 public:
  void LoadFromBlock(TBlock*, TStructVar**, TNotifyHolder**) override {}
  bool AutocompOn() const override { return On; }
  bool Validate() override { return Valid; }
  void ApplyToBlock(TBlock*) override { ++Applied; }
  bool CompileNeeded() const override { return Compile; }
  bool SourceChanged() const override { return Source; }
  bool On = true;
  bool Valid = true;
  bool Compile = false;
  bool Source = false;
  int Applied = 0;
};

// A model frame whose answers the test sets.
class TFakeDllFrame : public TDllPropFrameLogic {
 public:
  void LoadFromBlock(TBlock*) override {}
  bool HasModel() const override { return Model; }
  bool SetupChecked() const override { return Setup; }
  bool ModelChanged() const override { return Changed; }
  void StoreFlags(uint32_t& flags) const override { flags |= bmMouse; }
  void ApplyModel(TBlock*) override { ++Applied; }
  bool Model = true;
  bool Setup = true;
  bool Changed = false;
  int Applied = 0;
};

TVar* PropsVar(char letter, const char* name, uint8_t dir) {
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->DirLetter = dir;
  return var;
}

class DllBlockPropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInVarKinds();
    PropsBoxes().clear();
    PropsBoxAnswer() = 1;
    previous = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&PropsFakeBox);
    host.Undo = true;
    dllBlockPropsHostInstalled_.emplace(InstallDllBlockPropsHost, &host);
    block = new TDllBlock(&root, "M");
    other = new TDllBlock(&root, "Other");
    // Inputs a (menu) and b, output y, internal s; a is run-marked.
    auto* vars = new TStructVar();
    vars->AppendField(PropsVar('D', "a", 'I'));
    vars->AppendField(PropsVar('D', "b", 'i'));
    vars->AppendField(PropsVar('D', "y", 'o'));
    vars->AppendField(PropsVar('I', "s", 0));
    vars->GetField(0)->RunMark = 1;
    block->SetVarStruct(vars, nullptr, nullptr, true);
    block->SetVarValueTextByPath("y", "2.5");
    connection = new TPropsConnection(&root, {{"M", "y", false, nullptr}, {"Other", "u", true, nullptr}});
    block->CompileConnections();
  }
  void TearDown() override {
    dllBlockPropsHostInstalled_.reset();
    SetMessageBoxPresenter(previous);
  }
  void MakeLibraryBlock() { AttachTestModel(*block); }

  TEngineTestScope scope;
  TFakeDllBlockPropsHost host{TFakeDllBlockPropsHost::kNotInstalled};
  TMessageBoxPresenter previous = nullptr;
  TMacroBlock root{nullptr, "root", false};
  TDllBlock* block = nullptr;
  TDllBlock* other = nullptr;
  TPropsConnection* connection = nullptr;
  std::optional<TInstallScope<TDllBlockPropsHost*>> dllBlockPropsHostInstalled_;
};

TEST_F(DllBlockPropsTest, LibraryBlockOpensLockedUntilUnlocked) {
  MakeLibraryBlock();
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  EXPECT_EQ(props.Page, bpWarning);
  EXPECT_TRUE(props.WarningShown());
  EXPECT_TRUE(props.Controls.HelpButtonsVisible);
  EXPECT_FALSE(props.Controls.PageVisible[bpDll]);
  EXPECT_FALSE(props.Controls.StartEnabled);
  EXPECT_FALSE(props.Controls.DllLookEnabled);

  // The "?" buttons and the variables button are refused and lead back.
  props.Page = bpVars;
  EXPECT_FALSE(props.ChangeVarsClick());
  EXPECT_EQ(props.Page, bpWarning);
  props.Page = bpGeneral;
  props.LockedClick();
  EXPECT_EQ(props.Page, bpWarning);
  ASSERT_EQ(PropsBoxes().size(), 2u);
  EXPECT_EQ(PropsBoxes()[0],
            "Изменение важных для работы параметров библиотечного блока сейчас запрещено");

  // Unlocking with "never show" switches the setting off at once.
  props.NeverShowWarning = true;
  props.AllowEdit();
  EXPECT_FALSE(host.LibBlockProp);
  EXPECT_FALSE(props.WarningShown());
  EXPECT_FALSE(props.Controls.HelpButtonsVisible);
  EXPECT_EQ(props.Page, bpGeneral);
  EXPECT_TRUE(props.Controls.PageVisible[bpDll]);
  EXPECT_TRUE(props.Controls.StartEnabled);
  EXPECT_TRUE(props.ChangeVarsClick());
}

TEST_F(DllBlockPropsTest, WhichBlocksOpenOnTheWarningPage) {
  struct Case {
    const char* name;
    bool model;
    uint8_t state;
    bool setting;
    bool warning;
  } cases[] = {
      {"library block", true, 2, true, true},
      {"setting off", true, 2, false, false},
      {"refused model", true, 1, true, false},
      {"no model", false, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    block->ModelFunc = c.model ? reinterpret_cast<void*>(&TestModel) : nullptr;
    block->ModelState = c.state;
    host.LibBlockProp = c.setting;
    TDllBlockProps props(block, nullptr, nullptr, nullptr);
    EXPECT_EQ(props.WarningShown(), c.warning);
    EXPECT_EQ(props.Page, c.warning ? bpWarning : bpGeneral);
  }
}

TEST_F(DllBlockPropsTest, NeverShowWithoutUnlockingAsksOnOk) {
  for (int answer : {7, 6}) {
    SCOPED_TRACE(answer);
    MakeLibraryBlock();
    host.LibBlockProp = true;
    PropsBoxes().clear();
    PropsBoxAnswer() = answer;
    TDllBlockProps props(block, nullptr, nullptr, nullptr);
    props.NeverShowWarning = true;
    ASSERT_TRUE(props.Apply());
    ASSERT_EQ(PropsBoxes().size(), 1u);
    EXPECT_NE(PropsBoxes()[0].find("Разрешить в дальнейшем"), std::string::npos);
    EXPECT_EQ(host.LibBlockProp, answer != 6);
  }
}

TEST_F(DllBlockPropsTest, ModelEditingOffHidesModelPagesThroughout) {
  MakeLibraryBlock();
  host.ModelEditing = false;
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  EXPECT_FALSE(props.WarningShown());
  EXPECT_EQ(props.Page, bpGeneral);
  auto hidden = [&] {
    EXPECT_FALSE(props.Controls.PageVisible[bpDll]);
    EXPECT_FALSE(props.Controls.PageVisible[bpCompilation]);
    EXPECT_FALSE(props.Controls.ModelGroupsVisible);
    EXPECT_FALSE(props.Controls.HelpButtonsVisible);
  };
  hidden();
  props.LookClick(blSimple);
  props.PageChanged(bpAppearance);
  props.AllowEdit();
  hidden();
}

TEST_F(DllBlockPropsTest, OkWithNothingChangedIsOneUndoStepAndARenameNotice) {
  MakeLibraryBlock();
  host.LibBlockProp = false;
  std::vector<int32_t> modes;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) {
    modes.push_back(mode);
    return 0;
  };
  block->X = 40;
  block->Y = 50;
  const uint32_t options = block->Options;
  const uint32_t flags = block->ModelFlags;
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  modes.clear();
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(host.Steps, (std::vector<std::string>{"begin M", "end"}));
  EXPECT_EQ(connection->Renames, (std::vector<std::string>{"M>M"}));
  EXPECT_EQ(block->X, 40);
  EXPECT_EQ(block->Y, 50);
  EXPECT_EQ(block->Options, options);
  EXPECT_EQ(block->ModelFlags, flags);
  for (int32_t mode : modes) {
    EXPECT_NE(mode, ZPX_BFM_RESIZE);
    EXPECT_NE(mode, ZPX_BFM_RENAME);
    EXPECT_NE(mode, ZPX_BFM_MOVED);
  }
}

TEST_F(DllBlockPropsTest, ChangedSizeGivesOneResizeWithTheBottomRightHandle) {
  MakeLibraryBlock();
  host.LibBlockProp = false;
  block->ModelFlags |= bmDraw;
  block->BlockData.Width = 30;
  block->BlockData.Height = 20;
  std::vector<ZPX_RESIZEDATA> offers;
  int resized = 0;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) {
    if (mode == ZPX_BFM_RESIZE) offers.push_back(*static_cast<ZPX_RESIZEDATA*>(record));
    if (mode == ZPX_BFM_RESIZED) ++resized;
    return 0;
  };
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  EXPECT_EQ(props.LookOptions.Look, blModel);
  EXPECT_TRUE(props.Controls.DllSizeEnabled);
  props.StartWidth = 64;
  ASSERT_TRUE(props.Apply());
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].newWidth, 64);
  EXPECT_EQ(offers[0].newHeight, 20);
  EXPECT_EQ(offers[0].HorzResize, 1);  // handle 6 offers both directions
  EXPECT_EQ(offers[0].VertResize, 1);
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(block->BlockData.Width, 64);
}

TEST_F(DllBlockPropsTest, SizeButtonOnlyForModelDrawnBlocks) {
  MakeLibraryBlock();
  host.LibBlockProp = false;
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  for (int32_t look : {blPicture, blSimple, blModel}) {
    props.LookClick(look);
    EXPECT_EQ(props.Controls.DllSizeEnabled, look == blModel) << look;
  }
  // Without a model the model look gives way to the picture.
  block->ModelFunc = nullptr;
  TDllBlockProps bare(block, nullptr, nullptr, nullptr);
  bare.LookClick(blModel);
  EXPECT_EQ(bare.LookOptions.Look, blPicture);
  EXPECT_FALSE(bare.Controls.DllLookEnabled);
}

TEST_F(DllBlockPropsTest, RectangleTextFollowsTheNameWhileTheyAgree) {
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  ASSERT_EQ(props.SimpleText, "M");
  props.Edit1Change("M2");
  EXPECT_EQ(props.SimpleText, "M2");
  props.Edit1Change(" M3 ");
  EXPECT_EQ(props.SimpleText, "M3");
  props.SimpleText = "label";
  props.Edit1Change("M4");
  EXPECT_EQ(props.SimpleText, "label");
  EXPECT_EQ(props.TypedName, "M4");
}

TEST_F(DllBlockPropsTest, NameChecksRefuseEmptyAndTakenNames) {
  struct Case {
    const char* typed;
    const char* kept;
    const char* message;
  } cases[] = {
      {"  ", "M", "Необходимо указать имя блока"},
      {"Other", "M", "Блок \"Other\" уже есть в подсистеме"},
      {" New ", "New", nullptr},
      {"a:b", "a_b", "BlockNameContainsInvalidChars"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PropsBoxes().clear();
    TDllBlockProps props(block, nullptr, nullptr, nullptr);
    props.Name = c.typed;
    props.Edit1Exit();
    EXPECT_EQ(props.Name, c.kept);
    if (c.message && std::string(c.message) != "BlockNameContainsInvalidChars") {
      ASSERT_EQ(PropsBoxes().size(), 1u);
      EXPECT_EQ(PropsBoxes()[0], c.message);
    } else if (!c.message) {
      EXPECT_TRUE(PropsBoxes().empty());
    } else {
      EXPECT_EQ(PropsBoxes().size(), 1u);
    }
  }
  // OK goes on with the present name after a refused one.
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  props.Name = "Other";
  EXPECT_TRUE(props.Apply());
  EXPECT_EQ(block->NameUtf8(), "M");
}

TEST_F(DllBlockPropsTest, RenameOnOkTellsTheModelAndTheSubsystem) {
  MakeLibraryBlock();
  host.LibBlockProp = false;
  std::vector<std::string> renames;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) {
    if (mode == ZPX_BFM_RENAME) renames.push_back(data->BlockNameA ? data->BlockNameA : "");
    return 0;
  };
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  props.Name = "Renamed";
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(block->NameUtf8(), "Renamed");
  EXPECT_EQ(connection->Renames, (std::vector<std::string>{"M>Renamed"}));
  EXPECT_EQ(renames, (std::vector<std::string>{"Renamed"}));
  EXPECT_EQ(host.Steps.front(), "begin M");
}

TEST_F(DllBlockPropsTest, ControlsMapToFlagBits) {
  struct Case {
    const char* name;
    void (*set)(TDllBlockProps&);
    uint32_t options;
    uint32_t modelFlags;
  } cases[] = {
      {"name hidden", [](TDllBlockProps& p) { p.LookOptions.NameShown = false; }, boNameHidden, 0},
      {"position fixed", [](TDllBlockProps& p) { p.LookOptions.Movable = false; }, boPositionFixed, 0},
      {"translate", [](TDllBlockProps& p) { p.LookOptions.NameTranslate = true; }, boNameTranslated, 0},
      {"hidden block", [](TDllBlockProps& p) { p.LookOptions.Hide = true; }, boHidden, 0},
      {"on signal", [](TDllBlockProps& p) { p.StartEveryCycle = false; }, 0, 0},
      {"every cycle", [](TDllBlockProps& p) { p.StartEveryCycle = true; }, 0, bmCycle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    block->Options = 0;
    block->ModelFlags = 0;
    TDllBlockProps props(block, nullptr, nullptr, nullptr);
    c.set(props);
    ASSERT_TRUE(props.Apply());
    EXPECT_EQ(block->Options, c.options);
    EXPECT_EQ(block->ModelFlags, c.modelFlags);
  }
}

TEST_F(DllBlockPropsTest, LayerChoiceAndABlockOutsideTheConfiguration) {
  root.AddLayer("L2", false, 0);
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  ASSERT_TRUE(props.Controls.LayerEnabled);
  ASSERT_GE(props.LayerPosition, 0);
  props.LayerPosition = 0;
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(block->LayerId, root.ConfigLayerId(0));

  // A layer id the configuration does not list: nothing is selected and
  // the block keeps its layer.
  block->LayerId = 77;
  TDllBlockProps outside(block, nullptr, nullptr, nullptr);
  EXPECT_EQ(outside.LayerPosition, -1);
  ASSERT_TRUE(outside.Apply());
  EXPECT_EQ(block->LayerId, 77);
}

TEST_F(DllBlockPropsTest, RefusedAutoCompileSourceKeepsTheDialogOpen) {
  TFakeAutoCompFrame frame;
  frame.Valid = false;
  uint8_t sourceChanged = 9;
  TDllBlockProps props(block, &sourceChanged, nullptr, &frame);
  EXPECT_EQ(sourceChanged, 0);
  props.Name = "N";
  EXPECT_FALSE(props.Apply());
  EXPECT_EQ(block->NameUtf8(), "M");
  EXPECT_TRUE(host.Steps.empty());
  EXPECT_EQ(frame.Applied, 0);

  frame.Valid = true;
  frame.Compile = true;
  frame.Source = true;
  EXPECT_TRUE(props.Apply());
  EXPECT_EQ(frame.Applied, 1);
  EXPECT_EQ(sourceChanged, 1);
  EXPECT_EQ(host.Steps, (std::vector<std::string>{"begin M", "end", "compile"}));
  EXPECT_EQ(props.DblClickParCaption(), "Открывает окно редактора модели");
}

TEST_F(DllBlockPropsTest, HelpTopicFollowsTheOpenPage) {
  TDllBlockProps props(block, nullptr, nullptr, nullptr);
  const char* topics[] = {"m_DllBlockProp_Warn", "m_DllBlockProp_Gen",  "m_DllBlockProp_App",
                          "m_DllBlockProp_Vars", "m_DllBlockProp_Conn", "m_DllBlockProp_Dll",
                          "m_DllBlockProp_Comp", "m_DllBlockProp_Classes"};
  for (int32_t page = 0; page < bpPageCount; ++page) {
    props.Page = page;
    EXPECT_EQ(props.HelpTopic(), topics[page]);
  }
  props.Page = 99;
  EXPECT_EQ(props.HelpTopic(), "m_DllBlockProp");
}

TEST_F(DllBlockPropsTest, PreviewScaleShrinksLargePicturesOnly) {
  EXPECT_DOUBLE_EQ(TDllBlockProps::PreviewScale(50, 40, 96, 96), 1.0);
  EXPECT_DOUBLE_EQ(TDllBlockProps::PreviewScale(182, 40, 96, 96), 91.0 / 182);
  EXPECT_DOUBLE_EQ(TDllBlockProps::PreviewScale(40, 96, 96, 96), 91.0 / 96);
}

}  // namespace

namespace {

TEST_F(DllBlockPropsTest, DoubleClickSetupNeedsTheModelsSetup) {
  host.LibBlockProp = false;
  block->ModelFlags |= bmAuto | bmLockW | bmDraw;
  TFakeDllFrame frame;
  TDllBlockProps props(block, nullptr, &frame, nullptr);
  EXPECT_TRUE(props.LookOptions.SetupOnDoubleClick);
  EXPECT_TRUE(props.Controls.DblClickSetupEnabled);
  frame.Setup = false;
  props.FrameChanged();
  EXPECT_FALSE(props.Controls.DblClickSetupEnabled);
  EXPECT_FALSE(props.LookOptions.SetupOnDoubleClick);
  EXPECT_TRUE(props.LookOptions.FixWidth);
  frame.Model = false;
  props.FrameChanged();
  EXPECT_FALSE(props.LookOptions.FixWidth);
  EXPECT_FALSE(props.Controls.DllLookEnabled);
  EXPECT_EQ(props.LookOptions.Look, blPicture);
}

TEST_F(DllBlockPropsTest, ChangedModelIsAttachedByTheFrame) {
  host.LibBlockProp = false;
  TFakeDllFrame frame;
  frame.Changed = true;
  TDllBlockProps props(block, nullptr, &frame, nullptr);
  props.LookOptions.SetupOnDoubleClick = true;
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(frame.Applied, 1);
  EXPECT_EQ(block->ModelFlags & (bmMouse | bmAuto), bmMouse | bmAuto);
}

}  // namespace
