// The main-menu commands that open a dialog or another window (printing,
// batch processing, statistics, search, compiling models, module settings,
// network window).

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
#include "shell/ui/main_form_menu_commands.h"
#include "shell/ui/main_form_scheme.h"

namespace {

// The answer of the statistics and search windows that asks for a block to
// be shown and the window to come back.
constexpr int kShowBlockAndReturn = 6;

}  // namespace

void TMainFormMenuCommands::ConnectMainMenuCommands() {
  auto on = [this](const char* name, void (TMainForm::*handler)()) {
    if (QAction* action = form_.Item(name))
      QObject::connect(action, &QAction::triggered, &form_,
                       [this, handler] { (form_.*handler)(); });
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
  if (QAction* function = form_.Item("FunctionItem1"))
    QObject::connect(function, &QAction::triggered, &form_,
                     [this, function] { form_.FunctionItem1Click(function); });
  form_.toolHelpMenus_.BuildToolModulesMenu();
  form_.toolHelpMenus_.BuildHelpMenu();
  form_.modelMenu_.InstallApplicationShortCuts();
}

// --- File menu ---

void TMainFormMenuCommands::M_PrintSetupClick() {
  // Without a printer the setup offers Qt's PDF output.
  UsePdfWhenNoPrinter(*form_.SchemePrinter());
  try {
    form_.RunPrinterSetupDialog();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    // A failing printer dialog ends the command quietly.
  }
}

void TMainFormMenuCommands::M_PrintClick() { RunSchemePrintPreview(); }

// --- System menu ---

void TMainFormMenuCommands::M_BatchProcessClick() {
  if (RunBatchProcessDialog() != 1) return;
  // The batch changed the scheme: the first change starts the auto-save
  // clock as any edit does.
  form_.SetModified(true);
  form_.UpdateControls();
}

void TMainFormMenuCommands::M_StatClick() {
  if (!form_.SchemeRoot) return;
  const QString file = SchemeFilePath.NoFile ? QString() : SchemeFilePath.FileName.GetUnicode();
  std::unique_ptr<TStatisticsForm> form(
      CreateOrAbort([this, &file] { return new TStatisticsForm(&form_, form_.SchemeRoot, file); }));
  // A picked block is shown through the statistics host (ShowBlockByFullName)
  // and the window comes back.
  RunStatisticsWindow(*form, [](TStatisticsForm& window) { return ShowModalForm(&window); });
}

void TMainFormMenuCommands::M_SearchClick() {
  if (!form_.SchemeRoot) return;
  std::unique_ptr<TSearchForm> form(
      CreateOrAbort([this] { return new TSearchForm(&form_, form_.SchemeRoot); }));
  form->Prepare();
  // "Показать" shows the chosen block and brings the dialog back with its
  // results; any other answer ends the search.
  while (ShowModalForm(form.get()) == kShowBlockAndReturn) {
    const QString found = form->ChosenResult();
    if (!found.isEmpty()) form_.ShowBlockByFullName(UStrToUtf8(found));
  }
}

void TMainFormMenuCommands::M_AutoCompSetupClick() {
  // Its setup button runs the selected module's own setup.
  const auto setup = [](const TDllFunction& function, const std::string&, const std::string&) {
    RunCompilerModuleSetup(function);
  };
  ExecModuleSetupForm(&form_, mskCompilerModules, setup, form_.CompilerModulesFileName);
}

int32_t TMainFormMenuCommands::CompileModelsIfNeeded(bool force) {
  // A rebuild makes every model invalid first, so that each is compiled
  // again whatever its module found in the preparation.
  return AutoCompHolder().CheckAndCompile(force) ? 1 : 0;
}

void TMainFormMenuCommands::M_CompileModelsClick() {
  if (form_.CalcRunning()) return;
  const bool leftCalcMode = RunControlHost()->CalcMode();
  if (leftCalcMode) form_.calcCommands_.EnterEditMode();
  const int32_t compiled = CompileModelsIfNeeded(false);
  form_.windowCommands_.InvalidateRegWindows();
  if (compiled == 0)
    MessageBoxByKey("NothingToCompile",
                    u"Все модели блоков скомпилированы, повторная компиляция не требуется",
                    nullptr, 64);
  if (leftCalcMode) form_.calcCommands_.EnterCalcMode();
}

void TMainFormMenuCommands::M_RebuildModelsClick() {
  if (form_.CalcRunning()) return;
  const bool leftCalcMode = RunControlHost()->CalcMode();
  if (leftCalcMode) form_.calcCommands_.EnterEditMode();
  CompileModelsIfNeeded(true);
  form_.windowCommands_.InvalidateRegWindows();
  if (leftCalcMode) form_.calcCommands_.EnterCalcMode();
}

// --- Service and Windows menus ---

void TMainFormMenuCommands::M_NetworkConnClick() { form_.NetworkWindow().ShowNetworkWindow(); }

// --- The neighbouring dialogs and windows ---

void TMainFormMenuCommands::RunSchemePrintPreview() {
  // The preview starts at the subsystem of the active scheme window.
  TMacroBlock* subsystem = form_.SchemeRoot;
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

int32_t TMainFormMenuCommands::RunBatchProcessDialog() {
  if (!form_.SchemeRoot) return 0;
  TMainFormBatchHost host(form_);
  const QString file = SchemeFilePath.NoFile ? QString() : SchemeFilePath.FileName.GetUnicode();
  std::unique_ptr<TBatchProcessForm> form(CreateOrAbort([this, &file, &host] {
    return new TBatchProcessForm(&form_, form_.SchemeRoot, file, &host);
  }));
  BatchProcessForm = form.get();
  const int result = ShowModalForm(form.get());
  BatchProcessForm = nullptr;
  return result == kIdOk ? 1 : 0;
}
