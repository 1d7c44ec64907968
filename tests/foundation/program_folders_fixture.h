#pragma once
// A fixture that points the program-wide folders at a temporary tree and
// puts the previous values back afterwards:
//   <root>/prog/        program folder
//   <root>/prog/Ini/    settings folder
// Tests never touch the real home or program folders.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "foundation/program_folders.h"
#include "foundation/shell_services.h"

class ProgramFoldersFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedProgram_ = ProgramFolderPath;
    savedSettings_ = SettingsFolderPath;
    savedLanguage_ = CurrentInterfaceLanguage;
    savedScheme_ = SchemeFilePath;
    savedFolders_ = ProgramFolders;
    savedSystemTemp_ = UseSystemTempFolder;

    ASSERT_TRUE(tmp_.isValid());
    root_ = tmp_.path() + QStringLiteral("/");
    program_ = root_ + QStringLiteral("prog/");
    settings_ = program_ + QStringLiteral("Ini/");
    ASSERT_TRUE(QDir().mkpath(settings_));
    SetBaseFolders(program_, settings_);
    CurrentInterfaceLanguage.SetUnicode(QString());
    SchemeFilePath = TSchemeFilePath();
    UseSystemTempFolder = false;
    UpdateProgramFolders();
  }

  void TearDown() override {
    ProgramFolderPath = savedProgram_;
    SettingsFolderPath = savedSettings_;
    CurrentInterfaceLanguage = savedLanguage_;
    SchemeFilePath = savedScheme_;
    ProgramFolders = savedFolders_;
    UseSystemTempFolder = savedSystemTemp_;
  }

  // Opens a scheme file at `path` (native).
  static void SetScheme(const QString& path) {
    SchemeFilePath.FileName.SetUnicode(path);
    SchemeFilePath.Folder.SetUnicode(QFileInfo(path).path() + QStringLiteral("/"));
    SchemeFilePath.NoFile = 0;
  }

  // A new, unnamed scheme with its made-up name.
  static void SetNewScheme() {
    SchemeFilePath.FileName.SetUnicode(QStringLiteral("Untitled.zpx"));
    SchemeFilePath.Folder.SetUnicode(QString());
    SchemeFilePath.NoFile = 1;
  }

  static bool WriteFile(const QString& path, const QByteArray& content = QByteArray("x")) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
  }

  static QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir tmp_;
  QString root_;
  QString program_;
  QString settings_;

 private:
  TDualString savedProgram_;
  TDualString savedSettings_;
  TDualString savedLanguage_;
  TSchemeFilePath savedScheme_;
  TProgramFolders savedFolders_;
  bool savedSystemTemp_ = false;
};
