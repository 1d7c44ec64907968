// Structure types as the default type set (Types.dat) and the "types"
// section of text schemes bring them: read from a stream or from the file,
// then asked what editors ask of them. The types read must write and read
// back to the same text, through a stream and through the file.
//
// Input: a mode byte, then the text.

#include <QStringList>

#include <memory>
#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme_files/struct_types_form.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "fuzz_support.h"

namespace {

std::string TypesText(TStructHolder& holder) {
  TFuzzOutput out;
  FUZZ_CHECK(holder.SaveText(&out, 0));
  return out.Bytes();
}

void CheckRoundTrips(TStructHolder& holder) {
  const std::string text = TypesText(holder);
  std::string copy = text;
  TLocalMemIO in;
  in.Attach(copy.data(), static_cast<int32_t>(copy.size()));
  TTextFileStack reader;
  reader.OpenStream(&in, QStringLiteral("types"), false);
  TStructHolder back;
  FUZZ_CHECK(ReadStructTypesText(back, reader));
  FUZZ_CHECK(!reader.HasErrors());
  FuzzCheckRewrite(text, TypesText(back), "a types section");

  const QString path = FuzzScratchFolder() + QStringLiteral("Saved.dat");
  FUZZ_CHECK(SaveStructTypesFile(holder, path));
  TStructHolder fromFile;
  LoadStructTypesFile(fromFile, path);
  FuzzCheckRewrite(text, TypesText(fromFile), "a types file");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  std::string text = in.Rest();

  TStructHolder holder;
  if (mode & 1) {
    LoadStructTypesFile(holder, FuzzWriteFile(QStringLiteral("Types.dat"), text));
  } else {
    TLocalMemIO io;
    io.Attach(text.data(), static_cast<int32_t>(text.size()));
    TTextFileStack reader;
    reader.OpenStream(&io, QStringLiteral("scheme.txt"), (mode & 2) != 0);
    ReadStructTypesText(holder, reader);
  }

  for (int32_t i = 0; i < holder.Count(); ++i) {
    const std::string name = holder.TypeNameAt(i);
    FUZZ_CHECK(holder.IndexOfType(name) >= 0);
    holder.DefaultTextOfType(name);
    holder.SameLayoutTypes(holder.TypeAt(i));
    holder.UsedByOtherType(name);
    std::unique_ptr<TStructVar> copy(holder.CloneOfType(name));
    FUZZ_CHECK(copy != nullptr);
  }
  QStringList names;
  holder.ListTypesNotUsing(names, std::string());
  FUZZ_CHECK(names.size() == holder.Count());
  CheckRoundTrips(holder);
  return 0;
}
