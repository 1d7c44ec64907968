#include "remote/session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "execution/scheme_lock.h"
#include "foundation/ascii_case.h"
#include "foundation/debug_log.h"
#include "foundation/strings_with_ids.h"
#include "foundation/url_encoding.h"
#include "foundation/utf8_ini_file.h"
#include "platform/file_system.h"
#include "platform/file_time.h"
#include "platform/native_file_names.h"
#include "platform/readable_file.h"
#include "remote/program_viewport_set.h"
#include "remote/session_commands.h"
#include "remote/session_host.h"
#include "remote/session_text.h"
#include "remote/session_watch_thread.h"
#include "service_api/remote_controller.h"

namespace {

// Scheme lock sites of the session.
constexpr int32_t kSiteSessionControllerName = 75;
constexpr int32_t kSiteSessionGlobalStrings = 76;
// A command file is a handful of lines; a larger one is not read.
constexpr qint64 kMaxSessionCommandFileBytes = qint64(16) << 20;

// Holds the scheme lock while a scheme lock exists.
class TSessionSchemeHold {
 public:
  explicit TSessionSchemeHold(int32_t site) : held_(SB_Exists()) {
    if (held_) SB_Acquire(site);
  }
  ~TSessionSchemeHold() {
    if (held_) SB_Release();
  }
  TSessionSchemeHold(const TSessionSchemeHold&) = delete;
  TSessionSchemeHold& operator=(const TSessionSchemeHold&) = delete;

 private:
  bool held_;
};

struct TSessionCommandName {
  const char* Name;
  int32_t Code;
};

constexpr TSessionCommandName kSessionCommandNames[] = {
    {"quit", 1},       {"load", 2},      {"draw", 3},          {"nop", 0},      {"click", 4},
    {"execmenu", 5},   {"menu", 6},      {"blkinfo", 7},       {"varassign", 8}, {"call", 9},
    {"getprop", 10},   {"setprop", 11},  {"setmode", 12},      {"reset", 13},   {"mouseup", 14},
    {"mousedown", 15}, {"mousemove", 16}, {"mousedblclick", 17}, {"getmode", 18},
};

// The decimal number a text starts with (atoi's rule, clamped).
int32_t LeadingSessionNumber(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The id of a [GlobalStrings] key: what follows the characters before the
// first digit or minus sign, read as a decimal number.
int32_t SessionStringKeyId(const QString& key) {
  const std::string text = key.toStdString();
  size_t i = 0;
  while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i])) && text[i] != '-') ++i;
  return LeadingSessionNumber(text.substr(i));
}

}  // namespace

TSessionHost::~TSessionHost() = default;

int32_t SessionCommandCode(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  std::string name = text.substr(begin, end - begin);
  for (char& c : name) c = AsciiLower(c);
  if (name.empty()) return 0;
  if (!std::isdigit(static_cast<unsigned char>(name[0]))) {
    for (const TSessionCommandName& entry : kSessionCommandNames)
      if (name == entry.Name) return entry.Code;
  }
  return LeadingSessionNumber(name);
}

bool IsSessionMouseCommand(int32_t code) { return code == 4 || (code >= 14 && code <= 17); }

TSession::TSession(TSessionHost& host, QObject* context, TProgramViewportSet* viewports)
    : Events(std::make_unique<TSessionEventsHolder>()),
      host_(host),
      context_(context),
      viewports_(viewports) {
  InstallSessionCommands(*this, host);
  PostProcess = [this](TViewPort& port) { RunSessionPostProcess(port, PostProcessSettings); };
}

TSession::~TSession() {
  if (watch_) watch_->Stop();
}

TProgramViewportSet& TSession::Ports() const { return viewports_ ? *viewports_ : ProgramViewports(); }

namespace {

// A refusal while the session runs: on standard error and in the log.
void ReportSessionRefusal(const QString& text) {
  std::fprintf(stderr, "ZPX: session: %s\n", text.toLocal8Bit().constData());
  DebugLogWriteStr(QStringLiteral("Session: ") + text, true);
}

}  // namespace

uint32_t TSession::Now() const { return Ticks ? Ticks() : TickCount32(); }

