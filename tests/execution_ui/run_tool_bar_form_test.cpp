// The run tool bar: its buttons in order with their hints and images, the
// commands they give, the width rule and the close notice.

#include "execution/ui/run_tool_bar_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QToolBar>
#include <QToolButton>

#include "execution/calc_loop.h"
#include "execution/calc_run_state.h"
#include "execution/run_control_host.h"
#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "tests/common/fake_run_control_host.h"

namespace {

TEST(RunToolBarForm, ButtonsHintsAndImages) {
  TRunToolBarForm form(nullptr);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Расчет"));
  EXPECT_EQ(TRunToolBarForm::SettingsKey(), QStringLiteral("RunToolBar"));
  struct {
    QToolButton* button;
    const char* name;
    const char* hint;
    int image;
    bool checkable;
  } const cases[] = {
      {form.EditModeButton, "EditModeButton", "Режим редактирования", 28, true},
      {form.CalcModeButton, "CalcModeButton", "Режим моделирования", 27, true},
      {form.RunButton, "RunButton", "Старт", 23, false},
      {form.StepButton, "StepButton", "Один такт", 26, false},
      {form.StopButton, "StopButton", "Стоп", 24, false},
      {form.ResetButton, "ResetButton", "Сброс", 25, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.button->objectName(), QString::fromLatin1(c.name));
    EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.hint));
    EXPECT_EQ(TRunToolBarForm::ImageIndex(c.button), c.image);
    EXPECT_EQ(c.button->isCheckable(), c.checkable);
  }
  form.SetBarWidth(200);
  EXPECT_EQ(form.ToolBar1->minimumWidth(), 200);
  EXPECT_EQ(form.ToolBar1->maximumWidth(), 200);
}

TEST(RunToolBarForm, ButtonsGiveTheRunCommands) {
  TMacroBlock root(nullptr, "root", false);
  TRecordingRunHost host;
  host.Root = &root;
  const TInstallScope runControlHostInstalled(InstallRunControlHost, &host);
  RunSettings().RunMode = 0;
  TRunToolBarForm form(nullptr);
  form.CalcModeButton->click();
  EXPECT_TRUE(host.CalcModeOn);
  form.StepButton->click();
  EXPECT_EQ(CalcRun().CycleCount.load(), 1);
  EXPECT_EQ(host.StartNotices, 0);  // Step gives no notices
  form.ResetButton->click();
  EXPECT_EQ(host.Resets, 1);
  form.EditModeButton->click();
  EXPECT_FALSE(host.CalcModeOn);
  form.UpdateButtons(true);
  EXPECT_TRUE(form.CalcModeButton->isChecked());
  EXPECT_FALSE(form.EditModeButton->isChecked());
  FreeCalcArrays();
  InstallRunControlHost(nullptr);
  RunSettings() = TRunSettings{};
}

TEST(RunToolBarForm, ClosingTellsTheMainWindowWhichCanShowItAgain) {
  TRunToolBarForm form(nullptr);
  int closed = 0;
  form.OnClosed = [&] { ++closed; };
  form.show();
  form.close();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(form.isVisible());
  form.show();
  EXPECT_TRUE(form.isVisible());
  form.close();
}

}  // namespace

// The form's client area is its button row's: as wide as the row's fixed
// width and as high as the 23-pixel buttons with 2 pixels above and below,
// also after a width change and after the style polished it.
TEST(RunToolBarForm, ClientAreaIsTheButtonRow) {
  TRunToolBarForm form(nullptr);
  form.show();
  for (int width : {TRunToolBarForm::kDefaultBarWidth, 229}) {
    SCOPED_TRACE(width);
    form.SetBarWidth(width);
    QApplication::processEvents();
    EXPECT_EQ(form.size(), QSize(width, 27));
    EXPECT_EQ(form.ToolBar1->geometry(), QRect(0, 0, width, 27));
    for (QToolButton* button : {form.EditModeButton, form.ResetButton})
      EXPECT_EQ(button->geometry().top(), 2) << button->objectName().toStdString();
  }
}
