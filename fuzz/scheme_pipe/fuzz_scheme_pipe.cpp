// A text scheme read from a pipe, as a controlling program hands one over:
// the announced length may be the text's, shorter or longer. Whatever the
// reader takes, it leaves the pipe drained up to the announced length (or
// its end), and a scheme it read writes, reads back through a pipe and
// writes the same text.
//
// Input: a mode byte (bits 0-1: the announced length is exact, 16 bytes
// short, 16 bytes long or negative), then the bytes in the pipe.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>

#include "connections/line_styles.h"
#include "foundation/block_creation.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "fuzz_support.h"
#include "platform/file_system.h"
#include "scheme/bitmap_pool.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/output_block.h"
#include "connections/plain_connection.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "tests/common/test_block_creation.h"
#include "variables/struct_holder.h"

namespace {

class TPipeFuzzBlock : public TBlock {
 public:
  TPipeFuzzBlock(const std::string& name, int32_t kind) : TBlock(nullptr, name), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

class TPipeFuzzCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    return new TPipeFuzzBlock(name, kind);
  }
};

TPipeFuzzCreation gPipeFuzzCreation;

// Reads `bytes` from a pipe announced as `length` bytes; how many bytes the
// pipe still holds afterwards goes to `left`.
std::unique_ptr<TBlock> ReadThroughPipe(const std::string& bytes, int64_t length, size_t& left,
                                        TStructHolder& types, TLineStyleHolder& styles) {
  int fds[2];
  FUZZ_CHECK(pipe(fds) == 0);
  // The other end writes in its own thread, as a program would: the text
  // may be larger than the pipe holds. The fuzzer's timer signal may break
  // into any read or write here: both ends go on after it.
  bool written = true;
  std::thread writer([&] {
    for (size_t done = 0; done < bytes.size();) {
      const long n = WriteOnce(fds[1], bytes.data() + done, bytes.size() - done);
      if (n <= 0) {
        written = false;
        break;
      }
      done += static_cast<size_t>(n);
    }
    close(fds[1]);
  });
  TFileLoadParameters params;
  params.ShowMessages = false;
  params.Structs = &types;
  params.LineStyles = &styles;
  params.FileName = QStringLiteral("pipe");
  // Ids as stored, so that a second read names everything as the first.
  params.WholeScheme = true;
  std::unique_ptr<TBlock> root(LoadSchemeTextFromHandle(nullptr, fds[0], length, params));
  left = 0;
  char sink[512];
  for (long n; (n = ReadOnce(fds[0], sink, sizeof sink)) > 0;) left += static_cast<size_t>(n);
  writer.join();
  close(fds[0]);
  FUZZ_CHECK(written);
  return root;
}

std::string WriteText(TBlock* root, TStructHolder& types, TLineStyleHolder& styles) {
  TLocalMemIO out;
  out.CreateAdaptive(4096, 0, 0);
  FUZZ_CHECK(SaveSchemeText(true, static_cast<TMacroBlock*>(root), 0, &types, QString(), &out,
                            true, false, &styles));
  std::string text(out.Buffer(), static_cast<size_t>(out.GetPosition()));
  // The version line carries the time of the save.
  const size_t first = text.find('\n');
  const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
  if (second != std::string::npos) text.erase(first + 1, second - first);
  return text;
}

void ResetFileState() {
  BitmapPool().Clear();
  GlobalDataDirectory.Clear();
  SchemeClasses().Clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  InstallBlockCreationServices(&gPipeFuzzCreation);
  InstallConnectionKinds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const std::string bytes = in.Rest();
  InstallBlockCreationServices(&gPipeFuzzCreation);
  InstallConnectionKinds();
  const int64_t exact = static_cast<int64_t>(bytes.size());
  const int64_t lengths[] = {exact, exact > 16 ? exact - 16 : 0, exact + 16, -1};
  const int64_t length = lengths[mode & 3];
  size_t left = 0;
  TStructHolder types;
  TLineStyleHolder styles;
  auto root = ReadThroughPipe(bytes, length, left, types, styles);
  // Drained up to the announced length.
  const size_t announced = length < 0 ? 0 : static_cast<size_t>(std::min(length, exact));
  FUZZ_CHECK(left == bytes.size() - announced);
  if (root && length == exact) {
    const std::string first = WriteText(root.get(), types, styles);
    root.reset();
    ResetFileState();
    std::string again(first);
    size_t rest = 0;
    TStructHolder types2;
    TLineStyleHolder styles2;
    auto back = ReadThroughPipe(again, static_cast<int64_t>(again.size()), rest, types2, styles2);
    FUZZ_CHECK(back != nullptr);
    FuzzCheckRewrite(first, WriteText(back.get(), types2, styles2), "a scheme text through a pipe");
  }
  root.reset();
  ResetFileState();
  return 0;
}
