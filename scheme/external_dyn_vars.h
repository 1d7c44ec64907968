#pragma once
// The callbacks through which models enumerate the dynamic variables of the
// subsystems that enclose a block. Every form answers non-zero to be
// counted; the enumeration always runs to the end. Texts stay valid during
// the call only.

#include <cstdint>

class TBlock;

struct TExternalDynVarCallbacks {
  // (name, owner subsystem, creating block, type text, user value)
  int32_t (*Utf8)(const char* name, TBlock* owner, TBlock* creator, const char* type,
                  void* user) = nullptr;
  int32_t (*Utf16)(const char16_t* name, TBlock* owner, TBlock* creator, const char16_t* type,
                   void* user) = nullptr;
  // The same with the variable's value object (its one field) first.
  int32_t (*ExUtf8)(void* value, const char* name, TBlock* owner, TBlock* creator,
                    const char* type, void* user) = nullptr;
  int32_t (*ExUtf16)(void* value, const char16_t* name, TBlock* owner, TBlock* creator,
                     const char16_t* type, void* user) = nullptr;
};
