#pragma once
// The About box: the product picture, the program's description, its
// version, the maker's notice and a clickable web address.

#include <QDialog>
#include <QStringList>

class QFrame;
class QLabel;
class QPushButton;
class TSplashFrame;

class TAboutForm : public QDialog {
 public:
  explicit TAboutForm(QWidget* owner = nullptr);

  QLabel* Panel1;  // the maker's name
  TSplashFrame* SplashFrame1;
  QLabel* Label1;  // description
  QLabel* Label5;  // version
  QLabel* Label2;  // maker's notice
  QLabel* Label3;  // web address
  QLabel* Label4;  // telephone line
  QWidget* PaintBox1;
  QPushButton* Button1;

  // Translates the box and fills the labels from the About lines; the
  // lines take their translations.
  void SetLines(QStringList& lines);
  void Label3Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The main window's About command: the box with the program's lines, modal.
void ShowAboutBox(QWidget* owner);
