// The service functions of the ini holder. A handle is taken only when the
// live-object registry knows it as an ini holder; anything else gives the
// function's failure result. Reads and writes address the current section.

#include <string>

#include "helper_objects/helper_objects_set.h"
#include "helper_objects/ini_parser_helper.h"
#include "service_api/zpx_model_api.h"

namespace {

TIniParserHelper* LiveIniHolder(void* handle) {
  return HelperObjectAs<TIniParserHelper>(handle, hocIniHolder);
}

template <class TChar>
int32_t IniTextLength(const TChar* text) {
  int32_t n = 0;
  if (text)
    while (text[n]) ++n;
  return n;
}

}  // namespace

extern "C" {

void* zpxINICreateTextHolder(int32_t upperCaseNames) {
  try {
    return LinkNewHelperObject(new TIniParserHelper(upperCaseNames != 0));
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxINIOpenSectionA(void* holder, const char* section) {
  try {
    TIniParserHelper* h = section ? LiveIniHolder(holder) : nullptr;
    return h && h->OpenSection(section) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxINIOpenSectionW(void* holder, const ZPX_WCHAR* section) {
  try {
    return zpxINIOpenSectionA(holder, WStrToUtf8(section).c_str());
  } catch (...) {
    return 0;
  }
}

void zpxINIWriteIntA(void* holder, const char* key, int32_t value) {
  try {
    TIniParserHelper* h = key ? LiveIniHolder(holder) : nullptr;
    if (h) h->WriteInt(key, value);
  } catch (...) {
  }
}

void zpxINIWriteIntW(void* holder, const ZPX_WCHAR* key, int32_t value) {
  try {
    zpxINIWriteIntA(holder, WStrToUtf8(key).c_str(), value);
  } catch (...) {
  }
}

int32_t zpxINIReadIntA(void* holder, const char* key, int32_t defaultValue) {
  try {
    TIniParserHelper* h = key ? LiveIniHolder(holder) : nullptr;
    if (!h) return 0;
    int32_t value = defaultValue;
    h->ReadInt(key, value);
    return value;
  } catch (...) {
    return 0;
  }
}

int32_t zpxINIReadIntW(void* holder, const ZPX_WCHAR* key, int32_t defaultValue) {
  try {
    return zpxINIReadIntA(holder, WStrToUtf8(key).c_str(), defaultValue);
  } catch (...) {
    return 0;
  }
}

void zpxINIWriteDoubleA(void* holder, const char* key, double value) {
  try {
    TIniParserHelper* h = key ? LiveIniHolder(holder) : nullptr;
    if (h) h->WriteDouble(key, value);
  } catch (...) {
  }
}

void zpxINIWriteDoubleW(void* holder, const ZPX_WCHAR* key, double value) {
  try {
    zpxINIWriteDoubleA(holder, WStrToUtf8(key).c_str(), value);
  } catch (...) {
  }
}

double zpxINIReadDoubleA(void* holder, const char* key, double defaultValue) {
  try {
    TIniParserHelper* h = key ? LiveIniHolder(holder) : nullptr;
    if (!h) return 0.0;
    double value = defaultValue;
    h->ReadDouble(key, value);
    return value;
  } catch (...) {
    return 0.0;
  }
}

double zpxINIReadDoubleW(void* holder, const ZPX_WCHAR* key, double defaultValue) {
  try {
    return zpxINIReadDoubleA(holder, WStrToUtf8(key).c_str(), defaultValue);
  } catch (...) {
    return 0.0;
  }
}

void zpxINIReadDoublePA(void* holder, const char* key, double defaultValue, double* value) {
  const double result = zpxINIReadDoubleA(holder, key, defaultValue);
  if (value) *value = result;
}

void zpxINIReadDoublePW(void* holder, const ZPX_WCHAR* key, double defaultValue,
                        double* value) {
  const double result = zpxINIReadDoubleW(holder, key, defaultValue);
  if (value) *value = result;
}

void zpxINIWriteStringA(void* holder, const char* key, const char* value) {
  try {
    TIniParserHelper* h = key ? LiveIniHolder(holder) : nullptr;
    if (h) h->WriteString(key, value ? value : "");
  } catch (...) {
  }
}

void zpxINIWriteStringW(void* holder, const ZPX_WCHAR* key, const ZPX_WCHAR* value) {
  try {
    zpxINIWriteStringA(holder, WStrToUtf8(key).c_str(), WStrToUtf8(value).c_str());
  } catch (...) {
  }
}

const char* zpxINIReadStringA(void* holder, const char* key, const char* defaultValue,
                              int32_t* length) {
  try {
    TIniParserHelper* h = key ? LiveIniHolder(holder) : nullptr;
    if (TDualString* found = h ? h->FindValue(key) : nullptr) {
      const char* text = found->Utf8Chars();
      if (length) *length = int32_t(found->RawUtf8().size());
      return text;
    }
  } catch (...) {
  }
  if (length) *length = IniTextLength(defaultValue);
  return defaultValue;
}

const ZPX_WCHAR* zpxINIReadStringW(void* holder, const ZPX_WCHAR* key,
                                   const ZPX_WCHAR* defaultValue, int32_t* length) {
  try {
    TIniParserHelper* h = LiveIniHolder(holder);
    if (TDualString* found = h ? h->FindValue(WStrToUtf8(key)) : nullptr) {
      const char16_t* text = found->WideChars();
      if (length) *length = IniTextLength(text);
      return text;
    }
  } catch (...) {
  }
  if (length) *length = IniTextLength(defaultValue);
  return defaultValue;
}

}  // extern "C"
