#pragma once
// TVar: the abstract base of every variable kind. A variable object describes
// a value (type letter, name, attributes, default, remark); the value itself
// lives in a cell of the block's data area, and every value operation takes
// the address of that cell. The object never owns the cell, only what a cell
// points at for kinds whose values are not plain bytes (created and freed by
// InitValue, ReleaseValue and the other value operations).
//
// Attribute bytes use 1 for yes and 2 for no.
//
// Kinds, letters and cell sizes: 'D' double 8, 'F' float 4, 'I' int32 4,
// 'H' int16 2, 'C' char 1, 'L' logical 1, 'S' signal 1 (the plain kinds),
// 'M' matrix 16, 'A' string 8, 'V' run-time type 16, '{' structure 8. Cells
// of a structure follow one another without gaps, so cells may be unaligned:
// they are read and written with memcpy.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/base_io.h"
#include "foundation/dual_string.h"
#include "foundation/small_object_pool.h"
#include "variables/shared_var_rem.h"

class TStructHolder;
class TStructVar;
struct ZPX_VARDESCRIPTION;
class TDoubleCompare;
class TVarTranslation;

// Mask bits of TVar::SameAttributes and SameAs; 0 compares everything.
enum : uint32_t {
  VarSameType = 0x01,          // type letters
  VarSameName = 0x02,          // names (UTF-16, case-sensitive)
  VarSameDefault = 0x04,       // type letter and default (SameAs only)
  VarSameDirClass = 0x08,      // input, output or internal, menu mark ignored
  VarSameMenuAndHide = 0x10,   // menu marks and visibility
  VarSameRun = 0x20,           // run marks
  VarSameRemark = 0x40,        // remarks (UTF-8 bytes; none equals empty)
};

// Path resolution modes of TVar::FindByPath.
enum : uint8_t {
  VarPathFixed = 1,    // only structure fields: the value lies at a fixed place
  VarPathElement = 2,  // passes a matrix element: the address must be computed each time
};

class TVar {
 public:
  // A new variable: internal, run mark 2, shown, multi mark 2, show-remark
  // mark 2, no remark.
  explicit TVar(const std::string& name = std::string());
  virtual ~TVar();
  // Taken from the small-object pool: a scheme holds variables by the
  // thousand.
  static void* operator new(std::size_t bytes) { return TakeSmallObject(bytes); }
  static void operator delete(void* piece, std::size_t bytes) noexcept {
    GiveSmallObject(piece, bytes);
  }
  TVar(const TVar&) = delete;
  TVar& operator=(const TVar&) = delete;

  TDualString Name;
  TSharedVarRem* Rem = nullptr;  // the remark reference, null when none
  // (The flag bytes come last: a derived kind's small default, such as a
  // signal's, takes the room behind them.)
  uint8_t DirLetter = 0;    // 0 internal, 'I'/'i' input, 'O'/'o' output; upper case: menu mark
  uint8_t RunMark = 2;      // 1: a value arriving over a connection runs the receiving model
  uint8_t Visibility = 1;   // 1 shown, 2 hidden
  uint8_t MultiMark = 2;    // 1: several connections (inputs only)
  uint8_t ShowRemMark = 2;  // 1: the remark is shown in place of the name

  // --- Type ---
  virtual char TypeLetter() const = 0;
  // One letter per level: plain kinds, 'A' and 'V' their letter; a matrix 'M'
  // and its element's string ('*' without element); a structure '{', its
  // fields' strings, '}'. Equal strings mean equal value layouts.
  virtual std::string TypeText() const = 0;
  virtual std::string StructTypeName() const;  // UTF-8; empty unless a structure
  virtual bool IsEmptyStruct() const;          // a structure without fields
  virtual int32_t ValueSize() const = 0;
  virtual bool IsPlain() const = 0;            // the value is bytes to copy as they are
  virtual QString TypeDisplayText() const = 0;

  // Resolves the rest of a path text below this variable, writing index ints
  // from `indices` on (at most `count`) and lowering `mode` to VarPathElement
  // where a matrix element is passed. The variable reached, or null.
  virtual TVar* FindByPath(const char* rest, int32_t* indices, uint8_t& mode, int32_t count) = 0;

