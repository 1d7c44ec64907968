// Interface description files as they are imported: text (with and without
// a template's parameter table) and CSV, read from the bytes of a file. Any
// bytes end in a result code, never a crash, a hang or an allocation beyond
// the bounds the reader sets. What a full read accepted is written as a
// description (text or CSV, with or without joined texts), which must read
// back to a table that writes the same file again.
//
// Input: a mode byte (format and options; bit 6: write CSV, bit 7: join
// equal texts), then the file's bytes.

#include <string>

#include "foundation/interface_records.h"
#include "fuzz_support.h"
#include "interface_texts/interface_description.h"

namespace {

// Writes the table as a description file and gives the file's bytes (none
// when there was no text to write: the writer then leaves no file).
std::string DescrFuzzWrite(TInterfaceGroups& groups, int32_t format, bool join,
                           const QString& dat, const std::string& mod, const std::string& type) {
  const QString path = FuzzScratchFolder() + QStringLiteral("descr.out");
  FUZZ_CHECK(WriteInterfaceDescription(groups, format, path, join, nullptr, false, dat, mod,
                                       type));
  if (groups.ResultCode == 8) return std::string();
  FUZZ_CHECK(groups.ResultCode == 0);
  return FuzzReadFile(path);
}

}  // namespace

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
  const bool read = ReadInterfaceDescriptionBytes(groups, kFormats[mode % 3], bytes.data(),
                                                  bytes.size(), options);
  FUZZ_CHECK(groups.ResultCode >= 0);
  if (!read || options.HeaderOnly) return 0;

  // A CSV header that would read back with an empty field is refused.
  if ((mode & 64) && !InterfaceDescrCsvHeaderReadable(dat, mod, type)) {
    const QString path = FuzzScratchFolder() + QStringLiteral("descr.out");
    FUZZ_CHECK(!WriteInterfaceDescription(groups, InterfaceDescrCsv, path, (mode & 128) != 0,
                                          nullptr, false, dat, mod, type));
    FUZZ_CHECK(groups.ResultCode == 7);
    return 0;
  }
  // The CSV header holds the type and the modification as fields that must
  // not be empty nor hold "\", and the data file name with "\" as "*": a
  // table whose header cannot be said so is written as text.
  const bool csvHeader = !type.empty() && !mod.empty() &&
                         type.find('\\') == std::string::npos &&
                         mod.find('\\') == std::string::npos && !dat.contains(u'*');
  const int32_t format = (mode & 64) && csvHeader ? InterfaceDescrCsv : InterfaceDescrText;
  const bool join = (mode & 128) != 0;
  // A line break in the type or the modification (a CSV header may hold
  // one) cannot be said in the text header: the writer refuses it.
  if (format == InterfaceDescrText &&
      (type.find_first_of("\r\n") != std::string::npos ||
       mod.find_first_of("\r\n") != std::string::npos)) {
    const QString path = FuzzScratchFolder() + QStringLiteral("descr.out");
    FUZZ_CHECK(!WriteInterfaceDescription(groups, format, path, join, nullptr, false, dat, mod,
                                          type));
    FUZZ_CHECK(groups.ResultCode == 7);
    return 0;
  }
  const std::string first = DescrFuzzWrite(groups, format, join, dat, mod, type);
  if (first.empty()) return 0;
  TInterfaceGroups back;
  QString dat2;
  std::string mod2, type2;
  TInterfaceDescrReadOptions plain;
  plain.Dat = &dat2;
  plain.Mod = &mod2;
  plain.Type = &type2;
  FUZZ_CHECK(ReadInterfaceDescriptionBytes(back, format, first.data(), first.size(), plain));
  FuzzCheckRewrite(first, DescrFuzzWrite(back, format, join, dat2, mod2, type2),
                   "an interface description");
  return 0;
}
