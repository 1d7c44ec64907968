#pragma once
// Interface texts in memory: a three-level tree of groups by name (a window's
// class name, "Messages", "General" ...), objects by name within a group (a
// component name or a message key), and parameters in insertion order within
// an object. A parameter holds one text or one integer of a text kind (1
// caption, 2 message, 3 hint, 4 dialog filter, 5 dialog title, 6 other
// texts, 7 combo-box item list). The translation file reader and writer, the
// holder and the interface-modification services work on these records.
//
// Nothing here reports errors: absent entries and null names give null or
// false.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/owning_string_table.h"
#include "foundation/string_table.h"

class TBaseIO;
class TInterfaceParamTable;

// One text or integer of an object.
class TInterfaceObjectParam {
 public:
  TInterfaceObjectParam() = default;
  ~TInterfaceObjectParam();
  TInterfaceObjectParam(const TInterfaceObjectParam&) = delete;
  TInterfaceObjectParam& operator=(const TInterfaceObjectParam&) = delete;

  // The name (UTF-8) or null. An owned name is the parameter's copy; a
  // borrowed one belongs to a parameter table that outlives the parameter.
  const char* Name() const { return name_; }
  bool OwnsName() const { return ownsName_; }
  void SetName(const char* name);          // stores an owned copy (null: no name)
  void SetBorrowedName(const char* name);  // stores the pointer itself

  // 'S' text (new parameters), 'I' integer; a file may bring any other letter.
  uint8_t Type() const { return type_; }
  void SetType(uint8_t type);  // drops the cached texts
  int32_t Kind = -1;           // -1: not set
  int32_t Value = 0;
  uint8_t Excluded = 0;  // left out of every file and description written
  uint8_t Seen = 0;      // a file or description gave the parameter a value
  uint8_t Written = 0;   // scratch marks of the description writer
  uint8_t Present = 0;

  // The text (UTF-8) or null; null stands for the empty text.
  const char* Text() const { return text_ ? text_->c_str() : nullptr; }

  // An 'S' parameter's text (empty for null); any other type's value in
  // signed decimal.
  std::string ValueText() const;
  // Type 'I' and `value`; the text is freed.
  void SetInt(int32_t value);
  // Type 'S' and a copy of `text` (null stays null, "" gives an empty text).
  void SetText(const char* text);
  // Type 'S' only: a parameter without text takes `text` as SetText does,
  // otherwise a non-empty `text` is appended.
  void AppendText(const char* text);
  // Back to a new parameter: no name (owned), no text, 'S', kind -1, value 0.
  void Reset();
  // The text in UTF-16; empty for a null or empty text. Valid until the
  // parameter changes.
  const char16_t* WideText();
  // A parameter of a type other than 'S' without text gets its value's
  // decimal text as its text; type and value stay.
  void MakeIntText();
  // Same type letter and, for 'I', equal values or, for 'S', byte-equal texts
  // (or both null). Parameters of other types are never equal.
  bool SameValue(const TInterfaceObjectParam& other) const;

  // Puts the parameter's indexed lines ("index=item text") into a list of
  // lines (a combo box's items) and keeps the result. Only an 'S' parameter
  // with a text, given a list, takes part; otherwise the result is null.
  // UTF-8 form: null also for an empty result. UTF-16 form: the empty text
  // for an empty result. Valid until the parameter changes.
  const char* SubstituteList(const char* list);
  const char16_t* SubstituteListW(const char16_t* list);
  void DropListResults();

  // Readers: replaces the text by `text` (nullopt or empty: null text).
  void TakeText(std::optional<std::string> text);

  // Translation file records (defined with the file format): the type byte
  // and the value.
  bool WriteValue(TBaseIO* io) const;
  bool ReadValue(TBaseIO* io, TInterfaceParamTable* params, int32_t mode);

 private:
  void DropCaches();
  const char16_t* Substitute(const QString& list);

  const char* name_ = nullptr;
  std::string ownName_;
  bool ownsName_ = true;
  uint8_t type_ = 'S';
  std::optional<std::string> text_;
  QString wide_;
  bool wideValid_ = false;
  std::optional<std::string> listText_;
  QString listWide_;
};

// One object of a group: its parameters in insertion order.
class TInterfaceObject {
 public:
  TInterfaceObject() = default;
  ~TInterfaceObject();
  TInterfaceObject(const TInterfaceObject&) = delete;
  TInterfaceObject& operator=(const TInterfaceObject&) = delete;

