/*
 * Counts the open gatherings of each thread and stores that thread's notices until the count falls
 * to zero, when they go to the installed sink in one call. The sink is shared by all threads, the
 * count and the notices are not.
 */
#include "scheme/gathered_conn_notices.h"

#include "foundation/installed_slot.h"

namespace {

struct TConnNoticeGatheringState {
  int Depth = 0;
  TGatheredConnNotices Notices;
};

TConnNoticeGatheringState& ConnNoticeGatheringOfThread() {
  thread_local TConnNoticeGatheringState state;
  return state;
}

TInstalledSlot<TGatheredConnNoticesSink> gGatheredConnNoticesSink;

}  // namespace

TConnNoticeGathering::TConnNoticeGathering() { ++ConnNoticeGatheringOfThread().Depth; }

TConnNoticeGathering::~TConnNoticeGathering() {
  try {
    Deliver();
  } catch (...) {
  }
}

void TConnNoticeGathering::Deliver() {
  // Makes a second call do nothing, so the destructor doesn't lower Depth again after an explicit
  // Deliver.
  if (!open_) return;
  open_ = false;
  TConnNoticeGatheringState& state = ConnNoticeGatheringOfThread();
  // With two nested gatherings the inner one takes Depth from 2 to 1 and returns; the outer one
  // reaches 0 and delivers.
  if (--state.Depth > 0) return;
  // Taken out first: what the receiver does may send notices of its own,
  // which now go straight on.
  TGatheredConnNotices notices;
  notices.swap(state.Notices);
  if (!notices.empty() && gGatheredConnNoticesSink) gGatheredConnNoticesSink(notices);
}

bool ConnNoticesGathered() { return ConnNoticeGatheringOfThread().Depth > 0; }

void GatherConnNotice(TMacroBlock* parent, TConnection* connection) {
  ConnNoticeGatheringOfThread().Notices.emplace_back(parent, connection);
}

TGatheredConnNoticesSink InstallGatheredConnNoticesSink(TGatheredConnNoticesSink sink) {
  return gGatheredConnNoticesSink.Install(sink);
}
