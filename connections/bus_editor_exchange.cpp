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
  // The old ends stay alive until their blocks have rebuilt their link
  // lists, so no list keeps an entry for an end that is gone.
  TConnPointList old = std::move(Points);
  Points.clear();
  ClearGeometry();
  Points = editor.MakePoints(true);
  Segments = editor.MakeSegments();
  Points.erase(std::remove(Points.begin(), Points.end(), nullptr), Points.end());
  Segments.erase(std::remove(Segments.begin(), Segments.end(), nullptr), Segments.end());
  PurgeSegments();
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint& p = *Points[static_cast<size_t>(i)];
    p.EmptyHook();
    p.Attach(Parent, RuntimeId, this, i, nullptr);
    p.RecompileTarget();
  }
  UpdateLinkState(true);
  for (auto& p : old) {
    p->RecompileTarget();
    p->Detach();
  }
  old.clear();
  // Bus ends of other connections still point at the old channel
  // variables: they bind again to the new ones.
  if (newChannels && Parent) {
    for (TConnection* c = Parent->FirstConn; c; c = c->Next)
      if (c != this) c->ConnChanged(this, nullptr);
    NotifyConnChanged(Parent, this);
    CompileLinks(false);
  }
}
