#pragma once
// Where the network connections list posts its notices: the network
// connections window, which handles them later on the main thread (custom
// events QEvent::User + N). Posting never waits.

#include <cstdint>

class TNetworkPacket;

enum : int32_t {
  kNetNoticeEntryDeleted = 3,      // an entry was deleted
  kNetNoticeBlockRegistered = 4,   // lParam: the entry's index
  kNetNoticeReceiversGone = 5,     // lParam: the side index
  kNetNoticePacketQueued = 6,      // wParam: the side index; the packet
};

class TNetworkWindowLink {
 public:
  virtual ~TNetworkWindowLink() = default;
  virtual void PostNotice(int32_t notice, int32_t wParam, int32_t lParam,
                          TNetworkPacket* packet) = 0;
};
