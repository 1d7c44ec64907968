#pragma once
// What a block needs of an edit of the scheme's object classes: the editor's
// result applied to one class list (dropped and merged classes), and the
// undo record that keeps the lists before and after the edit.

#include <cstdint>
#include <vector>

class TBlock;
class TClassFilterStates;
class TConnection;
class TMacroBlock;
class TObjectClassList;

class TClassEditApplier {
 public:
  virtual ~TClassEditApplier();
  // True when the list changed.
  virtual bool ApplyClassEdits(TObjectClassList& list) = 0;
  // A subsystem's class-filter states before the edit (their resolved
  // filters dropped), and brought in line with the scheme's filter list
  // after it.
  virtual void PrepareFilterStates(TClassFilterStates& states);
  virtual void ApplyFilterEdits(TClassFilterStates& states);
};

class TClassEditUndo {
 public:
  virtual ~TClassEditUndo();
  virtual void RecordBlock(TBlock* block, const TObjectClassList& before,
                           const TObjectClassList& after) = 0;
  // The subsystem's filter states before (`after` false) or after the edit.
  virtual void RecordFilters(TMacroBlock* subsystem, bool after) {}
  // A configuration's list changed: `index` -1 is the live state, `kind`
  // 1 the visible classes and 0 the classes given to new objects.
  virtual void RecordConfigClasses(TMacroBlock* subsystem, int32_t index, int32_t kind,
                                   const TObjectClassList& before,
                                   const TObjectClassList& after) {}
  virtual void RecordConnection(TConnection* connection, const TObjectClassList& before,
                                const TObjectClassList& after) {}
};
