#pragma once
// Small file helpers of the shell's tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "foundation/app_ini_file.h"
#include "foundation/shell_services.h"

inline void WriteTestFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

inline QByteArray ReadTestFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
  return file.readAll();
}

// The program's settings folder moved to a temporary folder while it lives
// (the shared settings file closed on both moves), and the text of the
// settings file written there.
class TTestSettingsFolder {
 public:
  TTestSettingsFolder() : saved_(SettingsFolderPath.GetUnicode()) {
    SettingsFolderPath.SetUnicode(dir_.path() + u'/');
    AppIni.Close(false);
  }
  ~TTestSettingsFolder() {
    AppIni.Close(false);
    SettingsFolderPath.SetUnicode(saved_);
  }
  TTestSettingsFolder(const TTestSettingsFolder&) = delete;
  TTestSettingsFolder& operator=(const TTestSettingsFolder&) = delete;

  QString Path() const { return dir_.path(); }
  QString IniText() const {
    QFile file(dir_.filePath("Zpx.ini"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

 private:
  QTemporaryDir dir_;
  QString saved_;
};
