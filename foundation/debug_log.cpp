/*
 * Appends text to the log file under one mutex, which also guards the file name and the record of
 * whose unfinished line ends the file. DebugLogSetFile must have fixed a name before anything is
 * written. The timed and message forms build a line and pass it through DebugLogWriteStr to
 * DebugLogWrite, which does the actual output. The mutex is not recursive, so code that holds it
 * must not call another function here that takes it.
 */
#include "foundation/debug_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include <atomic>

#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/text_helpers.h"
#include "foundation/utf_codec.h"
#include "platform/native_file_names.h"

bool LogClearAtStart = false;
std::atomic<int32_t> LogLevel{0};
std::atomic<int32_t> LogIndent{0};

namespace {

// Indentation beyond this is a caller's unbalanced raise, not a layout.
constexpr int32_t kMaxIndent = 1024;

struct TLogState {
  std::mutex Mutex;
  QString FileName;
  QByteArray NativeName;
  bool MayCreateFolder = false;  // the per-user fallback folder may not exist yet
  uint64_t OpenLineOwner = 0;  // the writer whose unfinished line ends the file; 0 none
};

// A number for the calling thread that no other thread ever gets, also after
// this one ended (the system reuses thread ids).
uint64_t WriterToken() {
  // Counting starts at 1, which leaves 0 free to mean that no line is open.
  static std::atomic<uint64_t> last{0};
  thread_local const uint64_t token = ++last;
  return token;
}

TLogState& State() {
  static TLogState* state = new TLogState;  // never destroyed: threads may log at exit
  return *state;
}

bool IsWritableFolder(const QString& folder) {
  return TNativeFileInfo(folder).isDir() && access(NativeFileName(folder).constData(), W_OK) == 0;
}

// The shell may start the log before it has fixed the program folder.
QString ProgramFolder() {
  QString folder = ProgramFolderPath.GetUnicode();
  if (folder.isEmpty()) folder = ProgramFolderFromExecutable();
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

QString UserConfigFolder() {
  QString base = FileNameFromNative(qgetenv("XDG_CONFIG_HOME"));
  // A relative XDG_CONFIG_HOME is ignored like an empty one, since it would make the log's place
  // depend on the current folder.
  if (base.isEmpty() || QDir::isRelativePath(base)) {
    const QString home = FileNameFromNative(qgetenv("HOME"));
    base = (home.isEmpty() ? QDir::homePath() : home) + QStringLiteral("/.config");
  }
  return base + QStringLiteral("/ZPX/");
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    // A write broken off by a signal is repeated, and a short write continues where it stopped.
    // Any other failure gives up, and bytes already written stay in the file.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void DebugLogSetFile(const QString& name) {
  TLogState& s = State();
  std::lock_guard lock(s.Mutex);
  const QString old = s.FileName;
  // An empty name keeps the current file: a name already fixed contains a '/' and equals the old
  // one, so neither branch below touches it.
  if (!name.isEmpty()) s.FileName = name;
  if (s.FileName.isEmpty()) s.FileName = QStringLiteral("zpx.log");
  if (!s.FileName.contains(u'/')) {
    const QString programFolder = ProgramFolder();
    // The fallback folder is only noted here; DebugLogWrite creates it when the first open fails
    // for want of it.
    s.MayCreateFolder = !IsWritableFolder(programFolder);
    s.FileName = (s.MayCreateFolder ? UserConfigFolder() : programFolder) + s.FileName;
  } else if (s.FileName != old) {
    s.MayCreateFolder = false;
    s.FileName = AbsolutePathOf(s.FileName);
  }
  s.NativeName = NativeFileName(s.FileName);
  // An open line belongs to the old file, so a new file must start without an owner. Fixing the
  // same name again keeps the owner.
  if (s.FileName != old) s.OpenLineOwner = 0;
}

QString DebugLogFileName() {
  TLogState& s = State();
  std::lock_guard lock(s.Mutex);
  return s.FileName;
}

void DebugLogClear() {
  TLogState& s = State();
  std::lock_guard lock(s.Mutex);
  if (s.FileName.isEmpty()) return;
  unlink(s.NativeName.constData());
  LogIndent = 0;
  s.OpenLineOwner = 0;
}

void DebugLogStart(const QString& fileName) {
  DebugLogSetFile(fileName);
  if (LogClearAtStart) DebugLogClear();
}

void DebugLogChangeLevel(int32_t level) {
  // This compares with the level still in force, so it must come before the assignment: going from
  // 0 to 5 clears the log, going from 5 to 10 does not.
  if (LogLevel <= 0 && level > 0) DebugLogClear();
  LogLevel = level;
  DebugLogSetFile(QString());
}

void DebugLogWrite(const char16_t* text, bool newline) {
  const std::string utf8 = WideToUtf8(text);
  if (LogLevel <= 0) return;
  TLogState& s = State();
  std::lock_guard lock(s.Mutex);
  if (s.FileName.isEmpty()) return;

  const uint64_t self = WriterToken();
  std::string out;
  // If thread A writes "x" without newline, B then "y" with one and A then "z", the file holds
  // "x", "y" and "z" on three lines.
  if (s.OpenLineOwner != 0 && s.OpenLineOwner != self) out += "\r\n";
  const int32_t indent = LogIndent;
  out += RepeatChar(' ', indent < kMaxIndent ? indent : kMaxIndent);
  out += utf8;
  if (newline) out += "\r\n";

  // Never added to what a link at the log's name leads to.
  int fd = open(s.NativeName.constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
  // Only the per-user fallback folder is created on demand. If the folder of a name given with a
  // path is missing, the text is lost.
  if (fd < 0 && errno == ENOENT && s.MayCreateFolder) {
    QDir().mkpath(QFileInfo(s.FileName).path());
    fd = open(s.NativeName.constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
  }
  if (fd < 0) return;
  // One write call: appends from other processes cannot land inside it.
  const bool written = WriteAll(fd, out);
  close(fd);
  // After a failed write, or one with nothing to write, the owner stays as it was.
  if (written && !out.empty()) s.OpenLineOwner = newline ? 0 : self;
}

void DebugLogWriteStr(const QString& text, bool newline) { DebugLogWrite(UStrChars(text), newline); }

void DebugLogTimed(const char16_t* prefix, const char16_t* text, bool newline) {
  // DebugLogWrite tests the level again; testing here spares reading the clock and building the
  // line while logging is off. DebugLogFileName releases the mutex before DebugLogWrite takes it.
  if (LogLevel <= 0 || DebugLogFileName().isEmpty()) return;
  QString line = WideToString(prefix);
  line += DebugLogTimeStamp(QDateTime::currentDateTime());
  line += WideToString(text);
  DebugLogWriteStr(line, newline);
}

void DebugLogMessage(const QString& message, const char16_t* prefix, bool newline) {
  if (LogLevel <= 0 || DebugLogFileName().isEmpty()) return;
  QString line = message;
  line.replace(u'\n', u' ');
  line.remove(u'\r');
  DebugLogWriteStr(WideToString(prefix) + line, newline);
}

QString DebugLogTimeStamp(const QDateTime& time) {
  const QDate d = time.date();
  const QTime t = time.time();
  // 5 March 2024, 09:07:02 and 45 ms gives "05.03.2024 09:07:02:045", 23 characters.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d %02d:%02d:%02d:%03d", d.day(), d.month(),
                d.year(), t.hour(), t.minute(), t.second(), t.msec());
  return QString::fromLatin1(buffer);
}
