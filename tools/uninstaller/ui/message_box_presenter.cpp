#include "tools/uninstaller/ui/message_box_presenter.h"

#include <QApplication>
#include <QThread>

#include "foundation/utf_codec.h"
#include "platform/ui/flag_message_box.h"
#include "tools/uninstaller/general_texts.h"

namespace uninstaller {

void SetButtonTexts(TFlagMessageBox& box) {
  const struct {
    int32_t code;
    const QString& text;
  } words[] = {
      {kIdOk, GeneralTexts.OKButton},
      {kIdCancel, GeneralTexts.CancelButton},
      {kIdYes, GeneralTexts.YesButton},
      {kIdNo, GeneralTexts.NoButton},
  };
  for (const auto& word : words) box.SetButtonWord(word.code, word.text);
}

int TUninstallerMessageServices::ShowText(const QString& text, const char16_t* caption, int flags) {
  if (!QApplication::instance() || QThread::currentThread() != QApplication::instance()->thread()) return kIdCancel;
  const QString shown = caption ? UStrFromChars(caption) : GeneralTexts.DefaultCaption;
  TFlagMessageBox box(text, shown, flags, QApplication::activeWindow());
  SetButtonTexts(box);
  return box.ExecCode();
}

void InstallUninstallerMessageBoxes() {
  static TUninstallerMessageServices services;
  InstallMessageServices(&services);
}

}  // namespace uninstaller
