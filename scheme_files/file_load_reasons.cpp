/*
 * Builds the one-line texts that say why a load failed, each looked up under "LoadErrors" with a
 * Russian default and then filled in with the file's name. For unknown content the first bytes are
 * tested from the most specific pattern to the least, so the order of the tests decides the
 * answer. For binary bodies a reader picks one of the record names and passes it to
 * BinaryRecordFailure, which adds where the stream stopped. No state is kept between calls.
 */
#include "scheme_files/file_load_reasons.h"

#include <cstring>

#include "foundation/base_io.h"
#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "foundation/named_file_read.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"
#include "platform/readable_file.h"

namespace {

std::string LoadReasonText(const char* key, const char16_t* defaultText,
                           const QString& fileName, const char* value = "") {
  const std::string text = MessageServices()->Text("LoadErrors", key, 0, defaultText);
  const std::string name = UStrToUtf8(fileName);
  return ReplacePlaceholdersUtf8(text.c_str(), "%NAME", name.c_str(), "%s", value);
}

std::string RecordName(const char* key, const char16_t* defaultText) {
  return MessageServices()->Text("LoadErrors", key, 0, defaultText);
}

// The count is passed in because some marks contain zero bytes, where a string length would stop
// short. The size test comes first so that memcmp stays inside a short head.
bool StartsWithBytes(const std::string& head, const char* bytes, size_t count) {
  return head.size() >= count && std::memcmp(head.data(), bytes, count) == 0;
}

// Every second byte zero in the first units: ASCII letters in UTF-16
// without a byte-order mark (`first`: the zero comes first, big-endian).
bool LooksLikeWideText(const std::string& head, size_t unit, bool zeroFirst) {
  // At least two whole units are required, so 4 bytes for UTF-16 and 8 for UTF-32; a shorter head
  // is never taken for wide text.
  if (head.size() < 2 * unit) return false;
  // An incomplete unit at the end is ignored: of 9 bytes with a unit of 2, four units are checked
  // and the ninth byte is not looked at.
  for (size_t at = 0; at + unit <= head.size(); at += unit) {
    // The letter is the last byte of a big-endian unit and the first of a little-endian one. It
    // only has to be non-zero; its value is not checked against ASCII.
    const size_t letter = zeroFirst ? at + unit - 1 : at;
    if (head[letter] == '\0') return false;
    for (size_t i = at; i < at + unit; ++i)
      if (i != letter && head[i] != '\0') return false;
  }
  return true;
}

// The bytes as a quoted sample: printable ASCII as it is, others as \xNN.
std::string PrintableSample(const std::string& head) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string sample;
  // The byte must be unsigned: as a negative char it would fail the range test properly but then
  // give a negative index into kDigits. 0xD0 gives digits 13 and 0, written \xD0.
  for (unsigned char c : head) {
    // Quotes and backslashes are escaped too, since the messages put the sample between quotes and
    // a plain backslash could be mistaken for the start of an escape.
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
      sample += static_cast<char>(c);
    } else {
      sample += "\\x";
      sample += kDigits[c >> 4];
      sample += kDigits[c & 15];
    }
  }
  return sample;
}

}  // namespace

std::string UnrecognisedFileReason(const QString& fileName, const std::string& head) {
  if (head.empty()) return LoadReasonText("FileIsEmpty", u"%NAME: файл пуст", fileName);
  // UTF-32 first: its little-endian mark begins with UTF-16's.
  if (StartsWithBytes(head, "\xFF\xFE\0\0", 4) || StartsWithBytes(head, "\0\0\xFE\xFF", 4) ||
      LooksLikeWideText(head, 4, false) || LooksLikeWideText(head, 4, true))
    return LoadReasonText("FileIsUtf32",
                          u"%NAME: текст в кодировке UTF-32 не поддерживается, сохраните его "
                          u"в UTF-8",
                          fileName);
  // Reached only when the UTF-32 tests failed, so FF FE here is not followed by two zero bytes.
  if (StartsWithBytes(head, "\xFF\xFE", 2) || StartsWithBytes(head, "\xFE\xFF", 2) ||
      LooksLikeWideText(head, 2, false) || LooksLikeWideText(head, 2, true))
    return LoadReasonText("FileIsUtf16",
                          u"%NAME: текст в кодировке UTF-16 не поддерживается, сохраните его "
                          u"в UTF-8",
                          fileName);
  // Tested before a single mark is skipped; otherwise the second mark would be shown as the start
  // of the content.
  if (StartsWithBytes(head, "\xEF\xBB\xBF\xEF\xBB\xBF", 6))
    return LoadReasonText("FileDoubleBom",
                          u"%NAME: метка порядка байтов UTF-8 повторена в начале файла",
                          fileName);
  // One mark is allowed and left out of the signature. It is 3 only when the head has those three
  // bytes, so the subtraction below cannot wrap.
  const size_t mark = StartsWithBytes(head, "\xEF\xBB\xBF", 3) ? 3 : 0;
  if (head.size() - mark < 9) {
    // The count shown includes the mark: a mark and 5 more bytes fail as 5 < 9, but the message
    // says 8. With a head of up to 12 bytes, a head this short is the whole file, so its size is
    // the file's size.
    const std::string count = std::to_string(head.size());
    return LoadReasonText("FileTooShort",
                          u"%NAME: файл слишком короткий (%s байт), в нём нет подписи формата",
                          fileName, count.c_str());
  }
  // Nine bytes are the length of a signature such as EXPSYSUT8; with a mark before them they just
  // fit a head of 12 bytes.
  const std::string sample = PrintableSample(head.substr(mark, 9));
  return LoadReasonText("FileNotScheme",
                        u"%NAME: не является файлом схемы, блока или рисунка: начинается с "
                        u"\"%s\"",
                        fileName, sample.c_str());
}

