#pragma once
// TStructVar: the structure kind (type letter '{'), an ordered list of
// fields, each a variable of any kind. One class serves as a block's
// variable list (anonymous: no type name), as a structure-typed field, and
// as a structure type kept by a TStructHolder.
//
// Value layout (model libraries read it at fixed offsets): the structure's
// 8-byte cell holds the address of its value block, or null when it has no
// fields. The block holds the fields' cells in field order, one directly
// after the other, with no alignment and no padding; an empty entry takes
// no room. Cells may therefore be unaligned and are read and written with
// memcpy.

#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/compact_vector.h"
#include "foundation/dual_string.h"
#include "variables/var.h"

class TStructHolder;
class TVarConnector;

class TStructVar : public TVar {
 public:
  // An empty anonymous structure.
  TStructVar();
  // Both names, then SetFieldCount(fieldCount).
  TStructVar(const std::string& name, const std::string& typeName, int32_t fieldCount);
  ~TStructVar() override;

  // Empty for an anonymous structure, else the structure type's name.
  TDualString TypeName;

  // --- Field list (every change but SetFieldCount ends with Relayout) ---
  int32_t FieldCount() const { return static_cast<int32_t>(fields_.size()); }
  // Deletes every field and makes `count` empty entries; no Relayout (the
  // caller fills the entries with ReplaceField).
  void SetFieldCount(int32_t count);
  // Makes the field's name unique, then appends it.
  void AppendField(TVar* field);
  // Inserts before the entry at `index`; an index outside the list appends.
  // The name is made unique first.
  void InsertField(int32_t index, TVar* field);
  // InsertField(0, first), then InsertField(1, second), with the layout
  // shifted rather than made again: for a laid-out list.
  void InsertTwoFieldsInFront(TVar* first, TVar* second);
  void DeleteField(int32_t index);
  void DeleteFieldByName(const std::string& name);
  // Deletes the old field and stores `field` (null: an empty entry); no name
  // check. Out of range does nothing (and `field` stays the caller's).
  void ReplaceField(int32_t index, TVar* field);
  // Nothing when `from` is out of range or `to` negative; `to` beyond the
  // end means the last place.
  void MoveField(int32_t from, int32_t to);
  // Moves the field named `movedName` to the place of the field named
  // `targetName` (to place 0 for an empty target name).
  void MoveFieldByName(const std::string& targetName, const std::string& movedName);
  // Swaps the field named by entry i into place i, for each i below both
  // counts; an unknown name leaves place i as it is.
  void ReorderFields(const QStringList& names);
  TVar* GetField(int32_t index) const;
  // The first field whose name equals the text exactly, or -1.
  int32_t IndexOfField(std::string_view name) const;
  TVar* FindFieldByChars(const char* name) const;
  // Clears the list, then adds the names of the present fields in order.
  void FieldNames(QStringList& names) const;
  // The field's remark; empty for an index out of range.
  std::string FieldRem(int32_t index) const;
  void SetFieldRem(int32_t index, const char* text);  // empty or null removes it
  // At least two fields, and the first two are signals ('S').
  bool StartsWithTwoSignals() const;
  // The wanted name, or, when a field has it, its base followed by one more
  // than the largest trailing number among fields with that base.
  std::string UniqueFieldName(const std::string& wanted) const;
  // A copy with the same names, clones of the fields and the attributes.
  TStructVar* CloneStruct();

  // --- Layout ---
  // Offsets, value size and plain flag from the fields.
  void Relayout();
  int32_t FieldOffset(int32_t index) const;  // -1 for an empty entry or out of range
  int32_t BlockSize() const { return blockSize_; }
  // The value block holds no pointers and no signals: it may be copied as
  // bytes.
  bool PlainBlock() const { return plainBlock_ != 0; }
  // The value block that a structure cell points at (null when none).
  static uint8_t* ValueBlock(const void* cell);

  // --- Paths and connectors ---
  // Resolves a path text below this (root) structure into the connector.
  void ResolvePath(const std::string& pathText, TVarConnector& connector);
  // The value address the connector names below the root cell; in mode 1
  // remembered for that cell. `grow` lets matrices grow to reach indices.
  void* ValuePtrByConnector(TVarConnector& connector, void* cell, bool grow = false);
  // The field at the connector's first index, or null.
  TVar* FieldByConnector(const TVarConnector& connector) const;
  // PathText with the choice to leave out the first '.'.
  void PathTextFrom(const int32_t* indices, int32_t count, bool noDot, std::string& out);

  // --- One field's value ---
  void* FieldCellAddress(int32_t index, void* cell) const;
  void ResetFieldToDefault(int32_t index, void* cell);
  void TakeFieldValueAsDefault(int32_t index, void* cell);

  // --- Comparisons ---
  // A structure with the same type name and field count whose field pairs
  // are SameType (two empty entries match).
  bool SameTypeAs(TVar* other);
  // The same field count and each pair SameSignature (two empty entries
  // match).
  bool SameLayout(TStructVar* other);
  // The same field count, equal TypeText and equal field names in order.
  bool SameShape(TStructVar* other);

