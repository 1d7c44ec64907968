// TDllFunction: tests, texts and the binary form of a model reference. The
// binding to a loaded library lives with the engine's library manager.

#include "scheme/dll_function.h"

#include "foundation/binary_values.h"
#include "foundation/file_listing.h"
#include "platform/native_file_names.h"

// When both forms are held, the wide one is returned and no UTF-8 is decoded. A string in none of
// these states gives a null QString, which compares equal to an empty one.
QString DualStringText(const TDualString& s) {
  switch (s.State()) {
    case TDualString::StateUtf8: {
      // QString::fromUtf8 takes a leading EF BB BF for a byte-order mark and
      // drops it; in a stored name it is the name's first character.
      const std::string& utf8 = s.RawUtf8();
      QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
      // Searching backwards from position 0 looks only at the beginning. The bytes EF BB BF 61
      // thus become two characters, U+FEFF and "a".
      if (utf8.rfind("\xEF\xBB\xBF", 0) == 0) text.prepend(QChar(0xFEFF));
      return text;
    }
    case TDualString::StateUnicode:
    case TDualString::StateBoth:
      return s.RawUnicode();
    default:
      return QString();
  }
}

bool SameStoredFileName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

namespace {

std::string DllRefUtf8(const TDualString& s) {
  // Stored bytes are returned as they are, since a trip through QString would replace malformed
  // UTF-8 and change what SaveBin writes.
  if (s.State() == TDualString::StateUtf8 || s.State() == TDualString::StateBoth)
    return s.RawUtf8();
  return DualStringText(s).toStdString();
}

bool DllRefSameFile(const TDualString& a, const TDualString& b) {
  return SameStoredFileName(DualStringText(a), DualStringText(b));
}

bool DllRefSameFunc(const TDualString& a, const TDualString& b) {
  return DualStringText(a) == DualStringText(b);
}

// Both complete, equal files (as file names) and equal functions.
bool DllRefCompleteSlotsMatch(const TDllFunctionPair& a, const TDllFunctionPair& b) {
  // Completeness comes first: two unset slots hold equal empty texts and would otherwise count as
  // a match.
  return a.IsComplete() && b.IsComplete() && DllRefSameFile(a.File, b.File) &&
         DllRefSameFunc(a.Func, b.Func);
}

}  // namespace

// Completeness is not asked for here, so two pairs with nothing set are the same, unlike in
// TDllFunction::SameAs.
bool TDllFunctionPair::SameAs(const TDllFunctionPair& other) const {
  return FileNameInUpperCase(DualStringText(File)) == FileNameInUpperCase(DualStringText(other.File)) &&
         DllRefSameFunc(Func, other.Func);
}

TOptionalDllFunction& TOptionalDllFunction::operator=(const TDllFunction& reference) {
  // A slot with only a file or only a function counts as set and is kept. Releasing the object
  // ends the life of what an earlier Get() returned.
  if (!reference.Pair32.IsSet() && !reference.Pair64.IsSet()) {
    reference_.reset();
  } else if (reference_) {
    // Assigned from itself through Get(): nothing to copy.
    if (reference_.get() != &reference) *reference_ = reference;
  } else {
    reference_ = std::make_unique<TDllFunction>(reference);
  }
  return *this;
}

const TDllFunction& TOptionalDllFunction::Get() const {
  // One shared empty object lets Get() return a reference even when nothing is held.
  static const TDllFunction kNoReference;
  return reference_ ? *reference_ : kNoReference;
}

// Half-filled and empty slots take part too, so both slots must agree. Two references that share
// only complete 32-bit names pass SameAs but fail here.
bool TDllFunction::Equals(const TDllFunction& other) const {
  for (int i = 0; i < 2; ++i) {
    if (!DllRefSameFile(Slot(i).File, other.Slot(i).File)) return false;
    if (!DllRefSameFunc(Slot(i).Func, other.Slot(i).Func)) return false;
  }
  return true;
}

bool TDllFunction::SameAs(const TDllFunction& other) const {
  return DllRefCompleteSlotsMatch(Pair32, other.Pair32) ||
         DllRefCompleteSlotsMatch(Pair64, other.Pair64);
}

bool TDllFunction::Uses(const QString& file, const std::string& function) const {
  if (file.isEmpty() || function.empty()) return false;
  const QString func = QString::fromStdString(function);
  for (int i = 0; i < 2; ++i) {
    const TDllFunctionPair& p = Slot(i);
    if (p.IsComplete() && SameStoredFileName(DualStringText(p.File), file) &&
        DualStringText(p.Func) == func)
      return true;
  }
  return false;
}

bool TDllFunction::FileMatches(const TFileMask* mask) const {
  if (!mask) return false;
  return mask->Matches(DualStringText(Pair32.File)) || mask->Matches(DualStringText(Pair64.File));
}

std::string TDllFunction::Describe() const {
  for (int i = 0; i < 2; ++i) {
    const TDllFunctionPair& p = Slot(i);
    if (p.IsComplete()) return DllRefUtf8(p.File) + " @ " + DllRefUtf8(p.Func);
  }
  return "?";
}

std::string TDllFunction::FirstFunctionName() const {
  for (int i = 0; i < 2; ++i) {
    // A function without a file is enough here, whereas Describe skips such a slot.
    if (!Slot(i).Func.IsEmpty()) return DllRefUtf8(Slot(i).Func);
  }
  return std::string();
}

QString TDllFunction::NativeFile() const { return DualStringText(CallSlot().File); }

bool TDllFunction::LoadBin(TBaseIO* stream) {
  // This order is the stored layout and must stay the same as in SaveBin.
  TDualString* parts[] = {&Pair32.File, &Pair32.Func, &Pair64.File, &Pair64.Func};
  for (TDualString* part : parts) {
    std::string text;
    // On failure the parts already read keep their new values and the rest their old ones.
    if (!IOReadUtf8(stream, text)) return false;
    *part = TDualString();
    if (!text.empty()) part->SetUtf8(text);
  }
  return true;
}

bool TDllFunction::SaveBin(TBaseIO* stream) const {
  const TDualString* parts[] = {&Pair32.File, &Pair32.Func, &Pair64.File, &Pair64.Func};
  for (const TDualString* part : parts) {
    // An unset part is written as an empty string, which keeps the number of strings fixed and
    // which LoadBin turns back into an unset part.
    if (!IOWriteUtf8(stream, DllRefUtf8(*part))) return false;
  }
  return true;
}
