// UTF-8 ini files as they are found on disk: any bytes (with or without a
// byte-order mark, valid UTF-8 or legacy 8-bit text) are loaded from a file,
// every section and key is read, the file is saved and loaded again, which
// must give back the same sections and lines, and one key is written.
//
// Input: a section, key and value (each ended by a 0 byte), then the file.

#include <QStringList>

#include <string>

#include "foundation/utf8_ini_file.h"
#include "fuzz_support.h"

namespace {

// Every section's name and lines, in order.
QStringList Contents(TUTF8MemIniFile& ini) {
  QStringList all;
  for (int32_t i = 0; i < ini.SectionCount(); ++i) {
    all.append(QStringLiteral("[") + ini.SectionName(i) + QStringLiteral("]"));
    all.append(*ini.SectionLines(i));
  }
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const QString section = QString::fromUtf8(in.Text());
  const QString key = QString::fromUtf8(in.Text());
  const QString value = QString::fromUtf8(in.Text());
  const QString path = FuzzWriteFile(QStringLiteral("settings.ini"), in.Rest());

  TUTF8MemIniFile ini;
  FUZZ_CHECK(ini.LoadFromFile(path));
  for (int32_t i = 0; i < ini.SectionCount(); ++i) {
    const QString name = ini.SectionName(i);
    QStringList names;
    ini.ReadSection(name, names);
    for (const QString& n : names) {
      QString text;
      FUZZ_CHECK(ini.ReadValue(name, n, text));
      ini.ReadInteger(name, n, 0);
      ini.ReadBool(name, n, false);
    }
  }
  ini.ReadString(section, key, QString());

  // Saved and loaded again, the file keeps its sections and lines.
  const QStringList before = Contents(ini);
  FUZZ_CHECK(ini.UpdateFile());
  TUTF8MemIniFile again;
  FUZZ_CHECK(again.LoadFromFile(path));
  FUZZ_CHECK(Contents(again) == before);

  // What is written is what is read, while the key is a plain name. (An
  // empty value deletes only the first line of the name: a file may hold
  // more.)
  again.WriteString(section, key, value);
  if (!key.isEmpty() && !key.contains(u'=') && !value.isEmpty())
    FUZZ_CHECK(again.ReadString(section, key, QString()) == value);
  return 0;
}
