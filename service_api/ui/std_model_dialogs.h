#pragma once
// The standard dialogs models open, as widgets: the extended font dialog
// (face, size, styles, optional colour, a sample on a chosen background),
// the colour dialog with the program's custom colours, the open and save
// dialogs and the folder dialog. TStdModelDialogs runs them modally for
// the service functions; the builders let tests look at a dialog without
// running it.

#include <QDialog>
#include <QStringList>

#include <cstdint>

#include "service_api/std_dialog_requests.h"

class QCheckBox;
class QColorDialog;
class QFileDialog;
class QFontComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TExtendedFontDialog : public QDialog {
 public:
  explicit TExtendedFontDialog(const TFontDialogRequest& request, QWidget* parent = nullptr);
  // The font as the controls show it now.
  TFontDialogRequest Result() const;
  // Sets the colour the colour button shows.
  void SetColor(uint32_t color);

  QFontComboBox* FontCombo = nullptr;
  QSpinBox* SizeEdit = nullptr;
  QCheckBox* CB_Bold = nullptr;
  QCheckBox* CB_Italic = nullptr;
  QCheckBox* CB_Underline = nullptr;
  QCheckBox* CB_StrikeOut = nullptr;
  QPushButton* ColorButton = nullptr;
  QLabel* SampleLabel = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

  // Handlers.
  void ColorButtonClick();
  void UpdateSample();

 private:
  TFontDialogRequest start_;
  uint32_t color_ = 0;
};

// A file dialog set up from the request (not shown).
QFileDialog* NewModelFileDialog(const TFileDialogRequest& request, QWidget* parent);
// A folder dialog starting in `folder` (not shown).
QFileDialog* NewModelDirDialog(const QString& folder, const QString& title, QWidget* parent);
// A colour dialog preset with `color` and the custom colours of the lines
// "ColorA=BBGGRR" (not shown).
QColorDialog* NewModelColorDialog(uint32_t color, const QStringList& customColors,
                                  QWidget* parent);
// The dialogs' custom colours as the 16 lines "ColorA=BBGGRR".
QStringList ColorDialogCustomLines();

class TStdModelDialogs : public TStdDialogHooks {
 public:
  bool RunFontDialog(TFontDialogRequest& font) override;
  bool RunColorDialog(uint32_t& color, QStringList& customColors) override;
  QString RunFileDialog(const TFileDialogRequest& request) override;
  QString RunDirDialog(const QString& folder, const QString& title) override;
  void CloseOpenDialog() override;
};

// Installs the program's one instance as the dialog hooks.
void InstallStdModelDialogs();
