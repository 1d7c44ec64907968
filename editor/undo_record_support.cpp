#include "editor/undo_record_support.h"

#include "editor/undo_store_host.h"
#include "foundation/local_mem_io.h"
#include "scheme/macro_block.h"

TMacroBlock* FindUndoSubsystem(const std::string& path) {
  TMacroBlock* root = UndoStoreHost().SchemeRoot();
  if (!root) return nullptr;
  if (path.empty()) return root;
  TBlock* found = root->FindByPath(path, false);
  return found && found->GetKind() == bkSubsystem ? static_cast<TMacroBlock*>(found) : nullptr;
}

bool CaptureUndoImage(const std::function<bool(TBaseIO*)>& write, std::string& image) {
  image.clear();
  TLocalMemIO out;
  out.CreateAdaptive(256, 256, 0);
  if (!write(&out)) return false;
  image.assign(out.Buffer() ? out.Buffer() : "", static_cast<size_t>(out.GetPosition()));
  image.shrink_to_fit();
  return true;
}
