/*
 * Runs the client end of a TCP link: it connects and retries, exchanges greetings, asks the server
 * for channel numbers and carries block data, answers and delay probes. Incoming bytes go through
 * ReadStep to HandlePacket, outgoing packets through Queue_ and SendQueue, and TimerTick handles
 * retries and timeouts. Disconnected resets the link's state and informs the blocks. The shared
 * connections list is walked under a TSchemeLockHold, and callers of FindConnection must already
 * hold one.
 */
#include "network/net_client_side.h"

#include <QMetaObject>

#include <algorithm>
#include <string>
#include <vector>

#include "execution/scheme_lock.h"
#include "foundation/placeholders.h"
#include "network/net_manager.h"
#include "network/net_side_helpers.h"
#include "network/net_texts.h"
#include "network/network_conn_list.h"
#include "network/network_settings.h"
#include "platform/file_time.h"

// Replaceable clock. Elapsed times are unsigned 32-bit differences, so they survive the counter's
// wrap: from 0xFFFFFFFB to 5 gives 10.
uint32_t (*TNetClientSide::TickSource)() = &TickCount32;

namespace {

int64_t NetClientReceiveLimit() {
  // At least 1 MB, widened to 64 bits before the shift, since 2048 MB would already overflow an
  // int32_t.
  return int64_t(std::max(CurrentNetworkSettings().MaxClientsMemoryMB, 1)) << 20;
}

}  // namespace

TNetClientSide::TNetClientSide() {
  Receive_.Budget = &ReceiveBudget_;
  Socket_.OnLookup = [this] {
    if (CurrentNetworkSettings().TCPNoDelay && !SetNoDelay(Socket_.Handle(), true))
      AddEvent(NetText("Message_CantSetParameters"));
  };
  Socket_.OnConnect = [this] {
    PeerHost_ = Socket_.PeerAddress();
    PeerPort_ = Socket_.PeerPort();
    Stream_ = &Socket_;
    Connected();
  };
  Socket_.OnDisconnect = [this] { Disconnected(); };
  Socket_.OnRead = [this] { ReadStep(); };
  Socket_.OnWritable = [this] { SendQueue(); };
  Socket_.OnError = [this](TNetSocketError kind) { SocketError(kind); };
  HeldWait_ = std::make_unique<TNetCycleWait>(Context(), [this] { SendQueue(); });
}

TNetClientSide::~TNetClientSide() {
  // The socket's callbacks must not reach a side being destroyed.
  Socket_.OnDisconnect = nullptr;
  Socket_.OnError = nullptr;
  Socket_.Close();
}

std::string TNetClientSide::WithHostAndPort(const char* key) const {
  // While connected, the peer's real address and port are named; an empty address or a zero port
  // falls back to the configured one.
  const std::string host = Connected_ && !PeerHost_.empty() ? PeerHost_ : Host_;
  const std::string port = std::to_string(Connected_ && PeerPort_ ? PeerPort_ : Port_);
  return ReplacePlaceholdersUtf8(NetText(key).c_str(), "%HOST", host.c_str(), "%PORT",
                                 port.c_str());
}

bool TNetClientSide::IsBusy() const {
  return Receive_.ReceiveState != kNetReceiveWaiting || Queue_.Count() > 0 || Held_.Count() > 0;
}

void TNetClientSide::Open(const std::string& host, int32_t port) {
  if (Connected_) {
    Socket_.Close();
    Connected_ = false;
  }
  Host_ = host;
  Port_ = port;
  Changed();
  StartAttempt();
}

void TNetClientSide::StartAttempt() {
  // Stamped before the outcome is known, so a failed attempt also waits the full ConnRetry
  // interval before TimerTick makes the next one.
  LastAttempt_ = TickSource();
  OpenPending_ = true;
  if (!Socket_.Open(Host_, Port_)) {
    AddEvent(NetText("Message_ErrorConnectionToServer"));
    OpenPending_ = false;
  }
}

// Runs the link over a stream supplied by the caller. Only its address is kept, so it must outlive
// the connection; Disconnected points Stream_ back at the socket.
void TNetClientSide::ConnectedOver(TNetByteStream& stream, const std::string& peerAddress) {
  Socket_.Close();
  Stream_ = &stream;
  PeerHost_ = peerAddress;
  PeerPort_ = Port_;
  Connected();
}

