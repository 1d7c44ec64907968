/*
 * Turns a message key into shown text and passes it to an installed callback. The keyed functions
 * look the text up, fill in placeholders where pairs are given, and end in ShowMessageBox, which
 * picks the caption and calls the presenter. The presenter is shared by the whole program and can
 * be replaced at any time.
 */
#include "tools/lexigrid/message_boxes.h"

#include "platform/native_file_names.h"

#include "tools/lexigrid/interface_translation.h"

namespace lexigrid {

QString DefaultCaption;

namespace {

TMessageBoxPresenter& Presenter() {
  static TMessageBoxPresenter presenter;
  return presenter;
}

}  // namespace

// Installing an empty function brings back the fixed answer 2.
void SetMessageBoxPresenter(TMessageBoxPresenter presenter) { Presenter() = std::move(presenter); }

int32_t ShowMessageBox(const QString& text, const QString* caption, int32_t flags) {
  // Only a null pointer selects the default; an empty caption string is passed on as it is.
  const QString& shown = caption ? *caption : DefaultCaption;
  return Presenter() ? Presenter()(text, shown, flags) : 2;
}

QString KeyedMessageText(const char* key, const QString& defaultText) {
  if (InterfaceLanguage.isEmpty() || !key) return defaultText;
  TInterfaceGroupHolder holder;
  // The result can be ignored because the text lookup below is given the default to fall back on.
  holder.ReadGroup("Messages");
  return CrLfToLf(InterfaceText(holder, key, itkMessage, defaultText));
}

int32_t MessageBoxByKey(const char* key, const QString& defaultText, const QString* caption, int32_t flags) {
  return ShowMessageBox(KeyedMessageText(key, defaultText), caption, flags);
}

int32_t MessageBoxByKeyPairs(const char* key, const QString& defaultText, const QString* caption, int32_t flags,
                             const std::vector<TReplacePair>& pairs) {
  // Placeholders are filled after the lookup, so a translation may put %FILE wherever its sentence
  // needs it.
  return ShowMessageBox(ReplacePairs(KeyedMessageText(key, defaultText), pairs), caption, flags);
}

int32_t ShowLoadError(const QString& path) {
  return MessageBoxByKeyPairs("LoadError", QStringLiteral("Ошибка загрузки:\n%FILE"), nullptr, 16,
                              {{QStringLiteral("%FILE"), ShownFileNameText(path)}});
}

int32_t ShowWriteError(const QString& path) {
  return MessageBoxByKeyPairs("WriteError", QStringLiteral("Ошибка записи:\n%FILE"), nullptr, 16,
                              {{QStringLiteral("%FILE"), ShownFileNameText(path)}});
}

}  // namespace lexigrid
