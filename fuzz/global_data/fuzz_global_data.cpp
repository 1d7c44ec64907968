// The global data directory as schemes bring it: the block of records in a
// binary scheme (from memory or a file) or the "global" section of a text
// scheme. Whatever was read must survive both stored forms: saved and loaded
// again in binary it gives the same bytes, and written as text and read back
// it gives the same records.
//
// Input: a mode byte, then the binary records or the section's text.

#include <string>

#include "foundation/file_io.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "foundation/utf_codec.h"
#include "fuzz_support.h"

namespace {

std::string SavedBytes(const TGlobalDataDirectory& directory) {
  TFuzzOutput out;
  FUZZ_CHECK(directory.Save(&out));
  return out.Bytes();
}

bool IsUtf8(const std::string& text) {
  return text.find('\0') == std::string::npos && UStrToUtf8(Utf8ToUStr(text)) == text;
}

void CheckRoundTrips(const TGlobalDataDirectory& directory) {
  const std::string bytes = SavedBytes(directory);
  std::string copy = bytes;
  TLocalMemIO in;
  in.Attach(copy.data(), static_cast<int32_t>(copy.size()));
  TGlobalDataDirectory again;
  FUZZ_CHECK(again.Load(&in));
  FUZZ_CHECK(again.Count() == directory.Count());
  FuzzCheckRewrite(bytes, SavedBytes(again), "the global data records");

  // The text form holds texts as UTF-8 lines: only such texts come back.
  for (auto* e = directory.First(); e != nullptr; e = e->Next) {
    if (!IsUtf8(e->Name) || !IsUtf8(e->Type) || !IsUtf8(e->StringValue.GetUtf8())) return;
  }
  TFuzzOutput text;
  FUZZ_CHECK(directory.WriteText(&text, 1));
  TLocalMemIO textIn;
  textIn.Attach(text.Buffer(), text.GetPosition());
  TTextFileStack reader;
  reader.OpenStream(&textIn, QStringLiteral("global"), false);
  TGlobalDataDirectory fromText;
  if (directory.Count() > 0) {
    FUZZ_CHECK(reader.NextLine(true));  // "global"
    FUZZ_CHECK(fromText.ReadText(&reader));
  }
  FUZZ_CHECK(!reader.HasErrors());
  FuzzCheckRewrite(bytes, SavedBytes(fromText), "the global data records through their text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  std::string bytes = in.Rest();

  TGlobalDataDirectory directory;
  switch (mode % 3) {
    case 0: {
      TLocalMemIO io;
      io.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
      directory.Load(&io);
      break;
    }
    case 1: {
      TFileIO io(FuzzWriteFile(QStringLiteral("global.bin"), bytes), TFileIO::ModeRead);
      directory.Load(&io);
      break;
    }
    default: {
      // The scheme reader has just read the section's "global" line.
      TLocalMemIO io;
      io.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
      TTextFileStack reader;
      reader.OpenStream(&io, QStringLiteral("global.txt"), (mode & 4) != 0);
      directory.ReadText(&reader);
      break;
    }
  }
  for (auto* e = directory.First(); e != nullptr; e = e->Next) {
    FUZZ_CHECK(directory.ReadData(e->NameKey, e->TypeKey, true) != nullptr);
  }
  CheckRoundTrips(directory);
  return 0;
}
