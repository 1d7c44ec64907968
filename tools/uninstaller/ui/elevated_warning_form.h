#pragma once
// The warning shown before the elevated copier is started: why
// administrator rights are needed and what the user can do instead, with
// OK to go on and Cancel to refuse; the warning can be switched off for
// good. ElevationPrompt is the copier interface's elevation callback.

#include <QDialog>
#include <QString>

#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace uninstaller {

class TInterfaceGroupHolder;
class TMsgIconFrame;

// The reason line for a reason code: 8 the merge of unpacked updates, the
// bit 4 copying into a chosen folder, 1 the installation folder, 2
// shortcuts, 3 both; any other code an empty line. The first gives the
// built-in texts, the second the translation of the holder's group.
QString ElevationReasonText(int32_t reason);
QString ElevationReasonText(TInterfaceGroupHolder& holder, int32_t reason);

// The text of a refusal by the user, and whether the first warning window
// has taken its translation (once per run).
extern QString UserAbortText;
extern bool UserAbortTextTranslated;
// The dialog offers its never-show check box.
extern bool OfferNeverShow;

class TElevatedWarningForm : public QDialog {
 public:
  TElevatedWarningForm(QWidget* owner, int32_t reason);

  // Grows the reason's and the warning's boxes to hold all of their lines
  // (a wider substitute font, a longer translation), moving what lies
  // below them and growing the form; done once the texts are final.
  void FitTexts();

  QLabel* L_Warning;
  QCheckBox* CB_NeverShow;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QLabel* Label1;
  QFrame* Bevel1;
  QFrame* Bevel2;
  TMsgIconFrame* MsgIconFrame1;
};

// 1 when the warning is switched off or the user pressed OK; 2 when the
// user cancelled or closed it; 3 when it could not be shown.
int ShowElevationWarning(int32_t reason);

// True exactly when ShowElevationWarning gave 1; `text` (may be null)
// becomes empty, "Elevation message internal error" for 3, or
// UserAbortText.
bool ElevationPrompt(void* context, int32_t reason, QString* text);

}  // namespace uninstaller
