#pragma once
// The interface language dialog: the installed languages under a first
// entry that stands for the built-in Russian texts. It asks once at the
// first start (no Cancel button) and again from the main menu.

#include <QDialog>

#include <string>

#include "interface_texts/language_choice.h"

class QKeyEvent;
class QListWidget;
class QPushButton;

class TInitialLanguageSelectForm : public QDialog {
 public:
  TInitialLanguageSelectForm(QWidget* owner, bool firstStart);
  ~TInitialLanguageSelectForm() override;

  std::string DefaultLanguageName;  // the first entry's text
  int HasChoice = 0;                // more than the first entry is offered
  std::string ChosenLanguage;       // after OK; empty: the built-in texts
  std::string SelectMessage;        // the notice after a change

  QListWidget* ListBox1;
  QPushButton* OKButton;
  QPushButton* CancelButton;

  // OK and a double-click on the list: the selected language (none or the
  // first entry: the built-in texts), then the dialog ends with OK.
  void OKButtonClick();

 protected:
  // Alt and the arrow keys move the dialog, before any control of it sees
  // them (the list would move its selection).
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FormShortCut(QKeyEvent* event);
};

// The first-start question through the dialog; it offers itself only when
// there is a language to choose.
class TLanguageDialogChooser : public TLanguageChooser {
 public:
  explicit TLanguageDialogChooser(QWidget* owner) : owner_(owner) {}
  bool Choose(std::string& chosen) override;

 private:
  QWidget* owner_;
};
