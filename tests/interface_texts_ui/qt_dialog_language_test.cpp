// Qt's own dialogs follow the interface language: the Qt translations of the
// language are installed and replaced when the language changes.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QPushButton>

#include "interface_texts/language_choice.h"
#include "platform/qt_dialog_language.h"
#include "tests/interface_texts/language_fixture.h"

namespace {

struct TQtLocaleCase {
  const char* Language;
  const char* Locale;
};

TEST(QtDialogLanguage, InterfaceLanguagesGiveTheirLocales) {
  const TQtLocaleCase cases[] = {
      {"", "ru"},           {"Default", "ru"},      {"default", "ru"},
      {"English", "en"},    {"english", "en"},      {"Deutsch", "de"},
      {"German", "de"},     {"Русский", "ru"},      {"de", "de"},
      {"pt_BR", "pt_BR"},   {"Klingon-ish", ""},    {"Mein Paket", ""},
  };
  for (const TQtLocaleCase& c : cases) {
    const QString locale = QtLocaleOfInterfaceLanguage(c.Language);
    // A code or name gives the language; the country Qt adds may vary.
    if (*c.Locale == 0)
      EXPECT_TRUE(locale.isEmpty()) << c.Language << " gave " << locale.toStdString();
    else
      EXPECT_TRUE(locale == QLatin1String(c.Locale) ||
                  locale.startsWith(QLatin1String(c.Locale) + QLatin1Char('_')))
          << c.Language << " gave " << locale.toStdString();
  }
}

QString QtCancelButtonText() {
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
}

TEST(QtDialogLanguage, TheBuiltInTextsGiveRussianStandardButtonsAndAChangeReplacesThem) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  ASSERT_TRUE(InstallQtDialogTranslations("", folder))
      << "Qt's Russian translations are missing in " << folder.toStdString()
      << " (Debian package qt6-translations-l10n)";
  EXPECT_EQ(QtCancelButtonText(), QStringLiteral("Отмена"));
  ASSERT_TRUE(InstallQtDialogTranslations("Deutsch", folder));
  EXPECT_EQ(QtCancelButtonText(), QStringLiteral("Abbrechen"));
  // A language without Qt translations takes Qt's English texts back.
  EXPECT_FALSE(InstallQtDialogTranslations("Mein Paket", folder));
  EXPECT_EQ(QtCancelButtonText(), QStringLiteral("Cancel"));
  EXPECT_FALSE(InstallQtDialogTranslations("", QStringLiteral("/nonexistent-folder")));
  EXPECT_EQ(QtCancelButtonText(), QStringLiteral("Cancel"));
}

class QtDialogLanguageAtStart : public TLanguageFixture {
 protected:
  void TearDown() override {
    InstallQtDialogTranslations("Mein Paket");  // Qt's English again
    TLanguageFixture::TearDown();
  }
};

// Never asks: the stored choice is taken.
class TStoredLanguageOnly : public TLanguageChooser {
 public:
  bool NeedsUser() const override { return false; }
  bool Choose(std::string&) override { return false; }
};

TEST_F(QtDialogLanguageAtStart, TheStartAndAChangeOfLanguageBringQtsTranslations) {
  ASSERT_TRUE(StoreLanguageChoice("Deutsch"));
  TStoredLanguageOnly chooser;
  EXPECT_EQ(StartUpInterfaceLanguage(chooser), "Deutsch");
  EXPECT_EQ(QtCancelButtonText(), QStringLiteral("Abbrechen"));
  // The menu's change back to the built-in texts (its notice box is off).
  const uint8_t savedBoxes = NoMessageBoxes;
  NoMessageBoxes = 1;
  EXPECT_TRUE(ChangeInterfaceLanguage("", QStringLiteral("n"), QStringLiteral("c")));
  NoMessageBoxes = savedBoxes;
  EXPECT_EQ(QtCancelButtonText(), QStringLiteral("Отмена"));
}

}  // namespace
