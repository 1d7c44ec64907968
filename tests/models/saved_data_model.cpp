// A model that keeps private data with its block and leaves temporary
// globals, and writes what it saw into the file named by
// ZPX_SAVED_DATA_REPORT (one "key: value" line each). ZPX_SAVED_DATA_TEMP
// names the program's folder of temporary files.
//   SavedData:
//     in its first step: stores the temporary global "Early" (type "kind").
//     before a save: says whether "Early" is still there ("early before
//       save"), then stores "Before".
//     saving its text: the text "kept", the BLOBs (1,2) "AB", (3,3) "N"
//       and (5,5) "M" in memory and (2,1) "CDE" and (4,4) (5000 bytes of
//       a pattern) in temporary files; while (2,1) is being written, the
//       number of blob*.bin files in the temporary folder ("blob files
//       while saving"); then stores "Saved" with the text "s" and the
//       bytes 0A FF.
//     loading its text: the text, the short BLOBs as text ("blob 1 2" and
//       so on, "none" when a BLOB cannot be read), whether (4,4)
//       came back byte for byte ("blob 4 4 whole"), the number of blob*.bin
//       files ("blob files while loading"), and which of the globals
//       "Early", "Before" and "Saved" the loaded scheme brought ("globals
//       at load", the names present joined by ",", with the text and the
//       length of "Saved").

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model_binding.h"

namespace {

decltype(&zpxBLOBStartWrite) gStartWrite = nullptr;
decltype(&zpxBLOBWrite) gWrite = nullptr;
decltype(&zpxBLOBEndWrite) gEndWrite = nullptr;
decltype(&zpxBLOBStartRead) gStartRead = nullptr;
decltype(&zpxBLOBRead) gRead = nullptr;
decltype(&zpxBLOBEndRead) gEndRead = nullptr;
decltype(&zpxWriteBlockDataTextA) gWriteText = nullptr;
decltype(&zpxStoreTempGlobalA) gStore = nullptr;
decltype(&zpxReadTempGlobalA) gReadGlobal = nullptr;
bool gStepped = false;

void Report(const std::string& line) {
  const char* path = std::getenv("ZPX_SAVED_DATA_REPORT");
  if (!path) return;
  if (std::FILE* file = std::fopen(path, "ab")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

int BlobFiles() {
  const char* folder = std::getenv("ZPX_SAVED_DATA_TEMP");
  DIR* dir = folder ? opendir(folder) : nullptr;
  if (!dir) return 0;
  int count = 0;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.rfind("blob", 0) == 0 && name.size() > 4 &&
        name.compare(name.size() - 4, 4, ".bin") == 0)
      ++count;
  }
  closedir(dir);
  return count;
}

void WriteBlob(int32_t key1, int32_t key2, int32_t inFile, const char* bytes) {
  gStartWrite(key1, key2, inFile);
  gWrite(bytes, static_cast<int32_t>(std::strlen(bytes)));
  if (inFile) Report("blob files while saving: " + std::to_string(BlobFiles()));
  gEndWrite();
}

std::string ReadBlob(int32_t key1, int32_t key2, int32_t size) {
  std::string bytes(static_cast<size_t>(size), '\0');
  const bool ok = gStartRead(key1, key2) && gRead(bytes.data(), size);
  gEndRead();
  return ok ? bytes : std::string("none");
}

// A file BLOB over many lines of the text and pieces of a copy.
constexpr int kLongBlobSize = 5000;
unsigned char LongBlobByte(int i) { return static_cast<unsigned char>((i * 7 + i / 256) & 0xFF); }

bool LongBlobBack() {
  if (!gStartRead(4, 4)) return false;
  bool same = true;
  for (int i = 0; i < kLongBlobSize && same; ++i) {
    unsigned char byte = 0;
    same = gRead(&byte, 1) && byte == LongBlobByte(i);
  }
  unsigned char past = 0;
  same = same && !gRead(&past, 1);
  gEndRead();
  return same;
}

bool HasGlobal(const char* name) {
  int32_t id = 0;
  const char* text = nullptr;
  const void* data = nullptr;
  int32_t length = 0;
  return gReadGlobal(name, "kind", &id, &text, &data, &length) != 0;
}

void ReportGlobalsAtLoad() {
  std::string present;
  for (const char* name : {"Early", "Before", "Saved"})
    if (HasGlobal(name)) present += std::string(present.empty() ? "" : ",") + name;
  int32_t id = 0;
  const char* text = nullptr;
  const void* data = nullptr;
  int32_t length = 0;
  if (gReadGlobal("Saved", "kind", &id, &text, &data, &length))
    present += " (" + std::string(text ? text : "") + " " + std::to_string(length) + ")";
  Report("globals at load: " + present);
}

}  // namespace