// The flags and receive state are set before Greet, because SendQueue does nothing until
// Connected_ is true. The memory limit is read here, so a changed setting takes effect at the next
// connection.
void TNetClientSide::Connected() {
  Udp_.Unlink();
  Connected_ = true;
  ReportWaiting_ = true;
  OpenPending_ = false;
  Receive_.ReceiveState = kNetReceiveWaiting;
  ReceiveBudget_.SetLimit(NetClientReceiveLimit());
  NoteProgress();
  AddEvent(WithHostAndPort("Message_Connected"));
  Changed();
  Greet();
  PostSendQueue();
}

void TNetClientSide::Greet() {
  Queue_.GreetingOnly = true;
  GreetingAwaited_ = true;
  Queue_.AddText(kClientGreeting);
  Channels_.Clear();
  // This zeroes GrantsAwaited_, so it must come before the loop, whose RequestChannel calls count
  // it up again.
  ForgetKeptData();
  {
    TSchemeLockHold hold(44);
    TNetworkConnList& list = NetworkConnList();
    for (int32_t i = 0; i < list.Count(); ++i) {
      TNetworkConnection* e = list.Get(i);
      if (!e || e->Role != kNetRoleClient || e->SideIndex != SideIndex) continue;
      RequestChannel(-1, e->Channel, e->HasReceivers());
      // Fetched again and checked, because RequestChannel has run SendQueue since the pointer was
      // obtained.
      e = list.Get(i);
      if (e) e->ConnectBlocks(i);
    }
  }
  SendQueue();
}

// Number -1 asks for a channel by name, while a known number asks for a change of its mode. Each
// request raises GrantsAwaited_ and ChannelGranted lowers it again; KeptForGrant relies on that
// count.
void TNetClientSide::RequestChannel(int32_t number, const std::string& channel, bool receives) {
  const std::string name = TNetChannelList::FormatChannel(channel, -1, 0, true);
  const std::string state = NetText(receives ? "ChannelState_SendReceive" : "ChannelState_Send");
  AddEvent(ReplacePlaceholdersUtf8(NetText("Message_ChannelRequest").c_str(), "%NAME",
                                   name.c_str(), "%STATE", state.c_str()));
  Queue_.NewPacket()->MakeChannel(number, channel, receives);
  ++GrantsAwaited_;
  SendQueue();
}

// At most one step is pending at a time. The flag drops before ReadStep runs, so that the step can
// post its successor.
void TNetClientSide::PostReadStep() {
  if (ReadPosted_) return;
  ReadPosted_ = true;
  QMetaObject::invokeMethod(
      Context(),
      [this] {
        ReadPosted_ = false;
        ReadStep();
      },
      Qt::QueuedConnection);
}

void TNetClientSide::PostSendQueue() {
  if (SendPosted_) return;
  SendPosted_ = true;
  QMetaObject::invokeMethod(
      Context(),
      [this] {
        SendPosted_ = false;
        SendQueue();
      },
      Qt::QueuedConnection);
}

