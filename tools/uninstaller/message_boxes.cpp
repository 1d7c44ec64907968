/*
 * Finds the uninstaller's message texts and shows them in boxes. Keyed messages go through
 * KeyedMessageText for the text and then, like the file error boxes, through ShowMessageBox, which
 * settles the caption and passes the button code back unchanged. GlobalParams and GeneralTexts are
 * read at each call, so a box reflects the language and the general texts held at that moment.
 */
#include "tools/uninstaller/message_boxes.h"

#include "foundation/message_services.h"
#include "foundation/utf_codec.h"
#include "platform/message_box_flags.h"
#include "tools/uninstaller/general_texts.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/text_helpers.h"
#include "tools/uninstaller/text_keys.h"
#include "tools/uninstaller/translation_groups.h"

namespace uninstaller {

QString KeyedMessageText(const char* key, const char16_t* defaultText) {
  const QString def = defaultText ? UStrFromChars(defaultText) : QString();
  if (GlobalParams.Language.isEmpty() || !key) return def;
  TInterfaceGroupHolder holder;
  holder.ReadGroup("Messages");
  return ToLfText(InterfaceText(holder, key, tkMessage, def));
}

int32_t ShowMessageBox(const QString& text, const char16_t* caption, int32_t flags) {
  const QString shown = caption ? UStrFromChars(caption) : GeneralTexts.DefaultCaption;
  return MessageServices()->ShowText(text, UStrChars(shown), flags);
}

int32_t MessageBoxByKey(const char* key, const char16_t* defaultText, const char16_t* caption, int32_t flags) {
  return ShowMessageBox(KeyedMessageText(key, defaultText), caption, flags);
}

int32_t ShowFileReadError(const QString& path) {
  return ShowMessageBox(GeneralTexts.Log_FileReadError + u'\n' + path, nullptr, kMbIconError);
}

int32_t ShowFileWriteError(const QString& path) {
  return ShowMessageBox(GeneralTexts.Log_FileWriteError + u'\n' + path, nullptr, kMbIconError);
}

bool FullUninstallDeclined(const char16_t* caption) {
  // Any answer but kIdYes counts as a refusal, so the caller goes on only after an explicit Yes.
  return MessageBoxByKey(texts::FullUninstallWarning.Key, texts::FullUninstallWarning.Default, caption,
                         kMbIconWarning | kMbYesNo) != kIdYes;
}

}  // namespace uninstaller
