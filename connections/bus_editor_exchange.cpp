// The exchange of a bus with the connection editor: its channels travel
// with its net.

#include <algorithm>
#include <memory>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_change_notices.h"
#include "connections/conn_edit_exchange.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "scheme/macro_block.h"
#include "variables/var.h"

void TBus::FillEditor(TConnEditExchange& editor) {
  TPlainConnection::FillEditor(editor);
  for (const auto& channel : Channels)
    if (channel->Var) editor.AddChannel(*channel->Var);
}

void TBus::ApplyEditor(TConnEditExchange& editor) {
  std::vector<std::unique_ptr<TVar>> channels;
  const bool newChannels = editor.TakeChannels(channels);
  if (newChannels) {
    ClearChannels();
    for (auto& channel : channels)
      if (channel) AddChannel(channel.release());
  }
  TConnPointList old = TakeEditorNet(editor, true);
  ReleaseOldEnds(old);
  // Bus ends of other connections still point at the old channel
  // variables: they bind again to the new ones.
  if (newChannels && Parent) {
    for (TConnection* c = Parent->FirstConn; c; c = c->Next)
      if (c != this) c->ConnChanged(this, nullptr);
    NotifyConnChanged(Parent, this);
    CompileLinks(false);
  }
}
