// The port block properties dialog driven offscreen through its controls,
// with the layers above the scheme and the picture library faked.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "../scheme/look_edit_fakes.h"
#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/output_block.h"
#include "scheme/scheme_program_services.h"
#include "scheme/ui/block_prop_form_hooks.h"
#include "scheme/ui/input_block_prop_form.h"
#include "tests/common/fake_scheme_program_services.h"
#include "tests/common/page_walk.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/type_letters.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Texts of the boxes shown so far, oldest first. Both presenters of these tests write here, and
// SetUp empties it.
std::vector<std::string>& PropFormBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

// Returned for whatever box is shown, questions included. SetUp puts the value back, so a test may
// change it for itself.
int PropFormBoxAnswer = 6;

// Keeps the text alone; caption and flags are dropped, so these tests recognise a box by its
// wording.
int PropFormFakeBox(const QString& text, const QString&, int) {
  PropFormBoxes().push_back(text.toStdString());
  return PropFormBoxAnswer;
}

// Plays the model and compilation pages. Questions are answered from the public fields, which a
// test may change even while the dialog is open, and the calls that would change a block just add
// a word to the log.
class TPropFormFakePages : public TBlockModelPages {
 public:
  // The two frames are children of the given widget, which deletes them. The log belongs to the
  // hooks object, so page and hook calls land in one string and their order can be compared.
  TPropFormFakePages(QWidget* parent, std::string* log)
      : model_(new QWidget(parent)), compilation_(new QWidget(parent)), log_(log) {}
  QWidget* ModelFrame() override { return model_; }
  QWidget* CompilationFrame() override { return compilation_; }
  bool ModelCanDraw() override { return CanDraw; }
  bool ModelHasSetup() override { return HasSetup; }
  bool SetupChecked() override { return Setup; }
  bool AutoCompOn() override { return AutoComp; }
  bool CheckAutoComp() override { return AutoCompValid; }
  bool ModelChoiceChanged() override { return ModelChanged; }
  bool AutoCompSettingsChanged() override { return AutoCompChanged; }
  std::string ModuleName() override { return Module; }
  void SetAutoCompOff(bool off) override { *log_ += off ? "off;" : "on;"; }
  void ApplyAutoComp(TBlock*) override { *log_ += "autocomp;"; }
  // The two words tell apart the two ways OK can treat the model: attach it, or go through the
  // variables without attaching.
  void ApplyModel(TBlock*, bool attach) override { *log_ += attach ? "attach;" : "varcheck;"; }

  // The defaults describe a block whose model offers nothing special and whose compilation
  // settings pass the check, so OK goes through unless a test says otherwise.
  bool CanDraw = false, HasSetup = false, Setup = false, AutoComp = false;
  bool AutoCompValid = true, ModelChanged = false, AutoCompChanged = false;
  std::string Module;

 private:
  QWidget* model_;
  QWidget* compilation_;
  std::string* log_;
};

