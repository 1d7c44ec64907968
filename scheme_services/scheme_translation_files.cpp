/*
 * Writes a translation table to a delimited text file and reads it back, with a row's owners
 * either packed into its second field or kept in a service file. The writer records the chosen
 * layout in the header's coding field, and the reader parses that field to learn where the owners
 * are, so the two sides must change together. With a service file, the row number is the only link
 * between the files. Reading goes in strict order: marks and encoding, header, text rows, then
 * service rows. Both directions reduce every outcome to one error code, which a separate function
 * turns into message text.
 */
#include "scheme_services/scheme_translation_files.h"

#include <QByteArrayView>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "foundation/shell_services.h"
#include "foundation/transl_text_reader.h"
#include "interface_texts/translated_texts.h"
#include "platform/legacy_codepage.h"
#include "scheme_services/transl_text_table.h"

namespace {

// These letters lie outside ASCII, so their bytes depend on the encoding. Finding them intact in a
// header shows that the header was decoded the right way.
constexpr char kTranslCheckLetters[] = "АБВГД";
constexpr char kTranslCodingPart[] = "CODING\\";
constexpr char kTranslExtPart[] = "EXT\\";
constexpr int32_t kTranslReadBuffer = 65536;
constexpr int32_t kTranslWriteBuffer = 16384;
constexpr char kTranslBom[] = "\xEF\xBB\xBF";

// Two upper-case digits per byte, high half first: the bytes 4A 0F give "4A0F". The loop variable
// is unsigned because a negative char would index before the digit table.
std::string TranslIdToHex(const std::string& id) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char byte : id) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

int TranslHexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Pairs of hex digits; an odd or broken text gives none, a 00 pair ends it.
std::string TranslIdFromHex(const std::string& text) {
  // The even length keeps text[i + 1] inside the text in the loop below.
  if (text.empty() || text.size() % 2 != 0) return std::string();
  std::string out;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = TranslHexDigitValue(text[i]);
    const int low = TranslHexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return std::string();
    const int byte = high * 16 + low;
    // Whatever follows the 00 pair is not even checked: "414200ZZ" gives "AB", while "4142ZZ"
    // gives an empty id.
    if (byte == 0) break;
    out += static_cast<char>(byte);
  }
  return out;
}

// A decimal number at the start (after blanks), 0 for none.
int32_t TranslDecimal(const std::string& text, bool* ok) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  const size_t first = i;
  // The limit is tested before each digit, so a long run of digits stops early and cannot overflow
  // the 64-bit value. Text after the number is ignored: "12ab" gives 12.
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 0x80000000LL)
    value = value * 10 + (text[i++] - '0');
  // Lets a caller tell a written 0 from no number: "0" sets it, "-" or "abc" give 0 without it.
  if (ok) *ok = i > first;
  return static_cast<int32_t>(negative ? -value : value);
}

// A text of a file that says it is UTF-8 but holds bytes that are not: each
// bad sequence becomes U+FFFD, so that the scheme gets the text it will
// write back, not bytes no UTF-8 reader takes.
std::string ValidTranslText(const std::string& text) {
  if (QByteArrayView(text.data(), qsizetype(text.size())).isValidUtf8()) return text;
  // QString::fromUtf8 would also drop a leading EF BB BF, the text's own
  // first character here.
  const bool bom = text.rfind("\xEF\xBB\xBF", 0) == 0;
  std::string valid = QString::fromUtf8(text.data(), qsizetype(text.size())).toUtf8().toStdString();
  return bom ? "\xEF\xBB\xBF" + valid : valid;
}

// Strips spaces and tabs at both ends only. For a text of blanks alone the two positions meet and
// the result is empty.
std::string TrimTranslBlanks(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(begin, end - begin);
}

// Adds a running success flag to an open output file. After the first failed write the later calls
// do nothing, so a caller can write a whole row and ask Ok() once. It holds a reference, so the
// file object must outlive it.
class TTranslCsvWriter {
 public:
  TTranslCsvWriter(TTranslTextReader& out, char quote, char separator)
      : out_(out), quote_(quote), separator_(separator) {}
  void Raw(const char* text, int64_t n = -1) { ok_ = ok_ && out_.Write(text, n); }
  void Separator() { Raw(&separator_, 1); }
  void Quoted(const std::string& text, bool multiLine) {
    ok_ = ok_ && out_.WriteQuoted(text.c_str(), multiLine);
  }
  // Puts the quote marks around the text as it stands: marks inside the text are not doubled here.
  void QuotedAlways(const std::string& text) {
    Raw(&quote_, 1);
    Raw(text.data(), static_cast<int64_t>(text.size()));
    Raw(&quote_, 1);
  }
  void EndRow() { Raw("\r\n", 2); }
  bool Ok() const { return ok_; }

