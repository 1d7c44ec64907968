/*
 * Offers the interface languages in a small modal list and passes the picked folder name back
 * through a chooser object. The list is filled in the form's constructor, so the chooser can test
 * HasChoice and skip the dialog when there is nothing to choose between.
 */
#include "tools/uninstaller/ui/initial_language_select_form.h"

#include <QListWidget>
#include <QPushButton>

#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/ui/form_fonts.h"
#include "tools/common/ui/screen_centre.h"

namespace uninstaller {

TInitialLanguageSelectForm::TInitialLanguageSelectForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("InitialLanguageSelectForm"));
  setWindowTitle(QStringLiteral("ZPX"));
  setFixedSize(271, 141);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(13);
  setFont(font);
  ListBox1 = Named(new QListWidget(this), "ListBox1");
  ListBox1->setGeometry(8, 8, 257, 97);
  OKButton = Named(new QPushButton(QStringLiteral("ОК"), this), "OKButton");
  OKButton->setGeometry(190, 110, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { OKButtonClick(); });

  QStringList items;
  ListInterfaceLanguages(GlobalParams, &items, true);
  ListBox1->addItems(items);
  // A single entry leaves no choice: no row is selected and Choose succeeds with an empty
  // language, without opening the window.
  HasChoice = ListBox1->count() > 1;
  ApplyFontReplacement(this);
  if (HasChoice) ListBox1->setCurrentRow(0);
  CentreOnScreenAtFirstShow(this);
}

void TInitialLanguageSelectForm::OKButtonClick() {
  const int index = ListBox1->currentRow();
  // Row 0 is the built-in entry and -1 means no current row; testing index first also keeps
  // currentItem() from being dereferenced when it is null.
  SelectedLanguage = index > 0 && ListBox1->currentItem()->isSelected() ? ListBox1->currentItem()->text() : QString();
  done(kIdOk);
}

bool TInitialLanguageDialogChooser::Choose(const QStringList&, QString* language) {
  language->clear();
  TInitialLanguageSelectForm form(nullptr);
  if (!form.HasChoice) return true;
  if (form.exec() != kIdOk) return false;
  *language = form.SelectedLanguage;
  return true;
}

void InstallLanguageDialog() {
  // Static, so the pointer handed over stays valid after this function returns.
  static TInitialLanguageDialogChooser chooser;
  InstallInitialLanguageChooser(&chooser);
}

}  // namespace uninstaller