// Plays the program around the dialog. Options are plain fields, and calls with an effect are
// written to Log in the order they arrive.
class TPropFormFakeHooks : public TBlockPropFormHooks {
 public:
  TInstallScope<TBlockPropFormHooks*> installed_{InstallBlockPropFormHooks, this};
  bool LayersOn() override { return Layers; }
  bool ShowBlockIds() override { return Ids; }
  bool ShowModelSettings() override { return ModelSettings; }
  bool OpenSysWinOnExtInOutCreation() override { return OpenSysWin; }
  void SetOpenSysWinOnExtInOutCreation(bool on) override {
    OpenSysWin = on;
    Log += "opensyswin;";
  }
  // Configure runs before the pages are handed over, so the dialog meets the test's settings from
  // its first question. Pages is a borrowed pointer: the returned unique_ptr owns the object, so
  // use it only while the dialog lives.
  std::unique_ptr<TBlockModelPages> CreateModelPages(QWidget* parent, TBlock*) override {
    auto pages = std::make_unique<TPropFormFakePages>(parent, &Log);
    Configure(*pages);
    Pages = pages.get();
    return pages;
  }
  void EditPicture(QWidget*, TGraphContainer* picture, TBlock*, const QString& caption) override {
    TLookEditFakes::Of(picture)->Angle = 45.0;  // the editor changes the copy
    Log += "edit:" + caption.toStdString() + ";";
  }
  bool UndoEnabled() override { return Undo; }
  // Logs the block's name at the time of the call beside the old name. "begin:x/x" followed by
  // "end:y" therefore proves that the rename happened between the two calls.
  void BeginBlockEdit(TBlock* block, const std::string& oldName) override {
    Log += "begin:" + block->NameUtf8() + "/" + oldName + ";";
  }
  void EndBlockEdit(TBlock* block) override { Log += "end:" + block->NameUtf8() + ";"; }
  void ResizeBlock(TBlock*, bool byModel, int32_t, int32_t, const TERect&) override {
    Log += byModel ? "resize:model;" : "resize;";
  }
  void CompileModelsIfNeeded() override { Log += "compile;"; }
  // Counted apart from Log, so the exact log strings of the OK order test stay free of it.
  void RefreshToolState() override { ++Refreshes; }
  void OpenHelp(const std::string& topic) override { Log += "help:" + topic + ";"; }

  std::function<void(TPropFormFakePages&)> Configure = [](TPropFormFakePages&) {};
  TPropFormFakePages* Pages = nullptr;
  bool Layers = true, Ids = false, ModelSettings = true, OpenSysWin = false, Undo = false;
  int Refreshes = 0;
  std::string Log;
};

// Builds a variable from its type letters, for example "D" for a double. The built-in kinds are
// registered on each call, so no test depends on another one having run first.
TVar* PropFormVar(const char* type, const char* name) {
  RegisterBuiltInVarKinds();
  size_t position = 0;
  TVar* var = VarFromTypeString(type, position);
  var->Name.SetUtf8(name);
  return var;
}

// Differs from a plain TBlock in its kind alone, which is enough for the dialog to treat it as a
// bus port.
class TPropFormBusPort : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkBusPort; }
};

// Chooses a type as a user would. A missing text fails the assertion and leaves this helper, but
// the calling test goes on.
void PickType(TInputBlockPropForm& form, int32_t box, const QString& text) {
  const int row = form.TypeBoxes[box]->findText(text);
  ASSERT_GE(row, 0) << text.toStdString();
  form.TypeBoxes[box]->setCurrentIndex(row);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the signal
  // is sent by hand.
  Q_EMIT form.TypeBoxes[box]->activated(row);
}

// Types a text and leaves the field. setText alone does not emit editingFinished, so tests that
// skip this helper leave the checking to OK.
void LeaveField(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  Q_EMIT edit->editingFinished();
}

// A subsystem with the input blocks "x" (double) and "z" (int).
class InputBlockPropFormTest : public ::testing::Test {
 protected:
  // The blocks are made in the order x, z, and giving them their variables also gives the parent
  // its fields, so the starting state reads "x:D z:I".
  void SetUp() override {
    PropFormBoxes().clear();
    PropFormBoxAnswer = 6;
    previous = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&PropFormFakeBox);
    x = new TInputBlock(&parent, "x");
    x->SetPortVar(PropFormVar("D", "x"));
    z = new TInputBlock(&parent, "z");
    z->SetPortVar(PropFormVar("I", "z"));
  }
  // The presenter and the help flag are global. Left changed, they would carry over into whatever
  // test runs next.
  void TearDown() override {
    SetMessageBoxPresenter(previous);
    HelpTopicAvailable = 0;
  }
  // Writes the parent's variables as "name:type" pairs in field order, such as "x:D z:I". A parent
  // without a structure gives an empty text.
  std::string ParentFields() {
    std::string text;
    for (int32_t i = 0; parent.VarStruct && i < parent.VarStruct->FieldCount(); ++i)
      text += (i ? " " : "") + parent.VarStruct->GetField(i)->NameUtf8() + ":" +
              parent.VarStruct->GetField(i)->TypeText();
    return text;
  }
  // Declared before the parent block, so the hooks are installed before the blocks exist and go
  // after the parent has been destroyed.
  TPropFormFakeHooks hooks;
  TMessageBoxPresenter previous = nullptr;
  TMacroBlock parent{nullptr, "", false};
  TInputBlock* x = nullptr;
  TInputBlock* z = nullptr;
};

