#include "shell/headless_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <unistd.h>

#include <charconv>
#include <climits>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "execution/user_threads.h"
#include "execution/block_mode_calls.h"
#include "execution/calc_cycle_limit.h"
#include "editor/scheme_picture.h"
#include "execution/calc_loop.h"
#include "execution/calc_run_state.h"
#include "execution/model_call_watchdog.h"
#include "execution/run_control_host.h"
#include "execution/run_thread.h"
#include "execution/scheme_lock.h"
#include "foundation/exclusive_files.h"
#include "foundation/global_data_directory.h"
#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "foundation/temp_file_names.h"
#include "interface_texts/message_boxes.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_tool_records.h"
#include "network/net_manager.h"
#include "network/net_texts.h"
#include "network/network_conn_list.h"
#include "network/network_settings.h"
#include "remote/subsystem_bitmap.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "execution/scheme_run_preparation.h"
#include "scheme/block.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/macro_block.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/compiler_module_steps.h"
#include "service_api/service_handles.h"
#include "service_api/tool_modules.h"
#include "shell/engine_scheme_modes_host.h"
#include "shell/headless_interrupt.h"
#include "shell/program_entry.h"
#include "shell/program_message_receiver.h"
#include "shell/program_settings.h"
#include "shell/scheme_disk_guard.h"
#include "shell/scheme_modes.h"
#include "shell/scheme_struct_services.h"
#include "shell/start_parameters.h"
#include "shell/windowless_commands.h"
#include "shell/windowless_scheme_file.h"
#include "shell/windowless_scheme_path.h"
#include "variables/struct_var.h"
#include "variables/var.h"

namespace {

// How long the end of a run waits for a calculation thread to finish.
constexpr uint32_t kHeadlessRunThreadWaitMs = 30000;

// The switches between the modes as the main window makes them, without
// its windows: the models hear that the scheme leaves editing mode (a
// function source passes its function on then) and enters calculation
// mode before the run starts, as after the Start command.
class THeadlessSchemeModesHost : public TEngineSchemeModesHost {
 public:
  THeadlessSchemeModesHost(TMacroBlock* root, std::FILE* err) : root_(root), err_(err) {}
  TMacroBlock* Root() override { return root_; }
  void SetBusyCursor(bool) override {}
  int32_t Message(int32_t, const char*, const char16_t* defaultText, const std::string& value) override {
    QString text = QString::fromUtf16(defaultText);
    text.replace(QStringLiteral("%s"), QString::fromStdString(value));
    std::fprintf(err_, "ZPX: message: %s\n", text.toUtf8().constData());
    return 1;
  }
  void ModeChanged(bool) override {}
  void NotifyController(int32_t) override {}
  void UpdateAutoSaveTimer() override {}
  void CloseMainWindow() override {}
  void SetCaptionText(const std::string&) override {}

 private:
  TMacroBlock* root_;
  std::FILE* err_;
};

// The run control sees the opened scheme as the loaded one and switches
// its modes; it stays installed while it lives.
class THeadlessRunControl {
 public:
  // The models' services know the scheme as the open one (zpxGetRootSystem)
  // while the run control lives; the root is forgotten before it goes.
  // The structure types of the scheme are used by its blocks, as with
  // windows: a pasted type that clashes with a used one takes a new name
  // instead of re-typing the blocks that use the scheme's.
  THeadlessRunControl(TMacroBlock* root, std::FILE* err)
      : host_(root, err), modes_(&host_), root_(root), structUsers_([this] { return root_; }) {
    InstallRunControlHost(&modes_);
    SetServiceRootSystem(root);
    InstallStructTypeUsers(&structUsers_);
  }
  ~THeadlessRunControl() {
    ForgetRoot();
    if (StructTypeUsers() == &structUsers_) InstallStructTypeUsers(nullptr);
    InstallRunControlHost(nullptr);
  }
  void ForgetRoot() {
    SetServiceRootSystem(nullptr);
    root_ = nullptr;
  }
  THeadlessRunControl(const THeadlessRunControl&) = delete;
  THeadlessRunControl& operator=(const THeadlessRunControl&) = delete;
  TSchemeModes& Modes() { return modes_; }

