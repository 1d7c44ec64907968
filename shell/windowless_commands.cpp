#include "shell/windowless_commands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>

#include <utility>

#include "execution/calc_loop.h"
#include "foundation/sync_actions_request.h"
#include "foundation/file_listing.h"
#include "service_api/app_service_host.h"
#include "service_api/model_command_queue.h"
#include "service_api/model_window_host.h"
#include "editor/undo_store_host.h"
#include "service_api/auto_comp_holder.h"
#include "shell/scheme_modes.h"

namespace {

// Bits of a queued save's number.
constexpr int32_t kQueuedSaveMakesFolder = 0x1;

// Any thread: the queue runs on the main thread soon.
void PostWindowlessQueueRun() {
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, [] { ModelCommandQueue().Run(); }, Qt::QueuedConnection);
}

}  // namespace

// The start goes through the scheme's switches on the main thread's loop,
// whose cycles the run counts; once they are over it does nothing.
class TWindowlessCommands::TCalcControl : public TProgramCalcControl {
 public:
  explicit TCalcControl(TWindowlessCommands& commands) : commands_(commands) {
    SetSchemeModes(&commands.modes_);
  }
  void StartCalc() override {
    if (!commands_.runOver_) TProgramCalcControl::StartCalc();
  }
  // What a model queued for the main thread outside a run (a block's
  // setup) is asked for as the main window asks: the run's message
  // receiver runs it from the loop.
  void PostQueueRun() override { PostSyncActionsRequest(false); }

 protected:
  int32_t StartRunMode() override { return 0; }

 private:
  TWindowlessCommands& commands_;
};

// What the queue asks of the main window: running a command and being
// woken up.
class TWindowlessCommands::TModelWindows : public TModelWindowHost {
 public:
  explicit TModelWindows(TWindowlessCommands& commands) : commands_(commands) {}
  void RunCommand(const TModelCommand& command) override {
    TCmdQueueItem item;
    item.Kind = command.Code;
    item.Number = command.Value;
    item.Text1 = command.Text1;
    item.Text2 = command.Text2;
    item.Text3 = command.Text3;
    commands_.RunCommandEffect(item);
  }
  void PostCommandQueueRun() override { PostWindowlessQueueRun(); }

 private:
  TWindowlessCommands& commands_;
};

// A change a model makes through the application services (a layer
// configuration's new id) marks the scheme modified.
class TWindowlessCommands::TAppService : public TAppServiceHost {
 public:
  explicit TAppService(TWindowlessCommands& commands) : commands_(commands) {}
  void SetSchemeModified() override { commands_.calcControl_->SetSchemeModified(true); }

 private:
  TWindowlessCommands& commands_;
};

// Undo records find the run's scheme by its subsystems' full names; what a
// model's undo objects change marks the scheme modified, and undo steps that
// brought back auto-compiled models rebuild them, as with windows.
class TWindowlessCommands::TUndoStore : public TUndoStoreHost {
 public:
  explicit TUndoStore(TWindowlessCommands& commands) : commands_(commands) {}
  void SetModified(TMacroBlock*, int32_t) override {
    commands_.calcControl_->SetSchemeModified(true);
  }
  TMacroBlock* SchemeRoot() override { return commands_.root_; }
  bool CompilerModulesLoaded() override { return !AutoCompHolder().Modules().empty(); }
  void CompileModelsIfNeeded(bool) override { AutoCompHolder().CheckAndCompile(false); }

 private:
  TWindowlessCommands& commands_;
};

TWindowlessCommands::TWindowlessCommands(TMacroBlock* root, TSchemeModes& modes,
                                         const QString& schemeFile, TSave save, std::FILE* err)
    : root_(root),
      modes_(modes),
      schemeFile_(schemeFile),
      save_(std::move(save)),
      err_(err),
      calcControl_(std::make_unique<TCalcControl>(*this)),
      modelWindows_(std::make_unique<TModelWindows>(*this)),
      appService_(std::make_unique<TAppService>(*this)),
      undoStore_(std::make_unique<TUndoStore>(*this)) {
  InstallCalcControlHost(calcControl_.get());
  InstallModelWindowHost(modelWindows_.get());
  InstallAppServiceHost(appService_.get());
  InstallUndoStoreHost(undoStore_.get());
}

TWindowlessCommands::~TWindowlessCommands() {
  // What is still queued belongs to the scheme, which goes with the run.
  ModelCommandQueue().Clear();
  if (&UndoStoreHost() == undoStore_.get()) InstallUndoStoreHost(nullptr);
  if (&AppServiceHost() == appService_.get()) InstallAppServiceHost(nullptr);
  if (ModelWindowHost() == modelWindows_.get()) InstallModelWindowHost(nullptr);
  if (CalcControlHost() == calcControl_.get()) InstallCalcControlHost(nullptr);
}

void TWindowlessCommands::Serve() { ModelCommandQueue().Run(); }

void TWindowlessCommands::SchemeGone() {
  root_ = nullptr;
  runOver_ = true;
  ModelCommandQueue().Clear();
}

void TWindowlessCommands::PostQueueMessage(intptr_t, intptr_t) { PostWindowlessQueueRun(); }

bool TWindowlessCommands::CalcMode() { return modes_.CalcMode(); }

void TWindowlessCommands::StartCalc() { calcControl_->StartCalc(); }

void TWindowlessCommands::LoadScheme(const std::string& file, bool asTemplate,
                                     const std::string&, int32_t) {
  std::fprintf(err_, "ZPX: a model asked to open the %s %s: a run without windows keeps its "
                     "scheme\n",
               asTemplate ? "template" : "scheme", file.c_str());
}

void TWindowlessCommands::SaveScheme(const std::string& file, int32_t options) {
  // Without a name the scheme goes to its own file; a run without windows
  // shows no dialog to ask for one.
  const QString name = file.empty() ? schemeFile_ : QString::fromStdString(file);
  if (!root_ || name.isEmpty()) return;
  if (options & kQueuedSaveMakesFolder) EnsureDirectory(QFileInfo(name).absolutePath());
  if (save_) save_(name);
}

void TWindowlessCommands::EnterEditMode() {
  if (root_) modes_.EnterEditMode(true);
}

void TWindowlessCommands::EnterCalcMode() {
  if (root_) modes_.EnterCalcModeChecked();
}

void TWindowlessCommands::ResetCalc() {
  if (root_) modes_.Reset();
}

void TWindowlessCommands::CompileFromQueue(const TCmdQueueItem& item) {
  std::fprintf(err_, "ZPX: a model asked to compile %s: not done without windows\n",
               item.Text2.empty() ? "every model" : item.Text2.c_str());
}

void TWindowlessCommands::CloseMainWindow() {
  closeAsked_ = true;
  runOver_ = true;
  StopCalculation();
}

// No modal window is open without windows: the queue goes on at once.
void TWindowlessCommands::CloseModalWindowsThenResume() { PostWindowlessQueueRun(); }
