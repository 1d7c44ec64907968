// The service functions of interface modification objects. The UTF-16
// forms convert their texts; a null object name stays null (no object is
// chosen), other null texts count as empty ones.

#include <optional>
#include <string>

#include "helper_objects/helper_objects_set.h"
#include "helper_objects/interface_mod_helper.h"
#include "service_api/zpx_model_api.h"

namespace {

// Service functions that take a handle look it up here, and a null result sends them to their
// failure answer instead of into the helper.
TUIModsHelper* LiveInterfaceMods(void* handle) {
  return HelperObjectAs<TUIModsHelper>(handle, hocUIMods);
}

// The UTF-8 form of an object name that may be null.
class TInterfaceModObjectName {
 public:
  // A null name leaves the optional empty, while an empty name becomes an empty text. The
  // difference matters because the lookups keep the current object for null but try to select
  // whatever a non-null name says.
  explicit TInterfaceModObjectName(const ZPX_WCHAR* name) {
    if (name) text_ = WStrToUtf8(name);
  }
  // The pointer lives only as long as this object. As a temporary in a call's argument list it
  // lasts until that call returns, which is enough because the texts handed back point into the
  // holders or are the caller's default, not into this name.
  const char* Chars() const { return text_ ? text_->c_str() : nullptr; }

 private:
  std::optional<std::string> text_;
};

}  // namespace

