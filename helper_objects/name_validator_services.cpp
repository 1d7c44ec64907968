// The service functions of name validators. An invalid handle answers with
// the result flag 1 and no name.

#include "helper_objects/helper_objects_set.h"
#include "helper_objects/validate_name_helper.h"
#include "service_api/zpx_model_api.h"

namespace {

// Gives null when the handle does not stand for a name validator, which the callers turn into
// vnrInvalidHandle.
TValidateNameHelper* LiveNameValidator(void* handle) {
  return HelperObjectAs<TValidateNameHelper>(handle, hocNameValidator);
}

}  // namespace

extern "C" {

void* zpxVNCreateNameValidatorA(uint32_t flags, const char* defaultName) {
  try {
    return LinkNewHelperObject(new TValidateNameHelper(flags, defaultName));
  } catch (...) {
    return nullptr;
  }
}

void* zpxVNCreateNameValidatorW(uint32_t flags, const ZPX_WCHAR* defaultName) {
  try {
    // Null is passed on as null rather than converted, so the validator can still tell a missing
    // default name from an empty one, just as with the UTF-8 form.
    if (!defaultName) return zpxVNCreateNameValidatorA(flags, nullptr);
    return zpxVNCreateNameValidatorA(flags, WStrToUtf8(defaultName).c_str());
  } catch (...) {
    return nullptr;
  }
}

// An exception during the check also ends in vnrInvalidHandle, so that answer does not prove the
// handle itself was bad.
int32_t zpxVNCheckA(void* validator, const char* name) {
  try {
    if (TValidateNameHelper* v = LiveNameValidator(validator)) return v->Check(name);
  } catch (...) {
  }
  return vnrInvalidHandle;
}

int32_t zpxVNCheckW(void* validator, const ZPX_WCHAR* name) {
  try {
    if (TValidateNameHelper* v = LiveNameValidator(validator))
      return v->Check(WStrToUtf8(name).c_str());
  } catch (...) {
  }
  return vnrInvalidHandle;
}

// The flags pointer may be null on the failure path. When it is given, it is overwritten there,
// even if the validator had stored something before throwing.
char* zpxVNValidateA(void* validator, const char* name, int32_t* flags) {
  try {
    if (TValidateNameHelper* v = LiveNameValidator(validator)) return v->ValidateCopyA(name, flags);
  } catch (...) {
  }
  if (flags) *flags = vnrInvalidHandle;
  return nullptr;
}

// The name goes to the helper's own UTF-16 method, not through the UTF-8 form.
ZPX_WCHAR* zpxVNValidateW(void* validator, const ZPX_WCHAR* name, int32_t* flags) {
  try {
    if (TValidateNameHelper* v = LiveNameValidator(validator)) return v->ValidateCopyW(name, flags);
  } catch (...) {
  }
  if (flags) *flags = vnrInvalidHandle;
  return nullptr;
}

}  // extern "C"
