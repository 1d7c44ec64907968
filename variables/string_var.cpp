/*
 * Keeps text values in cells that hold one pointer to a zero-terminated heap buffer, with null for
 * an empty text. Setting, parsing, resetting and releasing all end in SetStringValue, which copies
 * the new text, frees the old buffer and stores the new pointer, so each cell owns its own buffer.
 * LoadValueBin swaps the buffer itself once the stream has been read. InitValue must come first on
 * raw memory, because the other operations take the cell's bytes for a valid pointer. Translation
 * changes the default text and leaves the cells alone.
 */
#include "variables/string_var.h"

#include "variables/value_limits.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "foundation/binary_values.h"
#include "foundation/c_escapes.h"
#include "foundation/number_texts.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translation_problems.h"
#include "variables/huge_double.h"
#include "variables/type_letters.h"
#include "variables/var_factory.h"
#include "variables/var_translation.h"

namespace {

char* LoadPointer(const void* cell) {
  char* p = nullptr;
  // The pointer is copied as bytes, so the cell need not be aligned. A null cell reads as an empty
  // text.
  if (cell) std::memcpy(&p, cell, sizeof p);
  return p;
}

void StorePointer(void* cell, char* p) {
  if (cell) std::memcpy(cell, &p, sizeof p);
}

// A new buffer holding `count` bytes and a terminator; null (after the
// out-of-memory message) when memory runs out.
char* NewBuffer(const char* bytes, size_t count) {
  // The buffer must come from malloc, because the cells give it back with std::free.
  char* buffer = static_cast<char*>(std::malloc(count + 1));
  if (!buffer) {
    OutOfMemoryMsg(false);
    return nullptr;
  }
  std::memcpy(buffer, bytes, count);
  buffer[count] = '\0';
  return buffer;
}

std::string CellText(const void* cell) {
  const char* text = LoadPointer(cell);
  return text ? std::string(text) : std::string();
}

TVar* MakeStringVar(const std::string&, TStructHolder*, bool) { return new TStringVar(); }

}  // namespace

void RegisterStringVarKind() { RegisterVarKind('A', &MakeStringVar); }

// ------------------------------------------------------------ cell access

const char* TStringVar::StringValue(const void* cell) { return LoadPointer(cell); }

void TStringVar::SetStringValue(void* cell, const char* text) {
  if (!cell) return;
  // The text may lie in the old buffer (a cell copied onto itself): it is
  // copied before that buffer is freed.
  char* buffer = (text && *text) ? NewBuffer(text, std::strlen(text)) : nullptr;
  // When NewBuffer returned null for lack of memory, the old text goes all the same and the cell
  // ends up empty.
  std::free(LoadPointer(cell));
  StorePointer(cell, buffer);
}

bool TStringVar::StringValueEquals(const void* cell, const char* text) {
  const char* value = LoadPointer(cell);
  if (!value) value = "";
  if (!text) text = "";
  return std::strcmp(value, text) == 0;
}

