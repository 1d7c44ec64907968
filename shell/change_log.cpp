/*
 * Merges change files into a tree of dates, titles and items and writes it as one HTML page.
 * ReadChangeFile adds each file to the same tree, Sort orders it, LoadParts fetches the template
 * pieces, and WriteHtml walks the tree, setting the Current fields that WritePart puts in place of
 * placeholders. Both build functions keep that order of calls. BuildChangeLog works only when the
 * page is out of date, while BuildChangeLogFromCommandLine builds whenever its folder and output
 * are given.
 */
#include "shell/change_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <tuple>

#include "foundation/ascii_case.h"
#include "foundation/comma_text.h"
#include "foundation/file_helpers.h"
#include "foundation/file_listing.h"
#include "foundation/folder_trees.h"
#include "foundation/shell_services.h"
#include "platform/file_system.h"
#include "platform/file_time.h"
#include "platform/readable_file.h"

namespace {

// The largest int32_t, so titles created before their file's first "$ORDER" line sort behind those
// with smaller orders.
constexpr int32_t kChangeLogNoOrder = 2147483647;

// Leading decimal digits with an optional sign; anything else gives 0.
int32_t ChangeLogNumber(const std::string& field) {
  // from_chars accepts neither leading blanks nor a plus sign, so both are removed first: "
  // +12abc" gives 12.
  std::string text = field;
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return 0;
  text.erase(0, start);
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  // A number too big for 64 bits gives 0, but one that only exceeds 32 bits is clamped: 3000000000
  // becomes 2147483647.
  if (error != std::errc()) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::string TrimChangeLogField(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return std::string();
  const size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(start, end - start + 1);
}

void AppendChangeLogLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += '\n';
  text += line;
}

QString ChangeLogFolderWithDelimiter(const QString& folder) {
  // An empty folder stays empty; adding the delimiter would turn it into the root folder.
  if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
  return folder + QLatin1Char('/');
}

QString DefaultLogPartsFolder() {
  return ChangeLogFolderWithDelimiter(ProgramFolderPath.GetUnicode()) + QStringLiteral("Install/LogParts/");
}

// The files (never folders) of `folder` matching `pattern`, in name order.
QStringList ChangeFilesMatching(const QString& folder, const QString& pattern) {
  QStringList paths;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name))
    paths << dir.filePath(name);
  return paths;
}

// The hourglass while a page is built, when there is a screen to show it.
class TChangeLogBusyCursor {
 public:
  // The cast gives null without an application object or with a console-only one, and then the
  // cursor is left alone.
  TChangeLogBusyCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (shown_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~TChangeLogBusyCursor() {
    // Override cursors form a stack, so a restore must match the constructor's set exactly.
    if (shown_) QGuiApplication::restoreOverrideCursor();
  }

 private:
  bool shown_;
};

}  // namespace

// The text alone is the key. The returned pointer stays valid while Titles grows, because the
// vector holds unique_ptrs and moves only those; ReadChangeFile relies on this between lines.
TChangeLogTitle* TChangeLogDate::FindOrAddTitle(const std::string& text, int32_t order1,
                                                int32_t order2) {
  for (auto& title : Titles)
    if (title->Text == text) return title.get();
  auto title = std::make_unique<TChangeLogTitle>();
  title->Text = text;
  title->Order1 = order1;
  title->Order2 = order2;
  Titles.push_back(std::move(title));
  return Titles.back().get();
}

// Entries of the same day from different files meet in one node here. Sort may reorder the vector
// later without moving the nodes themselves.
TChangeLogDate* TChangeLog::FindOrAddDate(int32_t year, int32_t month, int32_t day) {
  for (auto& date : Dates)
    if (date->Year == year && date->Month == month && date->Day == day) return date.get();
  auto date = std::make_unique<TChangeLogDate>();
  date->Year = year;
  date->Month = month;
  date->Day = day;
  Dates.push_back(std::move(date));
  return Dates.back().get();
}

