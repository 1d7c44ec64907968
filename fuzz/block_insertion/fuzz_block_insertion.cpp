// Inserting a block from a block library file, directly or by following a
// library link file (".pth", whose first line names the object). An
// inserted block lands in the subsystem, once, with a name of its own there,
// and saved as a text block file it inserts from there as a block that
// saves the same file.
//
// Input: a mode byte (bit 0: insert through the link file, bit 1: the name
// from the file, bit 2: the link names the library file itself instead of
// the link's own text), the link text up to a 0 byte, then the library
// file's bytes.

#include <string>

#include "foundation/block_creation.h"
#include "foundation/global_data_directory.h"
#include "fuzz_support.h"
#include "scheme/bitmap_pool.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/output_block.h"
#include "scheme_files/block_file_insertion.h"
#include "connections/plain_connection.h"
#include "scheme_files/scheme_file_writer.h"
#include "tests/common/test_block_creation.h"

namespace {

class TInsertFuzzBlock : public TBlock {
 public:
  TInsertFuzzBlock(const std::string& name, int32_t kind) : TBlock(nullptr, name), kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

class TInsertFuzzCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    return new TInsertFuzzBlock(name, kind);
  }
};

TInsertFuzzCreation gInsertFuzzCreation;

int32_t ChildCount(TMacroBlock& subsystem) {
  int32_t n = 0;
  for (TBlock* c = subsystem.FirstChild; c; c = c->Next) ++n;
  return n;
}

// The block saved as its library text file (a subsystem as a scheme file).
std::string SavedBlockFile(TBlock* block, const QString& name) {
  const QString path = FuzzScratchFolder() + name;
  FUZZ_CHECK(SaveBlockFile(false, block, path, false, false));
  // Without the second line, which holds the time of writing.
  std::string text = FuzzReadFile(path);
  const size_t first = text.find('\n');
  const size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
  if (second != std::string::npos) text.erase(first + 1, second - first);
  // Nor the ids, which an insertion makes afresh.
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 4, " id ") == 0) {
      size_t end = i + 4;
      if (end < text.size() && text[end] == '-') ++end;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      plain += " id";
      i = end - 1;
      continue;
    }
    plain += text[i];
  }
  return plain;
}

// An inserted block saved as a text block file inserts from there as a
// block that saves the same file. (The binary forms hold the ids, which an
// insertion makes afresh: the scheme file target checks those forms.)
void CheckInsertedRewrite(TBlock* block) {
  const std::string first = SavedBlockFile(block, QStringLiteral("Saved.blk"));
  TMacroBlock other(nullptr, "S", false);
  TBlock* back = InsertFromFile(&other, FuzzScratchFolder() + QStringLiteral("Saved.blk"), 10,
                                20, false, false);
  FUZZ_CHECK(back != nullptr);
  FuzzCheckRewrite(first, SavedBlockFile(back, QStringLiteral("Saved2.blk")),
                   "an inserted block as a text block file");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  InstallBlockCreationServices(&gInsertFuzzCreation);
  InstallConnectionKinds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const std::string link = in.Text();
  const std::string library = in.Rest();
  InstallBlockCreationServices(&gInsertFuzzCreation);
  InstallConnectionKinds();
  const QString libraryPath = FuzzWriteFile(QStringLiteral("Lib.blk"), library);
  QString chosen = libraryPath;
  if (mode & 1) {
    const std::string linkText = (mode & 4) ? libraryPath.toStdString() + "\r\n" : link;
    chosen = FuzzWriteFile(QStringLiteral("Lib.pth"), linkText);
  }
  {
    TMacroBlock subsystem(nullptr, "S", false);
    // A block of the name the file suggests is there already.
    auto* present = new TInsertFuzzBlock("Lib1", 2);
    present->LinkToParent(&subsystem, false);
    const int32_t before = ChildCount(subsystem);
    TBlock* block = InsertFromFile(&subsystem, chosen, 10, 20, false, (mode & 2) != 0);
    FUZZ_CHECK(ChildCount(subsystem) == before + (block ? 1 : 0));
    if (block) {
      FUZZ_CHECK(block->Parent == &subsystem);
      FUZZ_CHECK(subsystem.FindBlockByName(block->NameUtf8()) == block);
      CheckInsertedRewrite(block);
    }
  }
  BitmapPool().Clear();
  GlobalDataDirectory.Clear();
  SchemeClasses().Clear();
  return 0;
}
