/*
 * Turns the name of an interface language into a Qt locale name and keeps at most one matching
 * qtbase translator installed in the application. The translator and the locale name live in
 * function-local statics, so they last between calls; InstallQtDialogTranslations replaces both,
 * and the locale is recorded even when no translation file loads.
 */
#include "platform/qt_dialog_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator>& InstalledQtDialogTranslator() {
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

QString& CurrentQtDialogLocale() {
  static QString locale;
  return locale;
}

bool QtLanguageNameMatches(const QString& name, QLocale::Language language) {
  if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0) return true;
  const QLocale locale(language);
  // QLocale falls back to another locale for a language it has no data on; without this check that
  // locale's own name would be compared.
  return locale.language() == language &&
         locale.nativeLanguageName().compare(name, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString QtLocaleOfInterfaceLanguage(const std::string& language) {
  const QString name = QString::fromStdString(language).trimmed();
  if (name.isEmpty() || name.compare(QStringLiteral("Default"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("ru");
  // A locale code: "de", "pt_BR", "en-US".
  static const QRegularExpression code(QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z]{2,4})?$"));
  // A short word can fit the pattern without being a code. QLocale makes the C locale of it, and
  // the name goes on to the search by language names below.
  if (code.match(name).hasMatch()) {
    const QLocale locale(name);
    if (locale.language() != QLocale::C) return locale.name();
  }
  for (int value = QLocale::AnyLanguage + 1; value <= QLocale::LastLanguage; ++value) {
    const auto language = static_cast<QLocale::Language>(value);
    if (language == QLocale::C) continue;
    if (QtLanguageNameMatches(name, language)) return QLocale(language).name();
  }
  return QString();
}

bool InstallQtDialogTranslations(const std::string& language, const QString& folder) {
  auto& installed = InstalledQtDialogTranslator();
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  const QString localeName = QtLocaleOfInterfaceLanguage(language);
  CurrentQtDialogLocale() = localeName;
  if (localeName.isEmpty() || !QCoreApplication::instance()) return false;
  const QString path = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  auto translator = std::make_unique<QTranslator>();
  // "qtbase_pt_BR", else "qtbase_pt".
  if (!translator->load(QLocale(localeName), QStringLiteral("qtbase"), QStringLiteral("_"), path))
    return false;
  QCoreApplication::installTranslator(translator.get());
  // installTranslator does not take ownership: the static keeps the translator alive until the
  // next call removes it.
  installed = std::move(translator);
  return true;
}

QString QtDialogLocale() { return CurrentQtDialogLocale(); }