 private:
  THeadlessSchemeModesHost host_;
  TSchemeModes modes_;
  TMacroBlock* root_;
  TSchemeStructTypeUsers structUsers_;
};

// The network services of the program without its connections window:
// blocks that serve or join a channel while the scheme loads and runs are
// served by the same manager, from the event loop the calculation turns
// between its cycles. It outlives the scheme, whose blocks close their
// connections as they go.
class THeadlessNetwork {
 public:
  THeadlessNetwork() {
    SetNetworkSettings(NetworkSettingsFrom(ProgramSettings));
    LoadNetTexts();
    TSchemeLockHold hold(33);
    NetworkConnList().SetWindow(&manager_);
  }
  ~THeadlessNetwork() {
    {
      TSchemeLockHold hold(33);
      if (NetworkConnList().GetWindow() == &manager_) NetworkConnList().SetWindow(nullptr);
    }
    manager_.StopUdp();
  }
  THeadlessNetwork(const THeadlessNetwork&) = delete;
  THeadlessNetwork& operator=(const THeadlessNetwork&) = delete;

  // What the network window's figures would have said: how the blocks'
  // data came, when any came.
  void Report(std::FILE* out) const {
    const TNetManager::TReceivedCounts counts = manager_.ReceivedBlockData();
    if (counts.ByTcp + counts.ByUdp == 0) return;
    std::fprintf(out, "ZPX: network: %lld block data packets received by TCP, %lld by UDP\n",
                 static_cast<long long>(counts.ByTcp), static_cast<long long>(counts.ByUdp));
  }

 private:
  TNetManager manager_;
};

std::string HeadlessUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// A file named from `workingFolder`: absolute, unless that path would pass
// the system's path limit while the name as given does not (a working
// folder nested that deep, which the system may not even name); the name
// then stays relative to the working folder, which the run does not leave.
QString HeadlessFilePath(const QString& workingFolder, const QString& name) {
  if (workingFolder.isEmpty() && !QDir::isAbsolutePath(name)) return QDir::cleanPath(name);
  const QString absolute = QDir(workingFolder).absoluteFilePath(name);
  if (QDir::isAbsolutePath(name) || NativeFileName(absolute).size() < PATH_MAX ||
      NativeFileName(name).size() >= PATH_MAX)
    return absolute;
  return QDir::cleanPath(name);
}

// The reasons the program itself gives (its interface's texts) stand each
// on its own line behind a fixed prefix, so the program's lines stay in one
// language up to it.
void PrintHeadlessReasons(std::FILE* to, const QStringList& reasons) {
  for (const QString& reason : reasons)
    std::fprintf(to, "ZPX: error: %s\n", HeadlessUtf8(reason).c_str());
}

bool IsHeadlessShownOutput(const TVar* var) { return var->DirLetter == 'o' || var->DirLetter == 'O'; }

// "Block.var = value" for one variable of a block (its index in the
// block's variables).
std::string HeadlessValueLine(const std::string& label, TBlock* block, int32_t index) {
  TVar* var = block->VarStruct->GetField(index);
  if (!var) return label + ": ?";
  const int32_t offset = block->VarStruct->FieldOffset(index);
  std::string value = "?";
  if (offset >= 0 && block->BlockData.VarTreeData)
    value = var->FormatValue(static_cast<uint8_t*>(block->BlockData.VarTreeData) + offset, false);
  return label + "." + var->Name.GetUtf8() + " = " + value;
}

// The block a ':' path names below the root ("S1:G2"), or null.
TBlock* HeadlessFindBlock(TMacroBlock* root, const std::string& path) {
  TMacroBlock* at = root;
  size_t begin = 0;
  while (true) {
    const size_t colon = path.find(':', begin);
    TBlock* found = at->FindBlockByName(path.substr(begin, colon - begin));
    if (!found || colon == std::string::npos) return found;
    if (found->GetKind() != bkSubsystem) return nullptr;
    at = static_cast<TMacroBlock*>(found);
    begin = colon + 1;
  }
}

// The lines for one name of the shown list; false when it names nothing.
bool AppendShownLines(TMacroBlock* root, const std::string& name, std::vector<std::string>& lines) {
  TBlock* block = HeadlessFindBlock(root, name);
  if (block) {
    if (!block->VarStruct) return true;
    for (int32_t i = 0; i < block->VarStruct->FieldCount(); ++i) {
      // The service signals say when a block ran, not what it computed.
      TVar* var = block->VarStruct->GetField(i);
      if (var && IsHeadlessShownOutput(var) && var->TypeLetter() != 'S')
        lines.push_back(HeadlessValueLine(name, block, i));
    }
    return true;
  }
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  block = HeadlessFindBlock(root, name.substr(0, dot));
  if (!block || !block->VarStruct) return false;
  const int32_t index = block->VarStruct->IndexOfField(name.substr(dot + 1));
  if (index < 0) return false;
  lines.push_back(HeadlessValueLine(name.substr(0, dot), block, index));
  return true;
}

// Without a list: the outputs of the root's blocks; of a long scheme the
// first and the last few, so a chain shows where it begins and ends.
std::vector<std::string> DefaultShownNames(TMacroBlock* root) {
  constexpr size_t kEachEnd = 5;
  std::vector<std::string> names;
  std::vector<TBlock*> blocks;
  for (TBlock* block = root->FirstChild; block; block = block->Next) blocks.push_back(block);
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (blocks.size() > 2 * kEachEnd + 2 && i == kEachEnd) {
      names.emplace_back();  // the gap
      i = blocks.size() - kEachEnd;
    }
    names.push_back(blocks[i]->NameUtf8());
  }
  return names;
}

