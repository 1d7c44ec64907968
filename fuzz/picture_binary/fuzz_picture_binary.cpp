// The binary form of block pictures as binary schemes, block and picture
// files, the editor's clipboard and its undo buffer hold it. Whatever was
// read (also a picture cut short by damage) must write bytes that read back
// whole and write the same bytes again, and memory must stay in proportion
// to the input.
//
// Input: the picture body.

#include <string>

#include "foundation/local_mem_io.h"
#include "pictures/graph_container.h"
#include "scheme_files/picture_binary_reader.h"
#include "fuzz_support.h"
#include "scheme_files/picture_binary_writer.h"

namespace {

std::string FuzzPictureBytes(TGraphContainer& picture) {
  TFuzzOutput out;
  FUZZ_CHECK(TPictureBinaryWriter(&out).WritePicture(picture));
  return out.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const size_t heapBefore = FuzzHeapInUse();
  TGraphContainer picture;
  {
    TLocalMemIO in;
    in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
    TPictureBinaryReader(&in).ReadPicture(picture);
  }
  const size_t heapAfter = FuzzHeapInUse();
  // Every item and name read is paid for by input bytes.
  if (heapBefore != 0 && heapAfter > heapBefore)
    FUZZ_CHECK(heapAfter - heapBefore < 64 * 1024 + 512 * size);
  std::string first = FuzzPictureBytes(picture);
  TGraphContainer back;
  TLocalMemIO in;
  in.Attach(first.data(), static_cast<int32_t>(first.size()));
  FUZZ_CHECK(TPictureBinaryReader(&in).ReadPicture(back));
  FUZZ_CHECK(in.GetPosition() == in.GetSize());
  FuzzCheckRewrite(first, FuzzPictureBytes(back), "a binary picture");
  return 0;
}
