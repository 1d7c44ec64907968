#pragma once
// TVarsHelper: the variable-set editor object of model libraries. It holds
// a variable structure outside any block (its type name is the structure
// type's name), the auto-connection descriptions that go with a block's
// variables, and two rename lists (structure types and variables). A model
// fills it from a text, a block, a connection or variable by variable,
// opens the program's editors on it, installs the structure as a scheme
// structure type or applies it to a model block or a port block.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/string_pairs.h"
#include "helper_objects/helper_object.h"

class TBlock;
class TConnection;
class TNotifyHolder;
class TStructVar;
class TVar;

// Result codes of installing and applying the structure.
enum : int32_t {
  vsrDone = 0,
  vsrRenamed = 1,       // installed (or matched) under another type name
  vsrNoTypeName = 2,
  vsrModelRefused = 3,
  vsrNoStructure = 4,   // no structure (or no object)
  vsrNoBlock = 5,       // no block of a kind that takes a structure
  vsrNoSignals = 6,     // the first two variables are not signals
  vsrPortNeedsOne = 7,  // a port takes exactly one variable
  vsrPortFailed = 8,    // the port could not take the variable
};

// Flags of a variable added to a set beyond the variable flags byte: a
// free name is made when the name is taken.
inline constexpr int32_t kVarSetUniqueName = 0x10000;

// A variable as a set adds it: the type letter ('{': the scheme type of
// that name, seen through `typeRenames` when given; 'M' is refused, matrices
// come from `arrayDepth`), named by `nameText` (an identifier and a remark),
// with the variable flags and the default text parsed when given. Null when
// it cannot be made. The caller owns it.
TVar* NewVarSetVariable(const char* nameText, char typeLetter, const std::string& structName,
                        int32_t flags, int32_t arrayDepth, const char* defaultText,
                        const TStringPairs* typeRenames);

class TVarsHelper : public THelperObject {
 public:
  TVarsHelper();
  ~TVarsHelper() override;

  // --- Building ---
  // The structure, made empty when there is none.
  TStructVar& EnsureStructure();
  // Inserts the variable NewVarSetVariable makes (through the object's type
  // renames) at the index (out of range: appends); a taken name fails
  // unless kVarSetUniqueName asks for a free one. The index it got, or -1.
  int32_t AddVar(int32_t index, const char* nameText, char typeLetter,
                 const std::string& structName, int32_t flags, int32_t arrayDepth,
                 const char* defaultText);
  // The type as display lines: the matrix words count levels, another line
  // names the type (or a structure type).
  int32_t AddVarByTypeText(int32_t index, const char* nameText, const std::string& typeText,
                           int32_t flags, const char* defaultText);
  // One variable line of the scheme text form inserted at the index.
  int32_t AddVarByDescr(int32_t index, const std::string& text);
  // The structure read from a text ("struct", "type" name and a list, or a
  // bare list); true when read without errors.
  bool CreateByDescr(const std::string& text);
  // The auto-connections read from a text ("auto" and a section, or the
  // lines alone); true when read without errors.
  bool CreateAutoConnsByDescr(const std::string& text);
  // Copies of the block's structure and (when asked) auto-connections;
  // both rename lists emptied.
  void SetStructAndNotify(TStructVar* structure, const TNotifyHolder* autoConns);
  // One variable: the value the plain connection carries, renamed when a
  // name is given.
  void SetFromConn(TConnection* connection, const char* nameText);
  // -1 when the same pair is listed already.
  int32_t AddAutoConn(const std::string& var, const std::string& target);
  // The target of the first description of the variable, or null.
  const char* FindAutoConn(const std::string& var) const;
  // The variable at the index (-1: the whole structure), or null.
  TVar* VarAt(int32_t index) const;

  // --- The scheme ---
  bool InstallStruct(int32_t& code);
  bool ApplyToBlock(TBlock* block, int32_t& code);
  // Equal structures and, unless the flags leave them out, equal
  // auto-connection lists.
  bool Compare(TVarsHelper& other, int32_t flags);

  // --- The helper object: commands 7 empty all, 8 delete a field, 9
  // delete an auto-connection, 10 and 11 empty the rename lists; integer
  // properties 0 field count, 1 auto-connection count, 2 depth, 12 a
  // field's flags; string properties 3 type name, 4 and 5 an
  // auto-connection's variable and target, 6 set the type name, 13 the
  // type signature, 14 a field's name, 15 set a field's remark ---
  int32_t TypeCode() const override { return hocVarSet; }
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  int32_t GetInt(int32_t id, int32_t index) override;
  void SetInt(int32_t id, int32_t index, int32_t value) override;
  const char* GetStr(int32_t id, int32_t index) override;
  void SetStr(int32_t id, int32_t index, const char* text) override;
  void StructRenamed(const std::string& oldName, TStructVar* newType) override;

  std::unique_ptr<TStructVar> Structure;  // null until first needed
  std::unique_ptr<TNotifyHolder> AutoConns;
  TStringPairs TypeRenames;
  TStringPairs VarRenames;

 protected:
  // Makes `variable` (owned from now on) the port block's variable.
  virtual void SetPortVariable(TBlock* port, TVar* variable);

 private:
  TNotifyHolder& EnsureAutoConns();
  // Auto-connections whose two variables are not both fields of fitting
  // types, or whose variable is neither input nor output, go.
  void DropUnfitAutoConns();
  const TStringPairs* ActiveTypeRenames() const;
  std::string typeText_;  // the last type signature handed out
  std::string fieldName_;  // the last field name handed out
};
