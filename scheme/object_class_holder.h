#pragma once
// TObjectClassHolder: an ordered set of object classes. The position of a
// class is the index every class list uses. The scheme has one holder
// (SchemeClasses); others are temporary (classes read from an inserted
// block file or a pasted memory block, copies taken for undo).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dual_string.h"
#include "scheme/class_use_holder.h"
#include "scheme/object_class_list.h"

class TBaseIO;
class TTextFileStack;

struct TObjectClass {
  TDualString Name;
  int32_t ClassId = -1;   // unique in the holder; -1 when made without one
  uint32_t TranslId = 0;  // 0 for none yet
  int32_t UseCount = 0;   // valid right after a count
  int32_t NewIndex = -1;  // renumbering slot, or the number read from a text
  bool Marked = false;
};

class TObjectClassHolder : public TObjectClassLookup, public TClassUseHolder {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TObjectClass* At(int32_t index) const;
  uint32_t LastTranslId = 0;

  // Frees every class; LastTranslId stays.
  void Clear() { items_.clear(); }
  void Assign(const TObjectClassHolder& source);
  // Ids fill downwards towards 0 before growing upwards (0 when empty).
  int32_t NewId() const;
  TObjectClass* AddClass(int32_t* index, bool withNewId);
  TObjectClass* FindById(int32_t id, int32_t* index = nullptr) const;
  // Exact (case-sensitive) UTF-8 comparison.
  TObjectClass* FindByName(const std::string& name, int32_t* index = nullptr) const;
  int32_t FindByNewIndex(int32_t number) const override;
  // The name at the index; empty out of range.
  std::string NameAt(int32_t index) const;
  void ClearMarks();
  // Every class of the source whose id is here takes the source's name.
  void ApplyNames(const TObjectClassHolder& source);
  bool AnyMarked() const;

  // For every class of the source (only the marked ones with
  // `markedOnly`): NewIndex becomes the index of the class of the same name
  // here, appended when missing. True when a class was created.
  bool ImportClasses(TObjectClassHolder* source, bool markedOnly);

  // Entries outside the holder are ignored by counting and marking and
  // dropped by renumbering (to NewIndex).
  void CountUses(const TObjectClassList& list) override;
  void MarkUsed(const TObjectClassList& list) override;
  void Renumber(TObjectClassList& list) override;

  // Room for `count` classes (a reader's).
  void Reserve(int32_t count);

  // Binary form (in-memory transfer): count, LastTranslId, then per class
  // name, id and translation id (scheme_files/object_classes_form.h reads
  // both forms).
  bool SaveBin(TBaseIO* stream) const;
  // The "classes" section; nothing when empty or, with `markedOnly`, when
  // nothing is marked. Positions are written as the "id" numbers.
  bool WriteText(TBaseIO* stream, bool markedOnly, int32_t indent) const;

 private:
  std::vector<std::unique_ptr<TObjectClass>> items_;
};

// The classes of the open scheme.
TObjectClassHolder& SchemeClasses();
