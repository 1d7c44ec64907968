// The port block properties dialog and the model block dialog's size button
// with the real model frames and the real block size dialog installed: the
// frames sit on their pages, their edits reach the block on OK only, and the
// size buttons open the size dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <optional>

#include "execution/dll_block_props.h"
#include "execution/dll_block_props_host.h"
#include "execution/model_block.h"
#include "execution/ui/block_model_frame_pages.h"
#include "execution/ui/dll_block_prop_form.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "pictures/block_simple_disp.h"
#include "pictures/picture_library_hooks.h"
#include "pictures/ui/fr_block_simple_disp.h"
#include "scheme/block.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/picture_binding_hooks.h"
#include "scheme/picture_hooks.h"
#include "scheme/picture_object_hooks.h"
#include "scheme/scheme_text_hooks.h"
#include "scheme/text_rect_pool.h"
#include "scheme/ui/block_prop_form_hooks.h"
#include "scheme/ui/input_block_prop_form.h"
#include "service_api/ui/block_model_frame_adapters.h"
#include "tests/common/fake_dll_block_props_host.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Opens the port and model block dialogs on blocks of a small scheme, edits them through their
// child widgets and compares the block before and after OK. The base fixture installs the
// process-wide host, frame pages and message box presenter before a dialog is built, and takes
// them down after each test. Widgets inside the frames are found by object name, so these tests
// depend on those names. Size dialogs are modal, so their answer is queued before the button that
// opens them is clicked. A derived fixture adds the picture library and gives the port a look of
// its own.
int PropDialogFramesBox(const QString&, const QString&, int) { return 1; }

// Fills the size dialog that opens next and confirms or cancels it.
void AnswerSizeDialog(const QString& width, const QString& height, bool confirm) {
  // The opening click returns after the size dialog has closed, so the answer must be queued first
  // and run in the dialog's event loop. Capturing by value copies both strings, since the
  // parameters are references that may be gone by then.
  QTimer::singleShot(0, [=] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* w = dialog->findChild<QLineEdit*>(QStringLiteral("Edit3"));
    auto* h = dialog->findChild<QLineEdit*>(QStringLiteral("Edit4"));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(h, nullptr);
    w->setText(width);
    h->setText(height);
    // Button2 confirms and Button1 cancels, the same pair of names as in the properties dialogs.
    dialog->findChild<QPushButton*>(confirm ? QStringLiteral("Button2")
                                            : QStringLiteral("Button1"))
        ->click();
  });
}

class BlockPropDialogFrames : public ::testing::Test {
 protected:
  // The host and the frame pages are installed before a test builds its dialog. The port also gets
  // a variable named like itself, of type "D".
  void SetUp() override {
    RegisterBuiltInVarKinds();
    previous = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&PropDialogFramesBox);
    host.LibBlockProp = false;
    dllBlockPropsHostInstalled_.emplace(InstallDllBlockPropsHost, &host);
    InstallStandardBlockModelFramePages();
    port = new TInputBlock(&root, "x");
    size_t position = 0;
    TVar* var = VarFromTypeString("D", position);
    var->Name.SetUtf8("x");
    port->SetPortVar(var);
  }
  // Empties the install points so that the next test does not meet these frames and dialogs. The
  // host scope ends while `host` still exists, and the earlier presenter comes back last.
  void TearDown() override {
    InstallBlockModelFramePages({});
    InstallBlockSizeDialogRunner(nullptr);
    InstallBlockModelPagesFactory(nullptr);
    InstallModelSizeDialogRunner(nullptr);
    dllBlockPropsHostInstalled_.reset();
    SetMessageBoxPresenter(previous);
  }
  // A model the block already has, so that its reactions can be set.
  static void GiveModel(TBlock* block) {
    block->Model.SetSlotNames(1, "absent.so", "f");
  }

  TFakeDllBlockPropsHost host{TFakeDllBlockPropsHost::kNotInstalled};
  TMessageBoxPresenter previous = nullptr;
  TMacroBlock root{nullptr, "root", false};
  TInputBlock* port = nullptr;
  // Optional, so that installation can wait for SetUp and end in TearDown. It is declared after
  // `host` and is therefore destroyed before it.
  std::optional<TInstallScope<TDllBlockPropsHost*>> dllBlockPropsHostInstalled_;
};