TEST_F(InputBlockPropFormTest, OpensWithTheBlock) {
  x->Remark.SetUtf8("note");
  // The second argument says whether the block already existed, and the third may point to a byte
  // that reports a changed module; null is accepted.
  TInputBlockPropForm form(nullptr, true, nullptr, x);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Параметры входа: x"));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("x"));
  EXPECT_EQ(form.Edit2->text(), QStringLiteral("x"));
  EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("note"));
  EXPECT_EQ(form.TypeBoxes[0]->objectName(), QStringLiteral("ComboBox1"));
  EXPECT_EQ(form.TypeBoxes[0]->currentText(), VarTypeDisplayName('D', false));
  // The boxes below the first stay hidden as long as the type is not a matrix.
  EXPECT_TRUE(form.TypeBoxes[1]->isHidden());
  EXPECT_FALSE(form.GB_Variable->isHidden());
  EXPECT_TRUE(form.CB_OpenSysWindow->isHidden());  // an existing block
  EXPECT_TRUE(form.Button6->isHidden());           // no help
  EXPECT_TRUE(form.Button2->isEnabled());
  EXPECT_TRUE(form.PicRadioButton->isChecked());
  EXPECT_FALSE(form.DllRadioButton->isEnabled());  // no model draws it
}

// The block name field follows the port field as soon as it is left, but the block and the
// parent's structure change only with OK.
TEST_F(InputBlockPropFormTest, RenamingThePortRenamesBlockThenParentInput) {
  TInputBlockPropForm form(nullptr, true, nullptr, x);
  LeaveField(form.Edit2, QStringLiteral("y"));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("y"));  // at once, before OK
  EXPECT_EQ(x->NameUtf8(), "x");
  EXPECT_EQ(ParentFields(), "x:D z:I");
  form.Button2->click();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(x->NameUtf8(), "y");
  EXPECT_EQ(ParentFields(), "y:D z:I");
  EXPECT_TRUE(PropFormBoxes().empty());
}

// Covers a name that is not an identifier and one that is taken. In the second the quoted part is
// a remark, so the name compared is z and clashes with the other input.
TEST_F(InputBlockPropFormTest, RefusedVariableNamesRestoreTheField) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {{"2x", "2x"}, {"z \"remark\"", "VariableAlreadyExistsInSystem"}};
  for (const auto& c : cases) {
    // Emptied for each case, so the count of one below belongs to this case.
    PropFormBoxes().clear();
    TInputBlockPropForm form(nullptr, true, nullptr, x);
    LeaveField(form.Edit2, QString::fromUtf8(c.text));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("x")) << c.text;
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("x")) << c.text;
    ASSERT_EQ(PropFormBoxes().size(), 1u) << c.text;
    // This table entry is a key, not the shown wording, so the box is searched for the translated
    // text instead. It must quote z without the remark.
    if (std::string(c.message) == "VariableAlreadyExistsInSystem") {
      EXPECT_NE(PropFormBoxes()[0].find("с именем \"z\" уже есть"), std::string::npos);
    } else {
      EXPECT_NE(PropFormBoxes()[0].find(c.message), std::string::npos) << PropFormBoxes()[0];
    }
  }
  EXPECT_EQ(ParentFields(), "x:D z:I");
}

// The field that the presenter below leaves a second time; null switches this off.
QLineEdit* PropFormFieldLeftAgain = nullptr;

// The signal goes out before the text is recorded. If the dialog checked the field again at this
// point, it would open another box from inside this one, and so on without end.
int PropFormBoxTakingFocus(const QString& text, const QString& caption, int flags) {
  // Showing the box takes the focus from the field, which is left again.
  if (PropFormFieldLeftAgain) Q_EMIT PropFormFieldLeftAgain->editingFinished();
  return PropFormFakeBox(text, caption, flags);
}