extern "C" {

// An exception must not cross the C boundary into the model, so a failed construction or linking
// becomes a null handle.
void* zpxUIMODCreate(void) {
  try {
    return LinkNewHelperObject(new TUIModsHelper());
  } catch (...) {
    return nullptr;
  }
}

// A null file or group gives 0 before the helper is touched, so whatever was loaded earlier stays
// as it was.
int32_t zpxUIMODLoadGroupA(void* object, const char* file, const char* group) {
  try {
    TUIModsHelper* mods = LiveInterfaceMods(object);
    if (!mods || !file || !group) return 0;
    return mods->LoadGroup(file, group);
  } catch (...) {
    return 0;
  }
}

// Null texts are already empty ones when they reach the UTF-8 form, so its null test does not stop
// them and the load is tried with an empty name. The converted strings are temporaries that live
// until the call returns.
int32_t zpxUIMODLoadGroupW(void* object, const ZPX_WCHAR* file, const ZPX_WCHAR* group) {
  try {
    return zpxUIMODLoadGroupA(object, WStrToUtf8(file).c_str(), WStrToUtf8(group).c_str());
  } catch (...) {
    return 0;
  }
}

// The object name is required here, unlike in the lookups, where null means the object already
// current.
int32_t zpxUIMODLoadSingleObjectA(void* object, const char* file, const char* group,
                                  const char* name) {
  try {
    TUIModsHelper* mods = LiveInterfaceMods(object);
    if (!mods || !file || !group || !name) return 0;
    return mods->LoadSingleObject(file, group, name);
  } catch (...) {
    return 0;
  }
}

// The name is converted directly rather than through TInterfaceModObjectName, so a null one
// arrives as an empty object name and not as null.
int32_t zpxUIMODLoadSingleObjectW(void* object, const ZPX_WCHAR* file, const ZPX_WCHAR* group,
                                  const ZPX_WCHAR* name) {
  try {
    return zpxUIMODLoadSingleObjectA(object, WStrToUtf8(file).c_str(),
                                     WStrToUtf8(group).c_str(), WStrToUtf8(name).c_str());
  } catch (...) {
    return 0;
  }
}

// The empty catch falls through to the last return, so a handle that is not accepted and a failed
// lookup look the same to the model: it gets its own default pointer back.
const char* zpxUIMODGetParamStringA(void* object, const char* name, int32_t kind,
                                    const char* defaultText) {
  try {
    if (TUIModsHelper* mods = LiveInterfaceMods(object))
      return mods->ParamText(name, kind, defaultText);
  } catch (...) {
  }
  return defaultText;
}

// Only the object name is converted. The default goes through untouched, so the model can get back
// the very pointer it passed.
const ZPX_WCHAR* zpxUIMODGetParamStringW(void* object, const ZPX_WCHAR* name, int32_t kind,
                                         const ZPX_WCHAR* defaultText) {
  try {
    if (TUIModsHelper* mods = LiveInterfaceMods(object))
      return mods->ParamTextW(TInterfaceModObjectName(name).Chars(), kind, defaultText);
  } catch (...) {
  }
  return defaultText;
}

// On failure the default list comes back whole, with no replacement lines put in.
const char* zpxUIMODGetParamListStringA(void* object, const char* name, int32_t kind,
                                        const char* defaultList) {
  try {
    if (TUIModsHelper* mods = LiveInterfaceMods(object))
      return mods->ParamListText(name, kind, defaultList);
  } catch (...) {
  }
  return defaultList;
}

const ZPX_WCHAR* zpxUIMODGetParamListStringW(void* object, const ZPX_WCHAR* name, int32_t kind,
                                             const ZPX_WCHAR* defaultList) {
  try {
    if (TUIModsHelper* mods = LiveInterfaceMods(object))
      return mods->ParamListTextW(TInterfaceModObjectName(name).Chars(), kind, defaultList);
  } catch (...) {
  }
  return defaultList;
}

const char* zpxUIMODGetParamStrByNumA(void* object, const char* name, int32_t position,
                                      int32_t* kind, const char* defaultText) {
  try {
    if (TUIModsHelper* mods = LiveInterfaceMods(object))
      return mods->ParamTextByNumber(name, position, kind, defaultText);
  } catch (...) {
  }
  // Matches what the helper reports for a missing position, so a model that tests only the kind
  // gets -1 for a bad handle too. It also overwrites a kind stored before an exception.
  if (kind) *kind = -1;
  return defaultText;
}

const ZPX_WCHAR* zpxUIMODGetParamStrByNumW(void* object, const ZPX_WCHAR* name,
                                           int32_t position, int32_t* kind,
                                           const ZPX_WCHAR* defaultText) {
  try {
    if (TUIModsHelper* mods = LiveInterfaceMods(object))
      return mods->ParamTextByNumberW(TInterfaceModObjectName(name).Chars(), position, kind,
                                      defaultText);
  } catch (...) {
  }
  if (kind) *kind = -1;
  return defaultText;
}

const char* zpxUIMODGetParamStrByNameA(void* object, const char* name, const char* parameter,
                                       const char* defaultText) {
  try {
    if (TUIModsHelper* mods = LiveInterfaceMods(object))
      return mods->ParamTextByName(name, parameter, defaultText);
  } catch (...) {
  }
  return defaultText;
}

// The parameter name stays UTF-16 because the helper's wide form takes it that way; only the
// object name needs the UTF-8 form.
const ZPX_WCHAR* zpxUIMODGetParamStrByNameW(void* object, const ZPX_WCHAR* name,
                                            const ZPX_WCHAR* parameter,
                                            const ZPX_WCHAR* defaultText) {
  try {
    if (TUIModsHelper* mods = LiveInterfaceMods(object))
      return mods->ParamTextByNameW(TInterfaceModObjectName(name).Chars(), parameter,
                                    defaultText);
  } catch (...) {
  }
  return defaultText;
}

// There is no result, so a model cannot tell from this call whether the text was stored.
void zpxUIMODSetParamStrByNameA(void* object, const char* name, const char* parameter,
                                const char* text) {
  try {
    if (TUIModsHelper* mods = LiveInterfaceMods(object))
      mods->SetParamTextByName(name, parameter, text);
  } catch (...) {
  }
}

// A null text is stored as an empty one, since it is converted before the helper sees it.
void zpxUIMODSetParamStrByNameW(void* object, const ZPX_WCHAR* name, const ZPX_WCHAR* parameter,
                                const ZPX_WCHAR* text) {
  try {
    if (TUIModsHelper* mods = LiveInterfaceMods(object))
      mods->SetParamTextByName(TInterfaceModObjectName(name).Chars(),
                               WStrToUtf8(parameter).c_str(), WStrToUtf8(text).c_str());
  } catch (...) {
  }
}

}  // extern "C"