  int32_t ParamCount() const { return static_cast<int32_t>(Params.size()); }
  TInterfaceObjectParam* Param(int32_t index) const;

  // Appends a new parameter.
  TInterfaceObjectParam* AddParam();
  void DeleteParams();
  // The first parameter whose name equals `name` byte for byte; null for null.
  TInterfaceObjectParam* FindParamByName(const char* name) const;
  // Kind -1: the first parameter; otherwise the first of that kind.
  TInterfaceObjectParam* FindParamByKind(int32_t kind) const;
  // Find by name; when missing, null with `existingOnly`, else a new
  // parameter with a copy of the name. Then SetInt / SetText / AppendText (a
  // parameter that AppendTextByName creates gets SetText).
  TInterfaceObjectParam* SetIntByName(const char* name, int32_t value, bool existingOnly);
  TInterfaceObjectParam* SetTextByName(const char* name, const char* text, bool existingOnly);
  TInterfaceObjectParam* AppendTextByName(const char* name, const char* text, bool existingOnly);

  // Translation file records (defined with the file format).
  bool WriteParams(TBaseIO* io) const;
  // `unsetKindApart`: a record of kind -1 is a parameter of its own rather
  // than an update of the first parameter.
  bool ReadParams(TBaseIO* io, TInterfaceParamTable* params, int32_t mode, bool markNew,
                  bool unsetKindApart = false);

  std::vector<std::unique_ptr<TInterfaceObjectParam>> Params;
  uint8_t Excluded = 0;
  int32_t Size = 0;  // scratch of the translation file writer
};

// The objects of one group by UTF-8 name (byte order, case-sensitive).
// Clear deletes every object, then clears the table.
class TInterfaceGroup : public TOwningStringTable<TInterfaceObject> {
 public:
  TInterfaceObject* ObjectAt(int32_t index) const { return ItemAt(index); }
  TInterfaceObject* FindObject(const char* name) const { return FindItem(name); }
  // The object under `name`, created when absent; *added tells which.
  TInterfaceObject* FindOrAddObject(const char* name, bool* added = nullptr) {
    return FindOrAddItem(name, added);
  }

  // Translation file records (defined with the file format).
  void MeasureSize(int32_t version);
  bool WriteObjects(TBaseIO* io, bool measure, int32_t version);
  bool ReadObjects(TBaseIO* io, TInterfaceParamTable* params, int32_t mode, int32_t version,
                   bool markNew);

  uint8_t Excluded = 0;
  int32_t Size = 0;  // scratch of the translation file writer
  bool UnsetKindApart = false;  // reading: see TInterfaceObject::ReadParams
};

// The groups by UTF-8 name, with the outcome of the last file operation.
// Clear deletes every group, then clears the table.
class TInterfaceGroups : public TOwningStringTable<TInterfaceGroup> {
 public:
  TInterfaceGroup* GroupAt(int32_t index) const { return ItemAt(index); }
  TInterfaceGroup* FindGroup(const char* name) const { return FindItem(name); }
  TInterfaceGroup* FindOrAddGroup(const char* name, bool* added = nullptr) {
    return FindOrAddItem(name, added);
  }

  int32_t ResultCode = 0;  // 0 ok; 1 missing file; 2 unreadable; 6 not written
  bool UnsetKindApart = false;  // reading one group: passed to the group read
  std::string ResultName;  // the file concerned

  // Shows the result as a warning box, after a heading (kind-2 text of the
  // group "TInterfaceGroups") when `headingDefault` is not empty. Defined
  // with the description export and import.
  void ShowResult(const char* headingKey, const char16_t* headingDefault) const;
};

// Parameter declarations of an interface template: name -> (kind, type).
class TInterfaceParamTable : public TStringTable {
 public:
  TInterfaceParamTable();
  ~TInterfaceParamTable() override;

  int32_t ItemDataSize() const override;

  // True when `name` was new; a name keeps its first declaration.
  bool Declare(const char* name, int32_t kind, int32_t type);
  bool Lookup(const char* name, int32_t* kind, int32_t* type) const;
  // The first entry in table order with `kind`: its name (the table's own
  // copy) and type; null and 0 when none.
  bool FindByKind(int32_t kind, const char** name, int32_t* type) const;
};