TEST_F(InputBlockPropFormTest, RefusalIsShownOnceWhileItsBoxHoldsTheFocus) {
  SetMessageBoxPresenter(&PropFormBoxTakingFocus);
  TInputBlockPropForm form(nullptr, true, nullptr, x);
  PropFormFieldLeftAgain = form.Edit2;
  LeaveField(form.Edit2, QStringLiteral("2x"));
  PropFormFieldLeftAgain = form.Edit1;
  LeaveField(form.Edit1, QStringLiteral("z"));
  // The field belongs to the local form, so the pointer must not outlast it.
  PropFormFieldLeftAgain = nullptr;
  // Two refused fields, one box each.
  EXPECT_EQ(PropFormBoxes().size(), 2u);
  EXPECT_EQ(form.Edit2->text(), QStringLiteral("x"));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("x"));
}

TEST_F(InputBlockPropFormTest, TakenBlockNameIsRefusedAndOkStaysOpen) {
  TInputBlockPropForm form(nullptr, true, nullptr, x);
  // Set without leaving the field, so the check that refuses the name is the one made by OK.
  form.Edit1->setText(QStringLiteral("z"));
  form.Button2->click();
  EXPECT_EQ(form.result(), 0);  // still open
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("x"));
  ASSERT_EQ(PropFormBoxes().size(), 1u);
  EXPECT_NE(PropFormBoxes()[0].find("Блок \"z\""), std::string::npos);
}

// Each matrix entry contributes one M and opens the next box, and the last box gives the element
// type. Matrix, matrix, F therefore becomes "MMF".
TEST_F(InputBlockPropFormTest, MatrixEntriesOpenTheNextBoxesAndOkBuildsTheType) {
  TInputBlockPropForm form(nullptr, true, nullptr, x);
  PickType(form, 0, TVarTypeChain::MatrixEntryText());
  EXPECT_FALSE(form.TypeBoxes[1]->isHidden());
  PickType(form, 1, TVarTypeChain::MatrixEntryText());
  EXPECT_FALSE(form.TypeBoxes[2]->isHidden());
  PickType(form, 2, VarTypeDisplayName('F', false));
  form.Edit2->setText(QStringLiteral("x \"speed\""));
  form.Button2->click();
  ASSERT_EQ(form.result(), 1);
  ASSERT_TRUE(x->PortVar());
  EXPECT_EQ(x->PortVar()->TypeText(), "MMF");
  EXPECT_EQ(x->PortVar()->ShowRemMark, 1);  // the remark was quoted
  EXPECT_EQ(ParentFields(), "x:MMF z:I");
  // A plain type in the first box closes the boxes below again.
  TInputBlockPropForm again(nullptr, true, nullptr, x);
  // The stored "MMF" fills three boxes when the dialog opens again.
  EXPECT_FALSE(again.TypeBoxes[2]->isHidden());
  PickType(again, 0, VarTypeDisplayName('I', false));
  EXPECT_TRUE(again.TypeBoxes[1]->isHidden());
  EXPECT_TRUE(again.TypeBoxes[2]->isHidden());
}

TEST_F(InputBlockPropFormTest, BusPortHidesTheVariableAndRenamesTheBlockOnly) {
  auto* port = new TPropFormBusPort(&parent, "bus");
  TInputBlockPropForm form(nullptr, true, nullptr, port);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Параметры ввода шины: bus"));
  EXPECT_TRUE(form.GB_Variable->isHidden());
  form.Edit1->setText(QStringLiteral("bus2"));
  // click() needs an enabled button, not a visible one, so this reaches the handler even while the
  // help button is hidden.
  form.Button6->click();
  form.Button2->click();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(port->NameUtf8(), "bus2");
  // A bus port has no variable of its own in the parent, so its rename leaves the fields alone.
  EXPECT_EQ(ParentFields(), "x:D z:I");
  EXPECT_NE(hooks.Log.find("help:m_InputBlockPropBus;"), std::string::npos);
}