bool TChangeLog::ReadChangeFile(const QString& path, const QString& language, bool filter) {
  if (!QFileInfo::exists(path)) return true;
  QStringList lines;
  if (!LoadStringsUtf8(&lines, path, false)) return false;

  // Says which text takes the plain lines that follow a keyword line; with None they are dropped.
  enum class TOpen { None, Title, AltTitle, Item };
  TChangeLogDate* date = nullptr;
  TChangeLogTitle* title = nullptr;
  TChangeLogItem* item = nullptr;
  int32_t year = 0, month = 0, day = 0;
  int32_t order1 = kChangeLogNoOrder, order2 = kChangeLogNoOrder;
  std::string mainTitle, currentTitle;
  TOpen open = TOpen::None;
  const std::string languageUpper = AsciiUpper(language.toUtf8().toStdString());
  // Drops only the positions in the tree. Date numbers, orders and title texts stay, so the next
  // "$ITEM" looks its place up again from the values then in force.
  auto forget = [&] {
    date = nullptr;
    title = nullptr;
    item = nullptr;
  };

  for (const QString& qline : lines) {
    const std::string line = qline.toUtf8().toStdString();
    const std::string trimmed = TrimChangeLogField(line);
    // Blank lines and "#" lines are skipped inside an item's text too. Other text lines are
    // appended untrimmed, so their indentation survives.
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const std::vector<std::string> fields = CommaTextToStrings(trimmed);
    const std::string keyword = fields.empty() ? std::string() : TrimChangeLogField(fields[0]);
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    const bool languageKeyword =
        keyword == "$TITLE" || keyword == "$ALTTITLE" || keyword == "$ITEM";
    // The comparison ignores ASCII case: "$ITEM,EN" counts for "en". A line without a language
    // field matches only an empty language.
    if (languageKeyword && filter &&
        AsciiUpper(TrimChangeLogField(field(1))) != languageUpper) {
      // Another language's line: it closes the entry and opens nothing.
      item = nullptr;
      open = TOpen::None;
      continue;
    }
    if (keyword == "$TITLE") {
      // A new title replaces both texts, and its lines are then collected into both. "$ALTTITLE"
      // replaces only the current one.
      forget();
      mainTitle.clear();
      currentTitle.clear();
      open = TOpen::Title;
    } else if (keyword == "$ALTTITLE") {
      forget();
      currentTitle.clear();
      open = TOpen::AltTitle;
    } else if (keyword == "$DATE") {
      forget();
      year = ChangeLogNumber(field(1));
      month = ChangeLogNumber(field(2));
      day = ChangeLogNumber(field(3));
      // An alternative title lasts until the next "$DATE", which brings the main title back.
      currentTitle = mainTitle;
      open = TOpen::None;
    } else if (keyword == "$ORDER") {
      forget();
      order1 = ChangeLogNumber(field(1));
      order2 = ChangeLogNumber(field(2));
      open = TOpen::None;
    } else if (keyword == "$ITEM") {
      // Items that follow each other directly share date and title. After any keyword that calls
      // forget, the date is null and both are looked up anew. An item before the first "$DATE"
      // lands under 0/0/0.
      if (!date) {
        date = FindOrAddDate(year, month, day);
        title = nullptr;
      }
      // The orders in force matter only if this creates the title; one found by its text keeps its
      // own.
      if (!title) title = date->FindOrAddTitle(currentTitle, order1, order2);
      title->Items.push_back(std::make_unique<TChangeLogItem>());
      item = title->Items.back().get();
      open = TOpen::Item;
    } else if (keyword == "$NEW") {
      forget();
      open = TOpen::None;
    } else if (keyword == "$TRUNCATED") {
      forget();
      Truncated = true;
      open = TOpen::None;
    } else {
      switch (open) {
        // item is not null here: Item is opened only after item is set, and each branch that
        // clears the pointer also changes open.
        case TOpen::Item: AppendChangeLogLine(item->Text, line); break;
        case TOpen::AltTitle: AppendChangeLogLine(currentTitle, line); break;
        case TOpen::Title:
          AppendChangeLogLine(mainTitle, line);
          AppendChangeLogLine(currentTitle, line);
          break;
        case TOpen::None: break;
      }
    }
  }
  return true;
}

void TChangeLog::Sort() {
  // The two sides are swapped to sort downwards: 2024/3/1 comes before 2023/12/31.
  std::stable_sort(Dates.begin(), Dates.end(), [](const auto& a, const auto& b) {
    return std::tie(b->Year, b->Month, b->Day) < std::tie(a->Year, a->Month, a->Day);
  });
  for (auto& date : Dates)
    std::stable_sort(date->Titles.begin(), date->Titles.end(), [](const auto& a, const auto& b) {
      // Orders 1,5 come before 2,1; the text decides only when both orders are equal.
      return std::tie(a->Order1, a->Order2, a->Text) < std::tie(b->Order1, b->Order2, b->Text);
    });
}

