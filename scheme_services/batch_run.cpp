/*
 * Carries out a list of select, apply and delete actions on the subsystems in scope and, if asked,
 * on the root block. Run prepares the shared criteria, group editor and undo set, and a target
 * goes through the whole action list before the next one starts. The selection marks in the scheme
 * link the actions: a select sets them, an apply or a delete works on what is marked. A failed
 * action ends the run, and clearing running_ stops it between actions. Undo records gather in one
 * set that is handed over at the end.
 */
#include "scheme_services/batch_run.h"

#include <new>
#include <utility>

#include "editor/group_edit_options.h"
#include "editor/group_edit_state.h"
#include "editor/group_editor.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_del_objects.h"
#include "editor/undo_edit_block.h"
#include "editor/undo_group_edit.h"
#include "editor/undo_operation_set.h"
#include "foundation/text_file_stack.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "scheme/macro_block.h"
#include "scheme_services/criteria_matcher.h"
#include "scheme_services/remembered_criteria.h"
#include "scheme_services/selection_criteria_text.h"

namespace {

TMacroBlock* BatchSubsystemOf(TBlock* block) {
  return block && block->GetKind() == bkSubsystem ? static_cast<TMacroBlock*>(block) : nullptr;
}

// Undo code of a block whose properties were edited.
constexpr int32_t kBatchEditCode = 3;

// The load error, then the line that says why.
void AddBatchLoadError(QStringList& errors, const QString& file, const std::string& reason) {
  const std::string name = UStrToUtf8(file);
  AddLoadErrorF(&errors, "FileLoadError", u"Ошибка загрузки: %NAME", "%NAME", name.c_str());
  if (!reason.empty()) errors << Utf8ToUStr(reason);
}

void AddBatchMemoryError(QStringList& errors) {
  AddLoadErrorF(&errors, "MemMsg", u"Произошла ошибка при выделении памяти");
}

// Adds a subsystem before the ones inside it: a root with A (holding B) and C gives root, ":A",
// ":A:B", ":C". Both lists grow together, so an index means the same subsystem in each.
void FillBatchSubsystemItems(TMacroBlock* subsystem, TBatchRunHost& host, TBatchOptions& options) {
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next) {
    TMacroBlock* nested = BatchSubsystemOf(child);
    if (!nested) continue;
    options.SystemItems.push_back(Utf8ToUStr(nested->FullName()));
    options.SystemChecks.push_back(host.SubsystemOpen(nested));
    FillBatchSubsystemItems(nested, host, options);
  }
}

}  // namespace

bool TBatchRunHost::SubsystemOpen(TMacroBlock* subsystem) {
  return subsystem && subsystem->Window != nullptr;
}

void TBatchRunHost::DropWindowSelection(TMacroBlock*, bool) {}

TBatchRun::TBatchRun(const TBatchOptions& options, TMacroBlock* root, TBatchRunHost& host)
    : options_(options), root_(root), host_(host) {}

TBatchRun::~TBatchRun() = default;

// Asked anew at each visit, so a window opened or closed during the run changes the answer. A run
// by list gets false here, as it goes by the ticks instead.
bool TBatchRun::InScope(TMacroBlock* subsystem) const {
  if (options_.Checked("RB_InAllSystems")) return true;
  if (options_.Checked("RB_InOpenSystems")) return host_.SubsystemOpen(subsystem);
  if (options_.Checked("RB_InClosedSystems")) return !host_.SubsystemOpen(subsystem);
  return false;
}

// A subsystem out of scope does not cut off its children: with open systems chosen, a closed ":A"
// holding an open ":A:B" adds 1.
int32_t TBatchRun::CountInTree(TMacroBlock* subsystem) const {
  int32_t count = InScope(subsystem) ? 1 : 0;
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    if (TMacroBlock* nested = BatchSubsystemOf(child)) count += CountInTree(nested);
  return count;
}

