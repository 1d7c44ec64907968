// A model that asks the program's file services, after the scheme loads,
// about names under the folder ZPX_FILE_ANSWERS_FOLDER (made by the test),
// and writes the answers into the file ZPX_FILE_ANSWERS_REPORT (one
// "key: value" line each):
//   FileAnswers {Start, Ready}:
//     "full W <name>" and "full A <name>": zpxGetFullFilePathW and
//       zpxGetFullFilePathA of the name against the base FOLDER/missing/
//       (a folder that does not exist), or "null";
//     an ini holder (zpxINICreateTextHolder) with section "S" and keys
//       a=1 and b=2 saves itself (zpxSetObjectStrA 3) to FOLDER/ini/saved.ini;
//       "ini saved failed" tells its failure flag afterwards.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model_binding.h"

namespace {

using TFullW = ZPX_WCHAR*(ZPX_CALL*)(const ZPX_WCHAR*, const ZPX_WCHAR*, int32_t*);
using TFullA = char*(ZPX_CALL*)(const char*, const char*, int32_t*);
using TFree = void(ZPX_CALL*)(void*);
using TCreateIni = void*(ZPX_CALL*)(int32_t);
using TSetStr = void(ZPX_CALL*)(void*, int32_t, int32_t, const char*);
using TGetInt = int32_t(ZPX_CALL*)(void*, int32_t, int32_t);
using TWriteInt = void(ZPX_CALL*)(void*, const char*, int32_t);
using TDelete = void(ZPX_CALL*)(void*);

TFullW gFullW = nullptr;
TFullA gFullA = nullptr;
TFree gFree = nullptr;
TCreateIni gCreateIni = nullptr;
TSetStr gSetStr = nullptr;
TGetInt gGetInt = nullptr;
TWriteInt gWriteInt = nullptr;
TDelete gDelete = nullptr;

void Report(const std::string& line) {
  const char* path = std::getenv("ZPX_FILE_ANSWERS_REPORT");
  if (!path) return;
  if (std::FILE* file = std::fopen(path, "ab")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// The test's names are ASCII: each UTF-16 unit below 128 as it is.
std::string Ascii(const ZPX_WCHAR* text) {
  std::string out;
  for (; *text; ++text) out += *text < 128 ? static_cast<char>(*text) : '?';
  return out;
}

void AfterLoad() {
  const char* folderText = std::getenv("ZPX_FILE_ANSWERS_FOLDER");
  if (!folderText) return;
  const std::string folder = folderText;
  const std::string missing = folder + "/missing/";
  for (const char* name : {"sub\\y.txt", "..\\src\\z.txt", "y.txt", "sub/./w.txt"}) {
    ZPX_WCHAR* wide = gFullW(Utf16(name).c_str(), Utf16(missing).c_str(), nullptr);
    Report(std::string("full W ") + name + ": " + (wide ? Ascii(wide) : "null"));
    gFree(wide);
    char* narrow = gFullA(name, missing.c_str(), nullptr);
    Report(std::string("full A ") + name + ": " + (narrow ? narrow : "null"));
    gFree(narrow);
  }

  constexpr int32_t kSave = 3, kCreateSection = 5, kFailed = 4;
  void* ini = gCreateIni(0);
  gSetStr(ini, kCreateSection, 0, "S");
  gWriteInt(ini, "a", 1);
  gWriteInt(ini, "b", 2);
  gSetStr(ini, kSave, 0, (folder + "/ini/saved.ini").c_str());
  Report("ini saved failed: " + std::to_string(gGetInt(ini, kFailed, 0)));
  gDelete(ini);
}

}  // namespace

__attribute__((constructor)) static void FileAnswersLoaded() {
  const char* const needed[] = {"zpxGetFullFilePathW", "zpxGetFullFilePathA", "zpxFree",
                                "zpxINICreateTextHolder", "zpxSetObjectStrA", "zpxGetObjectInt",
                                "zpxINIWriteIntA", "zpxDeleteObject", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gFullW = reinterpret_cast<TFullW>(ZpxServiceFunction("zpxGetFullFilePathW"));
  gFullA = reinterpret_cast<TFullA>(ZpxServiceFunction("zpxGetFullFilePathA"));
  gFree = reinterpret_cast<TFree>(ZpxServiceFunction("zpxFree"));
  gCreateIni = reinterpret_cast<TCreateIni>(ZpxServiceFunction("zpxINICreateTextHolder"));
  gSetStr = reinterpret_cast<TSetStr>(ZpxServiceFunction("zpxSetObjectStrA"));
  gGetInt = reinterpret_cast<TGetInt>(ZpxServiceFunction("zpxGetObjectInt"));
  gWriteInt = reinterpret_cast<TWriteInt>(ZpxServiceFunction("zpxINIWriteIntA"));
  gDelete = reinterpret_cast<TDelete>(ZpxServiceFunction("zpxDeleteObject"));
}

ZPX_MODEL_EXPORT int32_t FileAnswers(int32_t mode, ZPX_BLOCKDATA*, void*) {
  if (gFullW && mode == ZPX_BFM_AFTERLOAD) AfterLoad();
  return 0;
}
