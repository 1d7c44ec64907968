// Service functions by which models reach the program's windows: the main
// window's command queue, modal windows of their own, the main window's
// visibility, subsystem window captions, the drawing lock of a subsystem
// window, the console, help documents and window configurations. Work for
// the main window goes through its host (model_window_host.h).

#include <QFileInfo>
#include <QString>

#include <string>

#include "execution/block_call_stack.h"
#include "execution/engine_host.h"
#include "execution/main_thread_window_work.h"
#include "foundation/console_window.h"
#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/path_macros.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"
#include "interface_texts/modal_windows.h"
#include "model_api/record_reach.h"
#include "scheme/block.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_editor_hooks.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "scheme/window_configs.h"
#include "service_api/model_command_queue.h"
#include "service_api/model_window_host.h"
#include "service_api/program_value_host.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// The entry points turn raw handles and character pointers into blocks and strings, then hand the
// work to the command queue, the window host, the help opener or the block itself. Narrow and wide
// forms of a call share one path wherever possible, usually after conversion to UTF-8. Requests
// that change a window mostly travel through RunWindowWorkOnMainThread, while queries ask the host
// directly on the calling thread. Most entry points catch every exception and answer with a plain
// failure value, because no C++ exception may cross the C boundary. The modal window calls share
// ModalWindowCount with the queue's held state, so each opening needs its closing.
std::string WindowServiceUtf8(const ZPX_WCHAR* text) {
  return text ? UStrFromChars(reinterpret_cast<const char16_t*>(text)).toStdString()
              : std::string();
}

// A null or stale block handle counts as the calling block's absence.
TBlock* ModalWinBlock(void* handle) { return ServiceBlockOrCaller(handle); }

// An empty file name selects the main help file, so a topic alone is enough to open help. The code
// from OpenHelpTopic goes back unchanged.
int32_t ShowHelpTopic(const std::string& file, const std::string& topic, bool checkOnly) {
  const QString topicFile = QString::fromStdString(file.empty() ? kMainHelpTopicFile : file);
  return OpenHelpTopic(topicFile, topic, checkOnly ? kOpenDocTestOnly : 0);
}

int32_t ShowHelpDocument(const std::string& file, const std::string& anchor, bool checkOnly) {
  // Unlike ShowHelpTopic, there is no default document here, so an empty name ends before any
  // macro is expanded.
  if (file.empty()) return kOpenDocFileMissing;
  const QString path = ExpandPathMacros(QString::fromStdString(file),
                                        ProgramFolders.DocLanguage.GetUnicode(), true, nullptr,
                                        nullptr, true);
  return OpenDocument(path, anchor, nullptr, checkOnly ? kOpenDocTestOnly : 0);
}

void SaveModelWindowConfigRecord(const ZPX_BFM_WINCONFIGDATA* record, bool wide) {
  // A record counts only while a window configuration is being saved; at other times the call does
  // nothing.
  if (!record || !WindowConfigBeingSaved()) return;
  // The null handle stands for the caller, so a model can store a configuration only under its own
  // block.
  TBlock* block = ServiceBlockOrCaller(nullptr);
  if (!block) return;
  // Every field up to Visible is read, so the record must reach it.
  if (!ServStructHasField(static_cast<int32_t>(record->servSize),
                          offsetof(ZPX_BFM_WINCONFIGDATA, Visible), sizeof(int32_t)))
    return;
  TDualString info;
  // Only the text member of the chosen width is read. A null text leaves `info` empty and the
  // position and state are still stored.
  if (wide) {
    if (record->AdditionalInfoW)
      info.SetUnicode(UStrFromChars(reinterpret_cast<const char16_t*>(record->AdditionalInfoW)));
  } else if (record->AdditionalInfoA) {
    info.SetUtf8(record->AdditionalInfoA);
  }
  SaveModelWindowConfig(block, record->PrivateId, info, record->Left, record->Top, record->Width,
                        record->Height, record->Maximized != 0, record->Visible != 0);
}

