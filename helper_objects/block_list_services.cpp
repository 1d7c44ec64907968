// The service functions of the block and connection list object. A handle
// is taken only when the live-object registry knows it as a block list;
// blocks and connections are looked up among the live objects of the scheme
// before they are listed. Refusals answer -1, 0, null or nothing.

#include <QString>

#include "execution/engine_host.h"
#include "helper_objects/block_list_group_dialog.h"
#include "helper_objects/block_list_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// The content change notice of edited blocks (the group dialog's code).
constexpr int32_t kBlockListGroupEditChange = 8;

TListHelper* LiveBlockList(void* handle) { return HelperObjectAs<TListHelper>(handle, hocBlockList); }

// Passed through the enumerator's untyped data pointer and kept on the caller's stack, so it
// serves one walk. Added counts what that walk appended, not the length of the list.
struct TBlockListConnectedWalk {
  TListHelper* List = nullptr;
  int32_t Added = 0;
};

// A block enters the list only when it is not there yet, so one reached over several connections
// counts once. With A already listed and far ends A, B, B, the walk appends B and Added ends at 1.
int32_t ZPX_CALL AddConnectedBlockToList(ZPX_POINTDESCRIPTION*, ZPX_POINTDESCRIPTION* far,
                                         void* data) {
  auto* walk = static_cast<TBlockListConnectedWalk*>(data);
  auto* block = far ? static_cast<TBlock*>(far->Block) : nullptr;
  if (block && walk->List->BlockIndex(block) < 0) {
    // The index test above has already ruled out a duplicate, so uniqueness is not asked for
    // again.
    walk->List->AddBlock(block, false);
    ++walk->Added;
  }
  return 1;
}

}  // namespace

extern "C" {

void* zpxBCLCreateList(void* subsystem, int32_t selection, int32_t nested) {
  // Exceptions become the refusal value here, because callers come in through a C interface and
  // cannot be relied on to unwind a C++ exception.
  try {
    auto* list = new TListHelper();
    void* handle = LinkNewHelperObject(list);
    // A handle that does not resolve to a subsystem leaves the list unfilled; the handle of the
    // new list is returned all the same.
    if (auto* s = static_cast<TMacroBlock*>(ServiceBlock(subsystem, TServiceBlockKind::Subsystem)))
      list->Fill(s, selection, nested != 0);
    return handle;
  } catch (...) {
    return nullptr;
  }
}

int32_t zpxBCLAddBlock(void* list, void* block, int32_t unique) {
  try {
    TListHelper* l = LiveBlockList(list);
    TBlock* b = ServiceBlock(block);
    return l && b ? l->AddBlock(b, unique != 0) : -1;
  } catch (...) {
    return -1;
  }
}

int32_t zpxBCLRemoveBlock(void* list, void* block) {
  try {
    TListHelper* l = LiveBlockList(list);
    // Unlike adding, removal does not look the block up among the live objects; the pointer goes
    // on as given and only null is refused.
    return l && block && l->RemoveBlock(static_cast<TBlock*>(block)) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxBCLGetBlockIndex(void* list, void* block) {
  try {
    TListHelper* l = LiveBlockList(list);
    // Null is refused before the search, so this cannot be used to find the null entries that
    // destroyed blocks leave behind.
    return l && block ? l->BlockIndex(static_cast<TBlock*>(block)) : -1;
  } catch (...) {
    return -1;
  }
}

int32_t zpxBCLListConnectedBlocksByVar(void* list, void* block, int32_t varNum, int32_t flags) {
  try {
    TListHelper* l = LiveBlockList(list);
    if (!l) return 0;
    TBlockListConnectedWalk walk;
    walk.List = l;
    // A negative number asks for the connections of the whole block; 0 and above picks one
    // variable.
    if (varNum < 0)
      zpxEnumConnectedBlocks(block, flags, &AddConnectedBlockToList, &walk);
    else
      zpxEnumConnectedBlocksByVar(block, varNum, flags, &AddConnectedBlockToList, &walk);
    return walk.Added;
  } catch (...) {
    return 0;
  }
}

int32_t zpxBCLAddConn(void* list, void* connection, int32_t unique) {
  try {
    TListHelper* l = LiveBlockList(list);
    TConnection* c = ServiceConnection(connection);
    // An unknown list and an unknown connection give the same -1, so a caller cannot tell them
    // apart.
    return l && c ? l->AddConn(c, unique != 0) : -1;
  } catch (...) {
    return -1;
  }
}

int32_t zpxBCLRemoveConn(void* list, void* connection) {
  try {
    TListHelper* l = LiveBlockList(list);
    return l && connection && l->RemoveConn(static_cast<TConnection*>(connection)) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxBCLGetConnIndex(void* list, void* connection) {
  try {
    TListHelper* l = LiveBlockList(list);
    return l && connection ? l->ConnIndex(static_cast<TConnection*>(connection)) : -1;
  } catch (...) {
    return -1;
  }
}

void zpxBCLExecuteGroupSetDialogW(void* list, int32_t mode, const ZPX_WCHAR* caption,
                                  int32_t flag) {
  // The dialog is a window of the main thread: a model's other threads
  // (the calculation's included) get nothing.
  if (!OnEngineMainThread()) return;
  try {
    TListHelper* l = LiveBlockList(list);
    TMacroBlock* root = ServiceRootSystem();
    TBlockListGroupDialog* dialog = BlockListGroupDialog();
    if (!l || !root || !dialog) return;
    const QString title = caption ? QString::fromUtf16(caption) : QString();
    if (!dialog->Execute(*l, mode, title, flag, root)) return;
    // Entries may be null, and a block without a parent has nobody to notify. The notice goes out
    // per entry: three listed blocks of one subsystem send it three times.
    for (TBlock* b : l->Blocks)
      if (b && b->Parent) b->Parent->SendContentChange(b->Parent, kBlockListGroupEditChange);
  } catch (...) {
  }
}

void zpxBCLExecuteGroupSetDialogA(void* list, int32_t mode, const char* caption, int32_t flag) {
  try {
    // The converted text has to outlive the call below, hence the local. A null caption is passed
    // on as null, not as an empty text.
    const std::u16string wide = caption ? QString::fromUtf8(caption).toStdU16String() : std::u16string();
    zpxBCLExecuteGroupSetDialogW(list, mode, caption ? wide.c_str() : nullptr, flag);
  } catch (...) {
  }
}

}  // extern "C"
