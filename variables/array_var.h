#pragma once
// TArrayVar: the matrix variable (type letter 'M'). Its value is a
// two-dimensional matrix of elements of one kind, described by an element
// variable that the matrix variable owns (any kind: a plain kind, a string, a
// structure or a matrix again). A matrix with the one-index mark is a
// one-index array: one row, addressed by one index k meaning element (0, k).
//
// The matrix cell (16 bytes in the block data area, read by model libraries
// at fixed places; it may be unaligned, so it is read and written with
// memcpy):
//   bytes 0-7   pointer to the matrix block, null for an empty matrix
//   bytes 8-15  pointer to the owning TArrayVar (set by InitValue,
//               RebindValue and TakeValueAsDefault)
// The matrix block, one heap block per non-empty value, owned by the cell:
//   bytes 0-3   int32 rows
//   bytes 4-7   int32 columns
//   bytes 8 on  rows x columns element cells, row by row, each of the
//               element's ValueSize bytes
// Element (i, j), counted from 0, lies at block + 8 + size * (j + i * columns).
// A matrix has either no block (0 x 0) or at least one row and one column.
// The whole block (header included) stays below 2 GiB.

#include <cstdint>
#include <string>

#include "variables/var.h"

inline constexpr int32_t MatrixCellSize = 16;
inline constexpr int32_t MatrixCellBlockOffset = 0;
inline constexpr int32_t MatrixCellOwnerOffset = 8;
inline constexpr int32_t MatrixHeaderSize = 8;

class TArrayVar;

// The matrix block of a cell, or null.
unsigned char* MatrixBlockOf(const void* cell);
void SetMatrixBlock(void* cell, void* block);
// The variable that the cell names as its owner.
TArrayVar* MatrixOwnerOf(const void* cell);
void SetMatrixOwner(void* cell, TArrayVar* owner);
// The first element cell and the size of the matrix in the cell; null and
// 0 x 0 for an empty matrix (or a null cell). `rows` and `columns` may be null.
unsigned char* MatrixDims(const void* cell, int32_t* rows, int32_t* columns);

class TArrayVar : public TVar {
 public:
  // No element, 0 x 0, not one-index.
  TArrayVar();
  // Takes the element over.
  explicit TArrayVar(TVar* element);
  TArrayVar(const std::string& name, int32_t defRows, int32_t defColumns, TVar* element);
  ~TArrayVar() override;

  int32_t DefRows = 0;  // size of the default value
  int32_t DefColumns = 0;
  uint8_t OneIndex = 0;     // 1: a one-index array (text word "oneindex")
  TVar* Element = nullptr;  // owned; describes every element

  // Deletes the current element and takes `element` over (may be null).
  void SetElement(TVar* element);

  // Changes the size of the value in `cell`. A size with fewer than one row
  // or column makes the matrix empty. Cells present in both sizes keep their
  // bytes (moved without element calls), new cells get the element's
  // InitValue, dropped cells its ReleaseValue. False, with nothing changed,
  // when the new block (header included) would not fit 32 bits, or when a
  // non-empty size is asked without element, or when the new size with its
  // elements' defaults would take more than MaxVarValueBytes (a limit no
  // size from outside input can get past). Running out of memory is fatal
  // (the out-of-memory message, then its exception).
  bool ResizeValue(void* cell, int32_t rows, int32_t columns);
  // The element cell (i, j) of the value in `cell`; null outside the matrix.
  unsigned char* ElementCell(void* cell, int32_t row, int32_t column);

  // --- Type ---
  char TypeLetter() const override { return 'M'; }
  std::string TypeText() const override;
  int32_t ValueSize() const override { return MatrixCellSize; }
  bool IsPlain() const override { return false; }
  QString TypeDisplayText() const override;
  TVar* FindByPath(const char* rest, int32_t* indices, uint8_t& mode, int32_t count) override;

