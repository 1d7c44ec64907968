// The service functions of the program-wide stores that outlive a model
// call: temporary files in numbered sets, the files registered as belonging
// to the scheme file, and the temporary globals that travel with saved and
// copied blocks. Returned names and texts are borrowed from the stores.

#include <QString>

#include <string>

#include "foundation/exclusive_files.h"
#include "foundation/global_data_directory.h"
#include "foundation/temp_file_names.h"
#include "foundation/utf_codec.h"
#include "service_api/zpx_model_api.h"

namespace {

QString TempStorePathA(const char* path) { return Utf8CStrToUStr(path); }
QString TempStorePathW(const ZPX_WCHAR* path) { return UStrFromChars(path); }

std::string TempGlobalKeyText(const ZPX_WCHAR* text) {
  return text ? UStrToUtf8(UStrFromChars(text)) : std::string();
}

const char* TempEntryNameA(TTempFileName* entry) {
  return entry ? entry->Path.Utf8Chars() : nullptr;
}
const ZPX_WCHAR* TempEntryNameW(TTempFileName* entry) {
  return entry ? entry->Path.WideChars() : nullptr;
}

void StoreTempGlobal(const std::string& name, const std::string& type, int32_t value,
                     const TDualString* text, const void* data, int32_t length) {
  if (name.empty() || type.empty()) return;
  TGlobalDataDirectoryEntry* entry = GlobalDataDirectory.Store(name, type, true);
  entry->Id = value;
  if (text) entry->StringValue = *text;
  if (data && length != 0) GlobalDataDirectory.StoreData(entry, data, uint32_t(length));
}

// The entry of (name, type) with the outs cleared first; null when the key
// is incomplete or unknown.
TGlobalDataDirectoryEntry* ReadTempGlobal(const std::string& name, const std::string& type,
                                          int32_t* value, const void** data, int32_t* length) {
  if (value) *value = 0;
  if (data) *data = nullptr;
  if (length) *length = 0;
  if (name.empty() || type.empty()) return nullptr;
  TGlobalDataDirectoryEntry* entry = GlobalDataDirectory.ReadData(name, type);
  if (!entry) return nullptr;
  if (value) *value = entry->Id;
  if (data) *data = entry->DataPointer();
  if (length) *length = int32_t(entry->DataLength());
  return entry;
}

}  // namespace