  // --- Values in cells ---
  virtual void InitValue(void* cell) = 0;       // the default into a fresh cell
  virtual void RebindValue(void* cell);         // keep a value for this new object
  virtual void ReleaseValue(void* cell) = 0;    // free what the cell owns
  virtual void ResetToDefault(void* cell) = 0;
  virtual void TakeValueAsDefault(void* cell) = 0;
  // The address of the value reached from `cell` by `remaining` index ints;
  // null when indices remain at a plain value or an index is out of range
  // (matrices grow instead when asked).
  virtual void* CellAddress(const int32_t* indices, bool grow, void* cell, int32_t remaining) = 0;
  // Appends the display text of a resolved path: the remark when the
  // variable has one and shows it, else the name.
  virtual void PathText(const int32_t* indices, int32_t count, std::string& out);

  // Data copy between kinds (the engine's operations, see
  // value_transfer_services.h).
  virtual void CopyValueFrom(void* cell, void* srcCell, TVar* srcVar);
  virtual bool CompareValueFrom(void* cell, void* srcCell, TDoubleCompare* comparer, TVar* srcVar);
  virtual void OrderValues(void* a, void* b, bool& greater, bool& less, TVar* bVar);
  // Signal values inside the value become 0.
  virtual void ClearSignals(void* cell) = 0;

  // --- Default ---
  virtual void ParseDefaultText(const std::string& text) = 0;
  virtual std::string DefaultText() = 0;

  // --- Structure ---
  virtual int32_t StructDepth() const = 0;  // levels of structures
  virtual int32_t Depth() const = 0;        // levels of matrices and structures
  virtual int32_t IndexCount() const;       // matrix 2, one-index array 1, else 0
  virtual bool UsesStructType(const std::string& name);
  // The bytes a default value takes: the cell and everything the cell owns
  // (a matrix's block and its elements' defaults, a structure's block),
  // held at INT64_MAX instead of overflowing (value_limits.h).
  virtual int64_t DefaultValueBytes();
  // What DefaultValueBytes would give once ParseDefaultText(text) had
  // run, worked out without changing anything (one pass over the text).
  virtual int64_t DefaultTextBytes(const std::string& text);
  // The variables the expanded variable holds: 1, plus a matrix's element
  // and a structure's fields with everything they hold.
  virtual int64_t ExpandedVarCount() const;

  // A new variable of the same kind with the same name, attributes, remark
  // and default; the caller owns it.
  virtual TVar* Clone() = 0;
  // Same type letter, direction letter, run mark and visibility.
  virtual bool SameSignature(TVar* other);
  virtual bool SameType(TVar* other);  // same type letter
  // SameAttributes plus, by VarSameDefault (or mask 0), the same default.
  virtual bool SameAs(TVar* other, uint32_t mask) = 0;
  virtual void ReplaceStructType(const std::string& name, TStructVar* type);
  virtual void RemoveStructType(const std::string& name);
  virtual void SetDirLetter(uint8_t letter);
  virtual void SetFlagByte(uint8_t value);  // the run mark: 1, anything else 2

  // The binary record of the variable (var_forms.h): the common part
  // (name, direction letter, the four marks, remark) that this body writes,
  // followed by the tail of each kind, which the kinds add after calling it.
  // False as soon as one write fails. The scheme readers read the record
  // (scheme_files/var_binary_reader.h).
  virtual bool SaveBin(TBaseIO* stream);

  // The type words that open the variable's text line.
  virtual std::string DescriptionText();
  // Writes the variable's text line at `indent` blanks, ending with CR LF:
  // TextLineHead, then, with `depth` 0, " default " and the default text
  // (quoted and escaped for 'D', 'F' and every kind that is not plain). A
  // non-zero depth writes no default; a structure then writes its fields
  // below the line, depth - 1 levels deep. False when the write fails.
  virtual bool SaveText(TBaseIO* stream, int32_t indent, int32_t depth);
  // The scheme readers read the line (scheme_files/var_text_reader.h).
  // Sets the one-index mark that the text word "oneindex" stands for; false
  // for every kind but the matrix, which has that mark.
  virtual bool SetOneIndexMark();

