#pragma once
// A read-only field showing a folder, with a button at its right edge that
// opens the folder in the desktop's file manager. The text may begin with a
// path macro or name a folder below the program's folder.

#include <QString>

#include "interface_texts/ui/form_frame.h"

class QLineEdit;
class QToolButton;

class TDisplayFolderFrame : public TFormFrame {
 public:
  explicit TDisplayFolderFrame(QWidget* parent = nullptr);
  QLineEdit* Edit1;
  QToolButton* B_ShowFolder;

  void SetFolder(const QString& text);
  // The folder the button opens: the text made a full path relative to the
  // program's folder.
  QString FolderToOpen() const;
  void B_ShowFolderClick();

  // The button's hint, translated once per run.
  static QString ButtonHint();

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