// A plain block has no port to describe: the caption says so, and OK stays disabled.
TEST_F(InputBlockPropFormTest, NoPortBlockCannotBeAccepted) {
  auto* plain = new TBlock(&parent, "p");
  TInputBlockPropForm form(nullptr, true, nullptr, plain);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("#ERROR p"));
  EXPECT_FALSE(form.Button2->isEnabled());
}

// The dialog works on copies of the look. The fake editor turns its copy to 45 degrees and the
// copy is then cleared, yet after Cancel the block still has picture 1 at angle 0.
TEST_F(InputBlockPropFormTest, CancelAfterPictureEditLeavesTheBlockPicture) {
  TLookEditFakes pictures;
  x->Picture = pictures.Make<TGraphContainer>(1);
  {
    TInputBlockPropForm form(nullptr, true, nullptr, x);
    form.B_ChangePicture->click();
    EXPECT_NE(hooks.Log.find("edit:Картинка: блок x;"), std::string::npos) << hooks.Log;
    form.B_ClearPicture->click();  // asked, and answered yes
    EXPECT_EQ(PropFormBoxes().size(), 1u);
    form.Button1->click();
    EXPECT_EQ(form.result(), 2);
  }
  EXPECT_EQ(TLookEditFakes::Of(x->Picture)->Number, 1);
  EXPECT_EQ(TLookEditFakes::Of(x->Picture)->Angle, 0.0);
  EXPECT_EQ(pictures.Live.size(), 1u);  // the dialog's copies went
  // The fixture's block outlives the local fakes, so its picture is deleted while they still
  // exist.
  x->DeletePicture();
}

TEST_F(InputBlockPropFormTest, OkHandsTheEditedPictureToTheBlock) {
  TLookEditFakes pictures;
  TInputBlockPropForm form(nullptr, true, nullptr, x);
  EXPECT_FALSE(form.B_ClearPicture->isEnabled());
  form.B_ChangePicture->click();  // a new picture is made for the editor
  EXPECT_TRUE(form.B_ClearPicture->isEnabled());
  EXPECT_TRUE(form.PointCheckBox->isEnabled());
  form.A_Edit->setValue(30.0);  // the frame's angle is the one the block keeps
  form.Button2->click();
  ASSERT_TRUE(x->Picture);
  EXPECT_EQ(TLookEditFakes::Of(x->Picture)->Number, 50);
  // The editor left 45 on the picture and the angle field says 30; the field wins.
  EXPECT_EQ(TLookEditFakes::Of(x->Picture)->Angle, 30.0);
  EXPECT_NE(hooks.Log.find("resize;"), std::string::npos);
  x->DeletePicture();
}

TEST_F(InputBlockPropFormTest, RefusedTextRectangleKeepsThePicture) {
  TLookEditFakes pictures;
  x->Picture = pictures.Make<TGraphContainer>(1);
  // Installs itself through the inherited member. It is built after the fixture's hooks and before
  // the form, so the form asks this one.
  struct TRefusing : TPropFormFakeHooks {
    bool ConfirmSimpleDisp(QWidget*, TGraphContainer*) override { return false; }
  } refusing;
  TInputBlockPropForm form(nullptr, true, nullptr, x);
  form.SimpleDispRadioButton->click();
  // A refused choice must bring the radio buttons back to the picture, not just keep the other
  // group hidden.
  EXPECT_TRUE(form.PicRadioButton->isChecked());
  EXPECT_TRUE(form.GroupBox_SimpleDisp->isHidden());
  x->DeletePicture();
}