 private:
  TTranslTextReader& out_;
  char quote_;
  char separator_;
  bool ok_ = true;
};

}  // namespace

// The dot counts only after the last slash of either kind. With "srv", "dir/texts.csv" becomes
// "dir/texts.srv", but "a.b/texts" becomes "a.b/texts.srv", because its dot belongs to the folder.
QString ReplaceFileExtension(const QString& fileName, const QString& extension) {
  if (fileName.isEmpty() || extension.isEmpty()) return QString();
  const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')),
                                   fileName.lastIndexOf(QLatin1Char('\\')));
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot > slash) return fileName.left(dot + 1) + extension;
  return fileName + QLatin1Char('.') + extension;
}

// Walks the field marker by marker, stepping over one character where neither marker fits.
// "CODING\АБВГД\EXT\srv" first sets the coding flag, then continues after the backslash and takes
// "srv" as the extension. Each output pointer may be null.
void ParseTranslationCodingField(const std::string& field, bool* hasExtension, bool* codingOk,
                                 std::string* extension) {
  bool has = false;
  bool coding = false;
  std::string ext;
  const std::string text = TrimTranslBlanks(field);
  const std::string extPart = kTranslExtPart;
  const std::string codingPart = kTranslCodingPart;
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, extPart.size(), extPart) == 0) {
      has = true;
      const size_t begin = i + extPart.size();
      size_t end = text.find('\\', begin);
      if (end == std::string::npos) end = text.size();
      ext = text.substr(begin, end - begin);
      // An EXT part without a name ends the walk with the flag set and the extension empty. A full
      // read then finds no service file name and returns kTranslServiceFile.
      if (ext.empty()) break;
      i = end + 1;
    } else if (text.compare(i, codingPart.size(), codingPart) == 0) {
      const size_t begin = i + codingPart.size();
      size_t end = text.find('\\', begin);
      if (end == std::string::npos) end = text.size();
      // The whole part up to the next backslash must match. Other letters end the walk with the
      // coding flag unset, though an extension found earlier is kept.
      if (text.compare(begin, end - begin, kTranslCheckLetters) != 0) break;
      coding = true;
      i = end + 1;
    } else {
      ++i;
    }
  }
  if (hasExtension) *hasExtension = has;
  if (codingOk) *codingOk = coding;
  if (extension) *extension = ext;
}

void ReadTranslationServiceHeader(const TTranslTextReader& reader, bool* hasExtension,
                                  bool* codingOk, std::string* extension) {
  const std::string field = reader.Row.Count() > 1 ? reader.Row[1] : std::string();
  ParseTranslationCodingField(field, hasExtension, codingOk, extension);
}