// Takes at most one packet per call and posts another step for the rest, so the event loop gets a
// turn between packets. After a complete packet, a stream other than the socket always gets
// another step, since no readable callback is wired to it here; a step that finds nothing waiting
// posts none.
void TNetClientSide::ReadStep() {
  if (!Connected_) return;
  const TNetManager::TInbound inbound(Window);
  const bool started = Receive_.ReceiveState == kNetReceiveWaiting;
  const int32_t state = Receive_.ReceiveFrom(*Stream_);
  bool idle = state == kNetReceiveWaiting;
  // Progress is a packet begun, a packet completed, or at least kNetReceiveStep new bytes. Slower
  // trickling does not renew the idle time that TimerTick checks.
  if ((started && state == kNetReceiveReading) || state == kNetReceiveComplete ||
      Socket_.ReceivedBytes() - ProgressBytes_ >= kNetReceiveStep)
    NoteProgress();
  if (state == kNetReceiveBadData && Receive_.BudgetRefused) {
    // More than this side lets a packet hold: the stream is out of step.
    AddEvent(NetText("Message_ReceiveError"));
    Leave(nullptr);
    return;
  }
  if (state == kNetReceiveComplete) {
    HandlePacket();
    Receive_.ReceiveState = kNetReceiveWaiting;
    idle = true;
    // Bytes already read from the socket wait for the next step.
    if (Stream_ != &Socket_ || Socket_.Buffered()) PostReadStep();
  } else if (state == kNetReceiveBadData) {
    // Unlike a packet refused by the memory budget, other bad data costs only that packet, and
    // reading goes on over the same connection.
    AddEvent(NetText("Message_ReceiveError"));
    Receive_.ReceiveState = kNetReceiveWaiting;
    PostReadStep();
  }
  // kNetReceiveReading: the rest comes when the socket is readable again,
  // or, when a step stopped at its limit with bytes in the socket's
  // buffer, at the next turn of the loop.
  if (state == kNetReceiveReading && Stream_ == &Socket_ && Socket_.Buffered()) PostReadStep();
  // A resync is requested only between packets, not while one is partly read.
  if (idle && ReleaseRequested && Window) Window->PostResync();
}

void TNetClientSide::HandlePacket() {
  const TNetworkPacket& p = Receive_;
  // The first packet must be exactly the server's greeting, or the connection is dropped. Once it
  // has come, the hold on the queue is lifted and this side's UDP information is queued.
  if (GreetingAwaited_) {
    std::string text;
    if (p.Type() == kNetPacketText && p.ParseText(&text) && text == kServerGreeting) {
      GreetingAwaited_ = false;
      Queue_.GreetingOnly = false;
      AddEvent(NetText("Message_ServerReplyReceived"));
      Udp_.QueueOwnInfo(Queue_, Window);
      SendQueue();
    } else {
      AddEvent(NetText("Message_BadDataFromServer"));
      Socket_.Close();
      Disconnected();
    }
    return;
  }
  switch (p.Type()) {
    case kNetPacketDelayReply: {
      int32_t value = 0;
      if (!p.ParseDelay(&value)) {
        AddEvent(NetText("Message_TestPacketError"));
        break;
      }
      // The reply carries the tick that DoubleDelay sent: sent at 1000 and answered at 1035, the
      // delay is 35. The casts through int32_t lose no bits.
      const uint32_t delay = TickSource() - uint32_t(value);
      DelayText_ = FormatDelay(delay);
      AddEvent(InsertNumberUtf8(NetText("Message_ServerDelay").c_str(), delay));
      Changed();
      break;
    }
    case kNetPacketChannel:
      ChannelGranted();
      break;
    case kNetPacketBlockData:
      if (Window) Window->CountReceivedBlockData(false);
      if (!BlockDataReceived(p)) AddEvent(NetText("Message_ErrorInReceivedBlockData"));
      break;
    case kNetPacketUndelivered:
      UndeliveredReceived();
      break;
    case kNetPacketAnswer:
      AnswerReceived();
      break;
    case kNetPacketText:
      Queue_.GreetingOnly = false;
      PostSendQueue();
      break;
    case kNetPacketUdpInfo:
      UdpInfoReceived();
      break;
    default: {
      bool rejected = false;
      std::string event;
      if (HandleNetDelayRequest(p, &rejected, Queue_, &event)) SendQueue();
      if (!event.empty()) AddEvent(event);
      break;
    }
  }
}

void TNetClientSide::UdpInfoReceived() {
  int32_t port = 0;
  // The server is reached at the address the connection has.
  switch (Udp_.ApplyPeerInfo(Receive_, Window ? Window->UdpController() : nullptr,
                               PeerHost_.empty() ? Host_ : PeerHost_, &port)) {
    case TUDPLinkExchange::TPeerInfo::Receives:
      AddEvent(InsertNumberUtf8(NetText("Message_ServerReceivesUDP").c_str(), port));
      break;
    case TUDPLinkExchange::TPeerInfo::DoesNotReceive:
      AddEvent(NetText("Message_ServerDoesntReceiveUDP"));
      break;
    case TUDPLinkExchange::TPeerInfo::Ignored:
      break;
  }
}

