/*
 * Builds the line-by-line type text from a letter, flags and depth, and parses such a text back
 * into those values. Both directions take the matrix and array words from the same two functions,
 * so a text can be read back only while the interface language that wrote it is in use. The
 * exported narrow and wide functions are thin wrappers: wide input is converted to UTF-8 first, so
 * one builder and one parser serve both.
 */
#include "service_api/var_type_texts.h"

#include <QString>

#include <cstdlib>

#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"
#include "service_api/model_text_results.h"
#include "service_api/zpx_model_api.h"
#include "variables/type_letters.h"

namespace {


// Parses first and writes afterwards, so a text that fails to parse leaves all outputs as they
// were. Each output pointer may be null, and the structure name is allocated only when the caller
// asks for it.
template <class TChar>
int32_t StoreTypeTextParams(const std::string& text, char* letter, TChar** structName,
                            int32_t* flags, int32_t* depth) {
  TVarTypeTextParams params;
  if (!ParseVarTypeText(text, params)) return 0;
  if (letter) *letter = params.Letter;
  if (flags) *flags = params.Flags;
  if (depth) *depth = params.Depth;
  if (structName) {
    *structName = nullptr;
    // For a type that is not a structure the name stays null, which the caller can tell from a
    // copied string.
    if (params.HasStructName) {
      // The choice must be made at compile time, since the two allocators return different pointer
      // types and only one fits TChar.
      if constexpr (sizeof(TChar) == 1) {
        *structName = AllocModelUtf8(params.StructName, true);
      } else {
        *structName = AllocModelUtf16OfUtf8(params.StructName, true);
      }
    }
  }
  return 1;
}

}  // namespace

// Read on each call, so a change of the chooser texts takes effect at once; the built-in word
// stands in while the entry is empty.
QString VarTypeTextMatrixWord() {
  return VarTypeChooserTexts[0].isEmpty() ? QStringLiteral("Матрица") : VarTypeChooserTexts[0];
}

QString VarTypeTextArrayWord() {
  return VarTypeChooserTexts[1].isEmpty() ? QStringLiteral("Массив") : VarTypeChooserTexts[1];
}

std::string VarTypeTextByParams(char letter, const char* structName, int32_t flags,
                                int32_t depth) {
  if (depth < 0) depth = 0;
  std::string element;
  if (letter == '{') {
    // Returns before any level line is written, so the result is wholly empty whatever the depth.
    if (!structName) return std::string();
    element = structName;
  } else {
    element = UStrToUtf8(VarTypeDisplayName(letter, false));
  }
  std::string text;
  const std::string matrix = UStrToUtf8(VarTypeTextMatrixWord());
  const std::string array = UStrToUtf8(VarTypeTextArrayWord());
  for (int32_t level = 0; level < depth; ++level) {
    // Only the outermost level can be an array. Depth 2 with the array flag gives "Массив",
    // "Матрица" and the element; at depth 0 the flag has no effect.
    text += (level == 0 && (flags & ZPX_VARFLAG_ARRAY)) ? array : matrix;
    text += '\n';
  }
  text += element;
  return text;
}

bool ParseVarTypeText(const std::string& text, TVarTypeTextParams& params) {
  // Collected in a local, so the caller's params stay unchanged when the text names no element.
  TVarTypeTextParams found;
  bool hasLetter = false;
  const QString matrix = VarTypeTextMatrixWord();
  const QString array = VarTypeTextArrayWord();
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    // Accepts lines ending in CR LF, whose leftover CR would otherwise keep the words from
    // matching.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos = end + 1;
    const QString word = Utf8StrToUnicode(line);
    // Level lines are counted wherever they stand. "Массив", "Матрица" and an element line give
    // depth 2 with the array flag; "Матрица" alone gives depth 1 but no letter, so the parse
    // fails.
    if (word == matrix) {
      ++found.Depth;
    } else if (word == array) {
      ++found.Depth;
      found.Flags |= ZPX_VARFLAG_ARRAY;
    } else if (!line.empty()) {
      // The last element line decides, a structure's name with it.
      found.Letter = TypeLetterFromDisplayName(word);
      hasLetter = true;
      found.HasStructName = found.Letter == '{';
      found.StructName = found.HasStructName ? line : std::string();
    }
  }
  if (!hasLetter) return false;
  params = found;
  return true;
}

extern "C" {

char* zpxVarTypeTextByParamsA(int32_t letter, const char* structName, int32_t flags,
                              int32_t depth) {
  return AllocModelUtf8(VarTypeTextByParams(char(letter), structName, flags, depth), true);
}

ZPX_WCHAR* zpxVarTypeTextByParamsW(int32_t letter, const ZPX_WCHAR* structName, int32_t flags,
                                   int32_t depth) {
  // The converted name must outlive the call below, which takes its c_str(). A null name is still
  // passed on as null, because the builder treats it differently from an empty one.
  const std::string name = structName ? WideToUtf8(structName) : std::string();
  const std::string text =
      VarTypeTextByParams(char(letter), structName ? name.c_str() : nullptr, flags, depth);
  return AllocModelUtf16OfUtf8(text, true);
}

int32_t zpxVarParamsByTypeTextA(const char* text, char* letter, char** structName,
                                int32_t* flags, int32_t* depth) {
  // Tested before the call, since building a std::string from a null pointer is undefined.
  if (!text) return 0;
  return StoreTypeTextParams<char>(text, letter, structName, flags, depth);
}

int32_t zpxVarParamsByTypeTextW(const ZPX_WCHAR* text, char* letter, ZPX_WCHAR** structName,
                                int32_t* flags, int32_t* depth) {
  if (!text) return 0;
  return StoreTypeTextParams<char16_t>(WideToUtf8(text), letter, structName, flags, depth);
}

}  // extern "C"
