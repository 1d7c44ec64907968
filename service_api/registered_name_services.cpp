// Service functions over the program-wide name tables.

#include <memory>

#include "foundation/utf_codec.h"
#include "scheme/registered_name_tables.h"
#include "scheme/user_name_reg_tables.h"
#include "service_api/zpx_model_api.h"

namespace {

// Buffers from WideToUtf8Alloc go back through FreeCodecBuffer, so this deleter lets a unique_ptr
// own one and release it on each path out, exceptions included.
struct TNameCodecFree {
  void operator()(char* text) const { FreeCodecBuffer(text); }
};

// A UTF-16 name as UTF-8 (null counts as empty).
std::unique_ptr<char, TNameCodecFree> RegisteredNameUtf8(const ZPX_WCHAR* name) {
  static const char16_t kEmptyName[1] = {0};
  // A null name is replaced by the static terminator, so the codec never receives a null pointer
  // from here.
  return std::unique_ptr<char, TNameCodecFree>(WideToUtf8Alloc(name ? name : kEmptyName));
}

}  // namespace

extern "C" {

// The name goes to the table as it came, null included; the W variants differ, since their
// conversion turns null into an empty string.
int32_t zpxRegisterFunctionA(const char* name) { return BlockFuncRegTable().RegisterName(name); }

int32_t zpxRegisterFunctionW(const ZPX_WCHAR* name) {
  // The temporary owner lives until the full expression ends, so the UTF-8 text stays valid
  // throughout RegisterName and is freed once that call has returned.
  return BlockFuncRegTable().RegisterName(RegisteredNameUtf8(name).get());
}

int32_t zpxRegisterConnExtParamNameA(const char* name) {
  return ConnExtParamRegTable().RegisterName(name);
}

int32_t zpxRegisterConnExtParamNameW(const ZPX_WCHAR* name) {
  return ConnExtParamRegTable().RegisterName(RegisteredNameUtf8(name).get());
}

int32_t zpxSGPRegisterNameA(const char* name) {
  return SchemeGlobalParamRegTable().RegisterName(name);
}

int32_t zpxSGPRegisterNameW(const ZPX_WCHAR* name) {
  return SchemeGlobalParamRegTable().RegisterName(RegisteredNameUtf8(name).get());
}

int32_t* zpxRegisterGlobalIntVarA(const char* name) {
  return GlobalIntVarTable().RegisterGlobalIntVar(name);
}

int32_t* zpxRegisterGlobalIntVarW(const ZPX_WCHAR* name) {
  return GlobalIntVarTable().RegisterGlobalIntVar(RegisteredNameUtf8(name).get());
}

}  // extern "C"

extern "C" {

int32_t zpxRegisterUserNameSetA(const char* setName) {
  // Exceptions end here because callers come through a C interface; a registration that throws
  // gives 0 instead.
  try {
    return UserNameRegTables().RegisterSet(setName);
  } catch (...) {
    return 0;
  }
}

int32_t zpxRegisterUserNameSetW(const ZPX_WCHAR* setName) {
  try {
    // The conversion sits inside the try as well, so a throw from it also gives 0.
    return UserNameRegTables().RegisterSet(RegisteredNameUtf8(setName).get());
  } catch (...) {
    return 0;
  }
}

int32_t zpxRegisterUserNameA(int32_t setId, const char* name) {
  try {
    return UserNameRegTables().RegisterName(setId, name);
  } catch (...) {
    return 0;
  }
}

int32_t zpxRegisterUserNameW(int32_t setId, const ZPX_WCHAR* name) {
  try {
    return UserNameRegTables().RegisterName(setId, RegisteredNameUtf8(name).get());
  } catch (...) {
    return 0;
  }
}

const char* zpxGetRegisteredUserNameA(int32_t setId, int32_t id) {
  try {
    return UserNameRegTables().NameById(setId, id);
  } catch (...) {
    return nullptr;
  }
}

const ZPX_WCHAR* zpxGetRegisteredUserNameW(int32_t setId, int32_t id) {
  try {
    return UserNameRegTables().NameByIdW(setId, id);
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"
