// The text form of block pictures as scheme, block and picture files hold
// it: a "picture" header line with its items, or (any other first word) the
// item lines of a picture file's content. Whatever was read must write and
// read back to the same text.
//
// Input: the text. "file" lines name files in the scratch folder.

#include <memory>
#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "pictures/graph_container.h"
#include "pictures/picture_library_hooks.h"
#include "fuzz_support.h"
#include "scheme_files/picture_text_reader.h"
#include "scheme_files/picture_text_writer.h"

namespace {

void ReadFuzzPicture(std::string text, TGraphContainer& picture) {
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()),
                    FuzzScratchFolder() + QStringLiteral("picture.txt"), false);
  if (!reader.NextLine(true)) return;
  const char* cursor = reader.LineChars();
  const std::string_view first = reader.ReadWordView(cursor);
  if (first == "picture") {
    TPictureTextReader(reader).ReadPicture(picture, cursor, "picture");
  } else {
    reader.ReadLine();
    TPictureTextReader(reader).ReadItems(picture, "content");
  }
}

std::string FuzzPictureText(TGraphContainer& picture) {
  TFuzzOutput out;
  FUZZ_CHECK(TPictureTextWriter(&out).WritePicture(picture, 0));
  return out.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  InstallPictureLibraryHooks();
  FuzzWriteFile(QStringLiteral("part.gr"),
                "EXPPICUT8\r\nversion 1\r\n\r\ncontent\r\n begin\r\n"
                "  rect from 3 4 size 10 10 mouse 2\r\n  file \"part.gr\"\r\n end\r\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TGraphContainer picture;
  ReadFuzzPicture(std::string(reinterpret_cast<const char*>(data), size), picture);
  const std::string first = FuzzPictureText(picture);
  TGraphContainer back;
  ReadFuzzPicture(first, back);
  FuzzCheckRewrite(first, FuzzPictureText(back), "a picture text");
  return 0;
}