// The values of the shown list (or of the root's blocks) on `out`; a name
// that is not in the scheme is told on `err`, and the result is false then.
bool PrintHeadlessValues(TMacroBlock* root, const QStringList& shown, std::FILE* out,
                         std::FILE* err) {
  bool allFound = true;
  std::vector<std::string> lines;
  if (shown.isEmpty()) {
    for (const std::string& name : DefaultShownNames(root)) {
      if (name.empty())
        lines.push_back("...");
      else
        AppendShownLines(root, name, lines);
    }
  } else {
    for (const QString& name : shown) {
      if (!AppendShownLines(root, HeadlessUtf8(name), lines)) {
        std::fprintf(err, "ZPX: %s: not in the scheme\n", HeadlessUtf8(name).c_str());
        allFound = false;
      }
    }
  }
  for (const std::string& line : lines) std::fprintf(out, "%s\n", line.c_str());
  return allFound;
}

double HeadlessMs(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Where THeadlessMessages prints (the boxes come on the main thread).
std::FILE* gHeadlessMessagesTo = nullptr;
int gHeadlessMessageCount = 0;

void PrintHeadlessMessage(const QString& text, int) {
  if (!gHeadlessMessagesTo) return;
  QString shown = text.trimmed();
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\n'), QStringLiteral("\n  "));
  std::fprintf(gHeadlessMessagesTo, "ZPX: message: %s\n", HeadlessUtf8(shown).c_str());
  std::fflush(gHeadlessMessagesTo);
  ++gHeadlessMessageCount;
}

// The error lists the main window would show in its "Ошибки" window (those
// of the default structure types read at the start, and of any other file
// read without windows) are told as the load errors are, a line each.
class THeadlessErrorLists : public TMainFormServices {
 public:
  void ShowErrorList(const QStringList& lines) override {
    if (!gHeadlessMessagesTo) return;
    PrintHeadlessReasons(gHeadlessMessagesTo, lines);
    std::fflush(gHeadlessMessagesTo);
  }
};
THeadlessErrorLists gHeadlessErrorLists;
TMainFormServices* gServicesBeforeHeadless = nullptr;

// What is written to `file` so far goes out, unless another thread holds
// the file: the thread that does not come back may hold it for ever.
void FlushUnlessHeld(std::FILE* file) {
  if (ftrylockfile(file) != 0) return;
  fflush_unlocked(file);
  funlockfile(file);
}

// A model call of the run has not returned for `waitMs`: the block is
// named on `err`, past any lock of the file, and the program ends at once.
// The calculating thread cannot be stopped, and an ordinary exit would
// wait for it (or run the destructors of what it is using).
[[noreturn]] void EndStalledRun(TBlock* block, int32_t cycles, int32_t waitMs, std::FILE* out,
                                std::FILE* err) {
  std::string name;
  if (block) {
    name = block->GetFullName();
    if (!name.empty() && name.front() == ':') name.erase(0, 1);
  }
  const std::string what = name.empty() ? std::string("a model call")
                                         : "the model of the block " + name;
  const std::string line = "ZPX: " + what + " has not returned for " + std::to_string(waitMs) +
                           " ms, after " + std::to_string(cycles) +
                           " cycles; the run is given up\n";
  FlushUnlessHeld(out);
  FlushUnlessHeld(err);
  const char* at = line.data();
  size_t left = line.size();
  while (left > 0) {
    const ssize_t written = ::write(fileno(err), at, left);
    if (written <= 0) break;
    at += written;
    left -= static_cast<size_t>(written);
  }
  _exit(kHeadlessModelStalled);
}

}  // namespace

