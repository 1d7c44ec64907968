/*
 * Keeps the blocks' network registrations and carries calls between those blocks and the TCP
 * sides. A block enters a waiting list through AddServer or AddClient; ConnectBlocks makes it
 * active, and data, answers and errors go to active blocks only. SendData works the other way: it
 * builds a packet and either keeps it in the entry or puts it in the global queue and posts a
 * notice to the window. Entries are addressed by position, so a deletion leaves a hole that Place
 * fills later. Calling a block can change lists and entries, hence the copied lists and repeated
 * Get calls.
 */
#include "network/network_conn_list.h"

#include <QString>
#include <algorithm>
#include <memory>

#include "execution/scheme_lock.h"
#include "network/net_block_calls.h"
#include "network/network_window_link.h"
#include "scheme/scheme_object_listeners.h"

namespace {

// Lists may hold null places left by NetListClearAll, so a null block is refused first rather than
// found in one of them.
bool NetListHolds(const std::vector<TBlock*>& list, const TBlock* block) {
  return block && std::find(list.begin(), list.end(), block) != list.end();
}

// Removes the first occurrence; whether there was one.
bool NetListRemoveOne(std::vector<TBlock*>& list, const TBlock* block) {
  // A block that registered twice stands in the list twice; closing once takes away one
  // registration and leaves the other.
  auto found = std::find(list.begin(), list.end(), block);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

// Clears every occurrence and drops empty places at the end; whether there
// was one.
bool NetListClearAll(std::vector<TBlock*>& list, const TBlock* block) {
  // Places in the middle become null instead of being erased, so walks over these lists must skip
  // nulls. Clearing A from {A, B, A} gives {null, B, null}, and trimming the end leaves {null, B}.
  bool found = false;
  for (TBlock*& b : list) {
    if (b == block) {
      b = nullptr;
      found = true;
    }
  }
  while (!list.empty() && list.back() == nullptr) list.pop_back();
  return found;
}

// Moves the non-null blocks of `from` to the end of `to`, calling each.
template <typename Call>
void NetMoveBlocks(std::vector<TBlock*>& from, std::vector<TBlock*>& to, Call call) {
  // The swap empties `from` and gives the loop a private list, so a block that registers during
  // its call goes into `from` without disturbing the walk or being moved in this round. Each block
  // is in `to` before it is called, so the entry already shows its new state to it.
  std::vector<TBlock*> moving;
  moving.swap(from);
  for (TBlock* block : moving) {
    if (!block) continue;
    to.push_back(block);
    call(block);
  }
}

// Passes the destruction of a block on to the list, whose entries hold plain pointers and would
// otherwise keep the dead one.
class TNetBlockForgetting : public TSchemeObjectListener {
 public:
  explicit TNetBlockForgetting(TNetworkConnList& list) : List(list) {}
  void BlockDestroying(TBlock* block) override { List.BlockDeleted(block); }

 private:
  TNetworkConnList& List;
};

}  // namespace

bool TNetworkConnection::HasBlocks() const {
  return !ActiveReceivers.empty() || !ActiveSenders.empty() || !WaitingReceivers.empty() ||
         !WaitingSenders.empty();
}

bool TNetworkConnection::HasReceivers() const {
  return !ActiveReceivers.empty() || !WaitingReceivers.empty();
}

bool TNetworkConnection::IsActive(const TBlock* block) const {
  return NetListHolds(ActiveReceivers, block) || NetListHolds(ActiveSenders, block);
}

// "_left" gives "left". The empty channel is handled apart because substr(1) throws on an empty
// string.
std::string TNetworkConnection::ChannelTextA() const {
  return Channel.empty() ? std::string() : Channel.substr(1);
}

std::u16string TNetworkConnection::ChannelTextW() const {
  // The stored channel is taken as UTF-8 and converted to UTF-16 by way of QString.
  return QString::fromStdString(ChannelTextA()).toStdU16String();
}

// Copies the strings out of the entry, so the notice stays usable even if a called block makes the
// entry disappear.
TNetLinkNotice TNetworkConnection::Notice(int32_t index) const {
  TNetLinkNotice notice;
  notice.ConnId = index;
  notice.Host = Host;
  notice.Port = Port;
  notice.Channel = ChannelTextA();
  return notice;
}

// Receivers are moved before senders. A block registered in both roles is moved and called once
// for each.
void TNetworkConnection::ConnectBlocks(int32_t index) {
  const TNetLinkNotice notice = Notice(index);
  auto call = [&](TBlock* block) { NetBlockCalls().Connect(block, notice, true, false); };
  NetMoveBlocks(WaitingReceivers, ActiveReceivers, call);
  NetMoveBlocks(WaitingSenders, ActiveSenders, call);
}

// The reverse of ConnectBlocks. The blocks stay registered as waiting, so a later ConnectBlocks
// activates them again; `lost` is handed to each call unchanged.
void TNetworkConnection::DisconnectBlocks(int32_t index, bool lost) {
  const TNetLinkNotice notice = Notice(index);
  auto call = [&](TBlock* block) { NetBlockCalls().Connect(block, notice, false, lost); };
  NetMoveBlocks(ActiveReceivers, WaitingReceivers, call);
  NetMoveBlocks(ActiveSenders, WaitingSenders, call);
}

bool TNetworkConnection::DeliverData(int32_t index, const TNetworkBlockDataPacketDescr& descr,
                                     const TNetworkPointer& target, const TBlock* excluded) {
  TBlock* targetBlock = nullptr;
  if (!target.IsNull()) {
    // Resolve gives null for a block that no longer exists. IsActive looks at both lists, so a
    // block registered only as a sender can still be reached by name.
    targetBlock = static_cast<TBlock*>(target.Resolve(TNetObjectKind::Block));
    if (!targetBlock || !IsActive(targetBlock)) return false;
  } else if (ActiveReceivers.empty()) {
    // An entry without active receivers counts as handled: the data are dropped and no failure is
    // reported.
    return true;
  }
  // Text and buffer are copied before the first call because `descr` may point into a packet. The
  // text is taken by its count; a length of -1 gives an empty text here, not a search for the
  // terminating zero.
  const std::string text = descr.Text && descr.TextLength > 0
                               ? std::string(descr.Text, size_t(descr.TextLength))
                               : std::string();
  std::vector<uint8_t> copy;
  if (descr.Buffer && descr.BufferSize > 0) {
    const auto* bytes = static_cast<const uint8_t*>(descr.Buffer);
    copy.assign(bytes, bytes + descr.BufferSize);
  }
  const TNetLinkNotice notice = Notice(index);
  auto call = [&](TBlock* block) {
    NetBlockCalls().DataReceived(block, notice, descr.SenderBlock.Value(),
                                 descr.SenderStation.Value(), copy.empty() ? nullptr : copy.data(),
                                 static_cast<int32_t>(copy.size()), text, descr.Id);
  };
  if (targetBlock) {
    call(targetBlock);
    return true;
  }
  // A model called here may register or close: call the receivers as they
  // stood when the data came.
  const std::vector<TBlock*> receivers = ActiveReceivers;
  for (TBlock* block : receivers)
    if (block && block != excluded) call(block);
  return true;
}

void TNetworkConnection::DeliverAccept(int32_t index, const TNetworkBlockDataPacketDescr& descr) {
  // The reference has been to the peer and back, so the sender may have been deleted or closed
  // meanwhile. The answer is then dropped silently.
  auto* sender = static_cast<TBlock*>(descr.SenderBlock.Resolve(TNetObjectKind::Block));
  if (sender && IsActive(sender)) NetBlockCalls().Accept(sender, Notice(index), descr.Id);
}

// `block` is the one that gets called; blockRef and stationRef are only passed to it as values and
// are not resolved here.
void TNetworkConnection::ReportErrorToBlock(int32_t index, TBlock* block,
                                            const TNetworkPointer& blockRef,
                                            const TNetworkPointer& stationRef) {
  if (block && IsActive(block))
    NetBlockCalls().Error(block, Notice(index), blockRef.Value(), stationRef.Value(), 1);
}

void TNetworkConnection::ReportErrorByPointer(int32_t index, const TNetworkPointer& resolve,
                                              const TNetworkPointer& blockRef,
                                              const TNetworkPointer& stationRef) {
  // A reference that no longer resolves gives null, which ReportErrorToBlock ignores.
  ReportErrorToBlock(index, static_cast<TBlock*>(resolve.Resolve(TNetObjectKind::Block)),
                     blockRef, stationRef);
}

void TNetworkConnection::ReportErrorToAll(int32_t index, int32_t errorCode,
                                          const TNetworkPointer& blockRef,
                                          const TNetworkPointer& stationRef) {
  const TNetLinkNotice notice = Notice(index);
  // Walks a copy, since a receiver may register or close while handling the error.
  const std::vector<TBlock*> receivers = ActiveReceivers;
  for (TBlock* block : receivers)
    if (block)
      NetBlockCalls().Error(block, notice, blockRef.Value(), stationRef.Value(), errorCode);
}

TNetworkConnList::~TNetworkConnList() = default;

void TNetworkConnList::Post(int32_t notice, int32_t wParam, int32_t lParam,
                            TNetworkPacket* packet) {
  // Without a window the notice is dropped and nobody would take over `packet`, so SendData tests
  // Window before it gives one away.
  if (Window) Window->PostNotice(notice, wParam, lParam, packet);
}

int32_t TNetworkConnList::Place(std::unique_ptr<TNetworkConnection> entry) {
  // Fills the first hole, so the numbers of the other entries stay as they are: {A, null, C} gives
  // 1, while {A, B, C} grows and gives 3.
  for (size_t i = 0; i < Entries.size(); ++i) {
    if (!Entries[i]) {
      Entries[i] = std::move(entry);
      return static_cast<int32_t>(i);
    }
  }
  Entries.push_back(std::move(entry));
  return Count() - 1;
}

int32_t TNetworkConnList::AddServer(int32_t port, const std::string& channel, bool receive,
                                    TBlock* block) {
  int32_t side = -1;
  // FindServer reports the side of the port even when the channel is new. With "_a" on port 5000
  // attached to side 2, adding "_b" on that port gives index -1 and side 2, and the new entry
  // starts on side 2.
  int32_t index = FindServer(port, channel, &side);
  if (index < 0) {
    auto entry = std::make_unique<TNetworkConnection>();
    entry->Role = kNetRoleServer;
    entry->Port = port;
    entry->Channel = channel;
    entry->SideIndex = side;
    index = Place(std::move(entry));
  }
  // The block goes to a waiting list even if the entry already has active blocks; it becomes
  // active at the next ConnectBlocks. The index travels in the notice's last number.
  TNetworkConnection* entry = Entries[size_t(index)].get();
  (receive ? entry->WaitingReceivers : entry->WaitingSenders).push_back(block);
  Post(kNetNoticeBlockRegistered, 0, index);
  return index;
}

int32_t TNetworkConnList::AddClient(const std::string& host, int32_t port, bool receive,
                                    TBlock* block, const std::string& channel) {
  // No side is asked for, unlike in AddServer: a new client entry starts with SideIndex -1, and
  // SendData keeps its packets in Outgoing until a side is set.
  int32_t index = FindClient(host, port, nullptr, channel);
  if (index < 0) {
    auto entry = std::make_unique<TNetworkConnection>();
    entry->Role = kNetRoleClient;
    entry->Host = host;
    entry->Port = port;
    entry->Channel = channel;
    index = Place(std::move(entry));
  }
  TNetworkConnection* entry = Entries[size_t(index)].get();
  (receive ? entry->WaitingReceivers : entry->WaitingSenders).push_back(block);
  Post(kNetNoticeBlockRegistered, 0, index);
  return index;
}

int32_t TNetworkConnList::FindServer(int32_t port, const std::string& channel,
                                     int32_t* sideIndex) const {
  if (sideIndex) *sideIndex = -1;
  for (int32_t i = 0; i < Count(); ++i) {
    const TNetworkConnection* e = Entries[size_t(i)].get();
    if (!e || e->Role != kNetRoleServer || e->Port != port) continue;
    // The side is noted before the channel is compared, so the caller learns it even when -1 is
    // returned. It stays -1 if no entry passed on the way has a side.
    if (sideIndex && e->SideIndex != -1) *sideIndex = e->SideIndex;
    if (e->Channel == channel) return i;
  }
  return -1;
}

int32_t TNetworkConnList::FindClient(const std::string& host, int32_t port, int32_t* sideIndex,
                                     const std::string& channel) const {
  if (sideIndex) *sideIndex = -1;
  for (int32_t i = 0; i < Count(); ++i) {
    const TNetworkConnection* e = Entries[size_t(i)].get();
    if (!e || e->Role != kNetRoleClient || e->Port != port || e->Host != host) continue;
    if (sideIndex && e->SideIndex != -1) *sideIndex = e->SideIndex;
    if (e->Channel == channel) return i;
  }
  return -1;
}

bool TNetworkConnList::HasServerOnPort(int32_t port) const {
  for (const auto& e : Entries)
    if (e && e->Role == kNetRoleServer && e->Port == port) return true;
  return false;
}

bool TNetworkConnList::HasClientFor(const std::string& host, int32_t port) const {
  for (const auto& e : Entries)
    if (e && e->Role == kNetRoleClient && e->Port == port && e->Host == host) return true;
  return false;
}

// Null stands both for a number out of range and for a hole left by Delete, so loops up to Count()
// must test each result. The entry still belongs to the list.
TNetworkConnection* TNetworkConnList::Get(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return Entries[size_t(index)].get();
}

bool TNetworkConnList::Describe(int32_t index, TNetworkConnectionDescr* descr) const {
  const TNetworkConnection* e = Get(index);
  // On false `descr` is left untouched.
  if (!e) return false;
  descr->IsServer = e->Role == kNetRoleServer;
  descr->Host = e->Host;
  descr->Port = e->Port;
  descr->Channel = e->Channel;
  descr->HasBlocks = e->HasBlocks();
  descr->HasReceivers = e->HasReceivers();
  return true;
}

void TNetworkConnList::CloseForBlock(int32_t index, TBlock* block) {
  TNetworkConnection* e = Get(index);
  if (!e) return;
  // Read before the removals, so that receiversGone means a change from some receivers to none;
  // closing a mere sender then does not post that notice.
  const bool hadReceivers = e->HasReceivers();
  // Both removals must run, so each result gets its own variable; joining the calls with || would
  // skip the second after a success.
  const bool activeReceiver = NetListRemoveOne(e->ActiveReceivers, block);
  const bool activeSender = NetListRemoveOne(e->ActiveSenders, block);
  const bool wasActive = activeReceiver || activeSender;
  NetListRemoveOne(e->WaitingReceivers, block);
  NetListRemoveOne(e->WaitingSenders, block);
  if (wasActive && block) NetBlockCalls().Connect(block, e->Notice(index), false, false);
  // The call may have changed the list: read the entry again.
  e = Get(index);
  if (!e) return;
  const bool isClient = e->Role == kNetRoleClient;
  const bool receiversGone = hadReceivers && !e->HasReceivers();
  // Kept in a local because Delete frees the entry `e` points to, and the side is still needed for
  // the notice after it.
  const int32_t side = e->SideIndex;
  if (!e->HasBlocks()) Delete(index);
  if (isClient && receiversGone && side != -1) Post(kNetNoticeReceiversGone, 0, side);
}

void TNetworkConnList::BlockDeleted(TBlock* block) {
  if (!block) return;
  // Count() is read again on each pass because Delete may shorten the list. A hole in the middle
  // moves no other entry, so `i` stays right.
  for (int32_t i = 0; i < Count(); ++i) {
    TNetworkConnection* e = Get(i);
    if (!e) continue;
    // Clears every place, not just one as CloseForBlock does, since a destroyed block may have
    // registered several times.
    const bool activeReceiver = NetListClearAll(e->ActiveReceivers, block);
    const bool activeSender = NetListClearAll(e->ActiveSenders, block);
    const bool wasActive = activeReceiver || activeSender;
    NetListClearAll(e->WaitingReceivers, block);
    NetListClearAll(e->WaitingSenders, block);
    if (wasActive) NetBlockCalls().Connect(block, e->Notice(i), false, false);
    e = Get(i);
    if (e && !e->HasBlocks()) Delete(i);
  }
}

void TNetworkConnList::Delete(int32_t index) {
  if (!Get(index)) return;
  // Taken out of its slot before it is destroyed, so Get already gives null for this number
  // meanwhile. Trimming afterwards can lower Count() by more than one: deleting entry 2 of {A,
  // null, C} leaves a count of 1.
  std::unique_ptr<TNetworkConnection> gone = std::move(Entries[size_t(index)]);
  gone.reset();  // drops its queued packets
  Post(kNetNoticeEntryDeleted, 0, 0);
  while (!Entries.empty() && !Entries.back()) Entries.pop_back();
}

void TNetworkConnList::Clear() {
  // Goes from the end because Delete trims there; a number that has fallen off the end meanwhile
  // is simply ignored by it.
  for (int32_t i = Count() - 1; i >= 0; --i) Delete(i);
  Entries.clear();
}

std::string TNetworkConnList::ListChannels(int32_t role, const std::string* host, int32_t port,
                                           char prefix) const {
  std::string text;
  // A flag rather than a test for empty text, because an empty channel is listed too: with prefix
  // 0, the channels "" and "_a" give "\n_a". With prefix '_' the same two give "a".
  bool first = true;
  for (const auto& e : Entries) {
    if (!e || e->Role != role || e->Port != port || (host && e->Host != *host)) continue;
    std::string name;
    if (prefix == 0) {
      name = e->Channel;
    } else if (!e->Channel.empty() && e->Channel[0] == prefix) {
      name = e->Channel.substr(1);
    } else {
      continue;
    }
    if (!first) text += '\n';
    text += name;
    first = false;
  }
  return text;
}

std::string TNetworkConnList::ListClientChannels(const std::string& host, int32_t port,
                                                 char prefix) const {
  return ListChannels(kNetRoleClient, &host, port, prefix);
}

std::string TNetworkConnList::ListServerChannels(int32_t port, char prefix) const {
  return ListChannels(kNetRoleServer, nullptr, port, prefix);
}

int32_t TNetworkConnList::SendData(int32_t index, int32_t flags,
                                   const TNetworkPointer& targetBlock,
                                   const TNetworkPointer& targetStation, TBlock* sender,
                                   int32_t bufferSize, const void* buffer,
                                   const std::string& text, int32_t id) {
  TNetworkConnection* e = Get(index);
  if (!Window || !e) return 0;
  // A server entry without a side refuses the data, while a client entry in that state keeps them
  // for later, further down.
  if (e->Role == kNetRoleServer && e->SideIndex < 0) return 0;
  TNetworkBlockDataPacketDescr d;
  d.ChannelId = e->ChannelNumber;
  // The channel's number is used once it is known; until then the packet carries the stored name,
  // leading character included.
  if (d.ChannelId < 0) {
    d.ChannelByName = true;
    d.ChannelName = e->Channel;
  }
  d.SenderBlock.SetObject(sender, TNetObjectKind::Block);
  d.DestStation = targetStation;
  d.DestBlock = targetBlock;
  d.Id = id;
  d.Text = text.c_str();
  // The length is given outright, so zero bytes inside the text are kept.
  d.TextLength = static_cast<int32_t>(text.size());
  if (buffer && bufferSize > 0) {
    d.Buffer = buffer;
    d.BufferSize = bufferSize;
  }
  SetNetSendFlags(d, flags);
  if (e->Role == kNetRoleClient && e->SideIndex < 0) {
    // Waits in the entry itself, without a notice, as there is no side yet that could take it.
    TNetworkPacket* packet = e->Outgoing.NewPacket();
    packet->MakeBlockData(d);
    packet->SendingBlock = sender;
    e->Outgoing.Coalesce();
    return 1;
  }
  auto packet = std::make_unique<TNetworkPacket>();
  packet->MakeBlockData(d);
  packet->SendingBlock = sender;
  packet->SideIndex = e->SideIndex;
  packet->Channel = e->Channel;
  {
    // A model may send faster than the main thread takes the packets: newer
    // data wait in the place of the older ones, whose notice is on its way.
    TSchemeLockHold hold(48);
    if (TNetworkPacket* waiting = NetworkGlobalQueue().ReplacedBy(*packet)) {
      // The contents are swapped, so the older data end up in the local packet and are freed on
      // return. No second notice is posted.
      waiting->TakeContentOf(*packet);
      return 1;
    }
    // Queued before the notice goes out, so a later send can find and replace it. The pointer
    // still belongs to `packet` until release() hands it to Post.
    NetworkGlobalQueue().Append(packet.get());
  }
  Post(kNetNoticePacketQueued, e->SideIndex, 0, packet.release());
  return 1;
}

TNetworkConnection* TNetworkConnList::FindForPacket(int32_t channelNumber,
                                                    const std::string& channelName,
                                                    int32_t* remembered, int32_t sideIndex,
                                                    bool namesAllowed) const {
  const bool byName = channelNumber < 0;
  if (byName && !namesAllowed) return nullptr;
  auto matches = [&](const TNetworkConnection& e) {
    return byName ? e.Channel == channelName : e.ChannelNumber == channelNumber;
  };
  // Tries the entry found last time before searching. It is accepted without the test for active
  // receivers that the search makes; if it no longer fits, the memory is reset and the search
  // runs.
  if (remembered && *remembered >= 0) {
    TNetworkConnection* e = Get(*remembered);
    if (e && e->SideIndex == sideIndex && matches(*e)) return e;
    *remembered = -1;
  }
  for (int32_t i = 0; i < Count(); ++i) {
    TNetworkConnection* e = Get(i);
    // The first fitting entry wins. Those without active receivers are passed over, so an entry
    // with only waiting blocks is not found here.
    if (!e || e->SideIndex != sideIndex || e->ActiveReceivers.empty() || !matches(*e)) continue;
    if (remembered) *remembered = i;
    return e;
  }
  return nullptr;
}

TNetworkConnList& NetworkConnList() {
  // The lambda runs once, so the listener is added once however often the list is asked for.
  static auto* list = [] {
    auto* made = new TNetworkConnList;
    static TNetBlockForgetting forgetting(*made);
    AddSchemeObjectListener(&forgetting);
    return made;
  }();
  return *list;
}

namespace {

// The list is made at start-up, before any model can register from the
// calculation thread: its block listener is added on the main thread.
[[maybe_unused]] const bool netConnListMade = (NetworkConnList(), true);

}  // namespace