bool WriteSchemeTranslationCsv(TTranslTextTable& table, const QString& fileName,
                               const QString& serviceExtension, bool usedOnly, int32_t* error) {
  // Also used for success: it stores the code and turns it into the result, which is true for
  // kTranslOk alone.
  auto fail = [&](int32_t code) {
    if (error) *error = code;
    return code == kTranslOk;
  };
  if (fileName.isEmpty()) return fail(kTranslWriteError);
  // Checked before any file is opened, so a table with nothing to write leaves an existing file
  // alone.
  if (table.NumberRows(usedOnly) == 0) return fail(kTranslNoRows);
  table.TextsAreUtf8 = true;
  const bool withService = !serviceExtension.isEmpty();
  // The texts are quoted with the marks the file was read with, as the
  // fixed cells are, so that the file reads back in one format.
  TTranslTextReader mainFile;
  TTranslTextReader serviceFile;
  for (TTranslTextReader* file : {&mainFile, &serviceFile}) {
    file->Quote = table.Quote;
    file->Separator = table.Separator;
  }
  if (!mainFile.OpenWrite(fileName, kTranslWriteBuffer) || !mainFile.Write(kTranslBom, 3)) {
    mainFile.Abandon();
    return fail(kTranslWriteError);
  }
  // The service file is created before the first row is written, so a name that cannot be created
  // ends the job early and gives up the main file too.
  if (withService) {
    const QString serviceName = ReplaceFileExtension(fileName, serviceExtension);
    if (!serviceFile.OpenWrite(serviceName, kTranslWriteBuffer) ||
        !serviceFile.Write(kTranslBom, 3)) {
      serviceFile.Abandon();
      mainFile.Abandon();
      return fail(kTranslWriteError);
    }
  }
  TTranslCsvWriter out(mainFile, table.Quote, table.Separator);
  // This writer exists even without a service file. Nothing is written through it then, so its
  // Ok() stays true and the checks below hold for both layouts.
  TTranslCsvWriter service(serviceFile, table.Quote, table.Separator);
  // With the extension "srv" the field reads CODING\АБВГД\EXT\srv. The parser splits it at
  // backslashes, so the extension must not hold one.
  std::string coding = std::string(kTranslCodingPart) + kTranslCheckLetters;
  if (withService) coding += std::string("\\") + kTranslExtPart + serviceExtension.toStdString();
  out.Quoted(kTranslationFileMagic, false);
  out.Separator();
  out.Quoted(coding, false);
  for (const std::string& language : table.Languages) {
    out.Separator();
    out.Quoted(language, false);
  }
  out.EndRow();
  for (int32_t r = 0; r < table.RowCount() && out.Ok() && service.Ok(); ++r) {
    TTranslTextItem* row = table.Row(r);
    if (usedOnly && !row->Used) continue;
    // Any non-zero kind is written as 1, and the reader knows only 0 and 1 as well.
    out.QuotedAlways(row->Kind != 0 ? "1" : "0");
    out.Separator();
    if (withService) {
      // The number is repeated in each service row of this text: row 5 with two owners gives one
      // main row holding 5 and two service rows starting with 5.
      const std::string number = std::to_string(row->RowNumber);
      out.Quoted(number, false);
      for (const auto& owner : row->Owners) {
        if (usedOnly && !owner->Used) continue;
        service.Quoted(number, false);
        service.Separator();
        service.Quoted(TranslIdToHex(owner->Id), false);
        service.Separator();
        service.Quoted(std::to_string(owner->Type), false);
        service.Separator();
        service.Quoted(owner->Description, false);
        service.EndRow();
      }
    } else {
      // The encoded owners follow each other with no separator. The reader relies on Decode moving
      // its position from one to the next.
      std::string owners;
      for (const auto& owner : row->Owners)
        if (!usedOnly || owner->Used) owners += owner->Encode();
      out.QuotedAlways(owners);
    }
    for (size_t i = 0; i < table.Languages.size(); ++i) {
      out.Separator();
      out.Quoted(row->Text(static_cast<int32_t>(i)), true);
    }
    out.EndRow();
  }
  // Both files are complete before either replaces its old version; a
  // failure leaves the old files (and the translators' work) as they were.
  bool ok = out.Ok() && service.Ok() && mainFile.Flush() && (!withService || serviceFile.Flush());
  // The service file is closed first: if that fails, the main file can still be abandoned and its
  // old version stays.
  if (ok && withService) ok = serviceFile.Close();
  if (!ok) {
    serviceFile.Abandon();
    mainFile.Abandon();
    return fail(kTranslWriteError);
  }
  return fail(mainFile.Close() ? kTranslOk : kTranslWriteError);
}