THeadlessMessages::THeadlessMessages(std::FILE* err) {
  gHeadlessMessagesTo = err;
  gHeadlessMessageCount = 0;
  SetSilencedBoxSink(&PrintHeadlessMessage);
  gServicesBeforeHeadless = InstallMainFormServices(&gHeadlessErrorLists);
}

THeadlessMessages::~THeadlessMessages() {
  if (MainFormServices() == &gHeadlessErrorLists) InstallMainFormServices(gServicesBeforeHeadless);
  SetSilencedBoxSink(nullptr);
  gHeadlessMessagesTo = nullptr;
}

int THeadlessMessages::Count() const { return gHeadlessMessageCount; }

int SaveSchemeAfterHeadlessRun(TMacroBlock* root, const QString& saveAs,
                               const TSchemeDiskGuard& read, std::FILE* err,
                               const QString& readFrom) {
  const std::string target = ShownFileName(saveAs);
  if (read.WouldOverwriteChange(saveAs)) {
    std::fprintf(err,
                 "ZPX: the scheme was not saved: %s was changed on disk by another program "
                 "since it was read\n",
                 target.c_str());
    return kHeadlessSaveFailed;
  }
  std::string reason;
  if (!SaveWindowlessSchemeText(root, saveAs, &reason, readFrom)) {
    std::fprintf(err, "ZPX: the scheme could not be saved as %s\n", target.c_str());
    // The reason is the interface's text (and the system's): behind the
    // prefix, on lines of its own.
    if (!reason.empty())
      PrintHeadlessReasons(err, QString::fromUtf8(reason).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    return kHeadlessSaveFailed;
  }
  std::fprintf(err, "ZPX: saved as %s\n", target.c_str());
  return kHeadlessRunDone;
}

THeadlessRunRequest HeadlessRunRequestFromStart(const TStartParameters& start,
                                                const QString& workingFolder,
                                                const std::function<QByteArray(const char*)>& env) {
  THeadlessRunRequest request;
  if (!start.SchemeFile.isEmpty()) request.SchemeFile = HeadlessFilePath(workingFolder, start.SchemeFile);
  if (start.SelectList) request.Shown = *start.SelectList;
  // A count the user set and the run cannot take is told, not replaced by
  // the default: a typo would otherwise run another number of cycles.
  const auto positive = [&](const char* name, int32_t* to, const char* what) {
    const QByteArray text = env(name).trimmed();
    if (text.isEmpty()) return;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.constData(), text.constData() + text.size(), value);
    if (error == std::errc() && end == text.constData() + text.size() && value > 0) {
      *to = value;
    } else if (request.Refused.empty()) {
      request.Refused = std::string(name) + "=" + env(name).toStdString() + " is not " + what +
                        ": a whole number from 1 to 2147483647";
    }
  };
  positive("ZPX_CYCLES", &request.Cycles, "a number of cycles");
  const QByteArray rerun = env("ZPX_RERUN_AFTER_RESET").trimmed();
  request.RerunAfterReset = !rerun.isEmpty() && rerun != "0";
  positive("ZPX_MODEL_WAIT_MS", &request.ModelWaitMs, "a wait in milliseconds");
  const QByteArray saveAs = env("ZPX_SAVE_AS");
  if (!saveAs.isEmpty())
    request.SaveAs = HeadlessFilePath(workingFolder, FileNameFromNative(saveAs));
  return request;
}

