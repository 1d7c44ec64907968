// The standard dialogs for models as widgets: the extended font dialog's
// controls and result, the file, folder and colour dialogs as set up from
// their requests, and a service call running a dialog modally.

#include "service_api/ui/std_model_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QCheckBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <cstring>
#include <functional>
#include <memory>

#include "foundation/custom_colors.h"
#include "foundation/font_replacement.h"
#include "foundation/installed_slot.h"
#include "service_api/zpx_model_api.h"

namespace {

// Runs `act` on the modal dialog once it is shown.
void OnModalStdDialog(std::function<void(QDialog&)> act) {
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

class StdModelDialogs : public ::testing::Test {
 protected:
  void SetUp() override { InstallStdModelDialogs(); }
  // The program's dialogs go again with the test.
  const TInstallScope<TStdDialogHooks*> dialogsInstalled_{InstallStdDialogHooks, nullptr};
};

}  // namespace

// The settings' window font reaches the dialog's controls, while the
// sample goes on showing the font being chosen.
TEST(ExtendedFontDialog, TakesTheWindowFontReplacement) {
  TFontDialogRequest request;
  request.Face = QStringLiteral("DejaVu Sans");
  request.Size = 12;
  request.SizeInPoints = true;
  WindowFontReplacement.Set(true, QStringLiteral("Liberation Serif"), -1);
  TExtendedFontDialog dialog(request);
  WindowFontReplacement.Set(false, QString(), -1);
  EXPECT_EQ(dialog.CB_Bold->font().family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(dialog.ColorButton->font().family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(dialog.SampleLabel->font().family(), QStringLiteral("DejaVu Sans"));
}

TEST(ExtendedFontDialog, ShowsTheRequestAndGivesBackWhatTheControlsHold) {
  TFontDialogRequest request;
  request.Face = QStringLiteral("DejaVu Sans");
  request.Size = 12;
  request.SizeInPoints = true;
  request.Height = -16;
  request.Italic = true;
  request.Color = 0x0000FF;
  request.ShowColor = false;
  TExtendedFontDialog dialog(request);
  EXPECT_EQ(dialog.SizeEdit->value(), 12);
  EXPECT_TRUE(dialog.CB_Italic->isChecked());
  EXPECT_FALSE(dialog.CB_Bold->isChecked());
  EXPECT_TRUE(dialog.ColorButton->isHidden());
  EXPECT_EQ(dialog.FontCombo->objectName(), QStringLiteral("FontCombo"));

  TFontDialogRequest same = dialog.Result();
  EXPECT_EQ(same.Height, -16);  // unchanged size: the height it came with
  dialog.SizeEdit->setValue(24);
  dialog.CB_Bold->setChecked(true);
  dialog.SetColor(0x00FF00);
  const TFontDialogRequest result = dialog.Result();
  EXPECT_EQ(result.Size, 24);
  EXPECT_EQ(result.Height, -32);  // 24 points at 96 pixels per inch
  EXPECT_TRUE(result.Bold);
  EXPECT_TRUE(result.Italic);
  EXPECT_EQ(result.Color, 0x00FF00u);
}

TEST(StdModelDialogBuilders, FileDialogFollowsTheRequest) {
  TFileDialogRequest request;
  request.Save = true;
  request.OverwritePrompt = false;
  request.Folder = QDir::tempPath();
  request.Filter = QStringLiteral("Texts|*.txt|All|*.*");
  request.DefaultExt = QStringLiteral("txt");
  request.Title = QStringLiteral("Save it");
  std::unique_ptr<QFileDialog> dialog(NewModelFileDialog(request, nullptr));
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(dialog->nameFilters(), QStringList({"Texts (*.txt)", "All (*.*)"}));
  EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("txt"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save it"));

  request.Save = false;
  request.FileMustExist = true;
  dialog.reset(NewModelFileDialog(request, nullptr));
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
}

TEST(StdModelDialogBuilders, ColorDialogTakesAndGivesTheCustomColours) {
  QStringList lines;
  uint32_t saved[kCustomColorCount];
  std::memcpy(saved, CustomColors, sizeof saved);
  CustomColors[2] = 0x123456;
  FillColorDialogCustomColors(&lines);
  std::unique_ptr<QColorDialog> dialog(NewModelColorDialog(0x0000FF, lines, nullptr));
  EXPECT_EQ(dialog->currentColor(), QColor(Qt::red));
  EXPECT_EQ(QColorDialog::customColor(2), QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(ColorDialogCustomLines(), lines);
  std::memcpy(CustomColors, saved, sizeof saved);
}

TEST_F(StdModelDialogs, ColorDialogRunsModallyAndCancelChangesNothing) {
  uint32_t color = 0x0000FF;
  OnModalStdDialog([](QDialog& dialog) {
    auto* colors = qobject_cast<QColorDialog*>(&dialog);
    ASSERT_NE(colors, nullptr);
    colors->setCurrentColor(QColor(0, 0, 255));
    dialog.accept();
  });
  EXPECT_EQ(zpxCallColorDialog(&color), 1);
  EXPECT_EQ(color, 0xFF0000u);
  OnModalStdDialog([](QDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(zpxCallColorDialog(&color), 0);
  EXPECT_EQ(color, 0xFF0000u);
}

TEST_F(StdModelDialogs, FontDialogConfirmedWithANewFaceWritesBothNames) {
  ZPX_SERVFONTPARAMS record{};
  record.servSize = sizeof(record);
  std::strcpy(record.NameA, "DejaVu Sans");
  record.Height = 13;
  OnModalStdDialog([](QDialog& dialog) {
    auto* font = dynamic_cast<TExtendedFontDialog*>(&dialog);
    ASSERT_NE(font, nullptr);
    font->FontCombo->setEditText(QStringLiteral("DejaVu Serif"));
    font->OKButton->click();
  });
  EXPECT_EQ(zpxCallFontDialog(&record), 1);
  EXPECT_STREQ(record.NameA, "DejaVu Serif");
  EXPECT_EQ(QString::fromUtf16(record.NameW), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(record.Height, 13);
}

TEST_F(StdModelDialogs, DirDialogCancelledGivesNull) {
  OnModalStdDialog([](QDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(zpxCallDirDialogA(nullptr, "Folder", 1), nullptr);
}

// The close a stopped run asks for ends the dialog on top as cancelled,
// leaving the colour as it was.
TEST_F(StdModelDialogs, CloseOpenDialogCancelsTheDialogOnTop) {
  uint32_t color = 0x00FF00;
  OnModalStdDialog([](QDialog& dialog) {
    qobject_cast<QColorDialog*>(&dialog)->setCurrentColor(QColor(0, 0, 255));
    StdDialogHooks()->CloseOpenDialog();
    // A dialog the close missed is confirmed after a while: the call then
    // answers 1 and the test fails rather than waits.
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.accept(); });
  });
  EXPECT_EQ(zpxCallColorDialog(&color), 0);
  EXPECT_EQ(color, 0x00FF00u);
  // Without a dialog open it does nothing.
  StdDialogHooks()->CloseOpenDialog();
}
