/*
 * Builds the warning dialog, runs it modally and turns the answer into a result code and a text.
 * ElevationPrompt calls ShowElevationWarning, which creates the form, fills in the copier's name,
 * fits the boxes and only then runs it. The constructor translates the controls first and sets the
 * reason line and button words afterwards, so those win over the form's own translation.
 * UserAbortText is shared by the whole run: the first form built may replace it, and
 * ElevationPrompt hands it out after a refusal.
 */
#include "tools/uninstaller/ui/elevated_warning_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <memory>

#include "foundation/utf_codec.h"
#include "platform/message_box_flags.h"
#include "tools/common/tool_layout.h"
#include "tools/uninstaller/general_texts.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/param_loading.h"
#include "tools/uninstaller/text_helpers.h"
#include "tools/uninstaller/text_keys.h"
#include "tools/uninstaller/translation_groups.h"
#include "tools/uninstaller/ui/form_fonts.h"
#include "tools/uninstaller/ui/form_translation.h"
#include "tools/uninstaller/ui/msg_icon_frame.h"
#include "tools/common/ui/screen_centre.h"

namespace uninstaller {

QString UserAbortText = QStringLiteral("Запуск от имени администратора отменен пользователем");
// Read only in the form's constructor, so it has to be set before the form is made; a later change
// does not bring the check box back.
bool OfferNeverShow = false;
bool UserAbortTextTranslated = false;

namespace {

// The keyed text of a reason code, tested in this order; null for a code
// without one.
const TKeyedText* ElevationReason(int32_t reason) {
  // 8 is compared as a whole value, while 4 is tested as a bit. So 5 (4 and 1) and 12 (8 and 4)
  // both give the manual copy text, and 9 matches nothing and gives null.
  if (reason == 8) return &texts::Reason_MergePatches;
  if ((reason & 4) != 0) return &texts::Reason_ManualCopy;
  switch (reason) {
    case 1:
      return &texts::Reason_Install;
    case 2:
      return &texts::Reason_Shortcuts;
    case 3:
      return &texts::Reason_InstallAndShortcuts;
    default:
      return nullptr;
  }
}

}  // namespace

QString ElevationReasonText(int32_t reason) {
  const TKeyedText* text = ElevationReason(reason);
  return text ? QString::fromUtf16(text->Default) : QString();
}

QString ElevationReasonText(TInterfaceGroupHolder& holder, int32_t reason) {
  const TKeyedText* text = ElevationReason(reason);
  // The entry's group is not passed on, so the holder must already have read it, as the
  // constructor does through TranslateForm.
  return text ? InterfaceText(holder, text->Key, text->Kind, QString::fromUtf16(text->Default))
              : QString();
}

namespace {

// The parent owns the line. Its height of 9 counts in the constructor's sum for closing the gap
// when the check box is hidden.
QFrame* BottomLine(QWidget* parent, const char* name, int left, int top) {
  auto* line = new QFrame(parent);
  line->setObjectName(QString::fromLatin1(name));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(left, top, 508, 9);
  return line;
}

}  // namespace

TElevatedWarningForm::TElevatedWarningForm(QWidget* owner, int32_t reason) : QDialog(owner) {
  setObjectName(QStringLiteral("ElevatedWarningForm"));
  setWindowTitle(QStringLiteral("Операция от имени администратора"));
  MsgIconFrame1 = SetUpMessageWindow(this, kMbIconWarning);
  // Centred on the screen, not over the window it is shown from.
  CentreOnScreenAtFirstShow(this);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(56, 8, 508, 50);
  Label1->setWordWrap(true);
  QFont bold = font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  L_Warning = new QLabel(this);
  L_Warning->setObjectName(QStringLiteral("L_Warning"));
  L_Warning->setGeometry(56, 64, 508, 140);
  L_Warning->setWordWrap(true);
  L_Warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // "%ZPXCOPY%" stays in the text until ShowElevationWarning replaces it. That happens after the
  // translation, so a translated text can carry the same placeholder.
  L_Warning->setText(
      QStringLiteral("Сейчас будет запущена служебная программа копирования и удаления файлов ") +
      QStringLiteral("\"%ZPXCOPY%\"") +
      QStringLiteral(
          ", требующая повышения привилегий.  Windows при этом выдаст предупреждающее сообщение о запуске "
          "программы неизвестного издателя от имени администратора. Для успешной установки новых или удаления "
          "старых файлов необходимо разрешить этот запуск. Если Вы не хотите разрешать запуск программы от "
          "имени администратора, установите ZPX в портативном режиме в папку, работа с которой не требует "
          "привилегий, и не выбирайте создание ярлыков в главном меню или на рабочем столе."));

  Bevel1 = BottomLine(this, "Bevel1", 56, 200);
  CB_NeverShow = new QCheckBox(QStringLiteral("Не показывать больше это сообщение"), this);
  CB_NeverShow->setObjectName(QStringLiteral("CB_NeverShow"));
  CB_NeverShow->setGeometry(56, 215, 497, 17);
  Bevel2 = BottomLine(this, "Bevel2", 56, 232);

  OkButton = new QPushButton(QStringLiteral("OK"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  OkButton->setGeometry(401, 248, 75, 25);
  OkButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Отмена"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(489, 248, 75, 25);
  // 1 is the only result taken as consent. Escape or the title bar's close button ends the dialog
  // with 0, which ShowElevationWarning reports as 2, just like Cancel.
  connect(OkButton, &QPushButton::clicked, this, [this] { done(1); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(2); });
  setTabOrder(CB_NeverShow, OkButton);
  setTabOrder(OkButton, CancelButton);
  setFixedSize(572, 278);

  TInterfaceGroupHolder holder;
  // Controls are matched by object name, so the names have to be set before this call. The holder
  // keeps the group afterwards for the refusal text and the reason line.
  TranslateForm(holder, this);
  ApplyFontReplacement(this);
  // The refusal text comes with the first window's translation and stays
  // for the whole run, found or not.
  if (!UserAbortTextTranslated) {
    // TranslateForm leaves no object selected, so the one wanted has to be selected here.
    holder.SelectObject("UserAbortMsg");
    holder.ReplaceText(tkGeneral, UserAbortText);
    UserAbortTextTranslated = true;
  }

  if (!OfferNeverShow) {
    Bevel2->hide();
    CB_NeverShow->hide();
    // The distance between the bottoms of the two lines: (232 + 9) - (200 + 9) = 32. The buttons
    // go from 248 up to 216 and the form shrinks from 278 to 246 rows.
    const int d = (Bevel2->y() + Bevel2->height()) - (Bevel1->y() + Bevel1->height());
    OkButton->move(OkButton->x(), OkButton->y() - d);
    CancelButton->move(CancelButton->x(), CancelButton->y() - d);
    setFixedSize(width(), height() - d);
  }

  // Set last because the reason depends on the code given to this form, not on a text stored for
  // Label1.
  Label1->setText(ElevationReasonText(holder, reason));
  // The buttons say the program's general words.
  OkButton->setText(GeneralTexts.OKButton);
  CancelButton->setText(GeneralTexts.CancelButton);
}

void TElevatedWarningForm::FitTexts() {
  // The line below the warning lies on its box's last rows: a grown box
  // keeps a few rows free above it.
  constexpr int kFreeRows = 4;
  // Grows one label to the height its wrapped text needs at its present width; it never shrinks
  // one. If L_Warning is 140 high and needs 150, d is 150 + 4 - 140 = 14.
  const auto grow = [this](QLabel* label, int freeRows) {
    const int d = label->heightForWidth(label->width()) + freeRows - label->height();
    if (d <= 0) return;
    // The limit reaches a little above the label's bottom to catch the overlapping line: for
    // L_Warning it is 64 + 140 - 4 - 1 = 199, so Bevel1 at 200 moves along. Hidden children move
    // too.
    for (QWidget* below : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (below != label && below->y() >= label->y() + label->height() - kFreeRows - 1)
        below->move(below->x(), below->y() + d);
    // Resized only after the loop, which compares positions with the label's old bottom edge.
    label->resize(label->width(), label->height() + d);
    setFixedSize(width(), height() + d);
  };
  // The reason line goes first, since its growth pushes L_Warning and everything under it down
  // before L_Warning is measured against its neighbours.
  grow(Label1, 0);
  grow(L_Warning, kFreeRows);
}

int ShowElevationWarning(int32_t reason) {
  // A switched-off warning counts as consent, so callers go on without a window.
  if (!GlobalSettings.ElevatedCopierStartMessage) return 1;
  std::unique_ptr<TElevatedWarningForm> form;
  try {
    form = std::make_unique<TElevatedWarningForm>(QApplication::activeWindow(), reason);
  } catch (...) {
    // Covers only a failure while the form is being built; an exception thrown later, from the
    // text changes or exec, passes through to the caller.
    return 3;
  }
  form->CB_NeverShow->setChecked(false);
  const QString copier = ToolExecutableName(QString::fromUtf16(kElevatedCopierName));
  form->L_Warning->setText(ReplacePlaceholders(form->L_Warning->text(), u"%ZPXCOPY%", UStrChars(copier)));
  // Needs the final text, with the copier's name in place, and must come before exec so that the
  // window opens at its full size.
  form->FitTexts();
  const int result = form->exec();
  // The tick counts only together with OK. If it were kept after a refusal, the next call would
  // return 1 without asking.
  if (result == 1 && form->CB_NeverShow->isChecked()) {
    GlobalSettings.ElevatedCopierStartMessage = false;
    SaveUpdaterSettings();
  }
  return result == 1 ? 1 : 2;
}

bool ElevationPrompt(void*, int32_t reason, QString* text) {
  const int result = ShowElevationWarning(reason);
  if (text) {
    // The text is written for every outcome, so a message left from an earlier call does not
    // survive a consent.
    if (result == 1)
      text->clear();
    else if (result == 3)
      *text = QStringLiteral("Elevation message internal error");
    else
      *text = UserAbortText;
  }
  return result == 1;
}

}  // namespace uninstaller
