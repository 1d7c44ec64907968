// The program's start-up reading of its settings file and override file:
// any bytes. A damaged settings file is put aside whole and every setting
// keeps its default; any other file is read with the range rules of the
// settings applied, and what the close writes reads back the same.
//
// Input: a byte choosing whether an override file "Zpx.mod" exists, the
// override's bytes (up to a 0 byte), then the settings file's bytes.

#include <QFile>

#include <string>

#include "foundation/app_ini_file.h"
#include "fuzz_support.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const bool withOverride = in.Flag();
  const std::string overrideBytes = in.Text();
  const std::string bytes = in.Rest();
  const QString path = FuzzWriteFile(QStringLiteral("Zpx.ini"), bytes);
  const QString overridePath = OptionsOverridePath(path);
  QFile::remove(overridePath);
  QFile::remove(path + QStringLiteral(".damaged"));
  if (withOverride) FuzzWriteFile(QStringLiteral("Zpx.mod"), overrideBytes);

  const QByteArray original(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const bool damagedBytes = CheckSettingsBytes(original) == TSettingsFileState::Damaged;
  TAppIniFile ini;
  const bool damaged = OpenProgramSettingsFile(ini, path);
  FUZZ_CHECK(damaged == damagedBytes);
  TProgramSettings settings;
  ReadProgramSettings(ini, settings);
  TProgramOptions options;
  options.Load(ini);
  FUZZ_CHECK(settings.MaxHistorySize >= 0);
  FUZZ_CHECK(settings.CheckInterval != 0 && settings.UpperLimit != 0);
  FUZZ_CHECK(settings.BackupCount >= 1);
  FUZZ_CHECK(options.EnableCalc || !options.EnableStart);
  if (damaged) {
    // Nothing of the damaged file was read, and it was kept whole.
    const TProgramSettings defaults;
    FUZZ_CHECK(settings.MaxHistorySize == defaults.MaxHistorySize);
    FUZZ_CHECK(settings.LastPath == defaults.LastPath);
    QFile aside(path + QStringLiteral(".damaged"));
    FUZZ_CHECK(aside.open(QIODevice::ReadOnly));
    FUZZ_CHECK(aside.readAll() == original);
  }
  // The close's keys survive a write and a new read.
  settings.Left = 17;
  settings.LastPath = QStringLiteral("/tmp/x");
  WriteClosingSettings(ini, settings);
  if (!ini.Close(true)) return 0;
  TAppIniFile again;
  FUZZ_CHECK(!OpenProgramSettingsFile(again, path));
  TProgramSettings reread;
  ReadProgramSettings(again, reread);
  FUZZ_CHECK(reread.Left == 17);
  FUZZ_CHECK(reread.LastPath == QStringLiteral("/tmp/x"));
  FUZZ_CHECK(reread.LibBlockProp == settings.LibBlockProp);
  again.Close(false);
  return 0;
}
