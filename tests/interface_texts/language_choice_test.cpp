// The stored interface language: Language.ini, the first-start question and
// the change from the menu.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include "foundation/debug_log.h"
#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/utf8_ini_file.h"
#include "interface_texts/interface_variants.h"
#include "interface_texts/language_choice.h"
#include "interface_texts/message_boxes.h"
#include "language_fixture.h"
#include "tests/common/fake_main_form_services.h"

namespace {

// Text and flags of each box, in the order shown.
std::vector<std::pair<QString, int>> gLanguageBoxes;
int RecordLanguageBox(const QString& text, const QString&, int flags) {
  gLanguageBoxes.emplace_back(text, flags);
  return 1;
}

// A chooser that answers as told, as a user at the dialog would.
class TScriptedChooser : public TLanguageChooser {
 public:
  bool NeedsUser() const override { return needsUser; }
  // Counts the request even when it is then declined. On false, chosen is left untouched, as no
  // choice was made.
  bool Choose(std::string& chosen) override {
    ++asked;
    if (!confirm) return false;
    chosen = answer;
    return true;
  }
  bool needsUser = false;
  bool confirm = true;
  std::string answer;
  int asked = 0;
};

// Runs the language choice against Language.ini in the settings folder, with a fake main form that
// logs the calls it receives as text.
class LanguageChoice : public TLanguageFixture {
 protected:
  void SetUp() override {
    TLanguageFixture::SetUp();
    gLanguageBoxes.clear();
    SetMessageBoxPresenter(RecordLanguageBox);
    // Held in an optional so that TearDown can end the installation at a chosen moment, before the
    // base fixture is taken down.
    mainFormServicesInstalled_.emplace(InstallMainFormServices, &mainForm);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    mainFormServicesInstalled_.reset();
    // These two are globals that the test without a user changes. They are reset here so that they
    // are restored even if that test stops early.
    NoMessageBoxes = 0;
    LogLevel.store(0);
    TLanguageFixture::TearDown();
    UpdateProgramFolders();  // computed from the restored folders again
  }
  void WriteLanguageIni(const QByteArray& text) {
    QFile file(SettingsFolder() + QStringLiteral("Language.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  QString IniValue(const char* key) {
    TUTF8MemIniFile ini;
    ini.LoadFromFile(LanguageIniPath());
    return ini.ReadString(QStringLiteral("Language"), QString::fromLatin1(key),
                          QStringLiteral("<none>"));
  }
  // Created without installing itself, because the scope below does that. The scope is declared
  // after it and so is destroyed first, while the fake still exists.
  TFakeMainFormServices mainForm{TFakeMainFormServices::kNotInstalled};
  std::optional<TInstallScope<TMainFormServices*>> mainFormServicesInstalled_;
};

// The stored name "default" is read as an empty language, meaning the built-in texts. Selected is
// a separate matter: German without that key is returned but still counts as not chosen.
TEST_F(LanguageChoice, ReadsTheStoredChoice) {
  struct Case {
    QByteArray ini;
    std::string language;
    bool selected;
  } cases[] = {
      {"[Language]\r\nLanguage=English\r\nSelected=1\r\n", "English", true},
      {"[Language]\r\nLanguage=default\r\nSelected=1\r\n", "", true},
      {"[Language]\r\nLanguage=German\r\n", "German", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    WriteLanguageIni(c.ini);
    const TLanguageIniChoice choice = ReadLanguageIni();
    EXPECT_EQ(choice.Language, c.language) << c.ini.constData();
    EXPECT_EQ(choice.Selected, c.selected) << c.ini.constData();
  }
  // Text that cannot be read as a time gives zero instead of an error.
  WriteLanguageIni("[Language]\r\nChangeTime=nonsense\r\n");
  EXPECT_EQ(ReadLanguageIni().ChangeTime.dwHighDateTime, 0u);
}

TEST_F(LanguageChoice, FirstEntryStoresTheBuiltInTextsWithTime) {
  TScriptedChooser chooser;
  chooser.answer = "";
  EXPECT_EQ(StartUpInterfaceLanguage(chooser), "");
  EXPECT_EQ(chooser.asked, 1);
  EXPECT_EQ(IniValue("Selected"), QStringLiteral("1"));
  const QString language = IniValue("Language");
  // For the built-in texts either form will do, an empty value or no key at all, since both are
  // read back as an empty language.
  EXPECT_TRUE(language.isEmpty() || language == QStringLiteral("<none>"));
  const QString time = IniValue("ChangeTime");
  // The time is 64 bits in two 32-bit halves. Eight hex digits for each half make 16, with leading
  // zeros kept.
  EXPECT_EQ(time.size(), 16);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{16}$")).match(time).hasMatch());
  EXPECT_NE(ReadLanguageIni().ChangeTime.dwHighDateTime, 0u);

  // Selected now: the next start does not ask again.
  EXPECT_EQ(StartUpInterfaceLanguage(chooser), "");
  EXPECT_EQ(chooser.asked, 1);
}

// The chosen language is both made current and stored. The only call the main form gets is for its
// files, made after the switch, as the name English in it shows.
TEST_F(LanguageChoice, FirstStartSwitchesToAChosenLanguage) {
  TScriptedChooser chooser;
  chooser.answer = "English";
  EXPECT_EQ(StartUpInterfaceLanguage(chooser), "English");
  EXPECT_EQ(CurrentInterfaceLanguage.GetUtf8(), "English");
  EXPECT_EQ(IniValue("Language"), QStringLiteral("English"));
  // Files recomputed for the new language, and no refresh at start-up.
  EXPECT_EQ(mainForm.Events, std::vector<std::string>{"files:English"});
}

TEST_F(LanguageChoice, FirstStartWithoutOkStoresNothing) {
  WriteLanguageIni("[Language]\r\nLanguage=German\r\n");
  TScriptedChooser chooser;
  // Declining keeps the stored German in use but must not set Selected, because that key is what
  // stops the question from coming again.
  chooser.confirm = false;
  EXPECT_EQ(StartUpInterfaceLanguage(chooser), "German");
  EXPECT_EQ(IniValue("Selected"), QStringLiteral("<none>"));
  EXPECT_EQ(StartUpInterfaceLanguage(chooser), "German");
  EXPECT_EQ(chooser.asked, 2);  // asked again at the next start
}

// A chooser that needs a user is not asked when no dialog can be shown. The built-in texts are
// used and Selected stays unset, so a later start with a display can still ask.
TEST_F(LanguageChoice, NoUserToAskTakesTheDefaultAndLogsIt) {
  QTemporaryDir logDir;
  const QString oldLog = DebugLogFileName();
  const QString log = logDir.path() + QStringLiteral("/zpx.log");
  DebugLogSetFile(log);
  LogLevel.store(1);
  TScriptedChooser chooser;
  chooser.needsUser = true;  // as the dialog: the tests run without a display
  chooser.answer = "English";
  EXPECT_FALSE(LanguageDialogPossible());
  EXPECT_EQ(StartUpInterfaceLanguage(chooser), "");
  EXPECT_EQ(chooser.asked, 0);
  EXPECT_EQ(IniValue("Selected"), QStringLiteral("<none>"));

  // A second reason to leave the user alone, with the same outcome as the missing display.
  NoMessageBoxes = 1;
  EXPECT_FALSE(LanguageDialogPossible());
  EXPECT_EQ(StartUpInterfaceLanguage(chooser), "");
  EXPECT_EQ(chooser.asked, 0);

  QFile file(log);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("interface language: (built-in texts)"));
  // Put back before logDir goes out of scope and deletes the folder that holds the test's log.
  DebugLogSetFile(oldLog);
}

// Names are compared without case, so "ENGLISH" is the current language. The change returns false
// before it shows the notice, calls the main form or writes Language.ini.
TEST_F(LanguageChoice, MenuChangeOfTheSameLanguageDoesNothing) {
  UseLanguage("English");
  EXPECT_FALSE(ChangeInterfaceLanguage("ENGLISH", QStringLiteral("notice"), QStringLiteral("ZPX")));
  EXPECT_TRUE(gLanguageBoxes.empty());
  EXPECT_TRUE(mainForm.Events.empty());
  EXPECT_FALSE(QFile::exists(LanguageIniPath()));
}

TEST_F(LanguageChoice, MenuChangeRefreshesUnderTheOldLanguageThenStoresTheNew) {
  UseLanguage("English");
  EXPECT_TRUE(ChangeInterfaceLanguage("German", QStringLiteral("notice"), QStringLiteral("ZPX")));
  EXPECT_EQ(CurrentInterfaceLanguage.GetUtf8(), "German");
  // The order matters: the files are saved and refreshed while English is still current, and they
  // are worked out for German only after the switch. The language name in each event shows which
  // one was current at that moment.
  EXPECT_EQ(mainForm.Events,
            (std::vector<std::string>{"files+refresh:English", "refresh", "files:German"}));
  ASSERT_EQ(gLanguageBoxes.size(), 1u);
  EXPECT_EQ(gLanguageBoxes[0], std::make_pair(QStringLiteral("notice"), 64));
  EXPECT_EQ(IniValue("Language"), QStringLiteral("German"));
  EXPECT_EQ(IniValue("Selected"), QStringLiteral("1"));
}

// Either condition alone is enough to stop the switch: the first call asks for a refresh but has
// no type, the second has a type but no refresh.
TEST_F(LanguageChoice, SwitchWithoutTypeOrRefreshDoesNothing) {
  SwitchInterfaceVariant(QString(), "a", "b", true);
  SwitchInterfaceVariant(QStringLiteral("Language"), "a", "b", false);
  EXPECT_TRUE(mainForm.Events.empty());
}

}  // namespace