bool TSession::ReadSessionFile() {
  StartFailure.clear();
  // Only a regular file, and never a wait on a pipe.
  const TReadableFile probe = OpenReadableFile(SessionFile);
  if (!probe.IsOpen()) {
    StartFailure = SessionFile + QStringLiteral(": ") + probe.Reason();
    return false;
  }
  CloseFileDescriptor(probe.Fd);
  if (!SessionIni) SessionIni = std::make_unique<TUTF8MemIniFile>();
  if (!SessionIni->LoadFromFile(SessionFile)) {
    StartFailure = SessionFile + QStringLiteral(": it cannot be read");
    return false;
  }
  const TUTF8MemIniFile& ini = *SessionIni;
  const QString session = QStringLiteral("Session");
  Id = ini.ReadString(session, QStringLiteral("Id"), DefaultSessionId(SessionFile));
  Folders = TSessionFolders();
  Folders.SessionDir = AbsoluteFolderOf(SessionFile);
  const auto folder = [&](const char* key, const char* subKey) {
    QString path = ExpandSessionFolderMacros(
        ini.ReadString(session, QString::fromLatin1(key), QStringLiteral("$SESSIONDIR$")),
        Folders.SessionDir, true, Folders);
    if (subKey && ini.ReadInteger(session, QString::fromLatin1(subKey), 0) != 0)
      path = (path.endsWith(u'/') ? path : path + u'/') + Id;
    return path;
  };
  Folders.Inbox = folder("InboxDir", "InboxSub");
  Folders.Schemes = folder("SchemesDir", nullptr);
  Folders.Results = folder("ResultsDir", "ResultsSub");
  Folders.Images = folder("ImagesDir", "ImagesSub");
  MaxResults = ini.ReadInteger(session, QStringLiteral("MaxResults"), MaxResults);
  CommandExtension = ini.ReadString(session, QStringLiteral("CmdExt"), CommandExtension);
  ResultExtension = ini.ReadString(session, QStringLiteral("ResExt"), ResultExtension);
  ProgressExtension = ini.ReadString(session, QStringLiteral("ProgrExt"), ProgressExtension);
  ProgressFile = Folders.Results + u'/' + Id + u'.' + ProgressExtension;
  const int64_t delay = ini.ReadInteger(session, QStringLiteral("ProgrDelay"), 0);
  host_.SetProgressInterval(int32_t(std::clamp<int64_t>(delay * 1000, 0, INT32_MAX)));
  PostProcessSettings = TSessionPostProcess();
  if (SessionIni->FindSection(QStringLiteral("BmpPostProc")))
    ReadSessionPostProcess(PostProcessSettings, ini, Folders);
  PostProcessing = PostProcessSettings.On;
  DefaultPort = TSessionViewport();
  if (SessionIni->FindSection(QStringLiteral("DefPort")))
    ReadSessionViewport(DefaultPort, &ini, false, true, QStringLiteral("DefPort"));
  host_.LockWindows();
  host_.SetControllerName(ini.ReadString(session, QStringLiteral("ControllerName"), {}).toStdString());
  if (SessionIni->FindSection(QStringLiteral("GlobalStrings"))) {
    QStringList keys;
    ini.ReadSection(QStringLiteral("GlobalStrings"), keys);
    TSessionSchemeHold hold(kSiteSessionGlobalStrings);
    for (const QString& key : keys) {
      const std::string value = ini.ReadString(QStringLiteral("GlobalStrings"), key, {}).toStdString();
      RemoteControlStrings().SetTextById(SessionStringKeyId(key), SplitSessionText(value, false, nullptr, 0));
    }
  }
  if (SessionIni->FindSection(QStringLiteral("Events"))) Events->ReadSessionSettings(ini);
  const QString scheme = ini.ReadString(QStringLiteral("Scheme"), QStringLiteral("File"), {});
  if (!scheme.isEmpty()) {
    QString file = SessionFileNameFromValue(scheme);
    file.replace(u'\\', u'/');
    if (IsRegularFilePath(file)) host_.LoadSchemeFile(file);
  }
  host_.EnterCalcMode();
  return true;
}

