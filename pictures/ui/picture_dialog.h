#pragma once
// TPictureDialog: the frame the picture dialogs share (the item property
// dialogs and the small tool dialogs of the picture editor): the OK, Cancel
// and Help buttons (Button2, Button1, Button5), the form's texts and fonts,
// the help topic, F1 and Alt + arrows. OK runs Button2Click and closes with
// result 1; Cancel closes with 2.
//
// A dialog class builds its controls in its constructor and then calls
// FinishConstruction, so that the texts come from its own form group.

#include <QDialog>
#include <QSize>

#include <cstdint>
#include <string>

class QBoxLayout;
class QLayout;
class QTabWidget;
class QKeyEvent;
class QPushButton;
class TInterfaceGroupHolder;

class TPictureDialog : public QDialog {
 public:
  QPushButton* Button2;  // OK
  QPushButton* Button1;  // Cancel
  QPushButton* Button5;  // Help: only while help is available and a topic is given

  // Takes the values before the dialog closes with OK.
  virtual void Button2Click() {}
  void Button5Click();
  // F1 (no Shift, Alt or Ctrl, help available) clicks Button5; Alt + arrow
  // moves the dialog 10 pixels. `key` is a virtual-key code, `shiftState`
  // the key-and-button mask. It sees every key of the dialog before the
  // dialog's controls do.
  void FormShortCut(int32_t key, int32_t shiftState, bool& handled);
  const std::string& HelpTopic() const { return helpTopic_; }

 protected:
  TPictureDialog(QWidget* owner, const char* formName, const char* caption,
                 std::string helpTopic);

  // The three buttons in a row, for the dialog's layout.
  QBoxLayout* ButtonRow();
  // The dialog's pages ("PageControl1"), and one page of them in order.
  QTabWidget* MakePages();
  static QWidget* AddPage(QTabWidget* pages, const char* name, const char* caption);
  // The dialog's body above the button row.
  void LayOutWithButtons(QWidget* body);
  void LayOutWithButtons(QLayout* body);
  // Once every control exists: the texts of the form's group and its fonts;
  // the help button's visibility.
  void FinishConstruction(TInterfaceGroupHolder& holder);
  // After FinishConstruction: the form opens at this client size, or where
  // its controls cannot show whole in it with this platform's fonts, at the
  // smallest size that shows them all; it stays unresizable.
  void FitClientSize(int width, int height);
  void SetHelpTopic(std::string topic) { helpTopic_ = std::move(topic); }
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyClientSize();
  std::string helpTopic_;
  QSize clientSize_;
};
