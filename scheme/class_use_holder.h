#pragma once
// The scheme's class holder as the walks over the class lists of a tree see
// it: it counts the uses of each class, marks the classes in use (what a
// copy of a selection carries) and maps class indices to a new numbering
// (after classes were dropped or reordered).

class TObjectClassList;

class TClassUseHolder {
 public:
  virtual ~TClassUseHolder();
  virtual void CountUses(const TObjectClassList& list) = 0;
  virtual void MarkUsed(const TObjectClassList& list) = 0;
  virtual void Renumber(TObjectClassList& list) = 0;
};
