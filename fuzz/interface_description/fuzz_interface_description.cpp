// Interface description files as they are imported: text (with and without
// a template's parameter table) and CSV, read from the bytes of a file. Any
// bytes end in a result code, never a crash, a hang or an allocation beyond
// the bounds the reader sets.
//
// Input: a mode byte (format and options), then the file's bytes.

#include <string>

#include "fuzz_support.h"
#include "interface_texts/interface_description.h"
#include "interface_texts/interface_records.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const std::string bytes = in.Rest();

  static const int32_t kFormats[] = {InterfaceDescrText, 1, InterfaceDescrAuto};
  TInterfaceGroups groups;
  TInterfaceParamTable params;
  QString dat;
  std::string mod, type;
  TInterfaceDescrReadOptions options;
  options.Params = (mode & 4) ? &params : nullptr;
  options.IsTemplate = (mode & 8) != 0;
  options.HeaderOnly = (mode & 16) != 0;
  options.ExistingOnly = (mode & 32) != 0;
  options.Dat = &dat;
  options.Mod = &mod;
  options.Type = &type;
  ReadInterfaceDescriptionBytes(groups, kFormats[mode % 3], bytes.data(), bytes.size(), options);
  FUZZ_CHECK(groups.ResultCode >= 0);
  return 0;
}
