// The main-menu commands that open a dialog or another window (printing,
// batch processing, statistics, About, search, library window, block
// panel, compiling models, module and program settings, network window),
// and the small services the main window gives the rest of the program:
// the modified mark, saving progress in the caption, showing a block by its
// full name and refreshing every window.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPrinter>

#include <memory>
#include <new>
#include <string>

#include "editor/ui/print_preview_form.h"
#include "editor/ui/sys_win_form.h"
#include "execution/run_control_host.h"
#include "foundation/allocation_checks.h"
#include "foundation/message_services.h"
#include "foundation/progress_hooks.h"
#include "foundation/shell_services.h"
#include "foundation/ui/printer_query.h"
#include "interface_texts/general_words.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "library/lib_forms_list.h"
#include "platform/message_box_flags.h"
#include "scheme_services/ui/layer_form.h"
#include "library/ui/block_panel_form.h"
#include "foundation/utf_codec.h"
#include "scheme_services/batch_run.h"
#include "scheme_services/ui/batch_process_form.h"
#include "scheme_services/ui/search_form.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/module_setup_actions.h"
#include "service_api/module_setup_list.h"
#include "service_api/ui/module_setup_dialog.h"
#include "service_api/ui/statistics_form.h"
#include "shell/program_globals.h"
#include "shell/save_progress.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"

namespace {

// The answer of the statistics and search windows that asks for a block to
// be shown and the window to come back.
constexpr int kShowBlockAndReturn = 6;

// Clears the subsystem's cached class-visibility marks and tells the blocks
// watching it and each of its ancestors that its content changed.
void NotifySubsystemContentChange(TMacroBlock* subsystem, int32_t changeCode) {
  subsystem->ResetCachedVisibility(false);
  for (TMacroBlock* level = subsystem; level; level = level->Parent)
    level->SendContentChange(subsystem, changeCode);
}

}  // namespace

