// The subsystem properties dialog with the real model frames and the real
// block size dialog installed: the frames sit on their pages, their edits
// and the model size reach the subsystem on OK only.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <optional>

#include "execution/dll_block_props_host.h"
#include "execution/ui/block_model_frame_pages.h"
#include "execution/ui/dll_block_prop_form.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/macro_block_prop_host.h"
#include "scheme/ui/block_prop_form_hooks.h"
#include "scheme/ui/macro_block_prop_form.h"
#include "service_api/ui/block_model_frame_adapters.h"
#include "tests/common/fake_dll_block_props_host.h"
#include "tests/scheme/fake_macro_block_prop_host.h"
#include "variables/builtin_var_kinds.h"

namespace {

// Edits a subsystem that already has a model through its properties dialog and checks what arrives
// in the subsystem and in a recording host. The fixture installs two separate hosts, one for the
// model frames and one for the subsystem dialog, and both must be in place before the form is
// built. Cancelled edits must leave the model flags alone, and a new model size stays in the form
// until OK passes it to the host's resize check. Answers to the modal size dialog are queued ahead
// of the click that opens it.
int MacroFramesBox(const QString&, const QString&, int) { return 1; }

// Fills the size dialog that opens next and confirms or cancels it.
void AnswerMacroSizeDialog(const QString& width, const QString& height, bool confirm) {
  // Runs inside the size dialog's own event loop, after this function has returned, so the strings
  // are captured as copies.
  QTimer::singleShot(0, [=] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* w = dialog->findChild<QLineEdit*>(QStringLiteral("Edit3"));
    auto* h = dialog->findChild<QLineEdit*>(QStringLiteral("Edit4"));
    ASSERT_NE(w, nullptr);
    ASSERT_NE(h, nullptr);
    w->setText(width);
    h->setText(height);
    dialog->findChild<QPushButton*>(confirm ? QStringLiteral("Button2")
                                            : QStringLiteral("Button1"))
        ->click();
  });
}

// Every test starts from subsystem "S", whose model slot is filled in SetUp, so the forms open
// with a model present. The two hosts are declared before the scopes that point at them and so
// outlive them.
class MacroBlockPropDialogFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInVarKinds();
    previous = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&MacroFramesBox);
    modelHost.LibBlockProp = false;
    dllBlockPropsHostInstalled_.emplace(InstallDllBlockPropsHost, &modelHost);
    macroBlockPropHostInstalled_.emplace(InstallMacroBlockPropHost, &host);
    InstallStandardBlockModelFramePages();
    sub = new TMacroBlock(&root, "S", false);
    sub->Model.SetSlotNames(1, "absent.so", "f");
  }
  void TearDown() override {
    InstallBlockModelFramePages({});
    InstallBlockSizeDialogRunner(nullptr);
    InstallBlockModelPagesFactory(nullptr);
    InstallModelSizeDialogRunner(nullptr);
    // The scopes end in the reverse order of SetUp, while both hosts are still alive.
    macroBlockPropHostInstalled_.reset();
    dllBlockPropsHostInstalled_.reset();
    SetMessageBoxPresenter(previous);
  }

  TFakeDllBlockPropsHost modelHost{TFakeDllBlockPropsHost::kNotInstalled};
  // Records the model's resize check of OK.
  TPropsFakeHost host{TPropsFakeHost::kNotInstalled};
  TMessageBoxPresenter previous = nullptr;
  TMacroBlock root{nullptr, "root", false};
  TMacroBlock* sub = nullptr;
  std::optional<TInstallScope<TMacroBlockPropHost*>> macroBlockPropHostInstalled_;
  std::optional<TInstallScope<TDllBlockPropsHost*>> dllBlockPropsHostInstalled_;
};

TEST_F(MacroBlockPropDialogFrames, ShowsTheRealFramesOnTheirPages) {
  TMacroBlockPropForm form(nullptr, false, nullptr, true, sub);
  ASSERT_NE(form.ModelPages, nullptr);
  EXPECT_NE(form.Tab_Dll->findChild<QComboBox*>(QStringLiteral("ComboBox9")), nullptr);
  EXPECT_NE(form.Tab_Dll->findChild<QCheckBox*>(QStringLiteral("CB_Mouse")), nullptr);
  EXPECT_NE(form.Tab_Compilation->findChild<QCheckBox*>(QStringLiteral("CB_AutocompOn")),
            nullptr);
  EXPECT_EQ(form.Tab_Dll->findChild<QCheckBox*>(QStringLiteral("CB_AutocompOn")), nullptr);
  // The frame's model, not the host (which has none), enables the model look.
  EXPECT_TRUE(form.DllRadioButton->isEnabled());
}