  // --- Text lists ---
  // Nothing for a structure without fields; else the keyword line, "begin",
  // each field's line with its default, "end". A field that throws is
  // reported (for `blockId` when given) and marked; the rest is skipped.
  bool SaveFieldsText(TBaseIO* stream, int32_t indent, const std::string& keyword,
                      std::optional<int32_t> blockId = std::nullopt);

  // --- Filling from a reader (scheme_files/var_text_reader.h,
  // var_binary_reader.h) ---
  // Deletes every field and starts a fill: the fields placed until
  // EndFieldFill go in without a layout each. `expected` (a stored count)
  // takes room for at most a few fields at once: a count read from outside
  // input must not allocate before its fields are there.
  void BeginFieldFill(int32_t expected = 0);
  // Stores a field read (null: an empty entry) at `index` (-1 or out of
  // range: appended): within a fill as it is, without a name check or a
  // layout; outside one as InsertField does.
  void PlaceReadField(int32_t index, TVar* field);
  // Ends a fill with one layout for the whole list; `fitRoom` gives back
  // the room taken for more fields than the list holds.
  void EndFieldFill(bool fitRoom);

  // --- TVar ---
  char TypeLetter() const override { return '{'; }
  std::string TypeText() const override;
  std::string StructTypeName() const override;
  bool IsEmptyStruct() const override { return fields_.empty(); }
  int32_t ValueSize() const override { return 8; }
  bool IsPlain() const override { return false; }
  QString TypeDisplayText() const override;
  TVar* FindByPath(const char* rest, int32_t* indices, uint8_t& mode, int32_t count) override;
  void InitValue(void* cell) override;
  void RebindValue(void* cell) override;
  void ReleaseValue(void* cell) override;
  void ResetToDefault(void* cell) override;
  void TakeValueAsDefault(void* cell) override;
  void* CellAddress(const int32_t* indices, bool grow, void* cell, int32_t remaining) override;
  void PathText(const int32_t* indices, int32_t count, std::string& out) override;
  void OrderValues(void* a, void* b, bool& greater, bool& less, TVar* bVar) override;
  void ClearSignals(void* cell) override;
  void ParseDefaultText(const std::string& text) override;
  std::string DefaultText() override;
  int32_t StructDepth() const override;
  int32_t Depth() const override;
  bool UsesStructType(const std::string& name) override;
  int64_t DefaultValueBytes() override;
  int64_t DefaultTextBytes(const std::string& text) override;
  // Kept up to date by Relayout, so asking costs nothing.
  int64_t ExpandedVarCount() const override { return expandedVars_; }
  TVar* Clone() override { return CloneStruct(); }
  bool SameSignature(TVar* other) override;
  bool SameType(TVar* other) override { return SameTypeAs(other); }
  bool SameAs(TVar* other, uint32_t mask) override;
  void ReplaceStructType(const std::string& name, TStructVar* type) override;
  void RemoveStructType(const std::string& name) override;
  void SetDirLetter(uint8_t letter) override;
  void SetFlagByte(uint8_t value) override;
  bool SaveBin(TBaseIO* stream) override;
  std::string DescriptionText() override;
  bool SaveText(TBaseIO* stream, int32_t indent, int32_t depth) override;
  void CollectStructs(TStructHolder* holder, bool skipSelf) override;
  void FillDescription(ZPX_VARDESCRIPTION* record) override;
  std::string FormatValuePrec(void* cell, int32_t precision) override;
  void ParseValue(void* cell, const std::string& text) override;
  std::string FormatValue(void* cell, bool quoted) override;
  void ParseValueFull(void* cell, const std::string& text, bool quoted) override;
  bool SaveValueBin(void* cell, TBaseIO* stream) override;
  bool LoadValueBin(void* cell, TBaseIO* stream) override;
  bool CompareValues(void* cell, TBaseIO* stream, double tolerance) override;
  bool HasRemarkText() override;
  bool Translate(TVarTranslation& translation, const std::string& path) override;

 private:
  // Gives a field a name free among the fields (renamed only on a clash).
  void KeepFieldNameUnique(TVar* field) const;
  // Stores a field whose name is unique already, without the layout.
  void PlaceFieldWithoutLayout(int32_t index, TVar* field);
  // Applies a value operation to every field's cell of the value at `cell`.
  void ForEachFieldValue(void* cell, void (TVar::*op)(void*));
  enum class TPieceUse { Value, ValueFull, Default };
  void ClearFields();
  void ParsePieces(void* cell, const std::string& text, TPieceUse use);
  bool SaveFieldLines(TBaseIO* stream, int32_t indent, int32_t fieldDepth,
                      std::optional<int32_t> blockId, int32_t errorCode);

  std::vector<TVar*> fields_;     // owned; an entry may be null
  TCompactVector<int32_t> offsets_;  // one per entry; -1 for an empty entry
  int32_t blockSize_ = 0;
  uint8_t plainBlock_ = 1;
  // Set during a fill: fields go in without a layout each.
  bool readingList_ = false;
  int64_t expandedVars_ = 1;  // this structure and everything its fields hold
};

// Makes the structure kind known to the variable factory: NewVarOfType('{')
// and the structures of type-letter strings. The program calls it once at
// start-up, before any variable is made; calling it again does no harm.
void RegisterStructVarKind();
