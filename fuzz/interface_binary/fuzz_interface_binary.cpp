// The interface translation file (a language's zpx.bin or a modification's
// .bin) as the program reads it: whole into the groups table (with or
// without a parameter table, marking new entries or not), one group or one
// object by name through the directories, from a stream or from the file.
// A table read whole must write, read and write again to the same bytes.
//
// Input: an options byte, a group name and an object name (each ended by a
// 0 byte), then the file.

#include <QByteArray>

#include <string>

#include "foundation/interface_binary_file.h"
#include "foundation/interface_records.h"
#include "foundation/local_mem_io.h"
#include "fuzz_support.h"

namespace {

std::string Written(TInterfaceGroups& groups) {
  TFuzzOutput out;
  FUZZ_CHECK(WriteInterfaceBinary(groups, &out));
  return out.Bytes();
}

void CheckRewrite(TInterfaceGroups& groups) {
  std::string first = Written(groups);
  TLocalMemIO in;
  in.Attach(first.data(), static_cast<int32_t>(first.size()));
  TInterfaceGroups back;
  FUZZ_CHECK(ReadInterfaceBinary(back, &in, nullptr, 0, false));
  FuzzCheckRewrite(first, Written(back), "an interface translation file");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t options = in.Byte();
  const std::string groupName = in.Text();
  const std::string objectName = in.Text();
  std::string bytes = in.Rest();
  const int32_t mode = options & 3;
  const bool markNew = (options & 4) != 0;

  TInterfaceParamTable table;
  table.Declare("Caption", 1, 'S');
  table.Declare("Width", 2, 'I');
  table.Declare("Other", 6, 'X');
  TInterfaceParamTable* params = (options & 8) ? &table : nullptr;

  TInterfaceGroups groups;
  TLocalMemIO io;
  io.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  switch ((options >> 4) % 5) {
    case 0:
      if (ReadInterfaceBinary(groups, &io, params, mode, markNew)) CheckRewrite(groups);
      break;
    case 1:
      ReadInterfaceBinaryGroup(groups, &io, groupName.c_str(), mode);
      break;
    case 2: {
      TInterfaceGroup* group = nullptr;
      ReadInterfaceBinaryObject(groups, &io, groupName.c_str(), mode, &group, objectName.c_str());
      break;
    }
    case 3: {
      const QString path = FuzzWriteFile(QStringLiteral("zpx.bin"), bytes);
      if (ReadInterfaceBinaryFile(groups, path, params, markNew)) CheckRewrite(groups);
      break;
    }
    default: {
      const QString path = FuzzWriteFile(QStringLiteral("zpx.bin"), bytes);
      LoadInterfaceGroup(groups, path, groupName.c_str(), mode);
      TInterfaceGroup* group = nullptr;
      LoadInterfaceGroupObject(groups, path, groupName.c_str(), mode, &group, objectName.c_str());
      break;
    }
  }
  return 0;
}
