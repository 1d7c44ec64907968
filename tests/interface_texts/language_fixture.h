/*
 * Lets a test change the program-wide folder paths and interface language without touching real
 * settings. SetUp saves the three values and points them into the temporary folder, and TearDown
 * puts them back. In between, a test picks a language with UseLanguage and writes its translation
 * file with WriteLanguageFile; the two steps are independent, so a file can exist while no
 * language is chosen. A derived fixture that overrides SetUp or TearDown has to call the base one.
 */
#pragma once
// A test language: settings and program folders in a temporary folder, the
// current interface language, and translation files written into either
// folder. Restores the program-wide values it changes.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <initializer_list>
#include <string>

#include "foundation/interface_binary_file.h"
#include "foundation/shell_services.h"
#include "interface_texts/general_words.h"

// One entry of a translation file. Text decides how the entry is stored, Kind is written as given.
struct TTestText {
  const char* Group;
  const char* Object;
  int32_t Kind;
  const char* Text;  // null: an integer parameter of value Value
  int32_t Value = 0;
};

class TLanguageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkpath(QStringLiteral("settings"));
    QDir(dir_.path()).mkpath(QStringLiteral("program"));
    // Saved before the first SetUnicode below; the other way round TearDown would restore the
    // temporary paths.
    savedSettings_ = SettingsFolderPath.GetUnicode();
    savedProgram_ = ProgramFolderPath.GetUnicode();
    savedLanguage_ = CurrentInterfaceLanguage.GetUnicode();
    SettingsFolderPath.SetUnicode(SettingsFolder());
    ProgramFolderPath.SetUnicode(ProgramFolder());
    // Tests start with no language, so texts come out as their defaults until UseLanguage is
    // called.
    CurrentInterfaceLanguage.SetUnicode(QString());
  }
  void TearDown() override {
    SettingsFolderPath.SetUnicode(savedSettings_);
    ProgramFolderPath.SetUnicode(savedProgram_);
    CurrentInterfaceLanguage.SetUnicode(savedLanguage_);
    // General words are program-wide too: a word replaced by a test would otherwise show up in the
    // next one.
    ResetGeneralWords();
  }

  QString SettingsFolder() const { return dir_.path() + QStringLiteral("/settings/"); }
  QString ProgramFolder() const { return dir_.path() + QStringLiteral("/program/"); }
  static void UseLanguage(const char* name) { CurrentInterfaceLanguage.SetUtf8(name); }

  // Writes "Interface/Language/<language>/zpx.bin" below `folder`.
  static QString WriteLanguageFile(const QString& folder, const char* language,
                                   std::initializer_list<TTestText> texts) {
    TInterfaceGroups groups;
    for (const TTestText& t : texts) {
      // Entries naming the same group and object share them, but a repeated pair still adds a
      // further parameter.
      TInterfaceObjectParam* p = groups.FindOrAddGroup(t.Group)->FindOrAddObject(t.Object)->AddParam();
      p->Kind = t.Kind;
      if (t.Text) p->SetText(t.Text);
      else p->SetInt(t.Value);
    }
    const QString languageFolder =
        folder + QStringLiteral("Interface/Language/") + QString::fromUtf8(language);
    QDir().mkpath(languageFolder);
    const QString path = languageFolder + QStringLiteral("/zpx.bin");
    EXPECT_TRUE(WriteInterfaceBinaryFile(groups, path));
    return path;
  }

 private:
  QTemporaryDir dir_;
  QString savedSettings_, savedProgram_, savedLanguage_;
};
