/*
 * Fills the texts of the About box from a list of lines picked by position, testing each position
 * against the list's length so that a short list falls back to defaults. ProgramAboutLines
 * supplies six lines, so its list takes the template branch for both the version and the notice.
 */
#include "shell/about_lines.h"

#include "foundation/date_stamps.h"

TAboutTexts AboutTextsFromLines(const QStringList& lines, const QString& noticeDesign,
                                const QString& platformText) {
  TAboutTexts texts;
  if (!lines.isEmpty()) texts.Description = lines[0];
  if (lines.size() > 2) texts.WebAddress = lines[2];
  texts.HideTelephone = lines.size() > 3;
  if (lines.size() < 5) {
    texts.Version = QStringLiteral("%1.%2.%3")
                        .arg(kAboutVersionMajor)
                        .arg(kAboutVersionMinor)
                        .arg(kAboutVersionBuild);
  } else {
    // "%H.%L.%B" becomes "2.0.20". The platform text goes in last, so a "%H" or "%D" inside it
    // stays as it is.
    QString version = lines[4];
    version.replace(QLatin1String("%H"), QString::number(kAboutVersionMajor));
    version.replace(QLatin1String("%L"), QString::number(kAboutVersionMinor));
    version.replace(QLatin1String("%B"), QString::number(kAboutVersionBuild));
    version.replace(QLatin1String("%D"),
                    QString::fromStdString(DateStampToText(kAboutServiceVersionDate)));
    version.replace(QLatin1String("%P"), platformText);
    texts.Version = version;
  }
  // The notice runs to the program's year: the template of line 5, else the
  // label's own text.
  QString notice = lines.size() > 5 ? lines[5] : noticeDesign;
  notice.replace(QLatin1String(lines.size() > 5 ? "%Y" : "%d"), QString::number(kAboutNoticeYear));
  texts.Notice = notice;
  return texts;
}

QStringList ProgramAboutLines() {
  return {QStringLiteral("Среда моделирования динамических систем"),
          QStringLiteral("ZPX"),
          QString(),  // no web address: the box shows none
          QString(),
          QStringLiteral("%H.%L.%B (%D), %P"),
          QStringLiteral("© Разработчики ZPX, 2010–%Y")};
}
