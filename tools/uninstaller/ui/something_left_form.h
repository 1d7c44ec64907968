#pragma once
// The notice at the end of a full uninstall that left files in the
// installation's folders (files the installation never wrote, so possibly
// the user's data), or that did not do its whole job: it says that the
// program now ends and its own files go for good, or why the uninstall is
// not complete, and names the folders concerned so the user can inspect
// them.

#include <QDialog>
#include <QStringList>

class QFrame;
class QLabel;
class QPushButton;

namespace uninstaller {

class TExploreDirFrame;
class TGlobalParams;
class TMsgIconFrame;

class TSomethingLeftForm : public QDialog {
 public:
  // The completion texts (completion_texts.h) replace the designed caption
  // and text where they are set; the message that the program's files go
  // once it has ended comes first only with `filesLeftForLater`. The text
  // gets the height it needs (the rows below move down). One folder row
  // for each folder with files left; the data folder is not listed beside
  // the installation folder it lies in. With one row the form is shorter
  // by the second row, with none by both. After a run that did not do its
  // whole job `notDone` (its result, then why) takes the place of the text
  // about the user's files, its first lines only when there are many.
  TSomethingLeftForm(QWidget* owner, bool leftInInstallDir, bool leftInUserDir,
                     const TGlobalParams& params, bool filesLeftForLater = false,
                     const QStringList& notDone = {});

  // Both folder boxes fill the form's width.
  void FormShow();

  TMsgIconFrame* MsgIconFrame1;
  QLabel* L_Text;
  QFrame* Bevel1;
  TExploreDirFrame* ExploreDirFrame1;
  TExploreDirFrame* ExploreDirFrame2;
  QFrame* Bevel2;
  QPushButton* OkButton;

 protected:
  void showEvent(QShowEvent* event) override;
};

// Shows the notice modally and destroys it; a notice that cannot be made
// or shown is skipped.
void ShowCompletionNotice(const TGlobalParams& params, bool leftInInstallDir, bool leftInUserDir,
                          bool filesLeftForLater = false, const QStringList& notDone = {});

}  // namespace uninstaller