const char* TChangeLog::PartName(TPart part) {
  // The names are indexed by TPart, so they must keep the order of that enum.
  static const char* const kChangeLogPartNames[PartCount] = {
      "begin", "end", "truncend", "date", "dateend", "package", "packageend", "item", "itemend"};
  return kChangeLogPartNames[part];
}

void TChangeLog::LoadParts(const QString& language) {
  const QString folder =
      TemplateFolder.isEmpty() ? DefaultLogPartsFolder() : ChangeLogFolderWithDelimiter(TemplateFolder);
  const QString suffix =
      language.isEmpty() ? QStringLiteral(".part") : QLatin1Char('.') + language + QStringLiteral(".part");
  for (int part = 0; part < PartCount; ++part) {
    // Clears what an earlier load left, so a missing file really ends as an absent part. An empty
    // file is different: it gives a part that is present but empty.
    Parts[part].reset();
    QFile file;
    if (OpenReadableFile(file, folder + QLatin1String(PartName(TPart(part))) + suffix))
      Parts[part] = file.readAll().toStdString();
  }
}

bool TChangeLog::WritePart(std::string& out, TPart part, bool first) const {
  // The mark is written before the test for an absent part, so the page starts with it even
  // without a "begin" file.
  if (first) out += "\xEF\xBB\xBF";
  if (!Parts[part]) return true;
  std::string_view text = *Parts[part];
  // A part file may carry its own byte-order mark, which would otherwise end up in the middle of
  // the page.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  auto number = [&out](int32_t value, bool twoDigits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, twoDigits ? "%02d" : "%d", value);
    out += buffer;
  };
  // Each round copies the text before a placeholder, then its value, and cuts both off the view.
  // With year 2024, "<b>[[YEAR]]</b>" gives "<b>", "2024" and "</b>". Values go straight to the
  // output and are not searched again, so brackets in a title stay as they are.
  while (!text.empty()) {
    const size_t open = text.find("[[");
    if (open == std::string_view::npos) {
      out += text;
      break;
    }
    out += text.substr(0, open);
    const size_t close = text.find("]]", open + 2);
    // Without a closing "]]" the rest is plain text and is copied with its brackets.
    if (close == std::string_view::npos) {
      out += text.substr(open);
      break;
    }
    const std::string_view name = text.substr(open + 2, close - open - 2);
    if (name == "TITLE") {
      out += CurrentTitle;
    } else if (name == "YEAR") {
      number(CurrentYear, false);
    } else if (name == "MONTH") {
      number(CurrentMonth, false);
    } else if (name == "MONTH2") {
      number(CurrentMonth, true);
    } else if (name == "DAY") {
      number(CurrentDay, false);
    } else if (name == "DAY2") {
      number(CurrentDay, true);
    }
    // An unknown name has written nothing by now and disappears together with its brackets. Names
    // must match in case.
    text.remove_prefix(close + 2);
  }
  return true;
}

bool TChangeLog::WriteHtml(const QString& path) {
  // The "begin" part is written before any date, so it sees zeros and an empty title rather than
  // values of an earlier page.
  CurrentYear = CurrentMonth = CurrentDay = 0;
  CurrentTitle.clear();
  // The page is made in memory and written at once: a file opened here is
  // never shared, so there is nothing to wait for.
  std::string page;
  WritePart(page, Begin, true);
  for (const auto& date : Dates) {
    CurrentYear = date->Year;
    CurrentMonth = date->Month;
    CurrentDay = date->Day;
    WritePart(page, Date, false);
    for (const auto& title : date->Titles) {
      CurrentTitle = title->Text;
      WritePart(page, Package, false);
      for (const auto& item : title->Items) {
        WritePart(page, Item, false);
        // The item's text is copied as it stands: markup in it reaches the page, and a "[[YEAR]]"
        // in it is not replaced.
        page += item->Text;
        WritePart(page, ItemEnd, false);
      }
      WritePart(page, PackageEnd, false);
      // Cleared after "packageend" has used it, so that "dateend" sees no title. The date is
      // likewise reset only after "dateend".
      CurrentTitle.clear();
    }
    WritePart(page, DateEnd, false);
    CurrentYear = CurrentMonth = CurrentDay = 0;
  }
  // A truncated log falls back to the normal ending when there is no "truncend" part.
  WritePart(page, Truncated && Parts[TruncEnd] ? TruncEnd : End, false);

  return ReplaceWholeFile(path, QByteArray(page.data(), qsizetype(page.size())));
}