// Tells whether `number` is out of date for the channel. The first connection of this side with
// that name decides. ConnectionLost sets the numbers to -1, so a packet made with number 3 counts
// as old until the channel is granted 3 again; a channel without a connection counts as old too.
bool TNetClientSide::NumberedBefore(int32_t number, const std::string& channel) const {
  TSchemeLockHold hold(48);
  const TNetworkConnList& list = NetworkConnList();
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TNetworkConnection* e = list.Get(i);
    if (e && e->Role == kNetRoleClient && e->SideIndex == SideIndex && e->Channel == channel)
      return e->ChannelNumber != number;
  }
  return true;
}

// The caller must hold the scheme lock. The index remembered for the channel goes in as a starting
// hint and the one found is stored for the next packet, or -1 when the search fails. Without a
// channel number nothing is remembered.
TNetworkConnection* TNetClientSide::FindConnection(int32_t channelNumber,
                                                   const std::string& channelName,
                                                   int32_t* index) {
  int32_t remembered = Channels_.ConnectionIndexAt(channelNumber);
  TNetworkConnection* e =
      NetworkConnList().FindForPacket(channelNumber, channelName, &remembered, SideIndex, true);
  if (channelNumber >= 0) Channels_.SetConnectionIndex(channelNumber, e ? remembered : -1);
  *index = e ? remembered : -1;
  return e;
}

// The number is entered in Channels_ and in the connections before the kept data are delivered;
// otherwise KeptForGrant would find the channel still nameless and could keep them again.
void TNetClientSide::ChannelGranted() {
  int32_t number = -1;
  std::string name;
  bool receive = false;
  if (!Receive_.ParseChannel(&number, &name, &receive) ||
      !Channels_.SetAt(number, name, receive ? 1 : 0)) {
    AddEvent(NetText("Message_ErrorInRcvData"));
    return;
  }
  {
    TSchemeLockHold hold(46);
    TNetworkConnList& list = NetworkConnList();
    for (int32_t i = 0; i < list.Count(); ++i) {
      TNetworkConnection* e = list.Get(i);
      if (e && e->Role == kNetRoleClient && e->SideIndex == SideIndex && e->Channel == name)
        e->ChannelNumber = number;
    }
  }
  // The count may already be zero when a grant arrives after TimerTick gave up waiting.
  if (GrantsAwaited_ > 0) --GrantsAwaited_;
  DeliverKeptData();
  Changed();
}

// Holds back data whose channel number has no name yet while a grant is outstanding. False means
// the caller must process the packet now, which is also the outcome when the count or byte limit
// is reached.
bool TNetClientSide::KeptForGrant(const TNetworkBlockDataPacketDescr& d,
                                  const TNetworkPacket& packet) {
  if (GrantsAwaited_ <= 0 || d.ChannelId < 0 || !Channels_.NameAt(d.ChannelId).empty())
    return false;
  if (KeptData_.size() >= kMostKeptPackets || KeptBytes_ + packet.Length() > kMostKeptBytes)
    return false;
  // A copy is needed because Receive_ is reused for the next packet.
  auto copy = std::make_unique<TNetworkPacket>();
  copy->TakeBuffer(std::vector<uint8_t>(packet.Payload(), packet.Payload() + packet.Length()));
  copy->SetHeader(kNetPacketBlockData);
  if (KeptData_.empty()) KeptSince_ = TickSource();
  KeptBytes_ += packet.Length();
  KeptData_.push_back(std::move(copy));
  return true;
}

void TNetClientSide::DeliverKeptData() {
  if (KeptData_.empty()) return;
  // Handed on in the order they came; what still waits for its grant is
  // kept again, behind them, with the moment the first of them came, so that
  // a grant for another channel does not lengthen their wait.
  const uint32_t since = KeptSince_;
  std::deque<std::unique_ptr<TNetworkPacket>> kept;
  // The packets move to a local queue because BlockDataReceived may append to KeptData_ during the
  // loop, which would invalidate an iteration over it.
  kept.swap(KeptData_);
  KeptBytes_ = 0;
  for (const auto& packet : kept)
    if (!BlockDataReceived(*packet)) AddEvent(NetText("Message_ErrorInReceivedBlockData"));
  if (!KeptData_.empty()) KeptSince_ = since;
}

