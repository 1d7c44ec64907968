/*
 * Looks up two translation groups and keeps the results in globals: the message has a built-in
 * fallback, while the notice texts end up empty without a file or group.
 */
#include "tools/uninstaller/completion_texts.h"

#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/text_helpers.h"
#include "tools/uninstaller/translation_groups.h"

namespace uninstaller {

QString CompletionMessage;
QString CompletionNoticeCaption;
QString CompletionNoticeText;

void PrepareCompletionTexts() {
  static const QString kDefaultMessage = QStringLiteral(
      "Сейчас программа обслуживания ZPX завершится, после чего файлы ZPX будут окончательно "
      "удалены.");
  TInterfaceGroupHolder holder;
  holder.ReadGroup("Messages");  // without a group the built-in text below
  CompletionMessage =
      ToLfText(InterfaceText(holder, "FullUninstallComplete", tkMessage, kDefaultMessage));

  // Emptied before the early returns, so a second run without a file or group cannot leave the
  // texts of the previous one.
  CompletionNoticeCaption.clear();
  CompletionNoticeText.clear();
  if (GlobalParams.TranslationFile.isEmpty()) return;
  TInterfaceGroupHolder notice;
  if (!notice.ReadGroup("TSomethingLeftForm")) return;
  CompletionNoticeCaption = InterfaceText(notice, "TSomethingLeftForm", tkCaption, QString());
  CompletionNoticeText = InterfaceText(notice, "L_Text", tkCaption, QString());
}

}  // namespace uninstaller
