#pragma once
// What a block needs of an edit of the scheme's object classes: the editor's
// result applied to one class list (dropped and merged classes), and the
// undo record that keeps the lists before and after the edit.

class TBlock;
class TObjectClassList;

class TClassEditApplier {
 public:
  virtual ~TClassEditApplier();
  // True when the list changed.
  virtual bool ApplyClassEdits(TObjectClassList& list) = 0;
};

class TClassEditUndo {
 public:
  virtual ~TClassEditUndo();
  virtual void RecordBlock(TBlock* block, const TObjectClassList& before,
                           const TObjectClassList& after) = 0;
};