// A block has one look at a time: once the text rectangle is turned into a picture, OK stores the
// picture and leaves SimpleDisp null.
TEST_F(InputBlockPropFormTest, TextRectangleFollowsTheNameAndBecomesAPicture) {
  TLookEditFakes pictures;
  auto* simple = pictures.Make<TBlockSimpleDispParams>(2);
  TLookEditFakes::Of(simple)->Text = "x";
  x->SimpleDisp = simple;
  {
    TInputBlockPropForm form(nullptr, true, nullptr, x);
    EXPECT_TRUE(form.SimpleDispRadioButton->isChecked());
    EXPECT_FALSE(form.GroupBox_SimpleDisp->isHidden());
    EXPECT_TRUE(form.GroupBox_PicParam->isHidden());
    form.Edit1->setText(QStringLiteral("xy"));
    // The text follows the name field while typing, in the dialog's copy; the block receives it
    // with OK.
    EXPECT_EQ(TLookEditFakes::Of(form.Look.SimpleDisp())->Text, "xy");
    form.Button2->click();
  }
  ASSERT_TRUE(x->SimpleDisp);
  EXPECT_EQ(TLookEditFakes::Of(x->SimpleDisp)->Text, "xy");
  {
    // The text rectangle drawn as a picture goes to the picture editor.
    TInputBlockPropForm form(nullptr, true, nullptr, x);
    form.B_ChangePicture->click();
    EXPECT_TRUE(form.PicRadioButton->isChecked());
    EXPECT_NE(hooks.Log.find("edit:"), std::string::npos);
    form.Button2->click();
  }
  ASSERT_TRUE(x->Picture);
  EXPECT_EQ(TLookEditFakes::Of(x->Picture)->Number, 60);
  EXPECT_EQ(x->SimpleDisp, nullptr);
  x->DeletePicture();
  // With the forms closed and the block's picture deleted, nothing may be left alive, neither a
  // copy nor the replaced rectangle.
  EXPECT_EQ(pictures.Live.size(), 0u);
}

TEST_F(InputBlockPropFormTest, OutputPortRenamesTheParentOutput) {
  auto* out = new TOutputBlock(&parent, "o");
  out->SetPortVar(PropFormVar("D", "o"));
  // The output comes third because fields follow the order of creation. The new name and type
  // below keep that place.
  ASSERT_EQ(ParentFields(), "x:D z:I o:D");
  TInputBlockPropForm form(nullptr, true, nullptr, out);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Параметры выхода: o"));
  LeaveField(form.Edit2, QStringLiteral("p"));
  PickType(form, 0, VarTypeDisplayName('I', false));
  form.Button2->click();
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(out->NameUtf8(), "p");
  EXPECT_EQ(ParentFields(), "x:D z:I p:I");
}

// The first two boxes work in reverse: clearing them sets the name-hidden and position-fixed bits,
// while the other two set their bits when ticked.
TEST_F(InputBlockPropFormTest, OptionsLayerAndPositionAreApplied) {
  TInputBlockPropForm form(nullptr, true, nullptr, x);
  form.NameCheckBox->setChecked(false);
  form.MoveCheckBox->setChecked(false);
  form.CB_HideBlock->setChecked(true);
  form.CB_NameTranslate->setChecked(true);
  form.X_Edit->setValue(120);
  form.Y_Edit->setValue(-40);
  form.Button2->click();
  // The mask leaves other option bits out of the comparison.
  EXPECT_EQ(x->Options & (boNameHidden | boPositionFixed | boHidden | boNameTranslated),
            boNameHidden | boPositionFixed | boHidden | boNameTranslated);
  EXPECT_EQ(x->X, 120);
  EXPECT_EQ(x->Y, -40);
}