int RunSchemeHeadless(const THeadlessRunRequest& request, std::FILE* out, std::FILE* err) {
  const auto started = std::chrono::steady_clock::now();
  if (!request.Refused.empty()) {
    std::fprintf(err, "ZPX: %s\n", request.Refused.c_str());
    return kHeadlessSettingRefused;
  }
  const std::string fileName = ShownFileName(request.SchemeFile);
  if (!EntryExists(request.SchemeFile)) {
    std::fprintf(err, "ZPX: no scheme file %s\n", fileName.c_str());
    return kHeadlessLoadFailed;
  }

  // What other threads and the lower layers hand to the main thread (the
  // UDP receive thread's datagrams, block timers, models' boxes) is served
  // as with windows, from the event loop the calculation turns; a request to
  // close the program ends the run.
  TProgramMessageReceiver messages(nullptr, [] { StopCalculation(); });
  THeadlessNetwork network;
  // The picture files of a subsystem that models ask for are drawn as the
  // scheme window draws it, into images without a window, and written as
  // with windows.
  const TInstallScope<bool> schemePictures(InstallSchemePictureRenderer, true);
  const TInstallScope<bool> bitmapSaver(InstallSubsystemBitmapSaver, true);
  // The file as it is read: a save over it must not overwrite what another
  // program writes there meanwhile.
  TSchemeDiskGuard disk;
  disk.Stamp(request.SchemeFile);
  if (TSchemeDiskGuard::ModifiedElsewhere(request.SchemeFile))
    std::fprintf(err, "ZPX: %s is open with unsaved changes in another program\n",
                 fileName.c_str());
  // Models read the scheme's file and folder while it loads and runs.
  TWindowlessSchemePath schemePath(request.SchemeFile);
  TFileLoadParameters params;
  PrepareWindowlessSchemeLoad(params, request.SchemeFile);
  // A model call that does not come back would keep the program alive for
  // ever without a word: from the models' start to their cleanup, each
  // stretch of their calls must end or move the run on within the wait.
  // Made before the scheme, it outlives the models' cleanup on every way
  // out.
  TModelCallWatchdog watchdog(
      std::chrono::milliseconds(request.ModelWaitMs), [&](TBlock* block, int32_t cycles) {
        EndStalledRun(block, cycles, request.ModelWaitMs, out, err);
      });
  // The models start (and check their variables) as the scheme is read.
  watchdog.Arm();
  std::unique_ptr<TBlock> loaded(LoadSchemeFile(nullptr, params));
  // Only a file that gives no scheme is refused, as the window refuses it.
  if (!loaded || loaded->GetKind() != bkSubsystem) {
    std::fprintf(err, "ZPX: the scheme %s could not be loaded\n", fileName.c_str());
    PrintHeadlessReasons(err, params.Errors);
    if (loaded && params.Errors.isEmpty())
      std::fprintf(err, "ZPX: error: Файл \"%s\" не является файлом схемы\n", fileName.c_str());
    return kHeadlessLoadFailed;
  }
  // A scheme read with errors opens as the window opens it after its error
  // list: the list is printed, and the run goes on with what was read. A
  // text with bytes that are not UTF-8 loads after a warning, as in the
  // window: the warning is the last load error.
  QStringList loadErrors = params.Errors;
  QStringList warnings;
  if (params.NonUtf8Line > 0 && !loadErrors.isEmpty() &&
      static_cast<qsizetype>(params.ErrorLines.size()) == loadErrors.size() &&
      params.ErrorLines.back() == params.NonUtf8Line)
    warnings << loadErrors.takeLast();
  std::unique_ptr<TMacroBlock> root(static_cast<TMacroBlock*>(loaded.release()));
  // A model that cannot be attached still ends the run: without it the
  // scheme would compute nothing of what it is for. Its reason is told
  // once, as the reason of that failure.
  QStringList attachErrors;
  const int32_t models = AttachStoredModels(root.get(), &attachErrors);
  for (const QString& reason : attachErrors) loadErrors.removeAll(reason);
  if (!loadErrors.isEmpty() || (params.Failed && attachErrors.isEmpty())) {
    std::fprintf(err, "ZPX: the scheme %s was loaded with errors\n", fileName.c_str());
    for (const QString& error : loadErrors)
      std::fprintf(err, "ZPX: load error: %s\n", HeadlessUtf8(error).c_str());
  }
  for (const QString& warning : warnings)
    std::fprintf(err, "ZPX: warning: %s\n", HeadlessUtf8(warning).c_str());
  if (!attachErrors.isEmpty()) {
    std::fprintf(err, "ZPX: models of %s could not be attached\n", fileName.c_str());
    PrintHeadlessReasons(err, attachErrors);
    return kHeadlessLoadFailed;
  }
  std::fprintf(err, "ZPX: %s: %d blocks, %d with models\n", fileName.c_str(),
               root->TreeBlockCount(), models);

  int exitCode = kHeadlessRunDone;
  {
    THeadlessRunControl control(root.get(), err);
    // What models queue for the main window runs as it runs there; a save
    // a model asks for goes as the save after the run goes.
    TWindowlessCommands commands(
        root.get(), control.Modes(), request.SchemeFile,
        [&](const QString& file) {
          if (SaveSchemeAfterHeadlessRun(root.get(), file, disk, err, request.SchemeFile) ==
                  kHeadlessRunDone &&
              QFileInfo(file) == QFileInfo(request.SchemeFile))
            disk.Stamp(request.SchemeFile);  // its own save, not another program's
        },
        err);
    // As after a load with windows: the compiler modules hear that the
    // scheme is loaded and compile the models that need it, the models hear
    // of it, the records the file brought for them go, and the blocks that
    // ask for it compute their initial values and pass them on.
    CompilerModulesAfterLoad();
    CallModeOnTree(root.get(), ZPX_BFM_AFTERLOAD, nullptr);
    // The tool modules hear that a scheme has been loaded; a question one
    // asks then is printed and answered as every message box here.
    ServiceExtensions().NotifyAll(kToolModeAfterLoad, nullptr);
    // The files the models registered while the scheme was read belong to
    // its file as it is on disk.
    ExclusiveFiles.TakeSavedMarks();
    GlobalDataDirectory.Clear();
    control.Modes().RunLoadTransfers();
    // The scheme opens in the editing mode, as a loaded scheme does in the
    // windowed program: the start below then leaves it once.
    BlockCallEditMode(root.get(), true);
    // Ctrl+C or a termination signal ends the run after its cycle; what it
    // computed is printed all the same.
    THeadlessInterrupt interrupt([] { StopCalculation(); });
    // The run goes the way of the Start command (models hear the mode
    // switch and the start) and ends after the asked number of cycles.
    TCalcCycleLimit limit(request.Cycles, [&] {
      // Watchers of the start-up time read this line as it comes.
      std::fprintf(err, "ZPX: first cycle calculated %.1f ms after the start of the run\n",
                   HeadlessMs(std::chrono::steady_clock::now() - started));
      std::fflush(err);
    });
    RunSettings().RunMode = 0;
    for (int run = 0; run < (request.RerunAfterReset ? 2 : 1); ++run) {
      watchdog.Arm();
      if (run > 0) {
        std::fflush(out);
        std::fprintf(err, "ZPX: reset\n");
        control.Modes().Reset();
        limit.Cycles.store(0);
      }
      const auto runStart = std::chrono::steady_clock::now();
      if (request.Cycles > 0) control.Modes().StartCalc(true, false);
      // What the run queued for the main window's loop as it ended (the
      // start again after a reset a model asked for, which runs the rest of
      // the cycles) is served as that loop serves it.
      QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
      // The wait begins afresh for what follows the run.
      watchdog.Arm();
      // What the run handed to the main thread after the loop's last turn
      // (a model's message as it stopped) is served before the report, and
      // so are the commands that waited for the calculation to stop.
      QCoreApplication::sendPostedEvents(&messages);
      commands.Serve();
      // The cycles calculated, not those asked for: a model may stop the run.
      const int ran = limit.Cycles.load();
      std::fprintf(err, "ZPX: %d cycles in %.1f ms\n", ran,
                   HeadlessMs(std::chrono::steady_clock::now() - runStart));
      if (interrupt.Interrupted()) {
        std::fprintf(err, "ZPX: the run was interrupted after %d of %d cycles\n", ran,
                     request.Cycles);
        exitCode = HeadlessInterruptedExitCode(interrupt.Signal());
      } else if (ran < request.Cycles) {
        std::fprintf(err, "ZPX: the run stopped after %d of %d cycles\n", ran, request.Cycles);
        exitCode = kHeadlessRunStopped;
      }
      if (!PrintHeadlessValues(root.get(), request.Shown, out, err) && exitCode == kHeadlessRunDone)
        exitCode = kHeadlessNameNotInScheme;
      if (exitCode != kHeadlessRunDone || commands.CloseAsked()) break;
    }
    commands.EndRun();
    commands.Serve();
    std::fflush(out);

    if (!request.SaveAs.isEmpty() &&
        SaveSchemeAfterHeadlessRun(root.get(), request.SaveAs, disk, err, request.SchemeFile) !=
            kHeadlessRunDone &&
        exitCode == kHeadlessRunDone)
      exitCode = kHeadlessSaveFailed;
    // A calculation a model started on a thread of its own ends, and the
    // thread is joined, before the scheme goes (as when the windowed
    // program closes the scheme).
    if (CalcIsRunning()) StopCalculation();
    WaitForRunThreadEnd(kHeadlessRunThreadWaitMs);
    // The models' own threads stop before their scheme and libraries go;
    // one that does not stop within its own bound is left behind.
    watchdog.Disarm();
    AuxUserThreads().StopAll(kUserThreadsStopWaitMs);
    watchdog.Arm();
    // As the windowed program closes a scheme: the compiler modules close
    // their editors, then the models and the tool modules hear that it is
    // being unloaded.
    AutoCompHolder().CloseAllWindows();
    CallModeOnTree(root.get(), ZPX_BFM_UNLOADSYSTEM, nullptr);
    ServiceExtensions().NotifyAll(kToolModeUnload, nullptr);
    FreeCalcArrays();
    commands.SchemeGone();
    control.ForgetRoot();
    // The models get their cleanup call and their libraries go back as
    // the scheme is destroyed, while the run control still sees it.
    root.reset();
    watchdog.Disarm();
    // Told once no block is left to take data: until its cleanup a model
    // still gets what the UDP receive thread hands over while the run's
    // threads are awaited, and the figures must hold that too.
    network.Report(err);
    // Files the models registered for the scheme but that no save of it
    // took over go with it, and so do the remembered temporary files, as
    // when the windowed program closes the scheme.
    ExclusiveFiles.DeleteUnsaved();
    TempFileNames.Purge();
  }
  std::fflush(out);
  return exitCode;
}
