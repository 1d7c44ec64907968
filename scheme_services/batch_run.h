#pragma once
// TBatchRun: one batch run over the open scheme without widgets. The
// actions of the options run in list order inside each target: the root
// block (seen from outside, when "CB_RootBlock" is on) first, then the
// subsystems in scope. With a scope other than "by list" the tree is walked
// children first, so the root subsystem comes last; "by list" follows the
// ticked items, each found again by its full name when its turn comes.
//
// A criteria file that does not load, a group-settings file that does not
// load and a group edit that reports an error end the run; the reason is
// in Errors. A select or apply action without its file does nothing, the
// run going on with the next action. Cancel() is seen before the next
// action. The whole run is one undo step.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>

#include "scheme_services/batch_options.h"
#include "scheme_services/selection_criteria.h"

class TBlock;
class TGroupEditState;
class TGroupEditor;
class TMacroBlock;
class TUndoOperationSet;

// What a run needs of the program around it; the defaults serve a scheme
// without windows.
class TBatchRunHost {
 public:
  virtual ~TBatchRunHost() = default;
  // A subsystem is open when its window exists.
  virtual bool SubsystemOpen(TMacroBlock* subsystem);
  // The window of an open subsystem drops its selection display (and, with
  // `updateControls`, brings its controls up to date).
  virtual void DropWindowSelection(TMacroBlock* subsystem, bool updateControls);
  // Before each action: the progress advanced by one; pending window
  // events may be served here (a Cancel among them).
  virtual void Step(int32_t position) { (void)position; }
  // A target is about to be processed (null: the root block).
  virtual void TargetStarted(TMacroBlock* subsystem) { (void)subsystem; }
  // A group edit changed the subsystem (the root block: the root).
  virtual void SubsystemChanged(TMacroBlock* subsystem) { (void)subsystem; }
};

class TBatchRun {
 public:
  TBatchRun(const TBatchOptions& options, TMacroBlock* root, TBatchRunHost& host);
  ~TBatchRun();
  TBatchRun(const TBatchRun&) = delete;
  TBatchRun& operator=(const TBatchRun&) = delete;

  // The targets the scope gives: the root block when it is on, plus the
  // ticked items (by list) or the subsystems in scope.
  int32_t CountTargets() const;
  // Runs every action over every target; true when the run was not
  // cancelled (errors may still have ended it: see Errors).
  bool Run();
  // Asks a running run to stop before its next action.
  void Cancel() { running_ = false; }
  bool Running() const { return running_; }

  // The objects a group edit reached and those deleted, counted over the
  // run: 0 when no action changed anything.
  int32_t ObjectsTouched() const { return touched_; }

  int32_t Progress() const { return progress_; }
  int32_t ProgressMax() const { return progressMax_; }
  // The error lines of the run.
  QStringList Errors;

 private:
  bool InScope(TMacroBlock* subsystem) const;
  int32_t CountInTree(TMacroBlock* subsystem) const;
  bool WalkTree(TMacroBlock* subsystem);
  bool ProcessSubsystem(TMacroBlock* subsystem);
  bool ProcessRootBlock();
  bool NextAction();
  bool LoadCriteria(const QString& file);
  bool ApplyGroupSettings(TMacroBlock* target, const QString& file, TMacroBlock* changed,
                          const std::string& prefix, bool rootBlock);
  void AddUndo(std::unique_ptr<class TUndoOperation> record);

  const TBatchOptions& options_;
  TMacroBlock* root_;
  TBatchRunHost& host_;
  TSelectionCriteria criteria_;
  std::unique_ptr<TGroupEditState> groupState_;
  std::unique_ptr<TGroupEditor> groupEditor_;
  std::unique_ptr<TUndoOperationSet> undo_;
  bool running_ = false;
  int32_t progress_ = 0;
  int32_t progressMax_ = 0;
  int32_t touched_ = 0;
};

// A select action needs its criteria file and an apply action its
// group-settings file: the index of the first action that names none, or
// -1. The run over a folder of schemes refuses such options before it
// opens any scheme; the batch window runs them, the action doing nothing.
int32_t FirstBatchActionWithoutFile(const TBatchOptions& options);
// The line that refuses it ("Действие 2 «Выбрать»: не указан файл
// критерия").
QString BatchActionWithoutFileText(const TBatchOptions& options, int32_t index);

// The items offered for a run by list: the root as "_RootSysNameForMessages"
// first, then every subsystem by its full name, depth first, each before
// its children; an item is ticked when its subsystem is open.
void FillBatchSystemItems(TMacroBlock* root, TBatchRunHost& host, TBatchOptions& options);