  // --- Structure types and the service interface (var_service_view.h) ---
  // Adds the named structure types that the variable is or contains and
  // `holder` lacks; with `skipSelf` the variable itself is not added, only
  // what it contains. Matrices forward to their element.
  virtual void CollectStructs(TStructHolder* holder, bool skipSelf);
  // Fills the description record that model libraries read; a null record,
  // or one whose declared size does not reach Rank, is left untouched.
  virtual void FillDescription(ZPX_VARDESCRIPTION* record);

  // --- Values as numbers and texts ---
  virtual double ValueAsDouble(void* cell);
  virtual int32_t ValueAsInt(void* cell);
  virtual bool ValueIsTrue(void* cell);
  virtual std::string FormatValuePrec(void* cell, int32_t precision);  // short value text
  virtual void ParseValue(void* cell, const std::string& text);
  // The full value text; `quoted` asks kinds whose text can hold separators
  // (strings) to quote it.
  virtual std::string FormatValue(void* cell, bool quoted) = 0;
  virtual void ParseValueFull(void* cell, const std::string& text, bool quoted) = 0;
  // A value the user typed: read into the cell only when the whole text is
  // a value of the variable's type (false leaves the cell alone). Kinds
  // whose every text is a value read it as ParseValueFull does.
  virtual bool ParseTypedValue(void* cell, const std::string& text);

  // --- Values in streams ---
  virtual bool SaveValueBin(void* cell, TBaseIO* stream) = 0;
  virtual bool LoadValueBin(void* cell, TBaseIO* stream) = 0;
  // Reads a stored value and compares it with the cell.
  virtual bool CompareValues(void* cell, TBaseIO* stream, double tolerance) = 0;

  // --- Remarks and translation ---
  virtual bool HasRemarkText();  // a non-empty remark (containers: also a member's)
  // Collects or translates the remark; `path` names the variable for the
  // table. True when a text of the variable changed.
  virtual bool Translate(TVarTranslation& translation, const std::string& path);

  // Clears the value of an output (double: the huge double value, signal: 0,
  // matrix: 0 x 0); inputs and internal variables stay.
  virtual void ResetOutputValue(void* cell);

  // --- Non-virtual ---
  std::string GetRem() const;       // empty when none
  const char* RemUtf8() const;      // never null
  const char16_t* RemWide() const;  // never null
  // An empty text removes the remark.
  void SetRem(const std::string& text);
  void ClearRem();
  bool HasRem() const { return Rem != nullptr; }  // even with an empty text

  std::string NameUtf8() const;
  QString NameUnicode() const;
  // The name joined with the remark; the remark quoted when it is shown.
  std::string DisplayName() const;

  bool IsInput() const;
  bool IsOutput() const;

  // The flags byte that models see (var_service_view.h); without the
  // one-index bit, which FillDescription and GetParams add for matrices.
  uint8_t FlagsByte() const;
  // Applies the bits of `flags` that `mask` selects (var_service_view.h).
  void SetFlagsByMask(uint8_t flags, uint8_t mask);
  // The parameters that the service interface reports; every output may be
  // null. The pointers belong to the variable (var_service_view.h).
  void GetParams(const char** nameA, const char16_t** nameW, const char** remarkA,
                 const char16_t** remarkW, const char** structTypeA,
                 const char16_t** structTypeW, uint8_t* flags, char* letter,
                 int32_t* matrixDepth);

  // The attribute words of the text line: "name" and the quoted, escaped
  // name when there is one, then each of "in"/"out", "menu", "run", "hide",
  // "multi", "showrem", and "comment" with the quoted remark that applies,
  // each joined to what precedes it by one blank (so a nameless variable's
  // words begin with a blank).
  std::string AttributeText() const;
  // The text line up to its default: DescriptionText, " oneindex" for a
  // one-index array, a blank and AttributeText.
  std::string TextLineHead();

  bool SameAttributes(TVar* other, uint32_t mask);
  // Direction letter, run mark, visibility, multi mark and the remark with
  // its show mark; not the name.
  void CopyAttributes(const TVar* src);
};
