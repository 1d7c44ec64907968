#pragma once
// While a subsystem binds all its connections at once, the notices that a
// connection's ends changed are gathered and handed on together at the
// end, so that their receiver looks through the subsystem once for all of
// them rather than once for each. The connection library delivers them.

#include <utility>
#include <vector>

class TConnection;
class TMacroBlock;

// (subsystem, connection) in the order the notices came.
using TGatheredConnNotices = std::vector<std::pair<TMacroBlock*, TConnection*>>;

// Gathers the notices of this thread while alive. The outermost gathering
// hands them on in Deliver, or when it ends without (an exception on its
// way: then what the receiver throws is dropped).
class TConnNoticeGathering {
 public:
  TConnNoticeGathering();
  ~TConnNoticeGathering();
  TConnNoticeGathering(const TConnNoticeGathering&) = delete;
  TConnNoticeGathering& operator=(const TConnNoticeGathering&) = delete;
  void Deliver();

 private:
  bool open_ = true;
};

// Whether notices of this thread are being gathered now.
bool ConnNoticesGathered();
// Keeps a notice until the outermost gathering delivers.
void GatherConnNotice(TMacroBlock* parent, TConnection* connection);

// Who takes the gathered notices; without one they are dropped.
using TGatheredConnNoticesSink = void (*)(const TGatheredConnNotices& notices);
TGatheredConnNoticesSink InstallGatheredConnNoticesSink(TGatheredConnNoticesSink sink);