bool ReadSchemeTranslationCsv(TTranslTextTable& table, const QString& fileName,
                              QString* serviceExtension, int32_t mode, int32_t* error) {
  auto fail = [&](int32_t code) {
    if (error) *error = code;
    return code == kTranslOk;
  };
  // Emptied before anything can fail, so rows of an earlier read never mix with this file's.
  table.ClearItems();
  table.Languages.clear();
  if (serviceExtension) serviceExtension->clear();
  TTranslTextReader reader;
  // The table's settings are only a starting point. DetectFormat may change them, and the table
  // then takes over what the file really uses, so a later write can repeat it.
  reader.Quote = table.Quote;
  reader.Separator = table.Separator;
  reader.TextsAreUtf8 = table.TextsAreUtf8;
  if (fileName.isEmpty() || !reader.OpenRead(fileName, kTranslReadBuffer))
    return fail(kTranslReadError);
  if (!reader.DetectFormat(kTranslationFileMagic)) return fail(kTranslBadFormat);
  table.Quote = reader.Quote;
  table.Separator = reader.Separator;
  table.TextsAreUtf8 = reader.TextsAreUtf8;
  reader.TextsAreUtf8 = true;  // the header is read as it stands
  if (!reader.ReadRow()) return fail(kTranslReadError);
  const int32_t headerCount = reader.Row.Count();
  // The shortest useful header has three fields: the magic, the coding field and one language.
  if (headerCount < 3 || reader.Row[0] != kTranslationFileMagic) return fail(kTranslBadFormat);
  // A copy, because ReadRow refills the reader's row and the names may have to be decoded again
  // below.
  std::vector<std::string> header;
  for (int32_t i = 0; i < headerCount; ++i) header.push_back(reader.Row[i]);
  bool hasExtension = false;
  bool codingOk = false;
  std::string extension;
  ReadTranslationServiceHeader(reader, &hasExtension, &codingOk, &extension);
  if (!codingOk) {
    // Wrong check letters in a file found to be UTF-8 are final. Otherwise the header is decoded
    // from the legacy code page and tested once more. Field 0 is left out, as it has already
    // matched the magic.
    if (table.TextsAreUtf8) return fail(kTranslBadCoding);
    for (size_t i = 1; i < header.size(); ++i)
      header[i] = DecodeLegacyText(header[i].data(), header[i].size(), LegacySchemesCodePage)
                      .toUtf8()
                      .toStdString();
    ParseTranslationCodingField(header[1], &hasExtension, &codingOk, &extension);
    if (!codingOk) return fail(kTranslBadCoding);
  }
  // The header is done, so the text rows are read under the encoding found for the file.
  reader.TextsAreUtf8 = table.TextsAreUtf8;
  QString serviceName;
  if (hasExtension) {
    const QString ext = QString::fromStdString(extension);
    // Handed over before the rows are read, so that a caller can name the service file in a
    // message even when a later step fails.
    if (serviceExtension) *serviceExtension = ext;
    serviceName = ReplaceFileExtension(fileName, ext);
  }
  table.Languages.clear();
  for (size_t i = 2; i < header.size(); ++i) table.Languages.push_back(ValidTranslText(header[i]));
  if (mode == kTranslReadHeader) return fail(kTranslOk);
  const int32_t languageCount = static_cast<int32_t>(table.Languages.size());
  if (mode == kTranslReadTwoLanguages &&
      (table.SourceLanguage < 0 || table.SourceLanguage >= languageCount ||
       table.TargetLanguage < 0 || table.TargetLanguage >= languageCount))
    return fail(kTranslNoLanguage);

  // Points at rows the table owns, so it depends on AddItem leaving earlier items where they are.
  // It is filled only when there is a service file.
  std::map<int32_t, TTranslTextItem*> byNumber;
  // Counting starts with the header, so the first text row gets RowId 2.
  int32_t rowCount = 1;
  while (reader.ReadRow()) {
    ++rowCount;
    // Extra fields are accepted, missing ones are not. The test for an empty kind also makes the
    // look at its first character below valid.
    if (reader.Row.Count() < headerCount || reader.Row[0].empty()) return fail(kTranslReadError);
    TTranslTextItem* row = table.AddItem();
    row->Kind = reader.Row[0][0] == '0' ? 0 : 1;
    row->RowId = rowCount;
    if (hasExtension) {
      row->RowNumber = TranslDecimal(reader.Row[1], nullptr);
      // emplace keeps the first row for a repeated number, so service rows with that number all go
      // to that first row.
      byNumber.emplace(row->RowNumber, row);
    } else {
      // Owners keep the order they were written in, so that a file read and
      // written again without changes comes out the same.
      const std::string& owners = reader.Row[1];
      size_t pos = 0;
      while (pos < owners.size()) {
        auto owner = std::make_unique<TTranslTextOwner>();
        if (!owner->Decode(owners, pos)) return fail(kTranslReadError);
        row->AppendOwner(std::move(owner));
      }
    }
    for (int32_t i = 0; i < languageCount; ++i) {
      // The other columns are still parsed as part of the row, but their texts are not stored.
      if (mode == kTranslReadTwoLanguages && i != table.SourceLanguage && i != table.TargetLanguage)
        continue;
      row->SetText(i, ValidTranslText(reader.Row[i + 2]));
    }
  }
  // The loop ends the same way at the end of the text and when the reader gives up, so this must
  // be asked before the rows count as complete.
  if (reader.Overflowed()) return fail(kTranslReadError);
  if (hasExtension) {
    reader.Close();
    TTranslTextReader service;
    service.Quote = table.Quote;
    service.Separator = table.Separator;
    service.TextsAreUtf8 = table.TextsAreUtf8;
    if (serviceName.isEmpty() || !service.OpenRead(serviceName, kTranslReadBuffer))
      return fail(kTranslServiceFile);
    // The service file has no magic and is not run through DetectFormat: it takes marks and
    // encoding from the main file, so its byte-order mark is skipped by hand.
    service.SkipByteOrderMark();
    while (service.ReadRow()) {
      // A service row holds the row number, the id in hex, the type and the description.
      if (service.Row.Count() < 4) return fail(kTranslReadError);
      bool numberOk = false;
      const int32_t number = TranslDecimal(service.Row[0], &numberOk);
      const auto found = byNumber.find(number);
      // The flag is needed beside the lookup: a field without digits reads as 0 and could
      // otherwise match a row numbered 0.
      if (!numberOk || found == byNumber.end()) return fail(kTranslCoherence);
      auto owner = std::make_unique<TTranslTextOwner>();
      // Unlike the row number, a broken id or type does not stop the read: the id becomes empty
      // and the type 0.
      owner->Id = TranslIdFromHex(service.Row[1]);
      owner->Type = TranslDecimal(service.Row[2], nullptr);
      owner->Description = service.Row[3];
      found->second->AppendOwner(std::move(owner));
    }
    if (service.Overflowed()) return fail(kTranslReadError);
  }
  return fail(kTranslOk);
}

