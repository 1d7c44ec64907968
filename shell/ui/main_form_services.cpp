// The small services the main window gives the rest of the program: the
// modified mark and the auto-save timer, saving progress in the caption,
// showing a block by its full name, refreshing every window, and the window
// to activate again after a minimise from a scheme window.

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

// Clears the subsystem's cached class-visibility marks and tells the blocks
// watching it and each of its ancestors that its content changed.
void NotifySubsystemContentChange(TMacroBlock* subsystem, int32_t changeCode) {
  subsystem->ResetCachedVisibility(false);
  subsystem->SendContentChangeUpwards(changeCode);
}

}  // namespace

void TMainForm::SetModified(bool modified) { scheme_->SetModified(modified); }

// The scheme document holds the modified mark; the window keeps no copy that could differ from it.
bool TMainForm::IsModified() const { return scheme_->Document.Modified(); }

void TMainForm::UpdateAutoSaveTimer() { scheme_->UpdateAutoSaveTimer(); }

void TMainForm::AutoSaveTimerTimer() { scheme_->AutoSaveTimerTick(true); }

// The file name travels in the menu item's "FileName" property. A null item or one without the
// property gives an empty name, and the click then does nothing. Templates also need the
// document's EnableEdit option, which the history items below do not ask for.
void TMainForm::TemplateItem1Click(const QAction* item) {
  const QString file = item ? item->property("FileName").toString() : QString();
  if (!file.isEmpty() && scheme_->Document.Options.EnableEdit) fileCommands_.OpenSchemeFile(file, true);
}

void TMainForm::M_HistoryItemClick(const QAction* item) {
  const QString file = item ? item->property("FileName").toString() : QString();
  if (!file.isEmpty()) fileCommands_.OpenHistorySchemeFile(file);
}

// --- Services ---

void TMainForm::SetModified(bool modified, TMacroBlock* subsystem, int32_t changeCode) {
  // The subsystem is told only when the mark is being set. A call with `modified` false clears the
  // mark and ignores `subsystem` and `changeCode`.
  if (modified && subsystem) NotifySubsystemContentChange(subsystem, changeCode);
  SetModified(modified);
}

void TMainForm::StartProgress(int32_t total) {
  // A negative total asks for the scheme's own object count, or 0 without a scheme. A total of 0
  // leaves progress off: StepProgress then counts but shows and sends nothing.
  if (total < 0) total = SchemeRoot ? SchemeRoot->TreeObjectCount() : 0;
  TSaveProgress progress;
  progress.Start(total);
  // The counter object lives only for this call, so its state is kept in three window fields from
  // which StepProgress builds it again.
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
    // The last percent is stored only when the caption is really drawn. A step taken on another
    // thread, or with ShowProgress off, moves the count but leaves this field, so a later step on
    // the window's thread still compares with what the user last saw.
    ProgressLastPercent = progress.LastStep;
    QString text = GeneralWord(gwSavingProgress);
    text.replace(QStringLiteral("%d"), QString::number(percent));
    UpdateCaptionW(text, QString());
    // repaint draws at once; update would wait for the event loop, which a running save may not
    // reach for a while.
    if (isVisible()) repaint();
  }
  // The remote side gets the raw count at each step, whether or not the caption changed.
  if (RemoteProgressActive())
    MainFormServices()->RemoteNotifyProgress(ProgressCount, ProgressTotal);
}

void TMainForm::ShowBlockByFullName(const std::string& fullName) {
  if (!SchemeRoot) return;
  TBlock* block = SchemeRoot->FindByPath(fullName, false);
  // A block without a parent has no enclosing subsystem window to be shown in, so the call ends
  // quietly, as for an unknown name.
  if (!block || !block->Parent) return;
  TMacroBlock* parent = block->Parent;
  // The parent's window is asked for first and tested afterwards, because it may still be absent
  // after the request.
  parent->ShowWindow();
  if (parent->Window) parent->Window->ShowBlock(block, false);
}

void TMainForm::RefreshAllWindows(bool redraw, int32_t) {
  // The library list, the block panel, the scheme and the layer window may each be absent; one
  // that is missing is passed over and the others are still refreshed.
  if (TLibFormsList* libraries = LibFormsList()) libraries->RefreshOthers(nullptr);
  RefreshBlockPanel();
  if (SchemeRoot) SchemeRoot->RefreshAllWindows(redraw, nullptr);
  windowCommands_.InvalidateRegWindows();
  if (LayerForm) LayerForm->RefreshForActiveWindow();
}

void TMainForm::RefreshBlockPanel() {
  if (BlockPanel) BlockPanel->RefreshPanel();
}

// --- Minimising from a scheme window ---

void TMainForm::RecordWindowToRestore() { PreviousWindowIndex = CurrentWindowIndex(); }

void TMainForm::MainWindowMinimised() {
  // An index of -1 means no window is to be activated again. With MinimisingFromRoot set, the
  // index that RecordWindowToRestore stored stays.
  if (!MinimisingFromRoot) PreviousWindowIndex = -1;
}