// The result has two meanings: run at once, 1 says that an example was picked and opened; handed
// to the main thread, 1 says only that the request was passed on.
int32_t ShowSeeAlsoExamples(const char* file, const char* topic, bool run) {
  // A null file or topic is refused, but an empty string goes through.
  if (!file || !topic) return 0;
  // The separators are changed only in the copy used for the suffix test; the name passed on keeps
  // its own. Thus "dir.v2\list" is seen as the file "list" without a suffix and becomes
  // "dir.v2\list.ui", even where a backslash is no separator.
  QString list = QString::fromUtf8(file);
  // A list named without an extension is a ".ui" file.
  if (QFileInfo(QString(list).replace('\\', '/')).suffix().isEmpty())
    list += QStringLiteral(".ui");
  const QString topicText = QString::fromUtf8(topic);
  if (WindowWorkRunsNow()) return ModelWindowHost()->ShowSeeAlsoExamples(list, topicText, run) ? 1 : 0;
  // Its window and messages wait for the main thread.
  RunWindowWorkOnMainThread(nullptr, [list, topicText, run] {
    // The strings are captured by value, since the model's buffers may be gone when this runs.
    ModelWindowHost()->ShowSeeAlsoExamples(list, topicText, run);
  });
  return 1;
}

void ShowPanelTab(int32_t operation, const QString& tab) {
  RunWindowWorkOnMainThread(nullptr,
                            [operation, tab] { ModelWindowHost()->ShowBlockPanelTab(operation, tab); });
}

}  // namespace

