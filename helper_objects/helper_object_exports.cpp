// The service functions that reach every kind of helper object: deletion,
// commands, numbered properties and tagged values. Each looks the handle up
// among the live objects first; an unknown handle gives the failure value
// and is never read. No exception leaves a service function.

#include "helper_objects/helper_object.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/zpx_model_api.h"

namespace {

THelperObject* LiveHelperObject(void* handle) { return HelperObjectOfHandle(handle, 0); }

}  // namespace

extern "C" {

void zpxDeleteObject(void* object) {
  try {
    if (THelperObject* o = LiveHelperObject(object)) HelperObjects().RequestDelete(o);
  } catch (...) {
  }
}

int32_t zpxCommandObject(void* object, int32_t command) {
  try {
    THelperObject* o = LiveHelperObject(object);
    return o && o->Command(command, 0, 0) != 0 ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxCommandObjectEx(void* object, int32_t command, intptr_t a, intptr_t b) {
  try {
    THelperObject* o = LiveHelperObject(object);
    return o && o->Command(command, a, b) != 0 ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void* zpxGetObjectArray(void* object, int32_t id, int32_t index, int32_t* count) {
  try {
    if (THelperObject* o = LiveHelperObject(object)) {
      const void* first = o->GetArray(id, index, count);
      if (!first && count) *count = 0;
      return const_cast<void*>(first);
    }
  } catch (...) {
  }
  if (count) *count = 0;
  return nullptr;
}

int32_t zpxGetObjectInt(void* object, int32_t id, int32_t index) {
  try {
    THelperObject* o = LiveHelperObject(object);
    return o ? o->GetInt(id, index) : 0;
  } catch (...) {
    return 0;
  }
}

void zpxSetObjectInt(void* object, int32_t id, int32_t index, int32_t value) {
  try {
    if (THelperObject* o = LiveHelperObject(object)) o->SetInt(id, index, value);
  } catch (...) {
  }
}

double zpxGetObjectDouble(void* object, int32_t id, int32_t index) {
  try {
    THelperObject* o = LiveHelperObject(object);
    return o ? o->GetDouble(id, index) : 0.0;
  } catch (...) {
    return 0.0;
  }
}

void zpxGetObjectDoubleP(void* object, int32_t id, int32_t index, double* value) {
  const double result = zpxGetObjectDouble(object, id, index);
  if (value) *value = result;
}

void zpxSetObjectDouble(void* object, int32_t id, int32_t index, double value) {
  try {
    if (THelperObject* o = LiveHelperObject(object)) o->SetDouble(id, index, value);
  } catch (...) {
  }
}

const char* zpxGetObjectStrA(void* object, int32_t id, int32_t index) {
  try {
    THelperObject* o = LiveHelperObject(object);
    return o ? o->GetStr(id, index) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

const ZPX_WCHAR* zpxGetObjectStrW(void* object, int32_t id, int32_t index) {
  try {
    THelperObject* o = LiveHelperObject(object);
    return o ? o->GetStrW(id, index) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

void zpxSetObjectStrA(void* object, int32_t id, int32_t index, const char* text) {
  try {
    if (THelperObject* o = LiveHelperObject(object)) o->SetStr(id, index, text);
  } catch (...) {
  }
}

void zpxSetObjectStrW(void* object, int32_t id, int32_t index, const ZPX_WCHAR* text) {
  try {
    if (THelperObject* o = LiveHelperObject(object)) o->SetStrW(id, index, text);
  } catch (...) {
  }
}

void zpxSetObjectPtrA(void* object, int32_t key, const char* text, intptr_t value) {
  try {
    if (THelperObject* o = LiveHelperObject(object)) o->SetStoredPointer(key, text, value);
  } catch (...) {
  }
}

void zpxSetObjectPtrW(void* object, int32_t key, const ZPX_WCHAR* text, intptr_t value) {
  try {
    if (THelperObject* o = LiveHelperObject(object)) {
      const std::string utf8 = WStrToUtf8(text);
      o->SetStoredPointer(key, utf8.c_str(), value);
    }
  } catch (...) {
  }
}

intptr_t zpxGetObjectPtrA(void* object, int32_t key, const char** text) {
  try {
    if (THelperObject* o = LiveHelperObject(object)) return o->GetStoredPointer(key, text, nullptr);
  } catch (...) {
  }
  if (text) *text = nullptr;
  return 0;
}

intptr_t zpxGetObjectPtrW(void* object, int32_t key, const ZPX_WCHAR** text) {
  try {
    if (THelperObject* o = LiveHelperObject(object)) return o->GetStoredPointer(key, nullptr, text);
  } catch (...) {
  }
  if (text) *text = nullptr;
  return 0;
}

intptr_t zpxGetObjectPtrCheckA(void* object, int32_t key, const char* text) {
  try {
    THelperObject* o = LiveHelperObject(object);
    return o ? o->CheckStoredPointer(key, text) : 0;
  } catch (...) {
    return 0;
  }
}

intptr_t zpxGetObjectPtrCheckW(void* object, int32_t key, const ZPX_WCHAR* text) {
  try {
    THelperObject* o = LiveHelperObject(object);
    return o ? o->CheckStoredPointerW(key, text) : 0;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