void TNetClientSide::ForgetKeptData() {
  GrantsAwaited_ = 0;
  KeptData_.clear();
  KeptBytes_ = 0;
}

// False means only that the packet could not be parsed. Data that reach no block still give true,
// and the sender learns of it from the undelivered packet queued below.
bool TNetClientSide::BlockDataReceived(const TNetworkPacket& packet) {
  TNetworkBlockDataPacketDescr d;
  if (!packet.ParseBlockData(&d)) return false;
  // Kept data leave before any reply is made, so the answer is queued once, when they are finally
  // processed.
  if (KeptForGrant(d, packet)) return true;
  // An acknowledgement asked for is answered in detail, so that the sending
  // block learns of the delivery; otherwise the empty answer.
  TNetworkQueue replies;
  // Acknowledge takes precedence over NoReply; with NoReply alone no answer is made, and with
  // neither flag an empty one is.
  if (d.Acknowledge) {
    replies.NewPacket()->MakeAnswer(&d);
  } else if (!d.NoReply) {
    replies.NewPacket()->MakeAnswer(nullptr);
  }
  bool delivered = false;
  bool taken = false;
  {
    TSchemeLockHold hold(50);
    int32_t index = -1;
    if (TNetworkConnection* e = FindConnection(d.ChannelId, d.ChannelName, &index)) {
      delivered = e->DeliverData(index, d, d.DestBlock, nullptr);
      taken = true;
    }
  }
  if (!delivered)
    replies.NewPacket()->MakeUndelivered(d.ChannelId, d.DestStation, d.DestBlock, d.SenderStation,
                                         d.SenderBlock);
  // Noted before Take, which may empty `replies`.
  const bool queued = replies.Count() > 0;
  Held_.Take(replies, Queue_, taken);
  if (queued) SendQueue();
  return true;
}

void TNetClientSide::UndeliveredReceived() {
  TNetworkBlockDataPacketDescr d;
  if (!Receive_.ParseUndelivered(&d)) return;
  TSchemeLockHold hold(51);
  int32_t index = -1;
  if (TNetworkConnection* e = FindConnection(d.ChannelId, d.ChannelName, &index))
    e->ReportErrorByPointer(index, d.SenderBlock, d.DestBlock, d.DestStation);
}

void TNetClientSide::AnswerReceived() {
  bool empty = true;
  TNetworkBlockDataPacketDescr d;
  if (Receive_.ParseAnswer(&empty, &d) && !empty) {
    TSchemeLockHold hold(52);
    int32_t index = -1;
    if (TNetworkConnection* e = FindConnection(d.ChannelId, d.ChannelName, &index))
      e->DeliverAccept(index, d);
  }
  // An empty or unreadable answer also ends the wait, so the queue can move on.
  if (Queue_.ReplyAwaited) {
    Queue_.ReplyAwaited = false;
    if (Connected_) SendQueue();
  }
}

namespace {

int64_t NetClientQueueLimit() {
  return int64_t(std::max(CurrentNetworkSettings().MaxQueueMB, 1)) << 20;
}

}  // namespace

void TNetClientSide::SendQueue() {
  if (!Connected_) return;
  // Held replies move to the queue first, so they can go out in the same send. If Release reports
  // true, the wait is armed to call SendQueue again.
  if (Held_.Release(Queue_)) HeldWait_->Arm();
  int64_t sent = 0;
  // What the socket does not take now goes when it is writable again (the
  // socket watches for that itself).
  Queue_.Send(*Stream_, &sent);
  if (Queue_.Bytes() + Held_.Bytes() > NetClientQueueLimit()) PostQueueCheck();
}

void TNetClientSide::NoteProgress() {
  ProgressAt_ = TickSource();
  ProgressBytes_ = Socket_.ReceivedBytes();
}

// Disconnected is called directly, so the state is reset even when the link runs over a stream
// other than the socket.
void TNetClientSide::Leave(const char* key) {
  if (key) AddEvent(NetText(key));
  Socket_.Close();
  Disconnected();
  GiveFreedMemoryBack();
}