bool TSession::StartSessionWatch() {
  if (watch_ && watch_->Running()) return true;
  TSessionWatchThread::TSettings settings;
  settings.Inbox = Folders.Inbox;
  settings.Results = Folders.Results;
  settings.Id = Id;
  settings.CommandExtension = CommandExtension;
  settings.RescanMs = RescanMs;
  if (watch_) watch_->Stop();
  watch_ = std::make_unique<TSessionWatchThread>(settings, context_,
                                                 [this](const QStringList& names) { ProcessInbox(names); });
  watch_->StopPending = [this] { return stopPending_.load(); };
  watch_->Ended = [this] {
    ResultFiles.DeleteAll();
    if (!ProgressFile.isEmpty() && PathLeadsToEntry(ProgressFile)) RemoveFileEntry(ProgressFile);
  };
  ResultFiles.Reset(MaxResults);
  StartFailure.clear();
  // The inbox and the results folder are this user's alone: a command file
  // others could put into the inbox would be carried out as this user's,
  // and a result name in a folder others may write into could be theirs.
  const std::pair<const char*, QString> folders[] = {{"the inbox ", Folders.Inbox},
                                                     {"the results folder ", Folders.Results}};
  for (const auto& [what, folder] : folders) {
    if (folder.isEmpty()) continue;
    MakeFolderPath(folder);
    TDirEntryKind kind = TDirEntryKind::Other;
    if (!GetEntryKind(folder, &kind) || (kind != TDirEntryKind::Folder && kind != TDirEntryKind::LinkToFolder))
      continue;  // told below, when the watch cannot start
    const QString reason = OpenToOthersReason(folder);
    if (!reason.isEmpty()) {
      StartFailure = QString::fromLatin1(what) + folder + QStringLiteral(" is refused: ") + reason;
      return false;
    }
  }
  if (watch_->Start()) return true;
  TDirEntryKind kind = TDirEntryKind::Other;
  const QString inbox = QStringLiteral("the inbox ") + Folders.Inbox;
  if (!GetEntryKind(Folders.Inbox, &kind))
    StartFailure = inbox + QStringLiteral(" does not exist and cannot be made");
  else if (kind != TDirEntryKind::Folder && kind != TDirEntryKind::LinkToFolder)
    StartFailure = inbox + QStringLiteral(" is no folder");
  else
    StartFailure = inbox + QStringLiteral(" cannot be watched");
  return false;
}

void TSession::StopSessionWatch() {
  // The thread object stays until the session goes: a quit stops the watch
  // from inside the hand-over it serves.
  if (watch_) watch_->Stop();
  ResultFiles.DeleteAll();
  if (!ProgressFile.isEmpty() && PathLeadsToEntry(ProgressFile)) RemoveFileEntry(ProgressFile);
}

bool TSession::WatchRunning() const { return watch_ && watch_->Running(); }

void TSession::CloseSessionFile(bool deleteFile) {
  SessionIni.reset();
  if (deleteFile && !SessionFile.isEmpty() && IsRegularFilePath(SessionFile)) RemoveFileEntry(SessionFile);
}

void TSession::SetStopPending(bool pending) {
  stopPending_.store(pending);
  if (!pending && watch_) watch_->Wake();
}

void TSession::ProcessInbox(const QStringList& names) {
  bool pendingDraw = false;
  int32_t pendingPort = -1;
  ProcessSessionCommandFile(names, pendingDraw, pendingPort);
  if (stopPending_.load()) return;
  while (pendingDraw && !host_.Closing()) {
    const QStringList more = watch_ ? watch_->ListInbox() : QStringList();
    if (!more.isEmpty()) {
      ProcessSessionCommandFile(more, pendingDraw, pendingPort);
      if (stopPending_.load()) return;
    }
    if (!pendingDraw) break;
    TViewPort* port = Ports().FindById(pendingPort);
    if (!port || port->ContinueDelayed(1000)) pendingDraw = false;
  }
}

QString TSession::ResultFileName(const QString& commandName, const QString& given) const {
  if (!given.isEmpty()) {
    // Only a name in the results folder: a command file cannot have a file
    // elsewhere written, kept and deleted later.
    const QString inside = SessionPathInside(given, Folders.Results, Folders.Results);
    if (!inside.isEmpty()) return inside;
  }
  const QFileInfo info(commandName);
  return Folders.Results + u'/' + info.completeBaseName() + u'.' + ResultExtension;
}

void TSession::ReadSessionGlobalStrings(const TUTF8MemIniFile& ini, bool convert) {
  const QString section = QStringLiteral("GlobalStrings");
  QStringList keys;
  ini.ReadSection(section, keys);
  TSessionSchemeHold hold(kSiteSessionGlobalStrings);
  for (const QString& key : keys) {
    if (key.isEmpty()) continue;
    const std::string value = ini.ReadString(section, key, {}).toStdString();
    const std::string text = SplitSessionText(value, convert, nullptr, 0);
    const int32_t id = SessionStringKeyId(key);
    RemoteControlStrings().SetTextById(id, text);
    if (SessionIni)
      SessionIni->WriteString(section, QStringLiteral("Id%1").arg(id),
                              QString::fromStdString(JoinSessionText(text, false)));
  }
}