__attribute__((constructor)) static void SavedDataLoaded() {
  const char* const needed[] = {"zpxBLOBStartWrite", "zpxBLOBWrite",  "zpxBLOBEndWrite",
                                "zpxBLOBStartRead",  "zpxBLOBRead",   "zpxBLOBEndRead",
                                "zpxWriteBlockDataTextA", "zpxStoreTempGlobalA",
                                "zpxReadTempGlobalA", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
  gStartWrite = reinterpret_cast<decltype(gStartWrite)>(ZpxServiceFunction("zpxBLOBStartWrite"));
  gWrite = reinterpret_cast<decltype(gWrite)>(ZpxServiceFunction("zpxBLOBWrite"));
  gEndWrite = reinterpret_cast<decltype(gEndWrite)>(ZpxServiceFunction("zpxBLOBEndWrite"));
  gStartRead = reinterpret_cast<decltype(gStartRead)>(ZpxServiceFunction("zpxBLOBStartRead"));
  gRead = reinterpret_cast<decltype(gRead)>(ZpxServiceFunction("zpxBLOBRead"));
  gEndRead = reinterpret_cast<decltype(gEndRead)>(ZpxServiceFunction("zpxBLOBEndRead"));
  gWriteText =
      reinterpret_cast<decltype(gWriteText)>(ZpxServiceFunction("zpxWriteBlockDataTextA"));
  gStore = reinterpret_cast<decltype(gStore)>(ZpxServiceFunction("zpxStoreTempGlobalA"));
  gReadGlobal = reinterpret_cast<decltype(gReadGlobal)>(ZpxServiceFunction("zpxReadTempGlobalA"));
}

ZPX_MODEL_EXPORT int32_t SavedData(int32_t mode, ZPX_BLOCKDATA*, void* modeData) {
  if (!gStartWrite) return 0;
  switch (mode) {
    case ZPX_BFM_MODEL:
      if (!gStepped) gStore("Early", "kind", 1, "e", nullptr, 0);
      gStepped = true;
      break;
    case ZPX_BFM_BEFORESAVE:
      Report(std::string("early before save: ") + (HasGlobal("Early") ? "1" : "0"));
      gStore("Before", "kind", 2, "b", nullptr, 0);
      break;
    case ZPX_BFM_SAVETXT: {
      gWriteText("kept", 0);
      WriteBlob(1, 2, 0, "AB");
      WriteBlob(2, 1, 1, "CDE");
      WriteBlob(3, 3, 0, "N");
      gStartWrite(4, 4, 1);
      for (int i = 0; i < kLongBlobSize; ++i) {
        const unsigned char byte = LongBlobByte(i);
        gWrite(&byte, 1);
      }
      gEndWrite();
      WriteBlob(5, 5, 0, "M");
      const unsigned char bytes[] = {0x0A, 0xFF};
      gStore("Saved", "kind", 5, "s", bytes, 2);
      break;
    }
    case ZPX_BFM_LOADTXT:
      Report("text: " + std::string(modeData ? static_cast<const char*>(modeData) : ""));
      Report("blob 1 2: " + ReadBlob(1, 2, 2));
      Report("blob 2 1: " + ReadBlob(2, 1, 3));
      Report("blob 3 3: " + ReadBlob(3, 3, 1));
      Report("blob 5 5: " + ReadBlob(5, 5, 1));
      Report(std::string("blob 4 4 whole: ") + (LongBlobBack() ? "1" : "0"));
      Report("blob files while loading: " + std::to_string(BlobFiles()));
      ReportGlobalsAtLoad();
      break;
    default:
      break;
  }
  return 0;
}
