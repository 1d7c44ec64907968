/*
 * Sends messages to whichever services object the slot holds, or to a static default that logs the
 * text and answers 2. The slot is asked anew on every call, so no function here keeps a services
 * pointer between calls. Messages with a key go through MessageByKey to MessageBox, while texts
 * already put together go to ShowText, which does no placeholder replacement.
 */
#include "foundation/message_services.h"

#include "foundation/debug_log.h"
#include "foundation/installed_slot.h"
#include "foundation/placeholders.h"
#include "foundation/utf_codec.h"

namespace {

void LogSilencedMessage(const QString& text) {
  // Level 0 turns the log off, and the message then leaves no trace.
  if (LogLevel.load() != 0) DebugLogMessage(text, u"Сообщение: ", true);
}

TMessageServices gLoggingMessageServices;
TInstalledSlot<TMessageServices*> gServices;

}  // namespace

TMessageServices::~TMessageServices() = default;

int TMessageServices::MessageBox(const char*, const char*, const char16_t* defaultText,
                                 const char16_t*, int, const char* const* placeholders) {
  // A null default becomes an empty text, so both branches below have a string to work on.
  const char16_t* text = defaultText ? defaultText : u"";
  LogSilencedMessage(placeholders ? Utf8ToUStr(ReplacePlaceholdersV(text, placeholders))
                                  : UStrFromChars(text));
  return 2;
}

int TMessageServices::ShowText(const QString& text, const char16_t*, int) {
  LogSilencedMessage(text);
  return 2;
}

std::string TMessageServices::Text(const char*, const char*, int32_t, const char16_t* defaultText) {
  return WideToUtf8(defaultText);
}

void TMessageServices::RequestTerminate() {}
void TMessageServices::BeginModal() {}
void TMessageServices::EndModal() {}

TMessageServices* MessageServices() {
  TMessageServices* services = gServices.Current();
  return services ? services : &gLoggingMessageServices;
}

TMessageServices* InstallMessageServices(TMessageServices* services) {
  return gServices.Install(services);
}

int MessageByKey(int flags, const char* key, const char16_t* defaultText,
                 const char* const* placeholders) {
  return MessageServices()->MessageBox(nullptr, key, defaultText, nullptr, flags, placeholders);
}

void OutOfMemoryMsg(bool fatal) {
  // Only the box is guarded. The termination request and the throw stand outside the try, so a
  // failing box cannot swallow a fatal error.
  try {
    MessageByKey(16, "MemMsg", u"Произошла ошибка при выделении памяти");
  } catch (...) {
    // Memory may be short for the box itself; the caller still learns of it.
  }
  if (!fatal) return;
  // Must come before the throw, which leaves the function.
  MessageServices()->RequestTerminate();
  throw TOutOfMemoryError();
}

int IniFileErrorMsg(const std::string& detail) {
  static constexpr char16_t kText[] = u"Ошибка чтения/записи INI-файла";
  if (detail.empty()) return MessageByKey(16, "IniFileMsg", kText);
  // The text is fetched on its own because the detail has to be joined to it. ShowText then takes
  // the result as it stands, so a %s inside a path or reason is not replaced.
  const std::string text = MessageServices()->Text(nullptr, "IniFileMsg", 2, kText) + "\n" + detail;
  return MessageServices()->ShowText(QString::fromStdString(text), nullptr, 16);
}

int FileWriteErrorMsg(const QString& fileName, const std::string& reason) {
  std::string name = UStrToUtf8(fileName);
  // The reason travels inside the value for %s: "a.ini" and "disk full" fill it as two lines.
  if (!reason.empty()) name += "\n" + reason;
  // The list holds a pointer into name, so name must not change from here until the call returns.
  const char* list[] = {"%s", name.c_str(), nullptr};
  return MessageByKey(16, "FileWriteErrorMsg", u"Ошибка записи файла:\n%s", list);
}

void BlockSaveExceptionMsg(std::optional<int32_t> blockId, int32_t code) {
  // Block 7 with code 3 gives "Block parameters save exception: 7 [3]"; without a block the code
  // takes %1 in the general text.
  const QString text =
      blockId ? QStringLiteral("Block parameters save exception: %1 [%2]").arg(*blockId).arg(code)
              : QStringLiteral("General block parameters save exception [%1]").arg(code);
  MessageServices()->ShowText(text, nullptr, 16);
}

void BlockBodySaveExceptionMsg(int32_t blockId) {
  MessageServices()->ShowText(QStringLiteral("Block save exception: %1").arg(blockId), nullptr, 16);
}

void ConnSaveExceptionMsg(int32_t connectionId, int32_t code) {
  MessageServices()->ShowText(
      QStringLiteral("Connection save exception: %1 [%2]").arg(connectionId).arg(code), nullptr,
      16);
}