std::string SchemeTextOnlyReason(const QString& sourceName, const std::string& head) {
  const size_t mark = StartsWithBytes(head, "\xEF\xBB\xBF", 3) ? 3 : 0;
  // Only the letters EXP are compared, so the accepted text signatures would match as well: call
  // this only after they have been ruled out. The size test also keeps `mark` a valid position for
  // compare, which throws beyond the end.
  if (head.size() >= mark + 9 && head.compare(mark, 3, "EXP") == 0) {
    const std::string sample = PrintableSample(head.substr(mark, 9));
    return LoadReasonText("SchemeTextOnly",
                          u"%NAME: здесь принимается только текст схемы (EXPSYSUT8 или EXPSYSTXT), "
                          u"а получено \"%s\"",
                          sourceName, sample.c_str());
  }
  return UnrecognisedFileReason(sourceName, head);
}

std::string FileOpenFailureReason(const QString& fileName) {
  // The file is opened again just to learn the reason, so the answer describes its state now and
  // not at the failed attempt.
  const TReadableFile opened = OpenReadableFile(fileName);
  if (!opened.IsOpen()) return ReadRefusalText(fileName, opened);
  // This second attempt succeeded, so there is no refusal to describe. The descriptor is given
  // back and the general read failure text is used instead.
  CloseFileDescriptor(opened.Fd);
  return ReadFailureText(fileName);
}

// These names are phrases for the %RECORD place in BinaryRecordFailure. They are looked up at each
// call and not cached.
std::string BinaryVersionRecord() { return RecordName("BinRecordVersion", u"номер версии"); }
std::string BinaryTypesRecord() { return RecordName("BinRecordTypes", u"типы структур"); }
std::string BinaryStylesRecord() {
  return RecordName("BinRecordStyles", u"стили связей и шин");
}
std::string BinaryAdditionalRecord() {
  return RecordName("BinRecordAdditional", u"дополнительная часть (окна и конфигурации)");
}
std::string BinaryGlobalDataRecord() {
  return RecordName("BinRecordGlobalData", u"глобальные данные");
}
std::string BinarySchemeGlobalsRecord() {
  return RecordName("BinRecordSchemeGlobals", u"глобальные параметры схемы");
}

std::string BinaryClassTailRecord() {
  return RecordName("BinRecordClasses", u"классы объектов и фильтры по классам");
}

std::string BinaryBodyRecord() { return RecordName("BinRecordBody", u"содержимое файла"); }

// The number is put in here, because BinaryRecordFailure takes a finished record name and fills
// only its own placeholders. Kind 7 turns "%d" into "7".
std::string BinaryBlockFileKindRecord(int32_t kind) {
  const std::string text = RecordName("BinRecordBlockFileKind",
                                      u"блок вида %d, какой не хранится в файле блока");
  const std::string digits = std::to_string(kind);
  return ReplacePlaceholdersUtf8(text.c_str(), "%d", digits.c_str());
}

std::string BinaryRecordFailure(const QString& fileName, const std::string& record,
                                TBaseIO* stream) {
  // Without a stream both values are -1, which reads as "not known" below.
  const int32_t position = stream ? stream->GetPosition() : -1;
  const int32_t size = stream ? stream->GetSize() : -1;
  // Position 120 of 120 means the file was cut; 80 of 120 means damaged data. When either value is
  // unknown the data are called damaged, since an early end cannot be shown.
  const bool ended = position >= 0 && size >= 0 && position >= size;
  const std::string text =
      ended ? MessageServices()->Text("LoadErrors", "BinaryFileCut", 0,
                                      u"%NAME: %RECORD: файл обрывается (байт %POS)")
            : MessageServices()->Text("LoadErrors", "BinaryDataDamaged", 0,
                                      u"%NAME: %RECORD: данные повреждены (байт %POS)");
  const std::string name = UStrToUtf8(fileName);
  // An unknown position is printed as byte 0, so -1 does not reach the message.
  const std::string at = std::to_string(position < 0 ? 0 : position);
  return ReplacePlaceholdersUtf8(text.c_str(), "%NAME", name.c_str(), "%RECORD", record.c_str(),
                                 "%POS", at.c_str());
}

std::string OutOfMemoryLoadText(const QString& fileName) {
  const std::string name = UStrToUtf8(fileName);
  return ReplacePlaceholdersUtf8(
      MessageServices()
          ->Text("LoadErrors", "LoadOutOfMemory", 0,
                 u"%NAME: не хватило памяти, файл прочитан не полностью")
          .c_str(),
      "%NAME", name.c_str());
}
