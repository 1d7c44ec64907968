#pragma once
// TStructHolder: a set of named structure types. Each type is a TStructVar
// used as a template (its type name is the type's name, its variable name is
// empty). Names are compared exactly and are unique within a holder; the
// order is the order in which types are listed and written.
//
// SchemeStructTypes holds the types of the loaded scheme for the whole run;
// other holders are temporary (types read from a file or the clipboard, the
// types a writer collects, undo copies).
//
// Text section:            Binary form:
//   types                    int32 count
//    begin                   count structure records (TStructVar::SaveBin)
//     struct type "Name" …
//      begin
//       <field lines>
//      end
//    end

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBaseIO;
class TStructVar;
class TTextFileStack;
class TVarTranslation;
class TStructHolder;

// The undo record of an edit of a holder's types (kept by the scheme's undo
// list): it takes copies of the state before and after.
class TStructTypesUndo {
 public:
  virtual ~TStructTypesUndo();
  virtual void TakeStateBefore(const TStructHolder& holder) = 0;
  // Something changed: the record takes the state after and goes into the
  // undo list.
  virtual void TakeStateAfterAndAdd(const TStructHolder& holder) = 0;
  // Nothing changed: the record is dropped.
  virtual void Drop() = 0;
};

class TStructHolder {
 public:
  TStructHolder() = default;
  ~TStructHolder();
  TStructHolder(const TStructHolder&) = delete;
  TStructHolder& operator=(const TStructHolder&) = delete;

  int32_t Count() const { return static_cast<int32_t>(types_.size()); }
  bool IsEmpty() const { return types_.empty(); }
  TStructVar* TypeAt(int32_t index) const;

  // Deletes every type.
  void Clear();
  // Appends a copy of the structure with no direction letter and run mark 2
  // on it and on every field. No name check: make the name unique first.
  void AddCopy(TStructVar* structure);
  // The wanted name, or its base followed by one more than the largest
  // trailing number among types with that base.
  std::string UniqueTypeName(const std::string& wanted) const;
  // Types of that name are replaced by a copy of `structure`; every other
  // type takes the new definition wherever it holds fields of that type. A
  // name no type has adds nothing. False, with nothing changed, when a type
  // would then hold more than MaxExpandedStructVars variables
  // (value_limits.h).
  bool ReplaceType(const std::string& name, TStructVar* structure);
  int32_t IndexOfType(const std::string& name) const;
  TStructVar* FindByName(const std::string& name) const;
  // A copy of the type, or null (empty holder, empty name, unknown name).
  TStructVar* CloneOfType(const std::string& name) const;
  std::string TypeNameAt(int32_t index) const;  // empty when out of range
  void DeleteType(const std::string& name);
  // As TStructVar::MoveField.
  void MoveType(int32_t from, int32_t to);
  // Clears, then copies every type of `other` in order (null: stays empty).
  void CopyFrom(const TStructHolder* other);
  // The sorted names (no duplicates) of the types with the same shape as
  // the structure; null when the structure is null or none matches.
  std::unique_ptr<QStringList> SameLayoutTypes(TStructVar* structure) const;
  // Appends, in holder order, the names of the types that do not use the
  // named type (so neither the type itself nor any type containing it);
  // with an empty name every type.
  void ListTypesNotUsing(QStringList& names, const std::string& typeName) const;
  // A type with another name holds a field of the named type.
  bool UsedByOtherType(const std::string& name) const;
  // The wanted name is not empty and is the current name or no type's name.
  bool CanUseTypeName(const std::string& currentName, const std::string& wantedName) const;
  // The type's default values in braces; empty when there is no such type.
  std::string DefaultTextOfType(const std::string& name) const;
  // Collects or applies translations of every type's texts (the type name
  // names each type). With `undo`, it takes the states before and after.
  // `changed` is raised when something changed; the result tells the same.
  bool Translate(TVarTranslation& translation, TStructTypesUndo* undo, bool* changed);

  // The "types" section at `indent` blanks (a negative indent writes no
  // blanks and is not increased). False on an empty entry or a failed write.
  bool SaveText(TBaseIO* stream, int32_t indent);
  // (Both read back by scheme_files/struct_types_form.h.)
  bool SaveBin(TBaseIO* stream);

  // --- What the readers of the stored forms do ---
  // The type of that name is forgotten as if it had never been read: its
  // entry goes, and the types that hold it, at any depth, hold the type
  // empty again.
  void ForgetType(const std::string& name);
  // ReplaceType of `structure` itself rather than a copy: the holder owns it
  // from the call on (and deletes it when nothing takes it). False when the
  // expansion grew too large (TooLargeType names the type that did).
  bool AdoptType(const std::string& name, TStructVar* structure);
  const std::string& TooLargeType() const { return tooLargeType_; }
  // A type read from a binary form: one of a name held before takes that
  // one's place, else it is appended.
  void TakeStoredType(std::unique_ptr<TStructVar> type);

 private:
  // ReplaceType; with `adopt` the type of that name becomes `structure`
  // itself rather than a copy (the holder owns it from the call on, and
  // deletes it when nothing takes it).
  bool ReplaceTypeImpl(const std::string& name, TStructVar* structure, bool adopt);

  std::vector<TStructVar*> types_;  // owned
  std::string tooLargeType_;        // the type that made ReplaceType refuse
};

// The structure types of the loaded scheme.
extern TStructHolder SchemeStructTypes;

// The default type set (Types.dat). Saving writes a UTF-8 mark and the
// "types" section, replacing the file; a failed write shows the file write
// error (it is read by scheme_files/struct_types_form.h).
bool SaveStructTypesFile(TStructHolder& holder, const QString& fileName);