extern "C" {

// Both texts are copied into the command, so the caller's buffers need not outlive the call. Null
// texts become empty ones.
void ZPX_CALL zpxExecuteCommandA(int32_t code, int32_t value, const char* text1,
                                 const char* text2) {
  try {
    // Negative codes are dropped silently; the caller gets no sign of it.
    if (code < 0) return;
    TModelCommand command;
    command.Code = code;
    command.Value = value;
    command.Text1 = text1 ? text1 : "";
    command.Text2 = text2 ? text2 : "";
    ModelCommandQueue().Add(std::move(command));
  } catch (...) {
  }
}

void ZPX_CALL zpxExecuteCommandW(int32_t code, int32_t value, const ZPX_WCHAR* text1,
                                 const ZPX_WCHAR* text2) {
  try {
    // Null turns into an empty string here, which matches what the narrow form makes of null.
    const std::string first = WindowServiceUtf8(text1);
    const std::string second = WindowServiceUtf8(text2);
    zpxExecuteCommandA(code, value, first.c_str(), second.c_str());
  } catch (...) {
  }
}

// Holding the queue also affects zpxBlockModalWinClose, which asks for no queue run while the
// queue is held. The result is 0 in either direction.
int32_t ZPX_CALL zpxEnableCommandQueue(int32_t enable) {
  try {
    if (enable) {
      ModelCommandQueue().Release();
    } else {
      ModelCommandQueue().Hold();
    }
    MainFormServices()->EnableCommandQueue(enable != 0);
  } catch (...) {
  }
  return 0;
}

void ZPX_CALL zpxBlockModalWinOpen(void* handle) {
  try {
    BeginModalWindow();
    // The program-wide count rises even when no block is found; only the block's own count depends
    // on the handle. The closing call treats the two counts separately in the same way.
    if (TBlock* block = ModalWinBlock(handle)) block->IncModalWinCount();
  } catch (...) {
  }
}

int32_t ZPX_CALL zpxBlockModalWinClose(void* handle) {
  try {
    if (TBlock* block = ModalWinBlock(handle)) block->DecModalWinCount();
    // The test keeps an unmatched close from ending a modal window that was never begun, and in
    // that case no queue run is requested either.
    if (ModalWindowCount > 0) {
      EndModalWindow();
      // Commands may have been waiting for the modal window to end, so the queue gets a new chance
      // after each close, unless it is held.
      if (!ModelCommandQueue().Held()) ModelWindowHost()->PostCommandQueueRun();
    }
  } catch (...) {
  }
  return 0;
}

int32_t ZPX_CALL zpxModalWindowMustClose(void) {
  try {
    return ModelWindowHost()->ModalWindowsMustClose() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t ZPX_CALL zpxModalWindowExists(void) {
  try {
    // The host is asked only when no counted model window is open. Either kind alone is enough for
    // 1.
    return ModalWindowCount > 0 || ModelWindowHost()->ModalFormOnScreen() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void ZPX_CALL zpxSetSystemWindowCaptionA(void* handle, const char* caption, int32_t temporary) {
  try {
    // A subsystem handle is required; there is no falling back to the calling block as in the
    // modal window calls.
    auto* subsystem = static_cast<TMacroBlock*>(ServiceBlock(handle, TServiceBlockKind::Subsystem));
    if (!subsystem) return;
    if (temporary) {
      // Shown, not stored; null puts the stored caption back.
      if (!subsystem->Window) return;
      // Null and empty differ: "" shows an empty caption, null brings back the stored one. QString
      // alone would lose that difference, hence the separate flag.
      const bool given = caption != nullptr;
      const QString text = given ? QString::fromUtf8(caption) : QString();
      RunWindowWorkOnMainThread(subsystem, [subsystem, given, text] {
        // The window may have closed between the request and this moment, so it is tested again.
        if (!subsystem->Window) return;
        // The stored caption is read when the work runs, not when it was requested.
        const QString shown = given ? text : subsystem->GetCaption();
        SubsystemEditorHooks().UpdateRegisteredCaption(subsystem->Window, shown);
        if (TSubsystemRefreshHooks* hooks = SubsystemRefreshHooks())
          hooks->SetCaption(subsystem->Window, shown);
      });
      return;
    }
    // Null returns the subsystem to its default title and clears the stored one, whereas "" stores
    // an empty title and turns the default off.
    subsystem->DefaultTitle = caption == nullptr;
    subsystem->Title = caption ? caption : "";
    subsystem->RefreshBlockData();
  } catch (...) {
  }
}

void ZPX_CALL zpxSetSystemWindowCaptionW(void* handle, const ZPX_WCHAR* caption,
                                         int32_t temporary) {
  const std::string utf8 = WindowServiceUtf8(caption);
  // The conversion has made null into an empty string, so the original pointer decides whether
  // null is passed on; otherwise a reset would become an empty caption.
  zpxSetSystemWindowCaptionA(handle, caption ? utf8.c_str() : nullptr, temporary);
}

void ZPX_CALL zpxShowMainWindow(int32_t show) {
  try {
    RunWindowWorkOnMainThread(nullptr, [show] { ModelWindowHost()->ShowMainWindow(show != 0); });
  } catch (...) {
  }
}

int32_t ZPX_CALL zpxMainWindowVisible(void) {
  try {
    return ModelWindowHost()->MainWindowVisible() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void ZPX_CALL zpxBringAppToFront(void) {
  try {
    // A negative way leaves the choice to the program setting.
    RunWindowWorkOnMainThread(nullptr, [] { ModelWindowHost()->BringAppToFront(-1); });
  } catch (...) {
  }
}

void ZPX_CALL zpxBringAppToFrontEx(int32_t way) {
  try {
    // Only the upper bound is checked, because negative ways are valid requests for the program
    // setting: -1 goes through, 4 does nothing.
    if (way <= 3)
      RunWindowWorkOnMainThread(nullptr, [way] { ModelWindowHost()->BringAppToFront(way); });
  } catch (...) {
  }
}

// The parent subsystem remembers a single holder and no depth, so a block that locks twice is
// released by one unlock. Example: A with flags 1 gets 1, then B gets 0 for flags 1 and for flags
// 2; A with flags 2 gets 1 and the lock is free.
int32_t ZPX_CALL zpxLockDrawUpdates(void* handle, int32_t flags) {
  try {
    TBlock* block = ServiceBlockOrCaller(handle);
    if (!block || !block->Parent) return 0;
    TMacroBlock* parent = block->Parent;
    // Zero flags only ask whether this block holds the lock; a lock held by another block also
    // gives 0.
    if (flags == 0) return parent->DrawLockHolder == block ? 1 : 0;
    // Locking is tested before unlocking, so flags 3 locks.
    if (flags & 0x1) {
      if (parent->DrawLockHolder && parent->DrawLockHolder != block) return 0;
      parent->DrawLockHolder = block;
      return 1;
    }
    if (flags & 0x2) {
      if (parent->DrawLockHolder != block) return 0;
      parent->DrawLockHolder = nullptr;
      return 1;
    }
    // Flags with neither of the two low bits, such as 4, change nothing and still report 1.
    return 1;
  } catch (...) {
    return 0;
  }
}

void* ZPX_CALL zpxConsoleWindowOpA(int32_t operation, int32_t value, const char* text) {
  try {
    return ConsoleWindowOpUtf8(operation, value, text);
  } catch (...) {
    return nullptr;
  }
}

void* ZPX_CALL zpxConsoleWindowOpW(int32_t operation, int32_t value, const ZPX_WCHAR* text) {
  try {
    // Null is passed on as null rather than as an empty title, so the console code can tell the
    // two apart.
    if (!text) return ConsoleWindowOp(operation, value, nullptr);
    const QString title = UStrFromChars(reinterpret_cast<const char16_t*>(text));
    return ConsoleWindowOp(operation, value, &title);
  } catch (...) {
    return nullptr;
  }
}

int32_t ZPX_CALL zpxShowHelpA(const char* file, const char* topic, int32_t checkOnly) {
  try {
    // Null and empty file names mean the same here, the main help file.
    return ShowHelpTopic(file ? file : "", topic ? topic : "", checkOnly != 0);
  } catch (...) {
    return kOpenDocStartFailed;
  }
}

int32_t ZPX_CALL zpxShowHelpW(const ZPX_WCHAR* file, const ZPX_WCHAR* topic, int32_t checkOnly) {
  try {
    return ShowHelpTopic(WindowServiceUtf8(file), WindowServiceUtf8(topic), checkOnly != 0);
  } catch (...) {
    return kOpenDocStartFailed;
  }
}

int32_t ZPX_CALL zpxShowHelpFileA(const char* file, const char* anchor, int32_t checkOnly) {
  try {
    // A null file becomes empty and so yields kOpenDocFileMissing.
    return ShowHelpDocument(file ? file : "", anchor ? anchor : "", checkOnly != 0);
  } catch (...) {
    return kOpenDocStartFailed;
  }
}

int32_t ZPX_CALL zpxShowHelpFileW(const ZPX_WCHAR* file, const ZPX_WCHAR* anchor,
                                  int32_t checkOnly) {
  try {
    return ShowHelpDocument(WindowServiceUtf8(file), WindowServiceUtf8(anchor), checkOnly != 0);
  } catch (...) {
    return kOpenDocStartFailed;
  }
}

int32_t ZPX_CALL zpxCallSaveAsDialog(void) {
  try {
    // A modal dialog of the main thread: other threads get none.
    if (EngineHost()->CalcMode() || !WindowWorkRunsNow()) return 0;
    // The scope object lives until the return, so it spans the whole dialog.
    TLoadContextScope context(CurrentLoadContext());
    return ModelWindowHost()->SaveSchemeAs() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void ZPX_CALL zpxExecutePrintDialog(void* handle) {
  try {
    TMacroBlock* subsystem = nullptr;
    if (handle) {
      subsystem = static_cast<TMacroBlock*>(ServiceBlock(handle, TServiceBlockKind::Subsystem));
      // A handle that names no subsystem ends the call. Passing null on would instead preview the
      // subsystem of the active window.
      if (!subsystem) return;
    }
    RunWindowWorkOnMainThread(subsystem,
                              [subsystem] { ModelWindowHost()->ExecutePrintDialog(subsystem); });
  } catch (...) {
  }
}

void ZPX_CALL zpxShowBlockPanelTabA(int32_t operation, const char* tab) {
  try {
    ShowPanelTab(operation, QString::fromUtf8(tab ? tab : ""));
  } catch (...) {
  }
}

void ZPX_CALL zpxShowBlockPanelTabW(int32_t operation, const ZPX_WCHAR* tab) {
  try {
    ShowPanelTab(operation,
                 tab ? UStrFromChars(reinterpret_cast<const char16_t*>(tab)) : QString());
  } catch (...) {
  }
}

int32_t ZPX_CALL zpxShowSeeAlsoExamplesA(const char* file, const char* topic, int32_t run) {
  try {
    return ShowSeeAlsoExamples(file, topic, run != 0);
  } catch (...) {
    return 0;
  }
}

int32_t ZPX_CALL zpxShowSeeAlsoExamplesW(const ZPX_WCHAR* file, const ZPX_WCHAR* topic,
                                         int32_t run) {
  try {
    const std::string utf8File = WindowServiceUtf8(file);
    const std::string utf8Topic = WindowServiceUtf8(topic);
    // Null pointers are passed on as null, so that ShowSeeAlsoExamples refuses them instead of
    // seeing empty names.
    return ShowSeeAlsoExamples(file ? utf8File.c_str() : nullptr,
                               topic ? utf8Topic.c_str() : nullptr, run != 0);
  } catch (...) {
    return 0;
  }
}

// The paste in progress (into a scheme or into the library) stops before
// its next object and counts as cancelled.
void ZPX_CALL zpxCancelPaste(void) { SetServicePasteFlag(0); }

void ZPX_CALL zpxSaveWindowConfigA(ZPX_BFM_WINCONFIGDATA* record) {
  try {
    SaveModelWindowConfigRecord(record, false);
  } catch (...) {
  }
}

void ZPX_CALL zpxSaveWindowConfigW(ZPX_BFM_WINCONFIGDATA* record) {
  try {
    SaveModelWindowConfigRecord(record, true);
  } catch (...) {
  }
}

}  // extern "C"