TEST_F(BlockPropDialogFrames, PortDialogShowsTheRealFrames) {
  TInputBlockPropForm form(nullptr, true, nullptr, port);
  EXPECT_NE(form.Tab_Dll->findChild<QComboBox*>(QStringLiteral("ComboBox9")), nullptr);
  EXPECT_NE(form.Tab_Dll->findChild<QCheckBox*>(QStringLiteral("CB_Setup")), nullptr);
  EXPECT_NE(form.Tab_Compilation->findChild<QCheckBox*>(QStringLiteral("CB_AutocompOn")),
            nullptr);
  // The compilation check box must be absent here, which shows that the two frames were not put on
  // the same page.
  EXPECT_EQ(form.Tab_Dll->findChild<QCheckBox*>(QStringLiteral("CB_AutocompOn")), nullptr);
}

TEST_F(BlockPropDialogFrames, PortDialogFollowsTheModelChosenInTheFrame) {
  TInputBlockPropForm form(nullptr, true, nullptr, port);
  // The port starts without a model, so the model look cannot be chosen until the frame names one.
  EXPECT_FALSE(form.DllRadioButton->isEnabled());
  auto* library = form.Tab_Dll->findChild<QComboBox*>(QStringLiteral("ComboBox8"));
  auto* function = form.Tab_Dll->findChild<QComboBox*>(QStringLiteral("ComboBox9"));
  ASSERT_NE(library, nullptr);
  ASSERT_NE(function, nullptr);
  library->setEditText(QStringLiteral("lib.so"));
  function->setEditText(QStringLiteral("g"));
  EXPECT_TRUE(form.DllRadioButton->isEnabled());
  // Nothing of the choice reaches the block before OK.
  EXPECT_TRUE(port->Model->Pair64.File.IsEmpty());
}

TEST_F(BlockPropDialogFrames, PortDialogFrameFlagsReachTheBlockOnOkOnly) {
  GiveModel(port);
  // Starting with the bit cleared means that one click checks the box and one OK must set the bit.
  port->ModelFlags &= ~uint32_t(bmMouse);
  {
    // The inner scope destroys the cancelled dialog, so the second one reads its state from the
    // block again.
    TInputBlockPropForm form(nullptr, true, nullptr, port);
    auto* mouse = form.Tab_Dll->findChild<QCheckBox*>(QStringLiteral("CB_Mouse"));
    ASSERT_NE(mouse, nullptr);
    mouse->click();
    ASSERT_TRUE(mouse->isChecked());
    form.Button1->click();  // cancel
  }
  EXPECT_EQ(port->ModelFlags & bmMouse, 0u);

  TInputBlockPropForm form(nullptr, true, nullptr, port);
  auto* mouse = form.Tab_Dll->findChild<QCheckBox*>(QStringLiteral("CB_Mouse"));
  ASSERT_NE(mouse, nullptr);
  mouse->click();
  form.Button2->click();  // OK
  EXPECT_EQ(form.result(), 1);
  EXPECT_NE(port->ModelFlags & bmMouse, 0u);
  // The model choice did not change: the block keeps its reference.
  EXPECT_EQ(port->Model->Pair64.File.GetUtf8(), "absent.so");
}

TEST_F(BlockPropDialogFrames, PortDialogSizeButtonEditsTheModelSize) {
  GiveModel(port);
  // With this flag and a model the dialog opens with the model look checked, which the size button
  // test relies on.
  port->ModelFlags |= bmDraw;
  port->BlockData.Width = 40;
  port->BlockData.Height = 30;
  TInputBlockPropForm form(nullptr, true, nullptr, port);
  ASSERT_TRUE(form.DllRadioButton->isChecked());
  ASSERT_TRUE(form.DllSizeButton->isEnabled());

  // Cancelled answer: 90 and 70 are typed, yet the look keeps the 40 by 30 taken from the block.
  AnswerSizeDialog(QStringLiteral("90"), QStringLiteral("70"), false);
  form.DllSizeButton->click();
  EXPECT_EQ(form.Look.ModelWidth, 40);
  EXPECT_EQ(form.Look.ModelHeight, 30);

  // The timer fires once, so every click on the size button needs its own queued answer. This one
  // is confirmed and moves the look from 40x30 to 90x70.
  AnswerSizeDialog(QStringLiteral("90"), QStringLiteral("70"), true);
  form.DllSizeButton->click();
  EXPECT_EQ(form.Look.ModelWidth, 90);
  EXPECT_EQ(form.Look.ModelHeight, 70);
  // The block's size waits for OK (and the model's resize).
  EXPECT_EQ(port->BlockData.Width, 40);
}

