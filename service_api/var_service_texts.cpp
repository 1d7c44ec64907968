// Texts about variables for models: type strings, type texts, the text
// description and the parameters. Every variable handle is looked up among
// the variables of the live blocks before it is read.

#include <QString>

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/utf_codec.h"
#include "scheme/block.h"
#include "service_api/service_handles.h"
#include "service_api/var_type_texts.h"
#include "service_api/model_text_results.h"
#include "service_api/zpx_model_api.h"
#include "variables/array_var.h"
#include "variables/struct_var.h"
#include "variables/type_letters.h"
#include "variables/var.h"

namespace {

// The type text of a variable: a line per matrix level, then the element.
bool VarTypeTextOf(TVar* var, std::string& text) {
  const QString matrixWord = VarTypeTextMatrixWord();
  const QString arrayWord = VarTypeTextArrayWord();
  text.clear();
  try {
    // Walks from the outermost matrix inward, one line per level, and picks the word at each level
    // from that level's own index count. A one-index matrix whose elements are two-index matrices
    // of the structure Point gives the array word, the matrix word and then Point.
    while (var && var->TypeLetter() == 'M') {
      text += UStrToUtf8(var->IndexCount() == 1 ? arrayWord : matrixWord);
      text += '\n';
      var = static_cast<TArrayVar*>(var)->Element;
    }
    // A matrix without an element ends the walk at null. The lines gathered so far stay in the
    // text, so callers must drop it when the result is false.
    if (!var) return false;
    if (var->TypeLetter() == '{')
      text += var->StructTypeName();
    else
      text += UStrToUtf8(VarTypeDisplayName(var->TypeLetter(), false));
  } catch (...) {
    // Exceptions stop here because the callers are extern "C" functions that report failure by
    // returning null.
    return false;
  }
  return true;
}

// The text line (and a structure's fields) that the variable's text save
// writes: `flag` is the indentation (negative: none), `option` the depth.
bool VarDescriptionOf(TVar* var, int32_t flag, int32_t option, std::string& text) {
  try {
    TLocalMemIO stream;
    stream.Create(1024, 1024);
    if (!var->SaveText(&stream, flag, option)) return false;
    // The length is the stream position after the save, so the text needs no terminator in the
    // buffer.
    text.assign(stream.Buffer() ? stream.Buffer() : "", size_t(stream.GetPosition()));
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

extern "C" {

char* zpxGetBlockVarTypeStringA(void* block) {
  TBlock* b = ServiceBlock(block);
  // A block can exist without a variable structure, so both are tested before the type text is
  // read.
  if (!b || !b->VarStruct) return nullptr;
  return AllocModelUtf8(b->VarStruct->TypeText(), true);
}

ZPX_WCHAR* zpxGetBlockVarTypeStringW(void* block) {
  TBlock* b = ServiceBlock(block);
  if (!b || !b->VarStruct) return nullptr;
  return AllocModelUtf16OfUtf8(b->VarStruct->TypeText(), false);
}

char* zpxCreateVarTypeStringA(void* var) {
  TVar* v = ServiceVar(var);
  return v ? AllocModelUtf8(v->TypeText(), true) : nullptr;
}

ZPX_WCHAR* zpxCreateVarTypeStringW(void* var) {
  TVar* v = ServiceVar(var);
  return v ? AllocModelUtf16OfUtf8(v->TypeText(), true) : nullptr;
}

char* zpxCreateVarTypeTextA(void* var) {
  TVar* v = ServiceVar(var);
  std::string text;
  // The handle test comes first, so the type walk gets no null variable. This is the readable text
  // with one line per level, while zpxCreateVarTypeStringA returns the variable's own TypeText.
  if (!v || !VarTypeTextOf(v, text)) return nullptr;
  return AllocModelUtf8(text, true);
}

ZPX_WCHAR* zpxCreateVarTypeTextW(void* var) {
  TVar* v = ServiceVar(var);
  std::string text;
  if (!v || !VarTypeTextOf(v, text)) return nullptr;
  return AllocModelUtf16OfUtf8(text, true);
}

char* zpxCreateVarDescriptionStringA(void* var, int32_t flag, int32_t option, int32_t* length) {
  // Cleared before the lookup, so every failure below leaves the caller with length 0 beside the
  // null result.
  if (length) *length = 0;
  TVar* v = ServiceVar(var);
  std::string text;
  if (!v || !VarDescriptionOf(v, flag, option, text)) return nullptr;
  char* copy = AllocModelUtf8(text, false);
  // Set only once the copy exists. It counts UTF-8 bytes, not characters: a Cyrillic letter counts
  // as two.
  if (copy && length) *length = int32_t(text.size());
  return copy;
}

ZPX_WCHAR* zpxCreateVarDescriptionStringW(void* var, int32_t flag, int32_t option,
                                          int32_t* length) {
  if (length) *length = 0;
  TVar* v = ServiceVar(var);
  std::string text;
  if (!v || !VarDescriptionOf(v, flag, option, text)) return nullptr;
  // The length pointer goes to the allocator because text.size() counts UTF-8 bytes, which differ
  // from UTF-16 units as soon as the text leaves ASCII.
  return AllocModelUtf16OfUtf8(text, false, length);
}

int32_t zpxGetVarParamsA(void* var, const char** name, char* letter, const char** structName,
                         int32_t* flags, int32_t* depth, const char** remark) {
  TVar* v = ServiceVar(var);
  if (!v) return 0;
  // GetParams delivers the flags as one byte. The local takes it, so the caller's 32-bit value is
  // later written whole, with its upper bits zero.
  uint8_t flagByte = 0;
  try {
    v->GetParams(name, nullptr, remark, nullptr, structName, nullptr, &flagByte, letter, depth);
  } catch (...) {
    // The caller's flags are still untouched here, but GetParams may already have stored some of
    // the other values, so none of them count when the result is 0.
    return 0;
  }
  if (flags) *flags = flagByte;
  return 1;
}

int32_t zpxGetVarParamsW(void* var, const ZPX_WCHAR** name, char* letter,
                         const ZPX_WCHAR** structName, int32_t* flags, int32_t* depth,
                         const ZPX_WCHAR** remark) {
  TVar* v = ServiceVar(var);
  if (!v) return 0;
  uint8_t flagByte = 0;
  try {
    // Narrow and wide pointers alternate in the argument list: name, remark, then structure name.
    // The wide form fills the second of each pair and passes null for the first.
    v->GetParams(nullptr, name, nullptr, remark, nullptr, structName, &flagByte, letter, depth);
  } catch (...) {
    return 0;
  }
  if (flags) *flags = flagByte;
  return 1;
}

}  // extern "C"
