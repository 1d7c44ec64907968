#include "interface_texts/message_boxes.h"

#include <new>

#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"

namespace {

TMessageBoxPresenter gPresenter = nullptr;

QString FromWide(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

std::string FillPlaceholders(std::string text, const char* const* list) {
  if (!list) return text;
  for (; list[0]; list += 2) {
    const std::string name = list[0];
    const std::string value = list[1] ? list[1] : "";
    if (name.empty()) continue;
    size_t pos = 0;
    while ((pos = text.find(name, pos)) != std::string::npos) {
      text.replace(pos, name.size(), value);
      pos += value.size();
    }
  }
  return text;
}

}  // namespace

void SetMessageBoxPresenter(TMessageBoxPresenter presenter) { gPresenter = presenter; }
TMessageBoxPresenter GetMessageBoxPresenter() { return gPresenter; }

int ShowMessageBox(const char16_t* text, const char16_t* caption, int flags) {
  if (NoMessageBoxes || UnattendedRun || !gPresenter) return 2;
  QString cap = caption ? FromWide(caption) : MainFormServices()->TitleText();
  MainFormServices()->EnableCommandQueue(false);
  ModalBoxMark = 1;
  struct Release {
    ~Release() {
      ModalBoxMark = 0;
      MainFormServices()->EnableCommandQueue(true);
    }
  } release;
  return gPresenter(FromWide(text), cap, flags);
}

int ShowMessageBoxUtf8(const char* text, const char16_t* caption, int flags) {
  return ShowMessageBoxUStr(Utf8CStrToUStr(text), caption, flags);
}

int ShowMessageBoxUtf8Str(const std::string& text, const char16_t* caption, int flags) {
  return ShowMessageBoxUStr(Utf8ToUStr(text), caption, flags);
}

int ShowMessageBoxUStr(const QString& text, const char16_t* caption, int flags) {
  return ShowMessageBox(UStrChars(text), caption, flags);
}

int MessageBoxByKey(const char*, const char16_t* defaultText, const char16_t* caption,
                    int flags) {
  return ShowMessageBox(defaultText ? defaultText : u"", caption, flags);
}

int MessageBoxByGroupKey(const char*, const char* key, const char16_t* defaultText, int flags,
                         const char16_t* caption) {
  return MessageBoxByKey(key, defaultText, caption, flags);
}

int MessageBoxByKeyFmt(int flags, const char* key, const char16_t* defaultText,
                       const char* const* placeholders) {
  return MessageBoxByKeyFmtCaption(flags, key, defaultText, nullptr, placeholders);
}

int MessageBoxByKeyFmtCaption(int flags, const char*, const char16_t* defaultText,
                              const char16_t* caption, const char* const* placeholders) {
  const std::string text = FillPlaceholders(WideToUtf8(defaultText), placeholders);
  return ShowMessageBoxUtf8Str(text, caption, flags);
}

int MessageBoxByGroupKeyFmt(int flags, const char*, const char* key, const char16_t* defaultText,
                            const char16_t* caption, const char* const* placeholders) {
  return MessageBoxByKeyFmtCaption(flags, key, defaultText, caption, placeholders);
}

void OutOfMemoryMsg(bool fatal) {
  MessageBoxByKey("MemMsg", u"Произошла ошибка при выделении памяти", nullptr, 16);
  if (fatal) throw std::bad_alloc();
}

int ClipboardErrorMsg() {
  return MessageBoxByKey("ClipboardMsg", u"Ошибка чтения/записи буфера обмена", nullptr, 16);
}

int IniFileErrorMsg() {
  return MessageBoxByKey("IniFileMsg", u"Ошибка чтения/записи INI-файла", nullptr, 16);
}

int FileWriteErrorMsg(const QString& fileName) {
  const std::string name = UStrToUtf8(fileName);
  const char* list[] = {"%s", name.c_str(), nullptr};
  return MessageBoxByKeyFmt(16, "FileWriteErrorMsg", u"Ошибка записи файла:\n%s", list);
}
