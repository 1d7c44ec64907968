// The shared-memory hand-over of a scheme: the request text a controlling
// program sends (area name, block sizes) and the stream it leaves in a
// shared area, read with a size that fits the area or not. A scheme read
// from an area is saved into a new area and reads back from there to a
// scheme that writes the same stream.
//
// Input: a mode byte (bits 0-1: the size asked for is the area's, 0, one
// more than the area or one less), the request text up to a 0 byte, then
// the stream's bytes.

#include <cstring>
#include <string>

#include "foundation/block_creation.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "foundation/shared_areas.h"
#include "fuzz_support.h"
#include "scheme/bitmap_pool.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "connections/plain_connection.h"
#include "scheme_files/scheme_transfer_stream.h"
#include "tests/common/test_block_creation.h"
#include "variables/struct_holder.h"
#include "connections/line_styles.h"

namespace {

class TSharedFuzzBlock : public TBlock {
 public:
  TSharedFuzzBlock(const std::string& name, int32_t kind) : TBlock(nullptr, name), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

class TSharedFuzzCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    return new TSharedFuzzBlock(name, kind);
  }
};

TSharedFuzzCreation gSharedFuzzCreation;

void ClearSharedFuzzState() {
  BitmapPool().Clear();
  GlobalDataDirectory.Clear();
  SchemeStructTypes.Clear();
  SchemeLineStyles().Clear();
}

std::string StreamOf(TMacroBlock& root) {
  TLocalMemIO out;
  out.CreateAdaptive(4096, 0, 0);
  FUZZ_CHECK(WriteSchemeStream(&root, &out, true));
  return std::string(out.Buffer(), static_cast<size_t>(out.GetPosition()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  InstallBlockCreationServices(&gSharedFuzzCreation);
  InstallConnectionKinds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const QString request = QString::fromUtf8(in.Text().c_str());
  const std::string stream = in.Rest();
  InstallBlockCreationServices(&gSharedFuzzCreation);
  InstallConnectionKinds();
  ClearSharedFuzzState();

  QString name;
  const int32_t blockSize = TransferRequestBlockSize(request, &name);
  FUZZ_CHECK(blockSize >= 5 && blockSize <= kTransferBlockSizeMax);
  FUZZ_CHECK(name == request.split(QLatin1Char('\n')).value(0).trimmed());

  // The stream in an area of its size, as the other program leaves it.
  QString area;
  TSharedMemoryHandle* handle = nullptr;
  void* view = nullptr;
  const uint32_t areaSize = static_cast<uint32_t>(stream.size() > 0 ? stream.size() : 1);
  if (!CreateSharedArea(area, areaSize, &handle, &view)) return 0;
  std::memcpy(view, stream.data(), stream.size());
  const uint32_t sizes[] = {areaSize, 0, areaSize + 1, areaSize - 1};
  const uint32_t asked = sizes[mode & 3];
  {
    TMacroBlock root(nullptr, "", false);
    const bool read = LoadSchemeStreamFromSharedMem(&root, area, asked);
    if (asked == 0) FUZZ_CHECK(!read);
    if (read) {
      const std::string written = StreamOf(root);
      // Saved into an area of its own and read back from there.
      // The request's sizes, under a made-up name (a fixed one could be
      // taken by another run).
      QString target = QStringLiteral("\n") + request.section(QLatin1Char('\n'), 1);
      int32_t savedSize = 0;
      FUZZ_CHECK(SaveSchemeStreamToSharedMem(&root, target, true, &savedSize));
      FUZZ_CHECK(savedSize == static_cast<int32_t>(written.size()));
      ClearSharedFuzzState();
      TMacroBlock copy(nullptr, "", false);
      FUZZ_CHECK(LoadSchemeStreamFromSharedMem(&copy, target, static_cast<uint32_t>(savedSize)));
      FuzzCheckRewrite(written, StreamOf(copy), "the scheme stream through shared memory");
      CloseTransferArea();
    }
  }
  UnmapSharedMemory(view);
  CloseSharedMemory(handle);
  ClearSharedFuzzState();
  return 0;
}