TEST_F(BlockPropDialogFrames, ModelBlockSizeButtonOpensTheSizeDialog) {
  auto* block = new TDllBlock(&root, "M");
  GiveModel(block);
  block->ModelFlags |= bmDraw;
  TDllBlockPropForm form(nullptr, nullptr, block);
  // The start size is set on the open form's properties, not on the block, so the change from
  // 40x30 to 64x48 is seen in the form alone.
  form.Props().StartWidth = 40;
  form.Props().StartHeight = 30;
  AnswerSizeDialog(QStringLiteral("64"), QStringLiteral("48"), true);
  form.DllSizeButton->click();
  EXPECT_EQ(form.Props().StartWidth, 64);
  EXPECT_EQ(form.Props().StartHeight, 48);
}

}  // namespace

// The port dialog with the picture library behind the block looks: its
// text rectangle group holds the library's frame.
class BlockPropDialogSimpleDispFrame : public BlockPropDialogFrames {
 protected:
  // The base SetUp comes first because it creates `port`, which receives the look at the end.
  // Width 60 and text "x" are the values the frame must show when the dialog opens.
  void SetUp() override {
    BlockPropDialogFrames::SetUp();
    InstallPictureLibraryHooks();
    auto* look = new TBlockSimpleDispParams();
    TSharedTextRectParams value;
    value.Text = QStringLiteral("x");
    look->TextRect.Assign(value);
    look->Width = 60;
    look->Height = 30;
    port->SetSimpleDispParams(look);
  }
  void TearDown() override {
    // The block's look goes while the library that deletes it is installed.
    port->SetSimpleDispParams(nullptr);
    // The picture hooks are emptied after the look is gone, and the base TearDown runs last, in
    // the reverse order of SetUp.
    InstallSimpleDispFrameFactory(nullptr);
    InstallBlockPictureHooks(nullptr);
    InstallPictureObjectHooks(nullptr);
    InstallPictureBindingHooks(nullptr);
    BlockPropDialogFrames::TearDown();
  }
};

TEST_F(BlockPropDialogSimpleDispFrame, TheTextRectangleFrameEditsTheBlocksLook) {
  TInputBlockPropForm form(nullptr, true, nullptr, port);
  // The form holds the frame under a more general type; a null result would mean that some other
  // frame was created.
  auto* frame = dynamic_cast<TFr_BlockSimpleDisp*>(form.Fr_BlockSimpleDisp1);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->parentWidget(), static_cast<QWidget*>(form.GroupBox_SimpleDisp));
  EXPECT_EQ(frame->Edit1->text(), "60");
  EXPECT_EQ(frame->Memo1->toPlainText(), "x");

  frame->Edit1->setText(QStringLiteral("80"));
  frame->Memo1->setPlainText(QStringLiteral("Вход"));
  // Lets events still pending after the two edits be handled before OK reads the frame.
  QApplication::processEvents();
  // The click is skipped when this look is already checked; either way OK runs with the text
  // rectangle look chosen.
  if (!form.SimpleDispRadioButton->isChecked()) form.SimpleDispRadioButton->click();
  form.Button2->click();
  EXPECT_EQ(form.result(), 1);
  ASSERT_NE(port->SimpleDisp, nullptr);
  EXPECT_EQ(port->SimpleDisp->Width, 80);
  ASSERT_NE(port->SimpleDisp->TextRect.Params(), nullptr);
  EXPECT_EQ(port->SimpleDisp->TextRect.Params()->Text, QStringLiteral("Вход"));
}