void TNetClientSide::PostQueueCheck() {
  if (QueueCheckPosted_) return;
  QueueCheckPosted_ = true;
  // Not at once: the queue may be filled while the connections list is
  // being walked.
  QMetaObject::invokeMethod(
      Context(),
      [this] {
        QueueCheckPosted_ = false;
        // Tested again, because the queue may have drained or the link ended since the check was
        // posted.
        if (!Connected_ || Queue_.Bytes() + Held_.Bytes() <= NetClientQueueLimit()) return;
        Leave("Message_SendQueueFull");
      },
      Qt::QueuedConnection);
}

// While disconnected, the connection's packets just move to Queue_, and Greet asks for the channel
// once the link is up. While connected, a known channel lends its number at once, and a request
// follows only if the connection receives and the channel is send-only.
void TNetClientSide::AttachConnection(int32_t index) {
  bool send = false;
  {
    TNetworkConnList& list = NetworkConnList();
    if (!Connected_) {
      TSchemeLockHold hold(42);
      TNetworkConnection* e = list.Get(index);
      if (!e) return;
      e->SideIndex = SideIndex;
      Queue_.TakeAll(e->Outgoing);
    } else {
      TSchemeLockHold hold(43);
      TNetworkConnection* e = list.Get(index);
      if (!e) return;
      const int32_t number = Channels_.IndexOf(e->Channel);
      if (number < 0) {
        RequestChannel(-1, e->Channel, e->HasReceivers());
      } else {
        e->ChannelNumber = number;
        if (e->HasReceivers() && Channels_.ModeAt(number) == 0)
          RequestChannel(number, e->Channel, true);
      }
      e = list.Get(index);
      if (!e) return;
      e->SideIndex = SideIndex;
      Queue_.TakeAll(e->Outgoing);
      e->ConnectBlocks(index);
    }
    send = Queue_.Count() > 0;
  }
  if (send) SendQueue();
}

// A channel should receive if at least one of its connections does. Channel 4 held in mode 1 with
// no receiver left gets mark 0, and a send-only request follows. The stored mode changes only with
// the server's grant, so a call before that repeats the request.
void TNetClientSide::UpdateChannelModes() {
  if (Channels_.Count() == 0) return;
  std::vector<uint8_t> marks(size_t(Channels_.Count()), 0);
  {
    TSchemeLockHold hold(47);
    TNetworkConnList& list = NetworkConnList();
    for (int32_t i = 0; i < list.Count(); ++i) {
      const TNetworkConnection* e = list.Get(i);
      if (!e || e->Role != kNetRoleClient || e->SideIndex != SideIndex || !e->HasReceivers())
        continue;
      const int32_t number = e->ChannelNumber >= 0 ? e->ChannelNumber : Channels_.IndexOf(e->Channel);
      if (number >= 0 && number < Channels_.Count()) marks[size_t(number)] = 1;
    }
  }
  for (int32_t n = 0; n < Channels_.Count(); ++n) {
    const std::string name = Channels_.NameAt(n);
    if (name.empty() || marks[size_t(n)] == Channels_.ModeAt(n)) continue;
    RequestChannel(n, name, marks[size_t(n)] != 0);
  }
}

