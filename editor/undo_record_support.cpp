#include "editor/undo_record_support.h"

#include "connections/plain_connection.h"
#include "editor/undo_store_host.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"

TMacroBlock* FindUndoSubsystem(const std::string& path, bool subsystemsOnly) {
  TMacroBlock* root = UndoStoreHost().SchemeRoot();
  if (!root) return nullptr;
  if (path.empty()) return root;
  TBlock* found = root->FindByPath(path, subsystemsOnly);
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

TUndoImageReader::TUndoImageReader(const std::string& image) : bytes_(image) {
  io_.Attach(bytes_.data(), static_cast<int32_t>(bytes_.size()));
}

TUndoNoticesOffScope::TUndoNoticesOffScope(TMacroBlock* subsystem) : subsystem_(subsystem) {
  if (!subsystem_) return;
  saved_ = subsystem_->EditorFlags & efNotices;
  subsystem_->EditorFlags &= ~uint32_t(efNotices);
}

TUndoNoticesOffScope::~TUndoNoticesOffScope() {
  if (subsystem_) subsystem_->EditorFlags = (subsystem_->EditorFlags & ~uint32_t(efNotices)) | saved_;
}

void UpdateUndoWindows(TMacroBlock* subsystem, bool redraw, bool parentToo, bool repaint) {
  if (!redraw || !subsystem) return;
  TUndoStoreHost& host = UndoStoreHost();
  host.UpdateWindow(subsystem, repaint);
  if (parentToo && subsystem->Parent) host.UpdateWindow(subsystem->Parent, repaint);
}

bool WriteUndoConnection(TConnection* connection, TBaseIO* stream) {
  return connection->SaveBin(stream, 0);
}

bool ReadUndoConnection(TConnection* connection, TBaseIO* stream, bool renumber) {
  TLoadParameters params;
  params.KeepIds = true;
  return connection->LoadBin(stream, renumber ? 1 : 0, nullptr, params);
}

void PlaceUndoConnectionAfter(TConnection* connection, TConnection* previous) {
  // Every connection kind of the scheme derives from the plain connection.
  if (auto* plain = dynamic_cast<TPlainConnection*>(connection)) plain->PlaceAfter(previous);
}

void DestroyUndoBlock(TMacroBlock* subsystem, TBlock* block) {
  if (!block) return;
  for (TConnection* c = subsystem->FirstConn; c; c = c->Next) c->DetachBlock(block, true);
  delete block;
}

void DestroyUndoConnection(TMacroBlock* subsystem, TConnection* connection) {
  if (!connection) return;
  if (connection->GetKind() == 2)
    for (TConnection* c = subsystem->FirstConn; c; c = c->Next)
      if (c != connection) c->DetachBus(connection, true);
  delete connection;
}

void CompileUndoModelsIfNeeded() {
  TUndoStoreHost& host = UndoStoreHost();
  if (host.CompilerModulesLoaded()) host.CompileModelsIfNeeded(false);
}
