#pragma once
// The change log: every change file (".chg", UTF-8 keyword lines) of one
// language merged into one HTML page, entries grouped by date (newest
// first) and package title, wrapped in nine template parts (".part" files)
// whose placeholders [[YEAR]], [[MONTH]], [[MONTH2]], [[DAY]], [[DAY2]] and
// [[TITLE]] take the date and title being written.
//
// The help menu builds the page of the interface language into the
// settings folder when a change file is newer than it; "/changelog" builds
// a page from any folder of change files into any file.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TChangeLogItem {
  std::string Text;  // lines joined with "\n"
};

struct TChangeLogTitle {
  std::vector<std::unique_ptr<TChangeLogItem>> Items;
  std::string Text;  // the key within its date
  int32_t Order1 = 0;
  int32_t Order2 = 0;
};

struct TChangeLogDate {
  std::vector<std::unique_ptr<TChangeLogTitle>> Titles;
  int32_t Year = 0, Month = 0, Day = 0;

  // The title with that text, or a new one with these orders appended (an
  // existing title keeps the orders it was created with).
  TChangeLogTitle* FindOrAddTitle(const std::string& text, int32_t order1, int32_t order2);
};

class TChangeLog {
 public:
  // The template parts, in their fixed order.
  enum TPart { Begin, End, TruncEnd, Date, DateEnd, Package, PackageEnd, Item, ItemEnd, PartCount };

  std::vector<std::unique_ptr<TChangeLogDate>> Dates;
  int32_t CurrentYear = 0, CurrentMonth = 0, CurrentDay = 0;
  std::string CurrentTitle;
  std::optional<std::string> Parts[PartCount];  // absent: no part file
  bool Truncated = false;
  // Folder of the part files; empty: "Install/LogParts/" of the program folder.
  QString TemplateFolder;

  // Adds one change file. With `filter`, "$TITLE", "$ALTTITLE" and "$ITEM"
  // count only when their language field is `language` (none for the
  // default language). True also for a missing file; false when it cannot
  // be read.
  bool ReadChangeFile(const QString& path, const QString& language, bool filter);
  // Dates newest first; titles by their two orders, then by text bytes.
  void Sort();
  // Loads the nine parts for the language ("name.part", or
  // "name.<language>.part"); a missing file is an absent part.
  void LoadParts(const QString& language);
  // Writes the page (a UTF-8 byte-order mark first); false at the first
  // failed write.
  bool WriteHtml(const QString& path);
  void Clear();

  TChangeLogDate* FindOrAddDate(int32_t year, int32_t month, int32_t day);
  // The name of part `part`'s file for the language.
  static const char* PartName(TPart part);

 private:
  bool WritePart(std::string& out, TPart part, bool first) const;
};

// "Install/ChangeLog/" of the program folder.
QString ChangeLogSourceFolder();
// The menu's page: "Install/ChangeLog/changelog[.<language>].html" of the
// settings folder.
QString ChangeLogFileName(const QString& language);
// "*.<language>.chg" ("*.Default.chg" for the default language) in `folder`,
// or in the change-log source folder when `folder` is empty.
QString ChangeFileMask(const QString& language, const QString& folder = QString());
// The page is missing, its time cannot be read, or a matching change file
// is newer.
bool ChangeLogNeedsRebuild(const QString& language, const QString& pageName);
// The menu's page, rebuilt when out of date; empty when writing failed.
QString BuildChangeLog(const QString& language);
// The work of "/changelog": change files "*.chg" then "*.old" of
// `changeFolder`, filtered by language, written through "<output>.temp"
// and moved onto `output`. False when either of those two is empty or
// writing failed.
bool BuildChangeLogFromCommandLine(const QString& language, const QString& templateFolder,
                                   const QString& changeFolder, const QString& output);
// The "/changelog" builder in the form the program's start takes.
bool BuildChangeLogForStart(const QString (&arguments)[4]);
