#pragma once
// Small shared windows: a long text shown instead of a message box (plain,
// or read-only rich view with Copy and Save), the two-line input, and the
// registry question whether a modal window is open.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TTextMessageForm : public QDialog {
 public:
  explicit TTextMessageForm(QWidget* parent = nullptr);
  QLabel* Label1;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* RichEdit1;
  QLabel* InfoImage;
  QLabel* WarningImage;
  QCheckBox* CB_ShowNoMore;
  QPushButton* B_Copy;
  QPushButton* B_Save;
  QPushButton* OkButton;
  QPushButton* CancelButton;

  // The text of the visible view.
  QString VisibleText() const;
  void B_CopyClick();
  // Asks for a file (message.txt beside the scheme) and saves the view.
  void B_SaveClick();
  QFileDialog* SaveDialog1;
  // Saves the visible view as UTF-8 with a byte-order mark; false when the
  // file could not be written.
  bool SaveVisibleText(const QString& path) const;
};

// How the message windows are shown: ShowModalForm unless a test replaces it.
std::function<int(QDialog*)>& TextMessageShowRunner();

// A long plain text. With `noMore`, the window offers "show no more" and
// sets the flag when ticked; nothing is shown while the flag is set or
// messages are switched off.
void ShowTextMessage(const QString& caption, const QString& text, int32_t* noMore);
// The text (or the lines) in the rich view with Copy and Save.
void ShowRichTextMessage(bool warning, const QString& caption, const QString* text,
                         const QStringList* lines);

// A modal form of the program or any modal widget is open.
bool ModalWindowOpen();
