#pragma once
// A session: a controlling program drives the program through files. The
// session file (an ini in UTF-8) names the session's folders, the scheme
// to load and defaults; command files dropped into the inbox are executed
// one at a time on the main thread in name order, each deleted and
// answered by a result file. The watch thread (session_watch_thread.h)
// finds them.
//
// Everything here runs on the main thread; only the stop-pending flag is
// read by the watch thread.

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "remote/session_events_holder.h"
#include "remote/session_folders.h"
#include "remote/session_post_process.h"
#include "remote/session_result_files.h"
#include "remote/session_viewport.h"

class TProgramViewportSet;
class TSessionHost;
class TSessionWatchThread;
class TUTF8MemIniFile;
class TViewPort;

// One command as its handler sees it.
struct TSessionCommandContext {
  TUTF8MemIniFile& Ini;
  QStringList& Lines;
  bool Convert = false;  // "ZpxRus"
  int32_t Code = 0;
  bool PortChanged = false;
  TViewPort* Port = nullptr;  // the command's port (after the port step)
  bool Modified = false;      // the handler changed the session file
};
using TSessionCommandHandler = std::function<void(TSessionCommandContext&)>;

// The command's code from "Cmd": trimmed and lower-cased; empty 0; a text
// starting with a digit its leading number; a name of the table its code;
// anything else the number it starts with (0 when none).
int32_t SessionCommandCode(const std::string& text);

inline constexpr int32_t kSessionCmdNop = 0;
inline constexpr int32_t kSessionCmdQuit = 1;
inline constexpr int32_t kSessionCmdDraw = 3;
inline constexpr int32_t kSessionCmdGetMode = 18;
bool IsSessionMouseCommand(int32_t code);

class TSession {
 public:
  // `context` lives on the main thread (the watch thread's hand-overs run
  // there); `viewports`: null for the program's.
  TSession(TSessionHost& host, QObject* context, TProgramViewportSet* viewports = nullptr);
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // Reads the session file: folders, defaults, strings, events; loads the
  // scheme it names and enters calculation mode. False, nothing changed,
  // when no file is named, it does not exist or it is no regular file that
  // can be read (StartFailure says why).
  bool ReadSessionFile();
  // Starts the watch thread; false when the inbox cannot be made or watched,
  // or is no folder (StartFailure says why).
  bool StartSessionWatch();
  // Why the last ReadSessionFile or StartSessionWatch failed, naming the
  // file or folder.
  QString StartFailure;
  // Stops the watch thread (promptly, waiting for it) and deletes the kept
  // result files and the progress file.
  void StopSessionWatch();
  // Frees the session ini; with `deleteFile` the session file goes too.
  void CloseSessionFile(bool deleteFile);
  bool WatchRunning() const;
  // The view ports the session draws.
  TProgramViewportSet& Ports() const;

  bool IsSessionStopPending() const { return stopPending_.load(); }
  // Set by a command that must first stop a running calculation; the
  // calculation's after-stop step clears it (and the inbox is read again).
  void SetStopPending(bool pending);

  // Runs the waiting command files `names` (no folder) and any delayed
  // drawing they leave; the watch thread's hand-over.
  void ProcessInbox(const QStringList& names);

  // --- The state ---
  QString SessionFile;
  std::unique_ptr<TUTF8MemIniFile> SessionIni;
  QString Id;
  TSessionFolders Folders;
  QString CommandExtension = QStringLiteral("cmd");
  QString ResultExtension = QStringLiteral("res");
  QString ProgressExtension = QStringLiteral("prg");
  QString ProgressFile;
  int32_t MaxResults = 100;
  TSessionViewport DefaultPort;
  std::unique_ptr<TSessionEventsHolder> Events;
  TSessionResultFiles ResultFiles;
  bool PostProcessing = false;
  // Handlers by command code (nop and quit are the session's own).
  std::map<int32_t, TSessionCommandHandler> Handlers;
  // The mouse commands' handler, run after the port step.
  TSessionCommandHandler MouseHandler;
  // Runs after a port was drawn when post-processing is on (by default
  // the converting program of [BmpPostProc]).
  std::function<void(TViewPort&)> PostProcess;
  TSessionPostProcess PostProcessSettings;
  // The watch thread's waits (tests shorten the rescan).
  int32_t RescanMs = 60000;
  // The tick count (32-bit milliseconds).
  std::function<uint32_t()> Ticks;

 private:
  void ProcessSessionCommandFile(const QStringList& names, bool& pendingDraw, int32_t& pendingPort);
  QString ResultFileName(const QString& commandName, const QString& given) const;
  void ReadSessionGlobalStrings(const TUTF8MemIniFile& ini, bool convert);
  // The view-port step of a command: the command's port, or null.
  TViewPort* PortStep(const TUTF8MemIniFile& ini, bool convert, bool& modified, bool& portChanged,
                      bool& pendingDraw, int32_t& pendingPort, bool& picFiles, bool& blockRects);
  void DrawPort(TViewPort& port, QStringList& lines, bool convert, bool picFiles, bool blockRects,
                bool& pendingDraw, int32_t& pendingPort);
  uint32_t Now() const;

  TSessionHost& host_;
  QObject* context_;
  TProgramViewportSet* viewports_;
  std::unique_ptr<TSessionWatchThread> watch_;
  std::atomic<bool> stopPending_{false};
};