// The root block and the root subsystem are separate targets: CB_RootBlock with RB_InAllSystems
// and one nested subsystem gives 3.
int32_t TBatchRun::CountTargets() const {
  if (!root_) return 0;
  int32_t count = options_.Checked("CB_RootBlock") ? 1 : 0;
  if (options_.Checked("RB_InSystemsByList")) {
    for (bool ticked : options_.SystemChecks) count += ticked ? 1 : 0;
    return count;
  }
  return count + CountInTree(root_);
}

bool TBatchRun::Run() {
  Errors.clear();
  touched_ = 0;
  const int32_t targets = CountTargets();
  if (running_ || options_.Actions.empty() || targets == 0) return false;
  progress_ = 0;
  // Worked out before the run: 3 actions on 4 targets give 12, though a ticked subsystem that has
  // gone by its turn takes no steps. The undo set is made with the same number, as an action adds
  // at most one record per target.
  progressMax_ = static_cast<int32_t>(options_.Actions.size()) * targets;
  running_ = true;
  RecallCriteria(criteria_);
  groupState_ = std::make_unique<TGroupEditState>();
  groupEditor_ = std::make_unique<TGroupEditor>(*groupState_);
  if (SysUndoHolder().Enabled()) {
    // Without room for the records the run goes on without undo.
    try {
      undo_ = std::make_unique<TUndoOperationSet>(progressMax_, false);
    } catch (const std::bad_alloc&) {
      AddBatchMemoryError(Errors);
    }
  }

  bool ok = true;
  if (options_.Checked("CB_RootBlock")) ok = ProcessRootBlock();
  if (ok && options_.Checked("RB_InSystemsByList")) {
    for (size_t i = 0; ok && running_ && i < options_.SystemChecks.size(); ++i) {
      if (!options_.SystemChecks[i]) continue;
      // Index 0 is the root itself and needs no lookup.
      TMacroBlock* target = root_;
      if (i > 0) {
        if (static_cast<qsizetype>(i) >= options_.SystemItems.size()) break;
        // Found anew: an earlier action may have deleted or renamed it.
        target = BatchSubsystemOf(root_->FindByPath(UStrToUtf8(options_.SystemItems[qsizetype(i)]), true));
        if (!target) continue;
      }
      ok = ProcessSubsystem(target);
    }
  } else if (ok) {
    WalkTree(root_);
  }

  // True when nothing stopped the run; a failed action leaves it true.
  const bool completed = running_;
  RememberCriteria(criteria_);
  // The editor was built on a reference to the state, so it goes first.
  groupEditor_.reset();
  groupState_.reset();
  if (undo_) {
    // Handed over after a stop or a failure too, so what was done by then can be undone. An empty
    // set is dropped.
    if (undo_->Count() > 0) SysUndoHolder().Add(std::move(undo_));
    undo_.reset();
  }
  running_ = false;
  return completed;
}

// Goes through the nested subsystems before their parent, so a delete in the parent cannot remove
// a subsystem that is still to be walked. False means a failed action; a stop returns true and
// shows in running_, which is why the loop tests that separately.
bool TBatchRun::WalkTree(TMacroBlock* subsystem) {
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next) {
    TMacroBlock* nested = BatchSubsystemOf(child);
    if (!nested) continue;
    if (!WalkTree(nested)) return false;
    if (!running_) break;
  }
  if (!running_ || !InScope(subsystem)) return true;
  return ProcessSubsystem(subsystem);
}

// running_ is read after Step, so a stop made from within Step keeps the announced action from
// being carried out.
bool TBatchRun::NextAction() {
  ++progress_;
  host_.Step(progress_);
  return running_;
}

void TBatchRun::AddUndo(std::unique_ptr<TUndoOperation> record) {
  if (!undo_ || !record) return;
  try {
    undo_->Add(std::move(record));
  } catch (const std::bad_alloc&) {
    AddBatchMemoryError(Errors);
  }
}

bool TBatchRun::LoadCriteria(const QString& file) {
  std::string reason;
  const bool loaded = LoadCriteriaFile(file, criteria_, &reason) == TCriteriaFileResult::Ok;
  if (!loaded) AddBatchLoadError(Errors, file, reason);
  // What was read before a failure still selects.
  ApplyCriteriaToSubsystem(criteria_);
  return loaded;
}

