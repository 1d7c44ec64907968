// Clipboard content that another process may have written: the scheme
// items format (a source id, then a selection pasted into a subsystem) and
// the library blocks format. Every reader must refuse what it cannot read
// without harm, and the quick queries must agree with the full readers.
// What was read and pasted into an empty subsystem (or the library blocks
// read) writes the format again, which reads back and writes the same.
//
// Input: a mode byte, then the format's bytes. With mode bit 4 the bytes
// are the selection form alone: they are pasted as if copied from the
// target itself, so that kept connection ends are re-bound there.

#include <QByteArray>
#include <QStringList>

#include <string>

#include "scheme_files/pasted_ends_rebinding.h"
#include "connections/conn_point.h"
#include "connections/plain_connection.h"
#include "foundation/binary_values.h"
#include "foundation/block_creation.h"
#include "foundation/local_mem_io.h"
#include "scheme_files/clipboard_content.h"
#include "scheme/input_block.h"
#include "scheme/output_block.h"
#include "scheme/macro_block.h"
#include "tests/common/test_block_creation.h"
#include "variables/struct_holder.h"
#include "fuzz_support.h"

namespace {

class TClipFuzzCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    return new TBlock(nullptr, name);
  }
};

// The items after their source id.
std::string ClipItemsBody(const QByteArray& data) {
  TLocalMemIO stream;
  std::string bytes = data.toStdString();
  stream.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  std::string id;
  FUZZ_CHECK(IOReadUtf8(&stream, id));
  return bytes.substr(static_cast<size_t>(stream.GetPosition()));
}

// Whether every connection end names an object that is there. (An end
// whose block is missing, which forged data may bring as a file may, is
// copied as a free point: its copy cannot be the same.)
bool EveryClipEndBound(TMacroBlock& subsystem) {
  for (TConnection* c = subsystem.FirstConn; c; c = c->Next) {
    auto* plain = static_cast<TPlainConnection*>(c);
    for (int32_t i = 0; i < plain->PointCount(); ++i)
      if (!plain->Point(i)->IsBound()) return false;
  }
  return true;
}

// The selection copied and pasted into an empty subsystem.
QByteArray CopyPastedAgain(const QByteArray& data) {
  TMacroBlock copy(nullptr, "", false);
  FUZZ_CHECK(PasteItemsData(&copy, data, false, nullptr, nullptr, nullptr));
  const QByteArray again = SelectionClipboardData(&copy);
  FUZZ_CHECK(!again.isEmpty());
  return again;
}

// The pasted selection, copied and pasted into an empty subsystem, copies
// the same items again. Compared from its second copy on: the first paste
// may number its objects otherwise, since an object it read and then
// dropped (a connection inside a pasted subsystem that has no ends there)
// took the next id too.
void CheckItemsRewrite(TMacroBlock& pasted) {
  if (!EveryClipEndBound(pasted)) return;
  const QByteArray first = SelectionClipboardData(&pasted);
  if (first.isEmpty()) return;  // nothing selected
  const QByteArray second = CopyPastedAgain(first);
  FuzzCheckRewrite(ClipItemsBody(second), ClipItemsBody(CopyPastedAgain(second)),
                   "scheme items on the clipboard");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  static TClipFuzzCreation creation;
  InstallBlockCreationServices(&creation);
  InstallConnectionKinds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const std::string rest = in.Rest();
  const QByteArray bytes(rest.data(), qsizetype(rest.size()));
  if (mode & 4) {
    SchemeStructTypes.Clear();
    TMacroBlock target(nullptr, "", false);
    new TBlock(&target, "A");
    new TBlock(&target, "B");
    TLocalMemIO head;
    head.CreateAdaptive(0, 0, 0);
    FUZZ_CHECK(IOWriteUtf8(&head, SubsystemClipboardId(&target)));
    QByteArray items(head.Buffer(), head.GetPosition());
    items.append(bytes);
    int32_t rebound = -1;
    PasteItemsRebinding(&target, items, false, nullptr, nullptr, &rebound);
    FUZZ_CHECK(rebound >= 0);
    for (TConnection* c = target.FirstConn; c; c = c->Next) {
      auto* plain = static_cast<TPlainConnection*>(c);
      for (int32_t i = 0; i < plain->SegmentCount(); ++i) {
        FUZZ_CHECK(plain->Segment(i)->First >= 0 && plain->Segment(i)->First < plain->PointCount());
        FUZZ_CHECK(plain->Segment(i)->Second >= 0 &&
                   plain->Segment(i)->Second < plain->PointCount());
      }
      for (int32_t i = 0; i < plain->PointCount(); ++i) FUZZ_CHECK(plain->Point(i) != nullptr);
    }
    SchemeStructTypes.Clear();
  } else if (mode & 1) {
    QStringList paths;
    bool cut = false, folders = false;
    int32_t count = 0;
    const bool ok = LibraryBlocksInfo(bytes, &paths, &cut, &folders, &count);
    const int32_t quick = LibraryDataBlockCount(bytes);
    FUZZ_CHECK(quick == -1 || quick == count);
    FUZZ_CHECK(!ok || quick == count);
    if (ok) {
      // What was read writes the same format again.
      const QByteArray first = LibraryBlocksClipboardData(cut, folders, count, paths);
      QStringList paths2;
      bool cut2 = false, folders2 = false;
      int32_t count2 = 0;
      FUZZ_CHECK(LibraryBlocksInfo(first, &paths2, &cut2, &folders2, &count2));
      FuzzCheckRewrite(first.toStdString(),
                       LibraryBlocksClipboardData(cut2, folders2, count2, paths2).toStdString(),
                       "library blocks on the clipboard");
    }
  } else {
    SchemeStructTypes.Clear();
    const int32_t count = ItemsDataBlockCount(bytes);
    ItemsDataHaveAutoCompModels(bytes);
    TMacroBlock target(nullptr, "", false);
    std::string source;
    bool single = true;
    const bool ok = PasteItemsData(&target, bytes, (mode & 2) != 0, &source, nullptr, &single);
    FUZZ_CHECK(!ok || count >= 0);
    FUZZ_CHECK(!ok || target.BlockCount() >= count);
    if (ok) CheckItemsRewrite(target);
    SchemeStructTypes.Clear();
  }
  return 0;
}
