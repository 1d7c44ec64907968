// The program's settings file and string-list files as found on disk: any
// bytes. A key written into the settings file reads back after the file
// was saved and opened again, and the saved file written again with the
// same values is the same file; a string list saved and loaded again holds
// the same lines.
//
// Input: a byte choosing the file (even: settings, odd: string list), a
// section and a key name (each up to a 0 byte; kept to letters and digits),
// then the file's bytes.

#include <QDir>
#include <QStringList>

#include <string>

#include "foundation/app_ini_file.h"
#include "foundation/string_list_holder.h"
#include "fuzz_support.h"

namespace {

// Letters and digits of `text`, at most 16, or `fallback`.
QString PlainName(const std::string& text, const char* fallback) {
  QString name;
  for (char c : text) {
    if (name.size() >= 16) break;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      name += QLatin1Char(c);
  }
  return name.isEmpty() ? QString::fromLatin1(fallback) : name;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const bool list = (in.Byte() & 1) != 0;
  const QString section = PlainName(in.Text(), "Section");
  const QString key = PlainName(in.Text(), "Key");
  const std::string bytes = in.Rest();
  if (list) {
    const QString path = FuzzWriteFile(QStringLiteral("list.txt"), bytes);
    TStringListHolder first;
    FUZZ_CHECK(first.LoadFromFile(path));
    FUZZ_CHECK(first.SaveToFile(path));
    TStringListHolder second;
    FUZZ_CHECK(second.LoadFromFile(path));
    FUZZ_CHECK(second.Strings == first.Strings);
    return 0;
  }
  const QString path = FuzzWriteFile(QStringLiteral("Zpx.ini"), bytes);
  {
    TAppIniFile ini;
    if (!ini.OpenFile(path, false)) return 0;
    (void)ini.ReadInteger(section, key, 7);
    (void)ini.ReadBool(section, key, true);
    (void)ini.ReadString(section, key, QStringLiteral("default"));
    ini.WriteInteger(section, key, 12345);
    ini.WriteStringInLastSection(key + QStringLiteral("Text"), QStringLiteral("value"));
    // A file that exists but could not be read is never replaced.
    if (!ini.Close(true)) return 0;
  }
  TAppIniFile again;
  FUZZ_CHECK(again.OpenFile(path, false));
  FUZZ_CHECK(again.ReadInteger(section, key, 0) == 12345);
  FUZZ_CHECK(again.ReadString(section, key + QStringLiteral("Text"), QString()) ==
             QStringLiteral("value"));
  // The file the first close wrote, read and written again with the same
  // values, is written the same.
  const std::string first = FuzzReadFile(path);
  again.WriteInteger(section, key, 12345);
  again.WriteStringInLastSection(key + QStringLiteral("Text"), QStringLiteral("value"));
  FUZZ_CHECK(again.Close(true));
  FuzzCheckRewrite(first, FuzzReadFile(path), "a settings file");
  return 0;
}
