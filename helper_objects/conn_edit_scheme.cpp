// The connection editor object and the scheme: reading a connection's net
// into the description, and building a new connection or bus, or the net
// of an existing one, from it.

#include <memory>

#include "connections/bus.h"
#include "connections/plain_connection.h"
#include "helper_objects/conn_edit_helper.h"
#include "scheme/macro_block.h"

namespace {

// The refusals every build shares; cebDone when the build may go on.
int32_t ConnEditBuildRefusal(const TConnEditHelper& editor) {
  if (editor.Deleted || editor.DeletePending) return editor.ErrorCode ? editor.ErrorCode : cebNoEditor;
  if (!editor.IsValid()) return cebBadDescription;
  return cebDone;
}

}  // namespace

bool TConnEditHelper::ReadFrom(TConnection* connection) {
  auto* net = dynamic_cast<TPlainConnection*>(connection);
  Reset();
  if (!net) return false;
  net->FillEditor(*this);
  return true;
}

TConnection* TConnEditHelper::CreateIn(TMacroBlock* subsystem, int32_t kind, int32_t& code) {
  if (!subsystem) {
    code = cebNoTarget;
    return nullptr;
  }
  code = ConnEditBuildRefusal(*this);
  if (code != cebDone) return nullptr;
  std::unique_ptr<TConnection> made(CreateConnectionOfKind(subsystem, kind));
  auto* net = dynamic_cast<TPlainConnection*>(made.get());
  if (!net) {
    code = cebNotMade;
    return nullptr;
  }
  net->ApplyEditor(*this);
  net->EnsureId();
  net->ApplyDefaultStyle();
  code = cebDone;
  made.release();
  return net;
}

bool TConnEditHelper::ApplyTo(TConnection* connection, int32_t& code) {
  auto* net = dynamic_cast<TPlainConnection*>(connection);
  if (!net) {
    code = cebNoTarget;
    return false;
  }
  code = ConnEditBuildRefusal(*this);
  if (code != cebDone) return false;
  net->ApplyEditor(*this);
  net->SendConnGeometry(cgoRebuilt, -1, 0, -1);
  return true;
}