TEST_F(MacroBlockPropDialogFrames, ModelLookAndSetupSurviveOpeningWithTheFrames) {
  // Both flags are set before opening and nothing is edited, so OK must write back the same two
  // bits. A frame that reset the radio buttons while loading would lose them.
  sub->ModelFlags |= bmDraw | bmAuto;
  TMacroBlockPropForm form(nullptr, false, nullptr, true, sub);
  EXPECT_TRUE(form.DllRadioButton->isChecked());
  EXPECT_TRUE(form.RB_DblClickSetup->isChecked());
  form.Button2->click();
  EXPECT_NE(sub->ModelFlags & bmDraw, 0u);
  EXPECT_NE(sub->ModelFlags & bmAuto, 0u);
}

TEST_F(MacroBlockPropDialogFrames, FrameEditReachesTheSubsystemOnOkOnly) {
  // The bit starts cleared, so a single click turns it on in each of the two dialogs.
  sub->ModelFlags &= ~uint32_t(bmMouse);
  {
    TMacroBlockPropForm form(nullptr, false, nullptr, true, sub);
    auto* mouse = form.Tab_Dll->findChild<QCheckBox*>(QStringLiteral("CB_Mouse"));
    ASSERT_NE(mouse, nullptr);
    mouse->click();
    ASSERT_TRUE(mouse->isChecked());
    // Cancel is pressed with the box checked, so the flag can stay clear only if the edit was
    // dropped. The scope then destroys this form before the next one opens.
    form.Button1->click();  // cancel
  }
  EXPECT_EQ(sub->ModelFlags & bmMouse, 0u);

  TMacroBlockPropForm form(nullptr, false, nullptr, true, sub);
  auto* mouse = form.Tab_Dll->findChild<QCheckBox*>(QStringLiteral("CB_Mouse"));
  ASSERT_NE(mouse, nullptr);
  mouse->click();
  form.Button2->click();  // OK
  EXPECT_EQ(form.result(), 1);
  EXPECT_NE(sub->ModelFlags & bmMouse, 0u);
  // Storing the flag must not disturb the model reference given in SetUp.
  EXPECT_EQ(sub->Model->Pair64.File.GetUtf8(), "absent.so");
}

TEST_F(MacroBlockPropDialogFrames, SizeButtonSizeReachesTheResizeCheckOnOkOnly) {
  sub->ModelFlags |= bmDraw;
  TMacroBlockPropForm form(nullptr, false, nullptr, true, sub);
  ASSERT_TRUE(form.DllRadioButton->isChecked());
  ASSERT_TRUE(form.DllSizeButton->isEnabled());
  // The opening size is read from the form instead of being fixed in the test, since the test does
  // not set one.
  const int32_t openWidth = form.Props.ModelWidth();
  const int32_t openHeight = form.Props.ModelHeight();

  // The cancelled answer types 90 and 70 as well, so a size that leaked through would differ from
  // the opening one.
  AnswerMacroSizeDialog(QStringLiteral("90"), QStringLiteral("70"), false);
  form.DllSizeButton->click();
  EXPECT_EQ(form.Props.ModelWidth(), openWidth);
  EXPECT_EQ(form.Props.ModelHeight(), openHeight);

  AnswerMacroSizeDialog(QStringLiteral("90"), QStringLiteral("70"), true);
  form.DllSizeButton->click();
  EXPECT_EQ(form.Props.ModelWidth(), 90);
  EXPECT_EQ(form.Props.ModelHeight(), 70);
  // Confirming the size dialog changes the form's properties, but the host has not been asked to
  // resize yet.
  EXPECT_EQ(host.resizes, 0);

  form.Button2->click();
  EXPECT_EQ(form.result(), 1);
  // One OK gives exactly one resize request, with the confirmed 90 by 70 and the model look on.
  EXPECT_EQ(host.resizes, 1);
  EXPECT_TRUE(host.drawn);
  EXPECT_EQ(host.resizedWidth, 90);
  EXPECT_EQ(host.resizedHeight, 70);
}

}  // namespace
