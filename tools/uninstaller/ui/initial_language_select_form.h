#pragma once
// The first-start choice of the interface language: the built-in Russian
// interface or a language folder of the installation or the user folder.
// Its texts are not translated (no translation is chosen yet).

#include <QDialog>
#include <QString>

#include "tools/uninstaller/param_loading.h"

class QListWidget;
class QPushButton;

namespace uninstaller {

class TInitialLanguageSelectForm : public QDialog {
 public:
  // Fills the list from GlobalParams (the built-in entry first) and selects
  // the built-in entry when there is a choice.
  explicit TInitialLanguageSelectForm(QWidget* owner);

  // The selected folder name, empty for the built-in entry or no
  // selection; the dialog ends with OK.
  void OKButtonClick();

  QListWidget* ListBox1;
  QPushButton* OKButton;
  QString SelectedLanguage;
  bool HasChoice = false;
};

// Asks with the dialog; installed into the loading of the installation
// parameters by InstallLanguageDialog.
class TInitialLanguageDialogChooser : public TInitialLanguageChooser {
 public:
  bool Choose(const QStringList& entries, QString* language) override;
};
void InstallLanguageDialog();

}  // namespace uninstaller