// Takes ownership of the packet: it is deleted here or handed to Queue_, in both cases under the
// scheme lock.
void TNetClientSide::SendBlockData(TNetworkPacket* packet) {
  if (!packet) return;
  TNetworkBlockDataPacketDescr d;
  if (!packet->ParseBlockData(&d)) {
    TSchemeLockHold hold(48);
    delete packet;
    return;
  }
  if (d.ChannelId >= 0 && !packet->Channel.empty() && NumberedBefore(d.ChannelId, packet->Channel)) {
    // Made while an earlier connection held the channel's number: the data
    // go by the channel's name, as those sent while the connection is down.
    const std::string text = d.Text ? std::string(d.Text, size_t(std::max(d.TextLength, 0))) : "";
    // Text and bytes are copied out first, since the descriptor's pointers may lead into the
    // payload that MakeBlockData rebuilds.
    const std::vector<uint8_t> bytes =
        d.Buffer ? std::vector<uint8_t>(static_cast<const uint8_t*>(d.Buffer),
                                        static_cast<const uint8_t*>(d.Buffer) + d.BufferSize)
                 : std::vector<uint8_t>();
    d.ChannelId = -1;
    d.ChannelByName = true;
    d.ChannelName = packet->Channel;
    d.Text = text.c_str();
    d.TextLength = static_cast<int32_t>(text.size());
    d.Buffer = bytes.empty() ? nullptr : bytes.data();
    d.BufferSize = static_cast<int32_t>(bytes.size());
    d.Replaceable = packet->Replaceable;
    TBlock* sender = packet->SendingBlock;
    packet->MakeBlockData(d);
    packet->SendingBlock = sender;
    // Parsed again because the descriptor still points at the local copies, which end with this
    // block.
    if (!packet->ParseBlockData(&d)) {
      TSchemeLockHold hold(48);
      delete packet;
      return;
    }
  }
  // Data without a destination station go to this program's own connections first. If they also
  // name a block they end here; otherwise they continue to the server.
  if (d.DestStation.IsNull()) {
    TSchemeLockHold hold(48);
    int32_t index = -1;
    if (TNetworkConnection* e = FindConnection(d.ChannelId, d.ChannelName, &index)) {
      if (!e->DeliverData(index, d, d.DestBlock, packet->SendingBlock))
        e->ReportErrorToBlock(index, packet->SendingBlock, d.DestBlock, d.DestStation);
    }
    if (!d.DestBlock.IsNull()) {
      // For a local block only: it goes no further.
      if (d.Acknowledge) {
        // No answer packet comes back for local data, so the acceptance is reported directly,
        // through a fresh lookup after the delivery.
        int32_t at = -1;
        if (TNetworkConnection* e = FindConnection(d.ChannelId, d.ChannelName, &at))
          e->DeliverAccept(at, d);
      }
      delete packet;
      return;
    }
  }
  if (d.PreferUDP && Udp_.Confirmed()) {
    packet->SendByUDP(Udp_);
    TSchemeLockHold hold(48);
    delete packet;
    return;
  }
  {
    // The packet leaves the global queue, which the models' thread fills.
    TSchemeLockHold hold(48);
    Queue_.Append(packet);
  }
  Queue_.Coalesce();
  SendQueue();
}

void TNetClientSide::TimerTick() {
  const uint32_t now = TickSource();
  const TNetworkSettings settings = CurrentNetworkSettings();
  if (!KeptData_.empty() && now - KeptSince_ > uint32_t(settings.MaxReplyDelay) * 1000u) {
    // A grant that did not come within the reply delay is not waited for:
    // the data reach whom they can, the rest are reported back.
    GrantsAwaited_ = 0;
    // With the count at zero KeptForGrant refuses the packets, so none is kept a second time.
    DeliverKeptData();
  }
  // One tick handles one of three cases: a retry, a stalled packet or a missing answer. The idle
  // timeout is clamped to 1 to 86400 seconds, so a setting of 0 acts as one second and the product
  // fits 32 bits. A missing answer does not end the link; sending simply resumes.
  if (!Connected_ && !OpenPending_) {
    if (now - LastAttempt_ > uint32_t(settings.ConnRetry) * 1000u) StartAttempt();
  } else if (Connected_ && Receive_.ReceiveState == kNetReceiveReading &&
             now - ProgressAt_ > uint32_t(std::clamp(settings.IdleTimeout, 1, 86400)) * 1000u) {
    // A packet that stopped arriving (or trickles) holds the side no longer.
    Leave("Message_Timeout");
  } else if (Connected_ && Queue_.ReplyAwaited &&
             now - Queue_.ReplyAskedAt > uint32_t(settings.MaxReplyDelay) * 1000u) {
    Queue_.ReplyAwaited = false;
    AddEvent(NetText("Message_Timeout"));
    SendQueue();
  }
}