  // --- Values in cells ---
  void InitValue(void* cell) override;
  void RebindValue(void* cell) override;
  void ReleaseValue(void* cell) override;
  void ResetToDefault(void* cell) override;
  void TakeValueAsDefault(void* cell) override;
  void* CellAddress(const int32_t* indices, bool grow, void* cell, int32_t remaining) override;
  void PathText(const int32_t* indices, int32_t count, std::string& out) override;
  // Matrices are not ordered: neither greater nor less.
  void OrderValues(void* a, void* b, bool& greater, bool& less, TVar* bVar) override;
  void ClearSignals(void* cell) override;

  // --- Default ---
  // A default whose size with its elements' defaults would take more than
  // MaxVarValueBytes is refused and counted (value_limits.h); the old
  // default stays.
  void ParseDefaultText(const std::string& text) override;
  std::string DefaultText() override;

  // --- Structure ---
  int32_t StructDepth() const override;
  int32_t Depth() const override;
  int32_t IndexCount() const override { return OneIndex ? 1 : 2; }
  bool UsesStructType(const std::string& name) override;
  int64_t DefaultValueBytes() override;
  int64_t DefaultTextBytes(const std::string& text) override;
  int64_t ExpandedVarCount() const override;
  TVar* Clone() override;
  bool SameSignature(TVar* other) override;
  bool SameType(TVar* other) override;
  bool SameAs(TVar* other, uint32_t mask) override;
  void ReplaceStructType(const std::string& name, TStructVar* type) override;
  void RemoveStructType(const std::string& name) override;
  void SetDirLetter(uint8_t letter) override;
  void SetFlagByte(uint8_t value) override;

  // --- Forms ---
  // The common record, then int32 default columns, int32 default rows, the
  // one-index byte, the element's type letter and the element's record. A
  // default beyond MaxVarValueBytes fails the load.
  bool SaveBin(TBaseIO* stream) override;
  std::string DescriptionText() override;
  bool SetOneIndexMark() override;
  void CollectStructs(TStructHolder* holder, bool skipSelf) override;

  // --- Values as texts ---
  // The size only: "[]", "[columns]" for a one-index array of one row, else
  // "[rows,columns]".
  std::string FormatValuePrec(void* cell, int32_t precision) override;
  // The size-and-fill form "[rows,columns] element text". A size beyond
  // MaxVarValueBytes changes nothing and tells the user.
  void ParseValue(void* cell, const std::string& text) override;
  // "{}", "{1, 2, 3}" for a one-index array of one row, "{{1, 2}, {3, 4}}".
  std::string FormatValue(void* cell, bool quoted) override;
  // The empty text (0 x 0), the size-and-fill form or the brace form.
  void ParseValueFull(void* cell, const std::string& text, bool quoted) override;

  // --- Values in streams ---
  // int32 element size, rows, columns, rows x columns, then the elements:
  // plain ones in one run, others each in its own value form.
  bool SaveValueBin(void* cell, TBaseIO* stream) override;
  bool LoadValueBin(void* cell, TBaseIO* stream) override;
  bool CompareValues(void* cell, TBaseIO* stream, double tolerance) override;

  // --- Remarks ---
  bool HasRemarkText() override;
  bool Translate(TVarTranslation& translation, const std::string& path) override;
  void ResetOutputValue(void* cell) override;

 private:
  // A value text's size within MaxVarValueBytes; otherwise the user is told.
  bool FitsOrTell(int32_t rows, int32_t columns);
  // The bytes of rows x columns elements that each take `fill`.
  int64_t FilledBytes(int32_t rows, int32_t columns, const std::string& fill);
  void ParseBraceForm(void* cell, const std::string& text, size_t position);
  // Reads one item of the brace form into element (row, column) and adds
  // what it made the element take to `total` (the value's bytes). A value
  // that grows beyond MaxVarValueBytes stops there: that element goes back
  // to its default, the user is told, and the answer is false.
  bool ParseElementItem(void* cell, int32_t row, int32_t column, const std::string& text,
                        size_t from, size_t to, int64_t& total);
};

// Registers the matrix kind with the variable factory: NewVarOfType('M')
// makes an empty TArrayVar and VarFromTypeString wraps elements in one. Done
// once at start-up (also when this unit is linked in); repeating it is
// harmless.
void RegisterArrayVarKind();
