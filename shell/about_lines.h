#pragma once
// What the About box shows, made from the About lines the main window hands
// it: 0 the program's description, 2 the web address, 3 (its presence) no
// telephone line, 4 the version template ("%H", "%L", "%B", "%D", "%P"),
// 5 the maker's notice template ("%Y" for the last year).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The program's version and the year its notice runs to.
inline constexpr int32_t kAboutVersionMajor = 2;
inline constexpr int32_t kAboutVersionMinor = 0;
inline constexpr int32_t kAboutVersionBuild = 20;
inline constexpr int32_t kAboutNoticeYear = 2025;
// The service functions' version date (what zpxServiceVersionDate gives).
inline constexpr uint32_t kAboutServiceVersionDate = 0x066C2000;

struct TAboutTexts {
  std::optional<QString> Description;  // none: the label keeps its text
  std::optional<QString> WebAddress;
  bool HideTelephone = false;
  QString Version;
  QString Notice;
};

// `noticeDesign` is the notice label's own text, with a "%d" for the last
// year; it serves when the lines have no notice template. `platformText`
// replaces "%P".
TAboutTexts AboutTextsFromLines(const QStringList& lines, const QString& noticeDesign,
                                const QString& platformText);
// The program's own About lines.
QStringList ProgramAboutLines();