void TNetClientSide::Disconnected() {
  const bool was = Connected_;
  Connected_ = false;
  OpenPending_ = false;
  ReportWaiting_ = false;
  GreetingAwaited_ = true;
  Queue_.GreetingOnly = false;
  Queue_.ReplyAwaited = false;
  Receive_.ReceiveState = kNetReceiveWaiting;
  // What the server was sending is dropped with the connection.
  const bool large = Receive_.PayloadCapacity() > kNetKeptPayloadCapacity;
  // The capacity is compared above, before the release changes it.
  Receive_.ReleasePayload();
  if (large) GiveFreedMemoryBack();
  Stream_ = &Socket_;
  Udp_.Unlink();
  // Logged only if a connection existed. Connected_ is already false, so the text names the
  // configured host and port.
  if (was) AddEvent(WithHostAndPort("Message_Disconnected"));
  ConnectionLost(true);
  AddEvent(NetText("Message_WaitingForConnection"));
  Changed();
}

// Discards unsent packets, held replies and the channel table, since channel numbers are valid for
// one connection only. Resetting ChannelNumber lets NumberedBefore recognize packets made before
// the loss.
void TNetClientSide::ConnectionLost(bool lost) {
  Queue_.Clear();
  Held_.Clear();
  Channels_.Clear();
  ForgetKeptData();
  {
    TSchemeLockHold hold(45);
    TNetworkConnList& list = NetworkConnList();
    for (int32_t i = 0; i < list.Count(); ++i) {
      TNetworkConnection* e = list.Get(i);
      if (!e || e->Role != kNetRoleClient || e->SideIndex != SideIndex) continue;
      e->ChannelNumber = -1;
      e->DisconnectBlocks(i, lost);
    }
  }
  Changed();
}

void TNetClientSide::SocketError(TNetSocketError kind) {
  int32_t code = 0;
  switch (kind) {
    case TNetSocketError::General:
      AddEvent(NetText("Message_ErrorGeneral"));
      code = 2;
      break;
    case TNetSocketError::Send:
      AddEvent(NetText("Message_ErrorSend"));
      code = 3;
      break;
    case TNetSocketError::Receive:
      AddEvent(NetText("Message_ErrorReceive"));
      code = 4;
      break;
    case TNetSocketError::Connect:
      OpenPending_ = false;
      // Failed retries log this message once at most until the next connection sets the flag
      // again; Disconnected clears it and logs the message itself.
      if (ReportWaiting_) {
        AddEvent(NetText("Message_WaitingForConnection"));
        ReportWaiting_ = false;
      }
      break;
    case TNetSocketError::Disconnect:
      AddEvent(NetText("Message_ErrorDisconnect"));
      code = 5;
      break;
    case TNetSocketError::Accept:
      AddEvent(NetText("Message_ErrorAccept"));
      OpenPending_ = false;
      code = 6;
      break;
  }
  // A failed connection attempt keeps code 0 and is not reported to the blocks.
  if (code == 0) return;
  TSchemeLockHold hold(41);
  TNetworkConnList& list = NetworkConnList();
  for (int32_t i = 0; i < list.Count(); ++i) {
    TNetworkConnection* e = list.Get(i);
    if (e && e->Role == kNetRoleClient && e->SideIndex == SideIndex)
      e->ReportErrorToAll(i, code, TNetworkPointer(), TNetworkPointer());
  }
}

void TNetClientSide::ApplyNoDelay() {
  // A link over another stream may have no open socket, and then there is no option to set.
  if (!Connected_ || Socket_.Handle() < 0) return;
  const bool wanted = CurrentNetworkSettings().TCPNoDelay;
  bool now = false;
  if (!GetNoDelay(Socket_.Handle(), &now)) {
    AddEvent(NetText("Message_CantSetParameters"));
    return;
  }
  if (now == wanted) return;
  if (!SetNoDelay(Socket_.Handle(), wanted)) {
    AddEvent(NetText("Message_CantSetParameters"));
    return;
  }
  AddEvent(NagleStateText(wanted));
}

void TNetClientSide::DoubleDelay() {
  AddEvent(NetText("Message_CalculatingDelay"));
  Queue_.NewPacket()->MakeDelayRequest(int32_t(TickSource()));
  SendQueue();
}

std::vector<std::string> TNetClientSide::ChannelLines() const {
  std::vector<std::string> lines;
  for (int32_t n = 0; n < Channels_.Count(); ++n) {
    std::string line = Channels_.DisplayText(n, false);
    // Gap fillers give no text and are skipped, so a line's position is not necessarily its
    // channel number.
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}