QString TranslationErrorMessage(int32_t code, const QString& fileName,
                                const QString& serviceExtension) {
  // Kept in local strings because the message calls take plain pointers into them. The service
  // name stays empty when there is no extension.
  const std::string name = fileName.toUtf8().toStdString();
  const std::string serv =
      (serviceExtension.isEmpty() ? QString() : ReplaceFileExtension(fileName, serviceExtension))
          .toUtf8()
          .toStdString();
  std::string text;
  switch (code) {
    case kTranslNoRows:
      text = TranslatedMessage("TTranslSaveForm", "ErrorMessage_NoText", 2,
                               u"В схеме нет текстов для сохранения");
      break;
    case kTranslWriteError:
      text = TranslatedMessage("Messages", "FileWriteErrorMsg", 2, u"Ошибка записи файла:\n%s",
                               "%s", name.c_str());
      break;
    case kTranslReadError:
      text = TranslatedMessage("Messages", "FileReadErrorMsg", 2, u"Ошибка чтения файла:\n%s",
                               "%s", name.c_str());
      break;
    case kTranslCoherence:
      text = TranslatedMessage(
          "TTranslSaveForm", "ErrorMessage_Coherence", 2,
          u"Ошибка связности двух файлов при чтении\nОсновной файл: %NAME\nСлужебный файл: %SERV",
          "%NAME", name.c_str(), "%SERV", serv.c_str());
      break;
    case kTranslNoLanguage:
      text = TranslatedMessage("TTranslSaveForm", "ErrorMessage_LangNotFoundInFile", 2,
                               u"Запрошена загрузка номеров языков, которых нет в файле:\n%NAME",
                               "%NAME", name.c_str());
      break;
    case kTranslBadFormat:
      text = TranslatedMessage("Messages", "FileBadFormatMsg", 2, u"Неверный формат файла:\n%s",
                               "%s", name.c_str());
      break;
    case kTranslBadCoding:
      text = TranslatedMessage("TTranslSaveForm", "ErrorMessage_BadCoding", 2,
                               u"Несовместимая кодировка в файле:\n%NAME", "%NAME", name.c_str());
      break;
    case kTranslServiceFile:
      text = TranslatedMessage(
          "TTranslSaveForm", "ErrorMessage_ServFileError", 2,
          u"Служебный файл с данными отсутствует или не может быть считан:\n%SERV", "%SERV",
          serv.c_str());
      break;
    default:
      break;
  }
  return QString::fromStdString(text);
}
