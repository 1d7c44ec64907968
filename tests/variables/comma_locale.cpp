/*
 * Tries installed comma locales first, and only when none of them works compiles one and points
 * LOCPATH at its folder. The constructor saves the QLocale default, the LC_NUMERIC name and
 * LOCPATH, and the destructor puts all three back. These settings are process-wide, so nested
 * objects must end in reverse order of creation.
 */
#include "comma_locale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

bool CommaSeparator() { return std::strcmp(std::localeconv()->decimal_point, ",") == 0; }

// A locale that loads but has another separator stays set after a false result, until the next
// attempt or the constructor's final restore.
bool TrySet(const char* name) { return std::setlocale(LC_NUMERIC, name) && CommaSeparator(); }

// A compiled ru_RU.UTF-8 in a cache folder; empty when it cannot be made.
std::string CompiledLocaleFolder(std::string& why) {
  const QString cache =
      QDir::tempPath() + QStringLiteral("/zpx-test-locales-%1").arg(static_cast<qulonglong>(getuid()));
  const QString target = cache + QStringLiteral("/ru_RU.UTF-8");
  // Only the rename below creates this folder, so a file here means a finished locale.
  if (QFileInfo(target + QStringLiteral("/LC_NUMERIC")).exists()) return cache.toStdString();
  const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
  if (localedef.isEmpty()) {
    why = "no localedef";
    return std::string();
  }
  QDir().mkpath(cache);
  // Compile into a private folder, then rename, so parallel test runs never see half a locale.
  const QString work = cache + QStringLiteral("/tmp-%1").arg(QCoreApplication::applicationPid());
  QProcess process;
  process.start(localedef, {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"),
                            QStringLiteral("UTF-8"), work});
  // Success is judged by the LC_NUMERIC file, not the exit code, after at most two minutes.
  if (!process.waitForFinished(120000) || !QFileInfo(work + QStringLiteral("/LC_NUMERIC")).exists()) {
    why = "localedef failed: " + process.readAllStandardError().toStdString();
    QDir(work).removeRecursively();
    return std::string();
  }
  if (!QDir().rename(work, target)) QDir(work).removeRecursively();  // another run was faster
  return cache.toStdString();
}

}  // namespace

TScopedCommaLocale::TScopedCommaLocale() {
  // oldDefault_ was constructed before this body runs, so it already holds the previous default.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because later setlocale calls may overwrite the returned string.
  oldNumeric_ = current ? current : "C";
  if (const char* path = std::getenv("LOCPATH")) {
    hadLocPath_ = true;
    oldLocPath_ = path;
  }
  for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
    if (TrySet(name)) {
      cSwitched_ = true;
      return;
    }
  }
  const std::string folder = CompiledLocaleFolder(why_);
  if (!folder.empty()) {
    // Must precede the attempt, since setlocale searches the LOCPATH folder.
    setenv("LOCPATH", folder.c_str(), 1);
    if (TrySet("ru_RU.UTF-8")) {
      cSwitched_ = true;
      return;
    }
    why_ = "the compiled locale could not be set";
  }
  std::setlocale(LC_NUMERIC, oldNumeric_.c_str());
  if (hadLocPath_)
    setenv("LOCPATH", oldLocPath_.c_str(), 1);
  else
    unsetenv("LOCPATH");
}

TScopedCommaLocale::~TScopedCommaLocale() {
  QLocale::setDefault(oldDefault_);
  std::setlocale(LC_NUMERIC, oldNumeric_.c_str());
  if (hadLocPath_)
    setenv("LOCPATH", oldLocPath_.c_str(), 1);
  else
    unsetenv("LOCPATH");
}