// Compares the whole log, so an extra, missing or misplaced call fails. The second row has undo on
// but logs no begin or end, as the block is new.
TEST_F(InputBlockPropFormTest, OkRunsItsStepsInOrder) {
  const struct {
    const char* name;
    bool undo, existing, autoComp, modelChanged, autoCompChanged;
    const char* log;
  } cases[] = {
      {"undo recorded around the changes", true, true, false, false, false,
       "begin:x/x;varcheck;end:y;"},
      {"no undo for a new block", true, false, false, true, false, "attach;"},
      {"compilation applied and compiled", false, true, true, false, true, "autocomp;compile;"},
  };
  for (const auto& c : cases) {
    // The hooks serve all the rows, so the log must start empty for each.
    hooks.Log.clear();
    hooks.Undo = c.undo;
    // Holds a reference to the current row. It runs while the form below is built, in the same
    // round of the loop.
    hooks.Configure = [&c](TPropFormFakePages& p) {
      p.AutoComp = c.autoComp;
      p.ModelChanged = c.modelChanged;
      p.AutoCompChanged = c.autoCompChanged;
    };
    TInputBlock* block = c.existing ? x : new TInputBlock(&parent, "x");
    // The names x and z are already fields of the parent, so the new block brings a variable
    // called w.
    if (!c.existing) block->SetPortVar(PropFormVar("D", "w"));
    const std::string before = block->NameUtf8();
    {
      TInputBlockPropForm form(nullptr, c.existing, nullptr, block);
      if (c.existing && c.undo) form.Edit1->setText(QStringLiteral("y"));
      form.Button2->click();
      EXPECT_EQ(form.result(), 1) << c.name;
    }
    EXPECT_EQ(hooks.Log, c.log) << c.name;
    // The first row renamed x to y. The last row uses the same block again and expects its old
    // name.
    if (c.existing && c.undo) x->SetName(before);
  }
}

// The check comes before any change to the block: with a failed check the dialog stays open and
// the typed name y is not applied.
TEST_F(InputBlockPropFormTest, FailedCompilationCheckKeepsTheDialogOpen) {
  hooks.Configure = [](TPropFormFakePages& p) {
    p.AutoComp = true;
    p.AutoCompValid = false;
  };
  TInputBlockPropForm form(nullptr, true, nullptr, x);
  EXPECT_EQ(form.DblClickParRadioButton->text(), QStringLiteral("Открывает окно редактора модели"));
  form.Edit1->setText(QStringLiteral("y"));
  form.Button2->click();
  EXPECT_EQ(form.result(), 0);
  EXPECT_EQ(x->NameUtf8(), "x");
}

TEST_F(InputBlockPropFormTest, ModelChoicesDecideTheLookAndDoubleClick) {
  hooks.Configure = [](TPropFormFakePages& p) {
    p.CanDraw = true;
    p.HasSetup = true;
    p.Setup = true;
    p.Module = "m2";
  };
  uint8_t changed = 0;
  TInputBlockPropForm form(nullptr, true, &changed, x);
  EXPECT_TRUE(form.DllRadioButton->isEnabled());
  // The size button waits until the look drawn by the model is chosen; a model that can draw is
  // not enough.
  EXPECT_FALSE(form.DllSizeButton->isEnabled());
  form.DllRadioButton->click();
  EXPECT_TRUE(form.DllSizeButton->isEnabled());
  EXPECT_TRUE(form.DblClickSetupRadioButton->isEnabled());
  form.DblClickSetupRadioButton->click();
  // The model page's setup box is cleared: the setup double click goes.
  hooks.Pages->Setup = false;
  // The dialog does not watch the page's fields. It asks again when the page reports a change, so
  // without this call the old state would stay.
  hooks.Pages->OnChanged();
  EXPECT_FALSE(form.DblClickSetupRadioButton->isEnabled());
  // The chosen double click is no longer available, so the choice falls back to the parameters
  // instead of resting on a disabled button.
  EXPECT_TRUE(form.DblClickParRadioButton->isChecked());
  form.Button2->click();
  // Of these two bits just the drawing one may be set.
  EXPECT_EQ(x->ModelFlags & (bmDraw | bmAuto), bmDraw);
  EXPECT_NE(hooks.Log.find("resize:model;"), std::string::npos);
  EXPECT_EQ(changed, 0);  // the module did not change while the dialog was open
}

