#include "helper_language.h"

#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "service_table.h"

namespace wv3 {

Wv3_HelperLanguage::~Wv3_HelperLanguage() {
  if (Object) Svc.zpxDeleteObject(Object);
  if (FileName) Svc.zpxFree(FileName);
}

bool Wv3_HelperLanguage::LoadMessage(const char* key) {
  const char* language = Svc.zpxGetUICurrentModA("Language", nullptr);
  if (!language || !*language || !key) return false;
  if (!FileName) FileName = Svc.zpxDynStrCopyA(UStrToUtf8(LibraryTranslationPath()).c_str());
  if (!Object) Object = Svc.zpxUIMODCreate();
  if (!Object || !FileName) return false;
  Svc.zpxSetObjectInt(Object, 12, 0, 1);
  Svc.zpxCommandObject(Object, 3);
  Loaded = Svc.zpxUIMODLoadSingleObjectA(Object, FileName, "Messages", key);
  return Loaded != 0;
}

std::string Wv3_HelperLanguage::FirstText(const char* fallback) const {
  const char* text =
      Object && Loaded ? Svc.zpxUIMODGetParamStringA(Object, nullptr, -1, fallback) : fallback;
  return text ? std::string(text) : std::string();
}

void ShowHelperLanguageMessage(const char* key, const char* fallback) {
  Wv3_HelperLanguage language;
  language.LoadMessage(key);
  Svc.zpxMessageBoxA(language.FirstText(fallback).c_str(), nullptr, 64);
}

}  // namespace wv3
