/*
 * Gives the picture editor its font dialog, alignment menu and cursor option, and the start its
 * change log builder and guide notifier. InstallShellWindowHooks registers them all as plain
 * function pointers or lambdas, so lower layers reach the shell without including it. The answers
 * are worked out when a hook is called, from ProgramSettings, MainForm and the arguments.
 */
#include "shell/ui/shell_window_hooks.h"

#include <QAction>

#include "foundation/font_params.h"
#include "pictures/ui/picture_form_hooks.h"
#include "platform/ui/column_menu.h"
#include "platform/ui/form_conventions.h"
#include "shell/change_log.h"
#include "shell/guide_window_notice.h"
#include "shell/program_entry.h"
#include "shell/program_settings.h"
#include "shell/ui/extended_font_dialog_form.h"
#include "shell/ui/main_form.h"

bool ShellPictureFontDialog(QWidget* owner, TFontParams& font) {
  TExtendedFontDialogParams params;
  params.Font = font;
  params.SizeInPoints = false;  // pictures keep heights in pixels
  if (!ExecuteExtendedFontDialog(params, owner)) return false;
  // The dialog's font replaces the caller's whole, so the charset is kept aside and put back.
  // After Cancel the caller's font is untouched.
  const uint8_t charset = font.Charset;
  font = params.Font;
  font.Charset = charset;
  return true;
}

int32_t ShellPopupAlignMenu(QWidget* owner, QPoint screenPoint) {
  static const char* const kAlignItems[9][2] = {
      {"AL_LT", "Слева сверху"},    {"AL_LC", "Слева в центре"},  {"AL_LB", "Слева снизу"},
      {"AL_CT", "В центре сверху"}, {"AL_CC", "В центре"},        {"AL_CB", "В центре снизу"},
      {"AL_RT", "Справа сверху"},   {"AL_RC", "Справа в центре"}, {"AL_RB", "Справа снизу"}};
  // Three columns, left, centre and right, each from top to bottom: the
  // entries stand as the alignments they give.
  TColumnMenu menu(MainForm ? static_cast<QWidget*>(MainForm) : owner);
  menu.setObjectName(QStringLiteral("AlignPopupMenu"));
  // The tag is column * 3 + row, and tags 3 and 6 open a new column: tag 5 is column 1, row 2, the
  // bottom centre entry.
  for (int32_t tag = 0; tag < 9; ++tag) {
    QAction* item = menu.AddEntry(QIcon(QPixmap::fromImage(DefaultPictureAlignImage(tag))),
                                  QString::fromUtf8(kAlignItems[tag][1]), tag == 3 || tag == 6);
    item->setObjectName(QLatin1String(kAlignItems[tag][0]));
    item->setData(tag);
  }
  QAction* chosen = menu.ExecAt(screenPoint);
  // Tag 0 is a real choice (top left), so a dismissed menu has to give -1.
  return chosen ? chosen->data().toInt() : -1;
}

bool ShellStdCursorsOnly() { return ProgramSettings.StdCursorsOnly; }

void InstallShellWindowHooks() {
  TPictureFormHooks hooks;
  hooks.ExecuteFontDialog = ShellPictureFontDialog;
  hooks.PopupAlignMenu = ShellPopupAlignMenu;
  hooks.StdCursorsOnly = ShellStdCursorsOnly;
  InstallPictureFormHooks(hooks);
  SetChangeLogBuilder(BuildChangeLogForStart);
  SetGuideNotifier(
      [](uint32_t guideWindow, int32_t code) { SendGuideWindowNotice(guideWindow, code); });
}