void TMainForm::ConnectMainMenuCommands() {
  auto on = [this](const char* name, void (TMainForm::*handler)()) {
    if (QAction* action = Item(name))
      connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  on("M_PrintSetup", &TMainForm::M_PrintSetupClick);
  on("M_Print", &TMainForm::M_PrintClick);
  on("M_BatchProcess", &TMainForm::M_BatchProcessClick);
  on("M_Stat", &TMainForm::M_StatClick);
  on("M_Search", &TMainForm::M_SearchClick);
  on("M_AutoCompSetup", &TMainForm::M_AutoCompSetupClick);
  on("M_CompileModels", &TMainForm::M_CompileModelsClick);
  on("M_RebuildModels", &TMainForm::M_RebuildModelsClick);
  on("M_NetworkConn", &TMainForm::M_NetworkConnClick);
  on("M_Tools", &TMainForm::M_ToolsClick);
  if (QAction* function = Item("FunctionItem1"))
    connect(function, &QAction::triggered, this, [this, function] { FunctionItem1Click(function); });
  toolHelpMenus_.BuildToolModulesMenu();
  toolHelpMenus_.BuildHelpMenu();
  modelMenu_.InstallApplicationShortCuts();
}

// --- File menu ---

void TMainForm::M_PrintSetupClick() {
  // Without a printer the setup offers Qt's PDF output.
  UsePdfWhenNoPrinter(*SchemePrinter());
  try {
    RunPrinterSetupDialog();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    // A failing printer dialog ends the command quietly.
  }
}

void TMainForm::M_PrintClick() { RunSchemePrintPreview(); }

// --- System menu ---

void TMainForm::M_BatchProcessClick() {
  const bool wasModified = Modified;
  if (RunBatchProcessDialog() != 1) return;
  // The batch changed the scheme: the first change starts the auto-save
  // clock as any edit does.
  if (!wasModified) SetModified(true);
  Modified = true;
  UpdateControls();
}

void TMainForm::M_StatClick() {
  if (!SchemeRoot) return;
  const QString file = SchemeFilePath.NoFile ? QString() : SchemeFilePath.FileName.GetUnicode();
  std::unique_ptr<TStatisticsForm> form(
      CreateOrAbort([this, &file] { return new TStatisticsForm(this, SchemeRoot, file); }));
  // A picked block is shown through the statistics host (ShowBlockByFullName)
  // and the window comes back.
  RunStatisticsWindow(*form, [](TStatisticsForm& window) { return ShowModalForm(&window); });
}

void TMainForm::M_SearchClick() {
  if (!SchemeRoot) return;
  std::unique_ptr<TSearchForm> form(
      CreateOrAbort([this] { return new TSearchForm(this, SchemeRoot); }));
  form->Prepare();
  // "Показать" shows the chosen block and brings the dialog back with its
  // results; any other answer ends the search.
  while (ShowModalForm(form.get()) == kShowBlockAndReturn) {
    const QString found = form->ChosenResult();
    if (!found.isEmpty()) ShowBlockByFullName(UStrToUtf8(found));
  }
}

void TMainForm::M_AutoCompSetupClick() {
  // Its setup button runs the selected module's own setup.
  const auto setup = [](const TDllFunction& function, const std::string&, const std::string&) {
    RunCompilerModuleSetup(function);
  };
  ExecModuleSetupForm(this, mskCompilerModules, setup, CompilerModulesFileName);
}

int32_t TMainForm::CompileModelsIfNeeded(bool force) {
  TAutoCompHolder& holder = AutoCompHolder();
  const bool needed = holder.PrepareAll(force);
  if (!needed && !force) return 0;
  holder.Compile(force);
  return 1;
}

void TMainForm::M_CompileModelsClick() {
  if (CalcRunning()) return;
  const bool leftCalcMode = RunControlHost()->CalcMode();
  if (leftCalcMode) calcCommands_.EnterEditMode();
  const int32_t compiled = CompileModelsIfNeeded(false);
  windowCommands_.InvalidateRegWindows();
  if (compiled == 0)
    MessageBoxByKey("NothingToCompile",
                    u"Все модели блоков скомпилированы, повторная компиляция не требуется",
                    nullptr, 64);
  if (leftCalcMode) calcCommands_.EnterCalcMode();
}

void TMainForm::M_RebuildModelsClick() {
  if (CalcRunning()) return;
  const bool leftCalcMode = RunControlHost()->CalcMode();
  if (leftCalcMode) calcCommands_.EnterEditMode();
  CompileModelsIfNeeded(true);
  windowCommands_.InvalidateRegWindows();
  if (leftCalcMode) calcCommands_.EnterCalcMode();
}

// --- Service and Windows menus ---

void TMainForm::M_NetworkConnClick() { ShowNetworkWindow(); }

// --- Services ---

void TMainForm::SetModified(bool modified, TMacroBlock* subsystem, int32_t changeCode) {
  if (modified && subsystem) NotifySubsystemContentChange(subsystem, changeCode);
  SetModified(modified);
}

void TMainForm::StartProgress(int32_t total) {
  if (total < 0) total = SchemeRoot ? SchemeRoot->TreeObjectCount() : 0;
  TSaveProgress progress;
  progress.Start(total);
  ProgressTotal = progress.Total;
  ProgressCount = progress.Count;
  ProgressLastPercent = progress.LastStep;
  if (ProgressTotal != 0 && RemoteProgressActive())
    MainFormServices()->RemoteNotifyProgress(0, ProgressTotal);
}

void TMainForm::StepProgress() {
  TSaveProgress progress{ProgressTotal, ProgressCount, ProgressLastPercent};
  const int32_t percent = progress.Step();
  ProgressCount = progress.Count;
  if (ProgressTotal == 0) return;
  // A writer on another thread counts; the caption is the window's thread's.
  if (ShowProgress && percent >= 0 && !OffMainThread()) {
    ProgressLastPercent = progress.LastStep;
    QString text = GeneralWord(gwSavingProgress);
    text.replace(QStringLiteral("%d"), QString::number(percent));
    UpdateCaptionW(text, QString());
    if (isVisible()) repaint();
  }
  if (RemoteProgressActive()) MainFormServices()->RemoteNotifyProgress(ProgressCount, ProgressTotal);
}

void TMainForm::ShowBlockByFullName(const std::string& fullName) {
  if (!SchemeRoot) return;
  TBlock* block = SchemeRoot->FindByPath(fullName, false);
  if (!block || !block->Parent) return;
  TMacroBlock* parent = block->Parent;
  parent->ShowWindow();
  if (parent->Window) parent->Window->ShowBlock(block, false);
}

void TMainForm::RefreshAllWindows(bool redraw, int32_t) {
  if (TLibFormsList* libraries = LibFormsList()) libraries->RefreshOthers(nullptr);
  RefreshBlockPanel();
  if (SchemeRoot) SchemeRoot->RefreshAllWindows(redraw, nullptr);
  windowCommands_.InvalidateRegWindows();
  if (LayerForm) LayerForm->RefreshForActiveWindow();
}

// --- The neighbouring dialogs and windows ---

void TMainForm::RunSchemePrintPreview() {
  // The preview starts at the subsystem of the active scheme window.
  TMacroBlock* subsystem = SchemeRoot;
  if (auto* window = dynamic_cast<TSysWinForm*>(QApplication::activeWindow());
      window && window->State().System)
    subsystem = window->State().System;
  if (subsystem) ExecutePrintPreview(subsystem);
}
namespace {

// The scheme windows during a batch run: they drop their selection display,
// and every change marks the scheme and tells the subsystem's models.
class TMainFormBatchHost : public TBatchRunHost {
 public:
  explicit TMainFormBatchHost(TMainForm& form) : form_(form) {}
  void DropWindowSelection(TMacroBlock* subsystem, bool updateControls) override {
    TSysWinForm* window = subsystem ? subsystem->Window : nullptr;
    if (!window) return;
    window->ResetSelectionState();
    if (updateControls) {
      window->UpdateControls(true);
      window->Refresh(true);
    }
  }
  void SubsystemChanged(TMacroBlock* subsystem) override {
    form_.SetModified(true, subsystem, kBatchChangeCode);
  }

 private:
  // The content-change code of an edit of many objects.
  static constexpr int32_t kBatchChangeCode = 8;
  TMainForm& form_;
};

}  // namespace

int32_t TMainForm::RunBatchProcessDialog() {
  if (!SchemeRoot) return 0;
  TMainFormBatchHost host(*this);
  const QString file = SchemeFilePath.NoFile ? QString() : SchemeFilePath.FileName.GetUnicode();
  std::unique_ptr<TBatchProcessForm> form(
      CreateOrAbort([this, &file, &host] { return new TBatchProcessForm(this, SchemeRoot, file, &host); }));
  BatchProcessForm = form.get();
  const int result = ShowModalForm(form.get());
  BatchProcessForm = nullptr;
  return result == kIdOk ? 1 : 0;
}
void TMainForm::RefreshBlockPanel() {
  if (BlockPanel) BlockPanel->RefreshPanel();
}

// --- Minimising from a scheme window ---

void TMainForm::RecordWindowToRestore() { PreviousWindowIndex = CurrentWindowIndex(); }

void TMainForm::MainWindowMinimised() {
  if (!MinimisingFromRoot) PreviousWindowIndex = -1;
}
