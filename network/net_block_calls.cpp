/*
 * Passes network notices on to blocks, turning the UTF-8 host, channel and text into dual strings
 * on the way. NetBlockCalls() gives the installed receiver or, with none installed, a built-in
 * object whose methods call the block directly.
 */
#include "network/net_block_calls.h"

#include "foundation/dual_string.h"
#include "foundation/installed_slot.h"
#include "scheme/block.h"

namespace {

TInstalledSlot<TNetBlockCalls*> installedNetBlockCalls;

TDualString NetDualOf(const std::string& utf8) {
  TDualString text;
  text.SetUtf8(utf8);
  return text;
}

}  // namespace

// The dual strings made here are temporaries that end with the statement, so they are valid only
// while the block's call runs.
void TNetBlockCalls::Connect(TBlock* block, const TNetLinkNotice& link, bool connect,
                             bool byServer) {
  block->CallNetConnect(link.ConnId, NetDualOf(link.Host), link.Port, NetDualOf(link.Channel),
                        connect, byServer);
}

void TNetBlockCalls::DataReceived(TBlock* block, const TNetLinkNotice& link,
                                  uint64_t senderBlock, uint64_t senderStation,
                                  const void* bytes, int32_t size, const std::string& text,
                                  int32_t id) {
  block->CallNetDataReceived(link.ConnId, NetDualOf(link.Host), link.Port,
                             NetDualOf(link.Channel), senderBlock, senderStation, bytes, size,
                             NetDualOf(text), id);
}

void TNetBlockCalls::Error(TBlock* block, const TNetLinkNotice& link, uint64_t blockRef,
                           uint64_t stationRef, int32_t errorCode) {
  block->CallNetError(link.ConnId, NetDualOf(link.Host), link.Port, NetDualOf(link.Channel),
                      blockRef, stationRef, errorCode);
}

void TNetBlockCalls::Accept(TBlock* block, const TNetLinkNotice& link, int32_t id) {
  block->CallNetAccept(link.ConnId, NetDualOf(link.Host), link.Port, NetDualOf(link.Channel), id);
}

TNetBlockCalls* InstallNetBlockCalls(TNetBlockCalls* calls) { return installedNetBlockCalls.Install(calls); }

TNetBlockCalls& NetBlockCalls() {
  static TNetBlockCalls blocksThemselves;
  // The choice is made on each call, so code that keeps the returned reference would miss a later
  // install.
  return installedNetBlockCalls ? *installedNetBlockCalls.Current() : blocksThemselves;
}