// TemplateFolder is kept, so a later LoadParts still reads from the same folder.
void TChangeLog::Clear() {
  Dates.clear();
  for (auto& part : Parts) part.reset();
  Truncated = false;
  CurrentYear = CurrentMonth = CurrentDay = 0;
  CurrentTitle.clear();
}

QString ChangeLogSourceFolder() {
  return ChangeLogFolderWithDelimiter(ProgramFolderPath.GetUnicode()) + QStringLiteral("Install/ChangeLog/");
}

QString ChangeLogFileName(const QString& language) {
  const QString name = language.isEmpty()
                           ? QStringLiteral("changelog.html")
                           : QStringLiteral("changelog.") + language + QStringLiteral(".html");
  return ChangeLogFolderWithDelimiter(SettingsFolderPath.GetUnicode()) + QStringLiteral("Install/ChangeLog/") + name;
}

QString ChangeFileMask(const QString& language, const QString& folder) {
  const QString base = folder.isEmpty() ? ChangeLogSourceFolder() : ChangeLogFolderWithDelimiter(folder);
  return base + QStringLiteral("*.") + (language.isEmpty() ? QStringLiteral("Default") : language) +
         QStringLiteral(".chg");
}

bool ChangeLogNeedsRebuild(const QString& language, const QString& pageName) {
  if (!QFileInfo::exists(pageName)) return true;
  FILETIME pageTime;
  if (!GetFileWriteTime(pageName, &pageTime)) return true;
  // QFileInfo serves only to split the mask: for "de" it gives the source folder and the pattern
  // "*.de.chg".
  const QFileInfo mask(ChangeFileMask(language));
  for (const QString& path : ChangeFilesMatching(mask.path(), mask.fileName())) {
    FILETIME changeTime;
    // Equal times keep the page; only a strictly newer change file counts.
    if (GetFileWriteTime(path, &changeTime) && FileTimeTicks(changeTime) > FileTimeTicks(pageTime))
      return true;
  }
  return false;
}

QString BuildChangeLog(const QString& language) {
  const QString page = ChangeLogFileName(language);
  if (!ChangeLogNeedsRebuild(language, page)) return page;
  TChangeLogBusyCursor busy;
  EnsureDirectory(QFileInfo(page).path());
  // A missing page counts as out of date, so a build that ends without one is tried again at the
  // next call.
  QFile::remove(page);
  TChangeLog log;
  const QFileInfo mask(ChangeFileMask(language));
  for (const QString& path : ChangeFilesMatching(mask.path(), mask.fileName()))
    log.ReadChangeFile(path, language, false);
  log.Sort();
  log.LoadParts(language);
  return log.WriteHtml(page) ? page : QString();
}

bool BuildChangeLogFromCommandLine(const QString& language, const QString& templateFolder,
                                   const QString& changeFolder, const QString& output) {
  if (changeFolder.isEmpty() || output.isEmpty()) return false;
  TChangeLogBusyCursor busy;
  EnsureDirectory(QFileInfo(output).absolutePath());
  TChangeLog log;
  log.TemplateFolder = templateFolder;
  // The order shows in the page: a title keeps the orders from the file that first creates it, and
  // its items stay in reading order.
  for (const char* pattern : {"*.chg", "*.old"})
    for (const QString& path : ChangeFilesMatching(changeFolder, QLatin1String(pattern)))
      log.ReadChangeFile(path, language, true);
  log.Sort();
  log.LoadParts(language);
  const QString temp = output + QStringLiteral(".temp");
  QFile::remove(temp);
  // The move runs only after a successful write, so a failed one leaves an existing output
  // untouched.
  return log.WriteHtml(temp) && MoveFileReplacing(temp, output);
}

// The four texts are, in order, language, template folder, change folder and output. Taking the
// array by reference makes the compiler insist on exactly four.
bool BuildChangeLogForStart(const QString (&arguments)[4]) {
  return BuildChangeLogFromCommandLine(arguments[0], arguments[1], arguments[2], arguments[3]);
}