// The selection is counted and edited in target, while changed is what the host is told about.
// They differ for the root block, where target is the temporary holder.
bool TBatchRun::ApplyGroupSettings(TMacroBlock* target, const QString& file, TMacroBlock* changed,
                                   const std::string& prefix, bool rootBlock) {
  groupEditor_->Prepare(target, nullptr, 0);
  std::string reason;
  if (LoadGroupEditOptions(file, *groupState_, &reason) != TGroupEditLoadResult::Ok) {
    AddBatchLoadError(Errors, file, reason);
    return false;
  }
  std::unique_ptr<TUndoGroupEdit> groupRecord;
  std::unique_ptr<TUndoEditBlock> rootRecord;
  if (undo_) {
    // The state before has to be saved ahead of Apply. For the root block the record takes root_
    // alone, because the holder is gone once ProcessRootBlock returns. If memory runs out, both
    // records are dropped and the settings are still applied, without undo.
    try {
      if (rootBlock) {
        rootRecord = std::make_unique<TUndoEditBlock>(kBatchEditCode, nullptr, root_->NameUtf8(), 0, 0);
        rootRecord->SaveBefore(root_);
      } else {
        groupRecord = std::make_unique<TUndoGroupEdit>(target, false);
        groupRecord->SaveBefore(target);
      }
    } catch (const std::bad_alloc&) {
      AddBatchMemoryError(Errors);
      groupRecord.reset();
      rootRecord.reset();
    }
  }
  int32_t blocks = 0, conns = 0;
  target->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  // Counts hits, not distinct objects: two applies to the same 3 blocks and 2 connections add 10.
  touched_ += blocks + conns;
  const bool ok = groupEditor_->Apply(prefix, Errors);
  host_.SubsystemChanged(changed);
  // Done whatever Apply returned, so that changes made before a failure can be undone as well.
  if (rootRecord) {
    rootRecord->SaveAfter(root_);
    AddUndo(std::move(rootRecord));
  } else if (groupRecord) {
    groupRecord->SaveAfter(target);
    AddUndo(std::move(groupRecord));
  }
  return ok;
}

bool TBatchRun::ProcessSubsystem(TMacroBlock* subsystem) {
  host_.TargetStarted(subsystem);
  criteria_.PrepareLists(subsystem);
  groupEditor_->Prepare(subsystem, nullptr, 0);
  const bool open = host_.SubsystemOpen(subsystem);
  if (open) host_.DropWindowSelection(subsystem, false);
  // The actions start with nothing selected, so a delete placed ahead of the first select finds
  // nothing to remove.
  subsystem->DeselectAll();
  const std::string prefix = subsystem->FullName() + " ";
  bool ok = true;
  // A select or apply action without its file does nothing here.
  for (const TBatchAction& action : options_.Actions) {
    if (!ok || !NextAction()) break;
    if (action.Code == baSelect && !action.File.trimmed().isEmpty()) {
      ok = LoadCriteria(action.File);
    } else if (action.Code == baApply && !action.File.trimmed().isEmpty()) {
      ok = ApplyGroupSettings(subsystem, action.File, subsystem, prefix, false);
    } else if (action.Code == baDelete) {
      int32_t blocks = 0, conns = 0;
      subsystem->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
      if (blocks == 0 && conns == 0) continue;
      touched_ += blocks + conns;
      subsystem->NotifyManualDeleteSelected();
      if (undo_) {
        // Made before DeleteSelectedFast, while the selected objects are still in the subsystem.
        // This try covers building the record, which happens before AddUndo is entered; AddUndo
        // catches its own failures. Without memory the deletion goes on, only without undo.
        try {
          AddUndo(std::make_unique<TUndoDelObjects>(subsystem, nullptr, nullptr));
        } catch (const std::bad_alloc&) {
          AddBatchMemoryError(Errors);
        }
      }
      subsystem->DeleteSelectedFast();
      subsystem->DeselectAll();
      host_.SubsystemChanged(subsystem);
    }
  }
  // Asked again instead of reusing the earlier answer, since the window may have been opened or
  // closed during the actions.
  if (host_.SubsystemOpen(subsystem)) host_.DropWindowSelection(subsystem, true);
  subsystem->DeselectAll();
  return ok;
}