int32_t TStringVar::CompareStringValues(const void* cell, const char* text) {
  const char* value = LoadPointer(cell);
  if (!value) value = "";
  if (!text) text = "";
  const int r = std::strcmp(value, text);  // compares as unsigned char
  // strcmp promises only the sign of its result, so it is brought to -1, 0 or 1: "a" against "c"
  // gives -1.
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// ------------------------------------------------------------------- kind

QString TStringVar::TypeDisplayText() const { return VarTypeDisplayName('A', false); }

void TStringVar::InitValue(void* cell) {
  // ParseValue ends in SetStringValue, which frees whatever the cell points at. The pointer must
  // be null first, or stray bytes would be freed as a buffer.
  StorePointer(cell, nullptr);
  ParseValue(cell, DefText);
}

void TStringVar::ReleaseValue(void* cell) { SetStringValue(cell, nullptr); }

int64_t TStringVar::DefaultValueBytes() { return DefaultTextBytes(DefText); }

// An empty text costs the cell alone, as no buffer is made for it; "abc" adds HeapBlockBytes(4),
// three characters and the terminator.
int64_t TStringVar::DefaultTextBytes(const std::string& text) {
  // Each value owns a heap block of its own for the characters.
  return ValueSize() + (text.empty() ? 0 : HeapBlockBytes(static_cast<int64_t>(text.size()) + 1));
}

void TStringVar::ResetToDefault(void* cell) {
  ReleaseValue(cell);
  ParseValue(cell, DefText);
}

void TStringVar::TakeValueAsDefault(void* cell) { DefText = CellText(cell); }

TVar* TStringVar::Clone() {
  return CloneInto([]() -> TTextDefaultVar* { return new TStringVar(); });
}

// ----------------------------------------------------------------- values

double TStringVar::ValueAsDouble(void* cell) {
  const char* text = LoadPointer(cell);
  if (!text) return 0.0;
  // Only the first character is tested, so "?" and "?5" both give the huge value. ValueAsInt has
  // no such case and passes the text to TextToSigned.
  if (*text == '?') return HugeDouble;
  return TextToDouble(text);
}

int32_t TStringVar::ValueAsInt(void* cell) {
  const char* text = LoadPointer(cell);
  return text ? TextToSigned(text) : 0;
}

bool TStringVar::ValueIsTrue(void* cell) {
  const char* text = LoadPointer(cell);
  // Truth follows the integer reading, so a text that is not empty is still false when
  // TextToSigned gives 0 for it.
  return text && TextToSigned(text) != 0;
}

std::string TStringVar::FormatValuePrec(void* cell, int32_t) { return CellText(cell); }

void TStringVar::ParseValue(void* cell, const std::string& text) {
  // The text is passed as C characters, so anything after an embedded zero byte is dropped.
  SetStringValue(cell, text.c_str());
}

std::string TStringVar::FormatValue(void* cell, bool quoted) {
  if (!quoted) return CellText(cell);
  return '"' + EscapeCText(CellText(cell), false, nullptr) + '"';
}

void TStringVar::ParseValueFull(void* cell, const std::string& text, bool quoted) {
  // The size test keeps a lone quote, which is both front and back, from counting as a pair; it is
  // stored as it stands. A text of "ab" with its quotes has size 4, and substr(1, 2) takes out ab.
  if (quoted && text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    ParseValue(cell, UnescapeCText(text.substr(1, text.size() - 2)));
    return;
  }
  ParseValue(cell, text);
}

bool TStringVar::SaveValueBin(void* cell, TBaseIO* stream) {
  if (!cell || !stream) return false;
  return IOWriteCheckedUtf8(stream, CellText(cell));
}

bool TStringVar::LoadValueBin(void* cell, TBaseIO* stream) {
  if (!cell || !stream) return false;
  int32_t count = 0, again = 0;
  if (!IOReadInt(stream, count) || !IOReadInt(stream, again)) return false;
  // The length is stored twice. Copies that differ, or a negative length, are refused before the
  // cell is touched.
  if (count != again || count < 0) return false;
  std::string bytes;
  // The bytes are read before the old text goes, so a short read leaves the
  // cell as it was. IOReadBytes checks the count against the stream first.
  if (count > 0 && !IOReadBytes(stream, count, bytes)) return false;
  std::free(LoadPointer(cell));
  StorePointer(cell, nullptr);
  if (count == 0) return true;
  char* buffer = NewBuffer(bytes.data(), bytes.size());
  // If the buffer could not be made, the cell holds null, an empty text, and the load reports
  // failure.
  StorePointer(cell, buffer);
  return buffer != nullptr;
}

bool TStringVar::CompareValues(void* cell, TBaseIO* stream, double) {
  if (!cell || !stream) return false;
  int32_t count = 0, again = 0;
  if (!IOReadInt(stream, count) || !IOReadInt(stream, again)) return false;
  const char* current = LoadPointer(cell);
  const size_t length = current ? std::strlen(current) : 0;
  // A different length settles the answer before the characters are read, so the stream is then
  // left in front of them.
  if (count != again || count < 0 || static_cast<size_t>(count) != length) return false;
  // Two empty texts are equal; returning here also keeps a null pointer away from memcmp.
  if (count == 0) return true;
  std::string bytes;
  if (!IOReadBytes(stream, count, bytes)) return false;
  return std::memcmp(bytes.data(), current, length) == 0;
}

// ------------------------------------------------------------ translation

bool TStringVar::HasRemarkText() { return !DefText.empty(); }

bool TStringVar::Translate(TVarTranslation& translation, const std::string& path) {
  // The base class goes first, and its result is what the paths that leave the default alone
  // return, so a change made there is not lost.
  bool changed = TVar::Translate(translation, path);
  // Numbers and punctuation are never offered for translation.
  if (!ScanNumberText(DefText.c_str())) return changed;
  std::string translated;
  int32_t row = -1;
  const bool found =
      translation.ProcessText(VarStringDefaultTextKind, DefText, path, translated, row);
  // While collecting, the ProcessText call was all that was needed, and the default text stays as
  // it is.
  if (translation.Collecting()) return changed;
  if (found) {
    // A translation equal to the present text is no change, so neither BeginOwnerChange nor
    // SetChanged is called for it.
    if (translated == DefText) return changed;
    // This comes before the assignment, while DefText still holds the old text.
    translation.BeginOwnerChange();
    DefText = translated;
    translation.SetChanged();
    return true;
  }
  // A row still at -1 means that ProcessText gave none, so there is no row to report the missing
  // translation against.
  if (row != -1 && translation.CollectsProblems())
    translation.ReportMissingTranslation(VarStringDefaultTextKind, DefText, row, path);
  return changed;
}