extern "C" {

int32_t zpxTMPCreateFileSet(void) {
  try {
    return TempFileNames.CreateSet();
  } catch (...) {
    return -1;
  }
}

void zpxTMPDeleteFileSet(int32_t set) {
  try {
    TempFileNames.DeleteSet(set);
  } catch (...) {
  }
}

const char* zpxTMPCreateEmptyFileA(int32_t set, const char* path) {
  try {
    if (!path) return nullptr;
    return TempEntryNameA(TempFileNames.CreateEmptyFile(TempStorePathA(path), set));
  } catch (...) {
    return nullptr;
  }
}

const ZPX_WCHAR* zpxTMPCreateEmptyFileW(int32_t set, const ZPX_WCHAR* path) {
  try {
    if (!path) return nullptr;
    return TempEntryNameW(TempFileNames.CreateEmptyFile(TempStorePathW(path), set));
  } catch (...) {
    return nullptr;
  }
}

const char* zpxTMPCreateEmptyFileAnyExtA(int32_t set, const char* path) {
  try {
    if (!path) return nullptr;
    return TempEntryNameA(TempFileNames.CreateEmptyFileAnyExt(TempStorePathA(path), set));
  } catch (...) {
    return nullptr;
  }
}

const ZPX_WCHAR* zpxTMPCreateEmptyFileAnyExtW(int32_t set, const ZPX_WCHAR* path) {
  try {
    if (!path) return nullptr;
    return TempEntryNameW(TempFileNames.CreateEmptyFileAnyExt(TempStorePathW(path), set));
  } catch (...) {
    return nullptr;
  }
}

const char* zpxTMPRememberFileNameA(int32_t set, const char* path) {
  try {
    if (!path) return nullptr;
    return TempEntryNameA(TempFileNames.RememberFileName(TempStorePathA(path), set));
  } catch (...) {
    return nullptr;
  }
}

const ZPX_WCHAR* zpxTMPRememberFileNameW(int32_t set, const ZPX_WCHAR* path) {
  try {
    if (!path) return nullptr;
    return TempEntryNameW(TempFileNames.RememberFileName(TempStorePathW(path), set));
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxTMPForgetFileNameA(int32_t set, const char* path) {
  try {
    return path && TempFileNames.ForgetFileName(TempStorePathA(path), set) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxTMPForgetFileNameW(int32_t set, const ZPX_WCHAR* path) {
  try {
    return path && TempFileNames.ForgetFileName(TempStorePathW(path), set) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void zpxTMPDeleteFileA(const char* path) {
  try {
    if (path) TempFileNames.EraseFile(TempStorePathA(path));
  } catch (...) {
  }
}

void zpxTMPDeleteFileW(const ZPX_WCHAR* path) {
  try {
    if (path) TempFileNames.EraseFile(TempStorePathW(path));
  } catch (...) {
  }
}

void zpxExclusiveFileOpA(const char* path, int32_t op) {
  try {
    ExclusiveFiles.ApplyOperation(TempStorePathA(path), op);
  } catch (...) {
  }
}

void zpxExclusiveFileOpW(const ZPX_WCHAR* path, int32_t op) {
  try {
    ExclusiveFiles.ApplyOperation(TempStorePathW(path), op);
  } catch (...) {
  }
}

void zpxStoreTempGlobalA(const char* name, const char* type, int32_t value, const char* text,
                         const void* data, int32_t length) {
  try {
    if (!name || !type) return;
    TDualString dual;
    if (text) dual.SetUtf8Chars(text);
    StoreTempGlobal(name, type, value, text ? &dual : nullptr, data, length);
  } catch (...) {
  }
}

void zpxStoreTempGlobalW(const ZPX_WCHAR* name, const ZPX_WCHAR* type, int32_t value,
                         const ZPX_WCHAR* text, const void* data, int32_t length) {
  try {
    if (!name || !type) return;
    TDualString dual;
    if (text) dual.SetUnicode(UStrFromChars(text));
    StoreTempGlobal(TempGlobalKeyText(name), TempGlobalKeyText(type), value,
                    text ? &dual : nullptr, data, length);
  } catch (...) {
  }
}

int32_t zpxReadTempGlobalA(const char* name, const char* type, int32_t* value,
                           const char** text, const void** data, int32_t* length) {
  try {
    if (text) *text = nullptr;
    TGlobalDataDirectoryEntry* entry = ReadTempGlobal(name ? name : "", type ? type : "", value,
                                                      data, length);
    if (!entry) return 0;
    if (text) {
      const char* chars = entry->StringValue.Utf8Chars();
      *text = chars ? chars : "";
    }
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxReadTempGlobalW(const ZPX_WCHAR* name, const ZPX_WCHAR* type, int32_t* value,
                           const ZPX_WCHAR** text, const void** data, int32_t* length) {
  static const ZPX_WCHAR kNoTempGlobalText[1] = {0};
  try {
    if (text) *text = nullptr;
    TGlobalDataDirectoryEntry* entry =
        ReadTempGlobal(TempGlobalKeyText(name), TempGlobalKeyText(type), value, data, length);
    if (!entry) return 0;
    if (text) {
      const ZPX_WCHAR* chars = entry->StringValue.WideChars();
      *text = chars ? chars : kNoTempGlobalText;
    }
    return 1;
  } catch (...) {
    return 0;
  }
}

void* zpxGetSystemPtr(int32_t, int32_t, int32_t) { return nullptr; }

}  // extern "C"