void TSession::ProcessSessionCommandFile(const QStringList& listed, bool& pendingDraw,
                                         int32_t& pendingPort) {
  if (stopPending_.load()) return;
  QStringList names = listed;
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  TUTF8MemIniFile ini;
  QStringList lines;
  const QString command = QStringLiteral("Command");
  for (const QString& name : names) {
    const QString fullName = Folders.Inbox + u'/' + name;
    const uint32_t start = Now();
    bool quit = false;
    const TNativeFileInfo info(fullName);
    if (!info.isFile() || info.isSymLink()) continue;
    // Only a command of this user's: one that another user owns or may
    // change is not carried out (and goes, so that it is told once).
    if (const QString refusal = OpenToOthersReason(fullName); !refusal.isEmpty()) {
      ReportSessionRefusal(QStringLiteral("the command file ") + fullName + QStringLiteral(" is refused: ") +
                           refusal);
      QFile::remove(fullName);
      continue;
    }
    if (info.size() > kMaxSessionCommandFileBytes)
      ini.Clear();
    else
      ini.LoadFromFile(fullName);
    if (host_.Closing()) {
      RemoveFileEntry(fullName);
      continue;
    }
    bool modified = false;
    lines.clear();
    const bool convert = ini.ReadInteger(command, QStringLiteral("ZpxRus"), 0) != 0;
    const auto decoded = [&](const QString& key) {
      std::string text = UrlDecodeText(ini.ReadString(command, key, {}).toStdString());
      return convert ? CopyUtf8String(text) : text;
    };
    const std::string cmd = ini.ReadString(command, QStringLiteral("Cmd"), {}).toStdString();
    const int32_t cmdNo = ini.ReadInteger(command, QStringLiteral("CmdNo"), 0);
    const QString cmdTag = ini.ReadString(command, QStringLiteral("CmdTag"), {});
    const bool result = ini.ReadInteger(command, QStringLiteral("Result"), 1) != 0;
    const QString resultFile = QString::fromStdString(decoded(QStringLiteral("ResultFile")));
    const int32_t code = SessionCommandCode(cmd);
    if (ini.ValueExists(command, QStringLiteral("ControllerName"))) {
      const std::string controller = decoded(QStringLiteral("ControllerName"));
      {
        TSessionSchemeHold hold(kSiteSessionControllerName);
        host_.SetControllerName(controller);
      }
      modified = true;
      if (SessionIni)
        SessionIni->WriteString(QStringLiteral("Session"), QStringLiteral("ControllerName"),
                                QString::fromStdString(controller));
    }
    if (ini.FindSection(QStringLiteral("GlobalStrings"))) {
      ReadSessionGlobalStrings(ini, convert);
      modified = true;
    }
    if (Events->ReadSettings(ini, SessionIni.get())) modified = true;
    qsizetype placeholders = -1;
    if (result) {
      lines << QStringLiteral("[Result]") << QStringLiteral("Cmd=%1").arg(code)
            << QStringLiteral("CmdNo=%1").arg(cmdNo) << QStringLiteral("CmdTag=") + cmdTag;
      placeholders = lines.size();
      lines << QString() << QString() << QString() << QString();
    }
    TSessionCommandContext context{ini, lines, convert, code};
    if (code == kSessionCmdNop) {
      RemoveFileEntry(fullName);
      continue;
    }
    if (code == kSessionCmdQuit) {
      CloseSessionFile(true);
      RemoveFileEntry(fullName);
      host_.Quit();
      quit = true;
    } else if (auto handler = Handlers.find(code); handler != Handlers.end()) {
      handler->second(context);
      if (context.Modified) modified = true;
    }
    if (placeholders >= 0) {
      lines[placeholders] = QStringLiteral("Mode=%1").arg(host_.CalcState());
      lines[placeholders + 1] = QStringLiteral("Reset=%1").arg(host_.InResetState() ? 1 : 0);
    }
    if (quit) continue;
    // The command waits for the calculation to stop; it runs again then.
    if (stopPending_.load()) return;
    RemoveFileEntry(fullName);
    bool picFiles = false, blockRects = false;
    TViewPort* port = PortStep(ini, convert, modified, context.PortChanged, pendingDraw, pendingPort,
                               picFiles, blockRects);
    context.Port = port;
    if (IsSessionMouseCommand(code) && MouseHandler) MouseHandler(context);
    if (context.Modified) modified = true;
    Events->WriteEvents(lines, convert);
    const uint32_t execTime = Now() - start;
    if (port) DrawPort(*port, lines, convert, picFiles, blockRects, pendingDraw, pendingPort);
    if (placeholders >= 0) {
      lines[placeholders + 2] = QStringLiteral("ExecTime=%1").arg(execTime);
      lines[placeholders + 3] = QStringLiteral("CmdTime=%1").arg(uint32_t(Now() - start));
    }
    // The session file first: a controller that reads it once the answer
    // came finds what the command changed there.
    if (modified && SessionIni) SessionIni->UpdateFile();
    if (result && !lines.isEmpty()) {
      const QString target = ResultFileName(name, resultFile);
      if (WriteSessionTextFile(target, lines)) ResultFiles.RegisterResultFile(target);
    }
  }
}