// Sets the program options away from their defaults and checks what each hides, disables or adds,
// this time for a new block.
TEST_F(InputBlockPropFormTest, ProgramOptionsShapeTheDialog) {
  hooks.Ids = true;
  hooks.Layers = false;
  hooks.ModelSettings = false;
  hooks.OpenSysWin = true;
  HelpTopicAvailable = 1;
  {
    TInputBlockPropForm form(nullptr, false, nullptr, x);
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Параметры входа: x (# ")));
    // The caption shows a number, so the block must have a nonzero id by then.
    EXPECT_NE(x->Id, 0u);
    EXPECT_FALSE(form.ComboBox7->isEnabled());
    EXPECT_FALSE(form.B_CurrentLayer->isEnabled());
    EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.Tab_Dll)));
    EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.Tab_Compilation)));
    EXPECT_TRUE(form.GB_DoubleClick->isHidden());
    EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.Tab_Classes)));
    // Hidden tabs must also be passed over when the pages are walked through, not merely be
    // invisible.
    EXPECT_TRUE(WalkSkipsHiddenPages(form.PageControl1));
    EXPECT_FALSE(form.Button6->isHidden());
    ASSERT_FALSE(form.CB_OpenSysWindow->isHidden());  // a new block
    EXPECT_TRUE(form.CB_OpenSysWindow->isChecked());
    form.CB_OpenSysWindow->setChecked(false);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers the key at once, so the log can be read on the next line. An input opens
    // the IO topic, where the bus port opened its own.
    QCoreApplication::sendEvent(&form, &f1);
    EXPECT_NE(hooks.Log.find("help:m_InputBlockPropIO;"), std::string::npos) << hooks.Log;
    form.Button2->click();
  }
  // The cleared box is written back to the program option by OK, and the log entry shows that the
  // setter was really called.
  EXPECT_FALSE(hooks.OpenSysWin);
  EXPECT_NE(hooks.Log.find("opensyswin;"), std::string::npos);
  EXPECT_GE(hooks.Refreshes, 1);  // the main window's tools after the dialog
}

// The classes page holds the class list frame of the scheme-wide services
// (the program's own is tested with the program's dialogs); without it the
// page is hidden and the block keeps its classes.
TEST_F(InputBlockPropFormTest, WithoutTheClassListFrameTheClassesTabIsHiddenAndTheClassesKept) {
  TFakeSchemeProgramServices classes;
  // Classes are switched on, so the hidden tab below comes from the absent frame and not from the
  // option.
  classes.ClassesOn = true;
  // The class list is shared by the whole program, so it is emptied before and after the test.
  SchemeClasses().Clear();
  for (const char* name : {"a", "b", "c"}) {
    TObjectClass* added = SchemeClasses().AddClass(nullptr, true);
    ASSERT_TRUE(added);
    added->Name.SetUtf8(name);
  }
  x->Classes.Add(1);
  {
    TInputBlockPropForm form(nullptr, true, nullptr, x);
    EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.Tab_Classes)));
    EXPECT_EQ(form.Fr_ClassListEdit1, nullptr);
    // OK must not read the absent frame as an empty choice, or the block would lose its class
    // here.
    form.Button2->click();
  }
  EXPECT_TRUE(x->Classes.Contains(1));
  EXPECT_EQ(x->Classes.Count(), 1);
  SchemeClasses().Clear();
}

// A picture that fits keeps its size: 40x20 in 100x80 starts at (100-40)/2 = 30 and (80-20)/2 =
// 30. A larger one is scaled evenly until the limiting side is 5 less than the box. Width 190
// becomes 95, so height 40 becomes 20, and the left edge is 5/2, cut to 2.
TEST(InputBlockPropFormPictureBox, PictureIsCentredAndShrunkToFit) {
  const struct {
    int boxW, boxH, w, h;
    // In the third case fitting the width of 120 to 95 would still leave a height of about 87 in a
    // box of 50, so the height decides: 110 becomes 45 and 120 becomes 49. An empty picture gives
    // an empty rectangle, which also avoids dividing by its zero width.
    QRect target;
  } cases[] = {
      {100, 80, 40, 20, QRect(30, 30, 40, 20)},   // fits: centred as it is
      {100, 80, 190, 40, QRect(2, 30, 95, 20)},   // too wide
      {100, 50, 120, 110, QRect(25, 2, 49, 45)},  // too high for the box although wider
      {100, 80, 0, 10, QRect()},                  // nothing to draw
  };
  for (const auto& c : cases)
    EXPECT_EQ(TInputBlockPropForm::PictureBoxTarget(c.boxW, c.boxH, c.w, c.h), c.target)
        << c.w << "x" << c.h;
}

}  // namespace
