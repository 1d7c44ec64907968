#pragma once
// The model reference of a block: a library file and a function name for the
// 32-bit and for the 64-bit platform slot.

#include <QString>

#include <memory>
#include <string>

#include "foundation/dual_string.h"

class TFileMask;

class TBaseIO;

struct TDllFunctionPair {
  TDualString File;
  TDualString Func;
  // Both names set.
  bool IsDefined() const { return !File.IsEmpty() && !Func.IsEmpty(); }

  // --- Tests on the stored texts (nothing is expanded) ---
  // File or function set.
  bool IsSet() const { return !File.IsEmpty() || !Func.IsEmpty(); }
  bool IsComplete() const { return IsDefined(); }
  // Files equal ignoring case, functions equal exactly.
  bool SameAs(const TDllFunctionPair& other) const;
};

struct TDllFunction {
  TDllFunctionPair Pair32;
  TDllFunctionPair Pair64;
  bool IsDefined() const { return Pair32.IsDefined() || Pair64.IsDefined(); }

  // --- Slots by index, tests and texts of a reference ---
  // Index 0 is the 32-bit slot, 1 the 64-bit slot; this build calls slot 1.
  static constexpr int NativeSlot = 1;
  TDllFunctionPair& Slot(int index) { return index == 0 ? Pair32 : Pair64; }
  const TDllFunctionPair& Slot(int index) const { return index == 0 ? Pair32 : Pair64; }
  // The slot a call uses: the native one, or the 32-bit one while the
  // native slot names nothing.
  const TDllFunctionPair& CallSlot() const { return Pair64.IsSet() ? Pair64 : Pair32; }
  // Some slot has neither file nor function.
  bool HasEmptySlot() const { return !Pair32.IsSet() || !Pair64.IsSet(); }
  // Both slots: files equal as file names (case ignored), functions exact.
  bool Equals(const TDllFunction& other) const;
  // Some slot complete in both with equal files and functions.
  bool SameAs(const TDllFunction& other) const;
  // Both arguments non-empty and some complete slot names exactly them
  // (the file compared as a file name).
  bool Uses(const QString& file, const std::string& function) const;
  // The file of the 32-bit slot, or else of the 64-bit one, matches the
  // wildcard mask (a slot without file as the empty text); false for no
  // mask.
  bool FileMatches(const TFileMask* mask) const;
  // "file @ function" of the first complete slot (32-bit first), "?" when
  // none is complete.
  std::string Describe() const;
  std::string FirstFunctionName() const;
  // The file of the slot a call uses, as stored.
  QString NativeFile() const;
  // Binary form: four UTF-8 strings (32-bit file and function, 64-bit file
  // and function); an empty string leaves its part unset. Reading stops at
  // the first string that cannot be read.
  bool LoadBin(TBaseIO* stream);
  bool SaveBin(TBaseIO* stream) const;

  // --- Defined by the engine, which owns the model-library manager ---
  // Copies `reference` into this one, completes the native slot from the
  // substitution files when it is empty, and binds: keeps or (re)loads the
  // library in `module` and returns the function's address, or null.
  // `incompatible` and `libraryPath` (UTF-8, expanded) may be null.
  void* Resolve(const TDllFunction& reference, void*& module, bool* incompatible,
                std::string* libraryPath);
  // The expanded library path and function a call would use, substituting
  // when needed, without changing anything or loading; false (outputs
  // untouched) when the native slot is empty and no substitute exists.
  bool NativeNames(QString& file, std::string& function) const;
};

// A model reference that most holders never set (a block's compiler
// module): it takes a pointer until a reference with some name in it is
// assigned, and reads as an empty reference until then.
class TOptionalDllFunction {
 public:
  TOptionalDllFunction() = default;
  TOptionalDllFunction(const TOptionalDllFunction&) = delete;
  TOptionalDllFunction& operator=(const TOptionalDllFunction&) = delete;

  // An empty reference (no slot set) releases the held one.
  TOptionalDllFunction& operator=(const TDllFunction& reference);
  const TDllFunction& Get() const;
  operator const TDllFunction&() const { return Get(); }
  const TDllFunctionPair& CallSlot() const { return Get().CallSlot(); }

 private:
  std::unique_ptr<TDllFunction> reference_;
};

// The text of a dual string as it stands, without converting in place.
QString DualStringText(const TDualString& s);
// Two stored file names equal as file names (letter case ignored).
bool SameStoredFileName(const QString& a, const QString& b);
