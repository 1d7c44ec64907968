/*
 * Turns the failure state of a TFileReplacement into a sentence for the user. The failure kind
 * picks a message key and a built-in Russian default, the message service supplies the text, and
 * for the three kinds that pass an error number the system's wording takes the place of %s.
 */
#include "foundation/file_write_reasons.h"

#include <cstring>

#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "platform/file_system.h"

namespace {

std::string WriteReasonText(const char* key, const char16_t* defaultText, int error = 0) {
  const std::string text = MessageServices()->Text("Messages", key, 2, defaultText);
  // strerror may reuse its buffer on a later call, so the text is copied at once. Error 0 gives
  // "?", since a message for 0 would read as success.
  const std::string system = error != 0 ? std::string(std::strerror(error)) : std::string("?");
  return ReplacePlaceholdersUtf8(text.c_str(), "%s", system.c_str());
}

}  // namespace

std::string FileReplacementFailureText(const TFileReplacement& file) {
  const int error = file.FailureErrno();
  switch (file.Failure()) {
    case TFileReplacementFailure::None:
      return {};
    case TFileReplacementFailure::NoName:
      return WriteReasonText("WriteRefusedNoName", u"не задано имя файла");
    case TFileReplacementFailure::Folder:
      return WriteReasonText("WriteRefusedFolder", u"на месте файла находится папка");
    case TFileReplacementFailure::ReadOnly:
      return WriteReasonText("WriteRefusedReadOnly", u"файл доступен только для чтения");
    case TFileReplacementFailure::Locked:
      return WriteReasonText("WriteRefusedLocked",
                             u"файл занят другой программой (она держит его блокировку)");
    case TFileReplacementFailure::TempFile:
      return WriteReasonText("WriteRefusedTempFile",
                             u"не удалось создать временный файл в папке файла: %s", error);
    case TFileReplacementFailure::Write:
      return WriteReasonText("WriteRefusedData", u"не удалось записать данные: %s", error);
    case TFileReplacementFailure::Commit:
      return WriteReasonText("WriteRefusedReplace", u"не удалось заменить файл новым: %s",
                             error);
  }
  // Reached by a value that no case names; it then reads as no failure.
  return {};
}
