// Scheme translation files, which translators edit outside the program:
// the file (and a service file) is read into a table in each reading mode;
// a table read whole is written again and reads back the same rows; every
// owner read encodes to a text that decodes to itself.
//
// Input: a flag byte (bits 0-1: the reading mode, bit 2: a service file
// follows), the main file up to a 0 byte, then the service file.

#include <string>

#include "fuzz_support.h"
#include "scheme_services/scheme_translation_files.h"
#include "scheme_services/transl_text_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t flags = in.Byte();
  const int32_t mode = (flags & 3) % 3;
  const bool withService = (flags & 4) != 0;
  const std::string main = withService ? in.Text() : in.Rest();
  const QString file = FuzzWriteFile(QStringLiteral("t.csv"), main);
  FuzzWriteFile(QStringLiteral("t.csvd"), withService ? in.Rest() : std::string());

  TTranslTextTable table;
  table.SourceLanguage = 0;
  table.TargetLanguage = 1;
  QString extension;
  int32_t error = -1;
  const bool read = ReadSchemeTranslationCsv(table, file, &extension, mode, &error);
  FUZZ_CHECK(read == (error == kTranslOk));
  FUZZ_CHECK(error >= kTranslOk && error <= kTranslServiceFile);
  FUZZ_CHECK(!TranslationErrorMessage(error, file, extension).isEmpty() || error == kTranslOk);
  int32_t rows = 0, owners = 0;
  table.CountItems(&rows, &owners);
  FUZZ_CHECK(static_cast<size_t>(rows) <= main.size());
  for (int32_t r = 0; r < table.RowCount(); ++r) {
    for (const auto& owner : table.Row(r)->Owners) {
      const std::string encoded = owner->Encode();
      TTranslTextOwner back;
      size_t pos = 0;
      FUZZ_CHECK(back.Decode(encoded, pos) && pos == encoded.size());
      FUZZ_CHECK(CompareTranslOwners(back, *owner) == 0);
    }
  }
  if (!read || mode != kTranslReadAll || table.Languages.empty() || rows == 0) return 0;
  // Marks that cannot be told apart from the text are not written again.
  const auto plainMark = [](char c) { return c != '\r' && c != '\n' && c != 0; };
  if (table.Quote == table.Separator || !plainMark(table.Quote) || !plainMark(table.Separator))
    return 0;

  // Written again (its owners in the file itself), it reads back the same.
  const QString copy = FuzzScratchFolder() + QStringLiteral("copy.csv");
  FUZZ_CHECK(WriteSchemeTranslationCsv(table, copy, QString(), false, &error));
  TTranslTextTable again;
  again.SourceLanguage = table.SourceLanguage;
  again.TargetLanguage = table.TargetLanguage;
  FUZZ_CHECK(ReadSchemeTranslationCsv(again, copy, nullptr, kTranslReadAll, &error));
  FUZZ_CHECK(again.Languages.size() == table.Languages.size());
  FUZZ_CHECK(again.RowCount() == table.RowCount());
  for (int32_t r = 0; r < table.RowCount(); ++r) {
    FUZZ_CHECK(again.Row(r)->Kind == table.Row(r)->Kind);
    FUZZ_CHECK(again.Row(r)->Owners.size() == table.Row(r)->Owners.size());
  }
  // And the table read back writes the same file.
  const QString second = FuzzScratchFolder() + QStringLiteral("copy2.csv");
  FUZZ_CHECK(WriteSchemeTranslationCsv(again, second, QString(), false, &error));
  FuzzCheckRewrite(FuzzReadFile(copy), FuzzReadFile(second), "a scheme translation file");
  return 0;
}