bool TBatchRun::ProcessRootBlock() {
  host_.TargetStarted(nullptr);
  // The root seen from outside: the only child of a subsystem made for the
  // purpose, so that criteria and group settings reach the root block.
  std::unique_ptr<TMacroBlock> holder;
  try {
    holder = std::make_unique<TMacroBlock>(nullptr, std::string(), false);
    holder->AddLayer(UStrToUtf8(GeneralWord(gwNewLayerName)) + " 1", false, 0);
    holder->AddLayerConfig(UStrToUtf8(GeneralWord(gwMainLayerConfigName)), -1);
  } catch (const std::bad_alloc&) {
    AddBatchMemoryError(Errors);
    return false;
  }
  TMacroBlock* const savedParent = root_->Parent;
  holder->FirstChild = holder->LastChild = root_;
  root_->Parent = holder.get();
  criteria_.PrepareLists(holder.get());
  groupEditor_->Prepare(holder.get(), nullptr, 0);
  root_->SetSelected(2);
  const std::string prefix = UStrToUtf8(GeneralWord(gwRootSysNameForMessages));
  bool ok = true;
  for (const TBatchAction& action : options_.Actions) {
    if (!ok || !NextAction()) break;
    // As in a subsystem, an action without its file does nothing.
    if (action.File.trimmed().isEmpty()) continue;
    if (action.Code == baApply)
      ok = ApplyGroupSettings(holder.get(), action.File, root_, prefix, true);
    else if (action.Code == baSelect)
      ok = LoadCriteria(action.File);
    // The root block is never deleted.
  }
  // The lists must not keep the holder as their target.
  criteria_.PrepareLists(nullptr);
  groupEditor_->Prepare(nullptr, nullptr, 0);
  root_->SetSelected(2);
  root_->Parent = savedParent;
  // The root is unhooked before the holder is destroyed, so that the holder no longer leads to it
  // by then. The early return above comes before the hooking and has nothing to restore.
  holder->FirstChild = holder->LastChild = nullptr;
  holder.reset();
  return ok;
}

// Gives an index from 0, or -1 when no file is missing. A name of spaces counts as missing, by the
// same test that makes the run skip the action.
int32_t FirstBatchActionWithoutFile(const TBatchOptions& options) {
  for (size_t i = 0; i < options.Actions.size(); ++i) {
    const TBatchAction& action = options.Actions[i];
    if ((action.Code == baSelect || action.Code == baApply) && action.File.trimmed().isEmpty())
      return static_cast<int32_t>(i);
  }
  return -1;
}

QString BatchActionWithoutFileText(const TBatchOptions& options, int32_t index) {
  // Accepts the -1 of FirstBatchActionWithoutFile too and gives an empty text for it. Index 0 is
  // shown to the user as action 1.
  if (index < 0 || static_cast<size_t>(index) >= options.Actions.size()) return {};
  const std::string number = std::to_string(index + 1);
  QStringList lines;
  if (options.Actions[static_cast<size_t>(index)].Code == baSelect)
    AddLoadErrorF(&lines, "BatchActionWithoutCriteriaFile",
                  u"Действие %NUMBER «Выбрать»: не указан файл критерия", "%NUMBER", number.c_str());
  else
    AddLoadErrorF(&lines, "BatchActionWithoutSettingsFile",
                  u"Действие %NUMBER «Установить»: не указан файл групповой установки", "%NUMBER",
                  number.c_str());
  return lines.value(0);
}

// Open subsystems start out ticked. The root has to go first, since index 0 stands for it both in
// Run and when an option file is read.
void FillBatchSystemItems(TMacroBlock* root, TBatchRunHost& host, TBatchOptions& options) {
  options.SystemItems.clear();
  options.SystemChecks.clear();
  if (!root) return;
  options.SystemItems.push_back(GeneralWord(gwRootSysNameForMessages));
  options.SystemChecks.push_back(host.SubsystemOpen(root));
  FillBatchSubsystemItems(root, host, options);
}
