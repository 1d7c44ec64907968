// Memory and strings for model libraries: every text made here comes from
// the model text results and goes back through zpxFree.

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "foundation/utf_codec.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/model_text_results.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// Grows a model-owned text in place. The join makes a new buffer and the old one is freed only
// afterwards, so `text` may point into *string itself. *string must be null or come from this
// allocator, because it ends in FreeModelMemory.
template <class TChar>
void ModelTextAppend(TChar** string, const TChar* text, bool nullWhenEmpty,
                     TChar* (*join)(const TChar*, const TChar*, bool)) {
  if (!string) return;
  TChar* old = *string;
  TChar* joined = join(old, text, nullWhenEmpty);
  // A failed allocation keeps the old text rather than losing it.
  if (!joined && (ModelTextUnits(old) + ModelTextUnits(text) != 0 || !nullWhenEmpty)) return;
  *string = joined;
  FreeModelMemory(old);
}

// The block's full name, "" for the root; nothing for a handle that is no
// live block.
bool ModelBlockFullName(void* handle, std::string& name) {
  TBlock* block = ServiceBlock(handle);
  if (!block) return false;
  name = block->GetFullName();
  return true;
}

// Walks down from the root one name at a time. For ":A:B" pos starts at 1, "A" is looked up in the
// root, pos becomes 3, and "B" is looked up in A, which must then be a subsystem. An empty name or
// ":" gives the root, and "A:" gives the same block as "A".
TBlock* ModelBlockByFullName(const std::string* name, ZPX_BLOCKDESCRIPTION* description) {
  TMacroBlock* root = ServiceRootSystem();
  if (!root) return nullptr;
  if (!name) return root;
  size_t pos = 0;
  if (!name->empty() && (*name)[0] == ':') pos = 1;
  TBlock* found = root;
  while (pos <= name->size() && found) {
    if (pos == name->size()) break;
    auto* subsystem = dynamic_cast<TMacroBlock*>(found);
    // A name is still left to look up, but a plain block holds no others, so the path leads
    // nowhere.
    if (!subsystem) return nullptr;
    size_t end = name->find(':', pos);
    if (end == std::string::npos) end = name->size();
    found = subsystem->FindBlockByName(name->substr(pos, end - pos));
    if (end == name->size()) break;
    pos = end + 1;
  }
  if (found && description) found->FillDescription(description);
  return found;
}

}  // namespace

extern "C" {

void* zpxAllocate(int32_t size) {
  // A negative size would turn into a huge size_t in the cast below. Size 0 passes and yields a
  // real one-byte buffer.
  if (size < 0) return nullptr;
  return AllocModelBuffer(size_t(size));
}

void zpxFree(void* pointer) { FreeModelMemory(pointer); }

// Counts bytes, not letters: "Б" gives 2 here and 1 in the W function.
int32_t zpxStrLenA(const char* text) { return int32_t(ModelTextUnits(text)); }

int32_t zpxStrLenW(const ZPX_WCHAR* text) { return int32_t(ModelTextUnits(text)); }

char* zpxDynStrCatA(const char* text1, const char* text2, int32_t nullWhenEmpty) {
  return AllocModelJoinedA(text1, text2, nullWhenEmpty != 0);
}

ZPX_WCHAR* zpxDynStrCatW(const ZPX_WCHAR* text1, const ZPX_WCHAR* text2, int32_t nullWhenEmpty) {
  return AllocModelJoinedW(text1, text2, nullWhenEmpty != 0);
}

void zpxAddToDynStrA(char** string, const char* text, int32_t nullWhenEmpty) {
  ModelTextAppend<char>(string, text, nullWhenEmpty != 0, &AllocModelJoinedA);
}

void zpxAddToDynStrW(ZPX_WCHAR** string, const ZPX_WCHAR* text, int32_t nullWhenEmpty) {
  ModelTextAppend<ZPX_WCHAR>(string, text, nullWhenEmpty != 0, &AllocModelJoinedW);
}

// Joining with nothing makes the copy. A null or empty text gives null, so a caller can't tell
// these from a failed allocation.
char* zpxDynStrCopyA(const char* text) {
  return AllocModelJoinedA(text, nullptr, true);
}

ZPX_WCHAR* zpxDynStrCopyW(const ZPX_WCHAR* text) {
  return AllocModelJoinedW(text, nullptr, true);
}

// The root's empty name still gives an allocated empty string, because nullWhenEmpty is false.
// Null therefore means a handle that is no live block, or no memory, and the length is then 0.
char* zpxCreateFullBlockNameStringA(void* block, int32_t* length) {
  if (length) *length = 0;
  std::string name;
  if (!ModelBlockFullName(block, name)) return nullptr;
  return AllocModelUtf8(name, false, length);
}

ZPX_WCHAR* zpxCreateFullBlockNameStringW(void* block, int32_t* length) {
  if (length) *length = 0;
  std::string name;
  if (!ModelBlockFullName(block, name)) return nullptr;
  return AllocModelUtf16OfUtf8(name, false, length);
}

void* zpxBlockByFullNameA(const char* name, ZPX_BLOCKDESCRIPTION* description) {
  if (!name) return ModelBlockByFullName(nullptr, description);
  const std::string text(name);
  return ModelBlockByFullName(&text, description);
}

void* zpxBlockByFullNameW(const ZPX_WCHAR* name, ZPX_BLOCKDESCRIPTION* description) {
  if (!name) return ModelBlockByFullName(nullptr, description);
  const std::string text = WideToUtf8(name);
  return ModelBlockByFullName(&text, description);
}

}  // extern "C"
