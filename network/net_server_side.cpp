/*
 * Runs one listening TCP port as a hub: it accepts clients, requires a greeting from each, and
 * relays block data between them and the program's own blocks attached to this side. Bytes go
 * through ReadStep to HandlePacket, which fills the clients' queues, and SendQueues moves those
 * out. A client goes from greeting awaited to greeted to closing; its record stays in the list
 * until a queued DropClosed, so code walking the list may close clients. Channels are numbered per
 * side, and packets and connection entries use those numbers. The connection list and the servers
 * list are used under the scheme lock, and one memory budget covers all clients.
 */
#include "network/net_server_side.h"

#include <QMetaObject>
#include <QTimer>

#include <algorithm>

#include "execution/calc_loop.h"
#include "execution/scheme_lock.h"
#include "foundation/placeholders.h"
#include "network/net_manager.h"
#include "network/net_object_registry.h"
#include "network/net_side_helpers.h"
#include "network/net_texts.h"
#include "network/network_conn_list.h"
#include "network/network_servers_list.h"
#include "network/network_settings.h"
#include "platform/file_time.h"

// Time is read through this pointer, so replacing it moves the timeouts and graces together. The
// count is 32-bit milliseconds and wraps, which is why ages are unsigned differences: now 5 minus
// then 0xFFFFFFFB gives 10.
uint32_t (*TNetServerSide::TickSource)() = &TickCount32;

// Modes grows on demand and fills the gap with 'R', so a channel nobody spoke of counts as
// received: a first call with number 3 and false leaves R R R T. Numbers past the limit are
// ignored, which bounds the growth.
void TNetServerClient::SetChannelMode(int32_t number, bool receives) {
  if (number < 0 || number > kNetChannelNumberLimit) return;
  if (size_t(number) >= Modes.size()) Modes.resize(size_t(number) + 1, 'R');
  Modes[size_t(number)] = receives ? 'R' : 'T';
}

// A number without an entry gives true, the same default SetChannelMode fills its gaps with.
bool TNetServerClient::ReceivesOn(int32_t number) const {
  if (number < 0 || size_t(number) >= Modes.size()) return true;
  return Modes[size_t(number)] == 'R';
}

// AskedCount counts distinct channels, so a repeated request leaves it alone; WithinChannelBound
// compares it with the setting.
void TNetServerClient::NoteAsked(int32_t number) {
  if (number < 0 || number > kNetChannelNumberLimit) return;
  if (size_t(number) >= Asked.size()) Asked.resize(size_t(number) + 1, false);
  if (!Asked[size_t(number)]) ++AskedCount;
  Asked[size_t(number)] = true;
}

bool TNetServerClient::HasAsked(int32_t number) const {
  return number >= 0 && size_t(number) < Asked.size() && Asked[size_t(number)];
}

// The record was registered as a station reference. Its id must stop resolving before the memory
// is reused, or a late packet could name a record that is gone.
TNetServerClient::~TNetServerClient() { ForgetNetObject(this); }

namespace {

// At least 1 MB whatever the setting. Widened before the shift, because 4096 MB is already 2^32
// bytes and passes 32 bits.
int64_t NetClientsMemoryLimit() {
  return int64_t(std::max(CurrentNetworkSettings().MaxClientsMemoryMB, 1)) << 20;
}

int64_t NetQueueLimit() { return int64_t(std::max(CurrentNetworkSettings().MaxQueueMB, 1)) << 20; }

// Held between one second and one day, so the product is at most 86,400,000 and fits 32 bits.
uint32_t NetIdleTimeoutMs() {
  return uint32_t(std::clamp(CurrentNetworkSettings().IdleTimeout, 1, 86400)) * 1000u;
}

}  // namespace

// The read-turn timer is single shot and is started by CountReadTurn alone, so it costs nothing
// while no calculation runs. The held wait calls SendQueues again for answers that could not be
// released yet.
TNetServerSide::TNetServerSide() : Budget_(NetClientsMemoryLimit()) {
  Listener_.OnAccept = [this](int fd) { Accepted(fd); };
  ReadTurn_ = new QTimer(Context());
  ReadTurn_->setSingleShot(true);
  ReadTurn_->setTimerType(Qt::PreciseTimer);
  ReadTurn_->setInterval(int(kReadTurnMs));
  QObject::connect(ReadTurn_, &QTimer::timeout, Context(), [this] { NextReadTurn(); });
  HeldWait_ = std::make_unique<TNetCycleWait>(Context(), [this] { SendQueues(); });
}

TNetServerSide::~TNetServerSide() {
  // Closed first, so that no client is accepted while the rest is taken down.
  Listener_.Close();
  {
    // Closing clients are passed over because Departed already removed their stations.
    TSchemeLockHold hold(88);
    for (const auto& c : Clients_)
      if (!c->Closing) NetworkServersList().RemoveStation(Port_, c->Address, c->RemotePort);
  }
  // Whatever a socket reports while it is destroyed must not reach Departed or SocketError, which
  // would work on the list being cleared.
  for (const auto& c : Clients_) {
    c->Socket.OnDisconnect = nullptr;
    c->Socket.OnError = nullptr;
  }
  Clients_.clear();
  ForgetNetObject(this);
}

// Port_ holds the requested port while listening is tried and keeps it on failure; on success it
// takes the port the listener reports. A listener already open is closed first, but connected
// clients stay.
bool TNetServerSide::Open(int32_t port, const std::string& bindAddress) {
  Listener_.Close();
  Port_ = port;
  Changed();
  if (!Listener_.Listen(port, bindAddress)) {
    AddEvent(NetText("Message_ErrorServerInit"));
    return false;
  }
  Port_ = Listener_.Port();
  AddEvent(NetText("Message_ServerReady"));
  Changed();
  return true;
}

// Busy means that some live client is part-way through a packet; queued outgoing data does not
// count.
bool TNetServerSide::IsBusy() const {
  for (const auto& c : Clients_)
    if (!c->Closing && c->Receive.ReceiveState != kNetReceiveWaiting) return true;
  return false;
}

std::string TNetServerSide::ClientPrefix(const TNetServerClient* client) const {
  return client->Address + ":" + std::to_string(client->RemotePort) + " :";
}

void TNetServerSide::ClientEvent(const TNetServerClient* client, const std::string& text) {
  AddEvent(ClientPrefix(client) + text);
}

// Writes the event only; closing the connection is up to the caller.
void TNetServerSide::Refused(const std::string& address, int32_t remotePort) {
  AddEvent(ReplacePlaceholdersUtf8(NetText("Message_ConnectionDenied").c_str(), "%HOST",
                                   address.c_str(), "%PORT", std::to_string(remotePort).c_str()));
}

// Checks in order the white list, the places of greeted clients and the places of those still
// greeting. The newcomer is not yet in the list, so none of the counts include it. May close
// another client to make room, and logs each refusal itself.
bool TNetServerSide::Admits(const std::string& address, int32_t remotePort) {
  const TNetworkSettings s = CurrentNetworkSettings();
  if (s.WhiteListOn && !WhiteListHolds(s.WhiteList, address)) {
    AddEvent(ReplacePlaceholdersUtf8(NetText("Message_NotAllowedClient").c_str(), "%s",
                                     address.c_str()));
    return false;
  }
  // For the greeted places this only asks whether someone would give way; nobody is closed until
  // the newcomer has really greeted, in MakeGreetedPlace. A MaxClients of 0 counts as 1.
  const uint32_t now = TickSource();
  // No byte goes to one that would find no place once it greeted.
  if (PlacesHeld(true) >= std::max(s.MaxClients, 1) && !GivingWay(address, true, now)) {
    Refused(address, remotePort);
    return false;
  }
  // A place among the greeting clients is needed at once, so here the one giving way is closed
  // before the newcomer is let in.
  if (PlacesHeld(false) >= kMostGreeting) {
    TNetServerClient* other = GivingWay(address, false, now);
    if (!other) {
      Refused(address, remotePort);
      return false;
    }
    Refused(other->Address, other->RemotePort);
    CloseClient(other);
  }
  return true;
}

// Must run while the client still awaits its greeting: it is then neither counted among the
// greeted nor a candidate to give way. When nobody gives way the client itself is closed, and
// false tells the caller to stop handling it.
bool TNetServerSide::MakeGreetedPlace(TNetServerClient* client) {
  if (PlacesHeld(true) < std::max(CurrentNetworkSettings().MaxClients, 1)) return true;
  TNetServerClient* other = GivingWay(client->Address, true, TickSource());
  TNetServerClient* leaving = other ? other : client;
  Refused(leaving->Address, leaving->RemotePort);
  CloseClient(leaving);
  return other != nullptr;
}

// The test "GreetingAwaited != greeted" picks the greeted clients for true and those still
// greeting for false.
int32_t TNetServerSide::PlacesHeld(bool greeted) const {
  int32_t count = 0;
  for (const auto& c : Clients_)
    if (!c->Closing && c->GreetingAwaited != greeted) ++count;
  return count;
}

// Chooses whom to displace for a newcomer from `address`, or null when each one keeps its place.
// The address holding the most places loses one first; among equals the longest quiet client goes.
// The caller does the closing.
TNetServerClient* TNetServerSide::GivingWay(const std::string& address, bool greeted,
                                            uint32_t now) const {
  // The places of this kind each address holds.
  std::vector<std::pair<const std::string*, int32_t>> held;
  // An address without a place of this kind holds 0, which is the usual case for a newcomer.
  const auto heldBy = [&held](const std::string& a) {
    for (const auto& [at, n] : held)
      if (*at == a) return n;
    return int32_t(0);
  };
  for (const auto& c : Clients_) {
    if (c->Closing || c->GreetingAwaited == greeted) continue;
    auto at = std::find_if(held.begin(), held.end(),
                           [&c](const auto& h) { return *h.first == c->Address; });
    if (at == held.end()) {
      // Points at the client's own string, which stays put because the list is not changed during
      // this call.
      held.emplace_back(&c->Address, 1);
    } else {
      ++at->second;
    }
  }
  const int32_t own = heldBy(address);
  const uint32_t grace = greeted ? kGreetedGraceMs : kGreetingGraceMs;
  TNetServerClient* best = nullptr;
  int32_t bestHeld = 0;
  uint32_t bestQuiet = 0;
  for (const auto& c : Clients_) {
    if (c->Closing || c->GreetingAwaited == greeted) continue;
    // A greeted client that did work within kWorkingMs keeps its place, however many its address
    // holds.
    if (greeted && c->Worked && now - c->WorkedAt <= kWorkingMs) continue;
    const uint32_t since = greeted ? c->GreetedAt : c->AcceptedAt;
    // With one place held by the newcomer's address, a client within its grace yields only if its
    // own address holds three or more. After the swap both hold two, so the one displaced cannot
    // push the newcomer out again by the same rule.
    const int32_t n = heldBy(c->Address);
    // Within its grace only a crowd's peer gives way to one of fewer.
    if (now - since <= grace && n < own + 2) continue;
    // Quiet time runs from the last work if there was any, otherwise from the greeting or the
    // acceptance.
    const uint32_t quiet = now - (greeted && c->Worked ? c->WorkedAt : since);
    if (!best || n > bestHeld || (n == bestHeld && quiet > bestQuiet)) {
      best = c.get();
      bestHeld = n;
      bestQuiet = quiet;
    }
  }
  return best;
}

// Work is what protects a greeted client in GivingWay: accepted block data, an awaited answer or a
// channel asked for the first time. Delay replies and repeated requests do not come here, so a
// client cannot hold its place with them.
void TNetServerSide::NoteWork(TNetServerClient* client) {
  client->Worked = true;
  client->WorkedAt = TickSource();
}

// Closing records stay in the list until DropClosed, so its size would count too many.
int32_t TNetServerSide::LiveClientCount() const {
  int32_t count = 0;
  for (const auto& c : Clients_)
    if (!c->Closing) ++count;
  return count;
}

size_t TNetServerSide::ReceiveBytesHeld() const {
  size_t bytes = 0;
  for (const auto& c : Clients_) bytes += c->Receive.PayloadCapacity();
  return bytes;
}

// Takes over the descriptor at once, so each way out of here, a refusal included, closes it with
// the record.
void TNetServerSide::Accepted(int fd) {
  auto client = std::make_unique<TNetServerClient>();
  client->Socket.Adopt(fd);
  const std::string address = NormalizedPeerAddress(client->Socket.PeerAddress());
  // Refused before a byte goes either way; the socket closes with it.
  if (!Admits(address, client->Socket.PeerPort())) return;
  const TNetworkSettings s = CurrentNetworkSettings();
  // The callbacks keep this raw pointer. The record lives on the heap behind a unique_ptr, so its
  // address survives growth of the list and holds until DropClosed erases it.
  TNetServerClient* c = client.get();
  c->Address = address;
  c->RemotePort = c->Socket.PeerPort();
  c->Socket.OnRead = [this, c] { ReadStep(c); };
  c->Socket.OnWritable = [this] { SendQueues(); };
  c->Socket.OnDisconnect = [this, c] { Departed(c); };
  c->Socket.OnError = [this, c](TNetSocketError kind) { SocketError(c, kind); };
  // AddClient works on the last record, so nothing may add another client between this and that
  // call.
  Clients_.push_back(std::move(client));
  // A failure here is only logged; the connection works without the option.
  if (s.TCPNoDelay && !SetNoDelay(c->Socket.Handle(), true))
    ClientEvent(c, NetText("Message_CantSetParameters"));
  AddClient(c->Address, c->RemotePort);
}

// For a client driven through a stream instead of a socket. Only the stream's address is kept, so
// the caller must keep it alive as long as the client. Its Socket member stays without a
// connection, which is why other methods compare Stream with &Socket before they ask for buffered
// bytes. Null means refused.
TNetServerClient* TNetServerSide::AcceptStream(TNetByteStream& stream, const std::string& address,
                                               int32_t remotePort) {
  const std::string normalised = NormalizedPeerAddress(address);
  if (!Admits(normalised, remotePort)) return nullptr;
  auto client = std::make_unique<TNetServerClient>();
  client->Stream = &stream;
  client->Address = normalised;
  client->RemotePort = remotePort;
  Clients_.push_back(std::move(client));
  return AddClient(normalised, remotePort);
}

// The part common to socket and stream clients. Expects the record at the end of the list with
// address and port filled in; it sets the limits and starts the clocks before anything can be sent
// or read.
TNetServerClient* TNetServerSide::AddClient(const std::string& address, int32_t remotePort) {
  TNetServerClient* c = Clients_.back().get();
  c->Udp = std::make_unique<TUDPExchangeServer>(this, c);
  c->Udp->HeldBudget = &Budget_;
  c->Receive.Budget = &Budget_;
  c->GreetingAwaited = true;
  c->AcceptedAt = TickSource();
  c->HeardAt = c->AcceptedAt;
  // Both directions are held to the greeting from here until HandlePacket has seen the client's
  // reply, where the two flags are lowered together.
  c->Receive.GreetingOnly = true;
  c->Queue.GreetingOnly = true;
  c->Queue.AddText("ZPX server ready");
  AddEvent(ReplacePlaceholdersUtf8(NetText("Message_Connected").c_str(), "%HOST", address.c_str(),
                                   "%PORT", std::to_string(remotePort).c_str()));
  {
    TSchemeLockHold hold(87);
    // The station registered here is the reference by which packets name this client; Departed
    // takes it off the list again.
    TNetworkPointer station;
    station.SetObject(c, TNetObjectKind::ServerConnData);
    NetworkServersList().AddStation(Port_, address, station, remotePort);
  }
  Changed();
  // Sending can already close the client, when its queue passes a bound. The pointer returned is
  // still valid then, as the record is erased only by a queued call.
  SendQueues();
  return c;
}

// Every departure ends here, whether the peer left or CloseClient was called. Closing is set
// first, so a second call for the same client returns at once and nothing is given back twice.
void TNetServerSide::Departed(TNetServerClient* client) {
  if (client->Closing) return;
  client->Closing = true;
  if (client->Udp) client->Udp->Unlink();
  ReleaseChannelsOf(client);
  // What the client was sending, and what waited for it, is dropped now,
  // not when its record goes.
  const size_t held = client->Receive.PayloadCapacity();
  // Read before the queues are cleared, since afterwards both would report nothing.
  const int64_t queued = client->Queue.Bytes() + client->Held.Bytes();
  client->Receive.ReleasePayload();
  client->Receive.ReceiveState = kNetReceiveWaiting;
  client->Queue.Clear();
  client->Held.Clear();
  // Gives back exactly what QueueWithinBound charged for this client.
  Budget_.Give(client->QueueCharged);
  client->QueueCharged = 0;
  // Given back to the system once for all that leave in one turn of the
  // loop, once they freed more than a large packet's buffer together (many
  // small buffers stay with the allocator as well as one large one).
  FreedSinceTrim_ += int64_t(held) + queued;
  // A sum below the threshold is kept and adds to later departures; only a trim in DropClosed sets
  // it back to zero.
  if (FreedSinceTrim_ > int64_t(kNetKeptPayloadCapacity)) TrimWanted_ = true;
  AddEvent(ReplacePlaceholdersUtf8(NetText("Message_Disconnected").c_str(), "%HOST",
                                   client->Address.c_str(), "%PORT",
                                   std::to_string(client->RemotePort).c_str()));
  {
    TSchemeLockHold hold(88);
    NetworkServersList().RemoveStation(Port_, client->Address, client->RemotePort);
  }
  // The record cannot be erased here: the caller may be walking the list or still be inside this
  // client's own callback. One queued call serves all departures up to its run, and Qt discards it
  // if the context object is destroyed first.
  if (!DropPosted_) {
    DropPosted_ = true;
    QMetaObject::invokeMethod(
        Context(),
        [this] {
          DropPosted_ = false;
          DropClosed();
        },
        Qt::QueuedConnection);
  }
  Changed();
  bool others = false;
  for (const auto& c : Clients_) others = others || !c->Closing;
  // With the last live client gone, a side whose release was requested asks the manager to look
  // again whether it can be dropped.
  if (!others && ReleaseRequested && Window) Window->PostResync();
}

// Closing the socket may itself report the disconnect and run Departed; the explicit call then
// does nothing. A client fed by a stream relies on that call, since its socket has nothing to
// report.
void TNetServerSide::CloseClient(TNetServerClient* client) {
  if (client->Closing) return;
  client->Socket.Close();
  Departed(client);
}

void TNetServerSide::DropClosed() {
  std::erase_if(Clients_, [](const std::unique_ptr<TNetServerClient>& c) { return c->Closing; });
  // Done after the erase, so the memory of the records themselves can go back too.
  if (TrimWanted_) {
    TrimWanted_ = false;
    FreedSinceTrim_ = 0;
    GiveFreedMemoryBack();
  }
  Changed();
}

// Reaches the server entries of this side on all channels, as a socket error belongs to no single
// block; the null references say that no station or block is meant.
void TNetServerSide::ReportErrorToAll(int32_t code) {
  TSchemeLockHold hold(40);
  TNetworkConnList& list = NetworkConnList();
  for (int32_t i = 0; i < list.Count(); ++i) {
    TNetworkConnection* e = list.Get(i);
    if (e && e->Role == kNetRoleServer && e->SideIndex == SideIndex)
      e->ReportErrorToAll(i, code, TNetworkPointer(), TNetworkPointer());
  }
}

// Logs the error under the client's name and passes its code to the blocks. The client is not
// closed here, and a kind absent from the table is ignored.
void TNetServerSide::SocketError(TNetServerClient* client, TNetSocketError kind) {
  struct TKind {
    TNetSocketError Kind;
    const char* Key;
    int32_t Code;
  };
  static const TKind kinds[] = {{TNetSocketError::General, "Message_ErrorGeneral", 2},
                                {TNetSocketError::Send, "Message_ErrorSend", 3},
                                {TNetSocketError::Receive, "Message_ErrorReceive", 4},
                                {TNetSocketError::Connect, "Message_ErrorConnect", 7},
                                {TNetSocketError::Disconnect, "Message_ErrorDisconnect", 5},
                                {TNetSocketError::Accept, "Message_ErrorAccept", 6}};
  for (const TKind& k : kinds) {
    if (k.Kind != kind) continue;
    ClientEvent(client, NetText(k.Key));
    ReportErrorToAll(k.Code);
    return;
  }
}

// Marks both the time and the byte count. ReadStep calls this for a complete packet or after
// kNetReceiveStep further bytes, so a long packet keeps its sender alive while a few stray bytes
// do not.
void TNetServerSide::NoteHeard(TNetServerClient* client) {
  client->HeardAt = TickSource();
  client->HeardBytes = client->Socket.ReceivedBytes();
}

namespace {

// The share has a floor, so with many clients a turn may read more than kBytesPerTurn in total.
// Zero clients count as one to avoid dividing by zero.
uint64_t NetBytesShare(int32_t clients) {
  return std::max(TNetServerSide::kBytesPerTurn / uint64_t(std::max(clients, 1)),
                  TNetServerSide::kLeastBytesPerTurn);
}

}  // namespace

// Shares reading among the clients while a calculation needs the main thread. A client that has
// used its packets or bytes is paused until NextReadTurn; with four live clients each may have a
// quarter of kPacketsPerTurn, but at least one packet.
void TNetServerSide::CountReadTurn(TNetServerClient* client, bool packet) {
  if (!ReadTurn_->isActive()) ReadTurn_->start();
  const int32_t clients = std::max(LiveClientCount(), 1);
  const int32_t packets = std::max(kPacketsPerTurn / clients, 1);
  const uint64_t bytes = NetBytesShare(clients);
  if (packet) ++client->PacketsInTurn;
  const uint64_t taken = client->Socket.ReceivedBytes() - client->BytesAtTurn;
  // The next step may read only what is left of the share. When it is used up the limit is 1, not
  // 0, and the client is paused just below.
  client->Receive.StepLimit = size_t(taken < bytes ? bytes - taken : 1);
  if (client->PacketsInTurn < packets && taken < bytes) return;
  // Pausing the socket is not enough: a read already posted by PostReadAll could still come, and
  // ReadStep turns it away by this flag.
  client->ReadPaused = true;
  client->Socket.PauseReading(true);
}

// Starts a fresh share for everyone and resumes the paused. The timer is not restarted here; the
// next counted read does that.
void TNetServerSide::NextReadTurn() {
  const uint64_t bytes = NetBytesShare(LiveClientCount());
  bool buffered = false;
  for (const auto& c : Clients_) {
    c->PacketsInTurn = 0;
    c->BytesAtTurn = c->Socket.ReceivedBytes();
    c->Receive.StepLimit = size_t(bytes);
    if (!c->ReadPaused) continue;
    c->ReadPaused = false;
    c->Socket.PauseReading(false);
    // Bytes already in the socket's buffer cause no new read notice, so they need a posted read or
    // they would wait until the peer sends more.
    buffered = buffered || (!c->Closing && c->Socket.Buffered());
  }
  if (buffered) PostReadAll();
}

// Takes in at most one packet, or part of one. False means a packet is still incomplete; true
// means it was finished, the client was closed or there was nothing to do.
bool TNetServerSide::ReadStep(TNetServerClient* client) {
  if (client->Closing || client->ReadPaused) return true;
  // Lives until the step ends on any path, so packets that blocks queue in response are collected
  // and leave right after the handling.
  const TNetManager::TInbound inbound(Window);
  const int32_t state = client->Receive.ReceiveFrom(*client->Stream);
  if (state == kNetReceiveComplete ||
      client->Socket.ReceivedBytes() - client->HeardBytes >= kNetReceiveStep)
    NoteHeard(client);
  // While a calculation shares the main thread with the event loop, a
  // socket's reading waits for turns (a stream a test drives never does).
  if (client->Stream == &client->Socket && CalcIsRunning()) {
    CountReadTurn(client, state == kNetReceiveComplete);
  } else {
    client->Receive.StepLimit = kNetReceiveStepLimit;
  }
  if (state == kNetReceiveReading) {
    // A step reads so much at most: what the socket's buffer already holds
    // is read at the next turn of the loop, after the other clients.
    if (client->Stream == &client->Socket && client->Socket.Buffered()) PostReadAll();
    return false;
  }
  // The state returns to waiting only after the handling, because HandlePacket and the methods
  // below it read the packet straight from client->Receive. If the handling closed the client,
  // Departed has already reset it.
  if (state == kNetReceiveComplete) {
    HandlePacket(client);
    if (!client->Closing) {
      client->Receive.ReceiveState = kNetReceiveWaiting;
      // Bytes already read from the socket wait for the next step.
      if (client->Stream == &client->Socket && client->Socket.Buffered()) PostReadAll();
    }
  } else if (state == kNetReceiveBadData) {
    // Before its greeting a client may send nothing but the greeting.
    ClientEvent(client, NetText(client->GreetingAwaited ? "Message_BadDataFromClient"
                                                        : "Message_ReceiveError"));
    client->Receive.ReceiveState = kNetReceiveWaiting;
    CloseClient(client);
  }
  return true;
}

// Before the greeting, one exact text is accepted and anything else closes the client. Afterwards
// the packet type decides; a case that finds the packet unacceptable sets `failed`, and the client
// is closed once, after the switch.
void TNetServerSide::HandlePacket(TNetServerClient* client) {
  const TNetworkPacket& p = client->Receive;
  if (client->GreetingAwaited) {
    std::string text;
    if (p.Type() == kNetPacketText && p.ParseText(&text) && text == "ZPX client waiting") {
      // The place is made before GreetingAwaited is cleared, so this client does not count against
      // itself.
      if (!MakeGreetedPlace(client)) return;
      client->GreetingAwaited = false;
      client->GreetedAt = TickSource();
      client->Receive.GreetingOnly = false;
      client->Queue.GreetingOnly = false;
      ClientEvent(client, NetText("Message_ClientAckReceived"));
      client->Udp->QueueOwnInfo(client->Queue, Window);
      SendQueues();
    } else {
      ClientEvent(client, NetText("Message_BadDataFromClient"));
      CloseClient(client);
    }
    return;
  }
  bool failed = false;
  switch (p.Type()) {
    case kNetPacketDelayReply: {
      int32_t value = 0;
      if (!p.ParseDelay(&value)) {
        ClientEvent(client, "Ошибка в тестовом пакете");
        failed = true;
        break;
      }
      // The reply carries back the tick put into the request, so the difference is the round trip:
      // sent at 1000 and back at 1042 gives 42 ms. It stays right when the tick wraps.
      const uint32_t delay = TickSource() - uint32_t(value);
      client->DelayKnown = true;
      client->LastDelay = int32_t(delay);
      // The value tells the reply to a probe from WatchQuietClients apart from one to DelayTest,
      // which may be under way at the same time.
      if (client->ProbeAwaited && value == client->ProbeValue) {
        // The reply to the side's own request to a quiet client: shown, not logged.
        client->ProbeAwaited = false;
        Changed();
        break;
      }
      const std::string text =
          ReplacePlaceholdersUtf8(NetText("Message_ClientDelay").c_str(), "%HOST",
                                  client->Address.c_str(), "%PORT",
                                  std::to_string(client->RemotePort).c_str());
      AddEvent(InsertNumberUtf8(text.c_str(), delay));
      Changed();
      break;
    }
    case kNetPacketChannel:
      ChannelRequested(client);
      break;
    case kNetPacketBlockData:
      if (Window) Window->CountReceivedBlockData(false);
      if (!BlockDataReceived(client, client->Receive)) {
        ClientEvent(client, NetText("Message_ErrorInReceivedBlockData"));
        failed = true;
      }
      break;
    case kNetPacketUndelivered:
      UndeliveredReceived(client);
      break;
    case kNetPacketAnswer:
      // An answer nobody waits for is ignored. An awaited one lifts the hold on the queue, so
      // sending is tried again at once.
      if (client->Queue.ReplyAwaited) {
        NoteWork(client);
        client->Queue.ReplyAwaited = false;
        SendQueues();
      }
      break;
    case kNetPacketUdpInfo:
      UdpInfoReceived(client);
      break;
    default: {
      bool rejected = false;
      std::string event;
      // Remaining types go to the shared helper, which may queue a reply, supply an event text or
      // reject the packet. Only a rejection closes the client, and it is always logged, with a
      // general text if the helper gave none.
      if (HandleNetDelayRequest(p, &rejected, client->Queue, &event)) SendQueues();
      if (!event.empty()) ClientEvent(client, event);
      if (rejected) {
        if (event.empty()) ClientEvent(client, NetText("Message_UnknownPacketType"));
        failed = true;
      }
      break;
    }
  }
  if (failed) CloseClient(client);
}

// Without a manager the link gets a null controller. The port is used for the event only when the
// peer says it receives.
void TNetServerSide::UdpInfoReceived(TNetServerClient* client) {
  int32_t port = 0;
  switch (client->Udp->ApplyPeerInfo(
      client->Receive, Window ? Window->UdpController() : nullptr, client->Address, &port)) {
    case TUDPLinkExchange::TPeerInfo::Receives:
      ClientEvent(client, InsertNumberUtf8(NetText("Message_ClientReceivesUDP").c_str(), port));
      break;
    case TUDPLinkExchange::TPeerInfo::DoesNotReceive:
      ClientEvent(client, NetText("Message_ClientDoesntReceiveUDP"));
      break;
    case TUDPLinkExchange::TPeerInfo::Ignored:
      break;
  }
}

void TNetServerSide::UdpStopped() {
  for (const auto& c : Clients_)
    if (c->Udp) c->Udp->Unlink();
}

// Gives the client the number of a named channel, creating the channel if needed. An empty name
// gets no reply, and a malformed request is logged without closing the client.
void TNetServerSide::ChannelRequested(TNetServerClient* client) {
  int32_t id = 0;
  std::string name;
  bool receive = false;
  if (!client->Receive.ParseChannel(&id, &name, &receive)) {
    ClientEvent(client, NetText("Message_ErrorInRcvData"));
    return;
  }
  if (name.empty()) return;
  // Asked before Add, so a refused request does not use up a channel number.
  if (!WithinChannelBound(client, Channels_.IndexOf(name))) return;
  bool added = false;
  const int32_t number = Channels_.Add(name, &added);
  if (number < 0) {
    // The port's channels are used up.
    ClientEvent(client, NetText("Message_ErrorInRcvData"));
    return;
  }
  client->SetChannelMode(number, receive);
  // Must come before NoteAsked, after which every request would look like a repeat.
  if (!client->HasAsked(number)) NoteWork(client);
  client->NoteAsked(number);
  client->Queue.NewPacket()->MakeChannel(number, name, receive);
  SendQueues();
  if (added) Changed();
}

// A null client stands for the side's own use and has no bound; `known` is -1 for a channel that
// does not exist yet. With a bound of 2 and channels 0 and 1 asked, asking for 1 again passes,
// while a third is logged and refused.
bool TNetServerSide::WithinChannelBound(TNetServerClient* client, int32_t known) {
  if (!client || (known >= 0 && client->HasAsked(known))) return true;
  if (client->AskedCount < std::max(CurrentNetworkSettings().MaxClientChannels, 1)) return true;
  ClientEvent(client, NetText("TooManyChannels"));
  return false;
}

// Frees each channel the client asked for that no other live client asked for and no entry of this
// side uses. Without this, channels of departed clients would use up the port's numbers.
void TNetServerSide::ReleaseChannelsOf(const TNetServerClient* client) {
  bool released = false;
  for (size_t n = 0; n < client->Asked.size(); ++n) {
    if (!client->Asked[n]) continue;
    const auto number = int32_t(n);
    bool used = false;
    for (const auto& c : Clients_)
      if (c.get() != client && !c->Closing && c->HasAsked(number)) used = true;
    if (used) continue;
    {
      // The program's own blocks keep their channels.
      TSchemeLockHold hold(39);
      const TNetworkConnList& list = NetworkConnList();
      for (int32_t i = 0; i < list.Count() && !used; ++i) {
        const TNetworkConnection* e = list.Get(i);
        // Matched by name as well as by number, so an entry whose stored number differs still
        // keeps its channel.
        used = e && e->Role == kNetRoleServer && e->SideIndex == SideIndex &&
               (e->ChannelNumber == number || e->Channel == Channels_.NameAt(number));
      }
    }
    if (used) continue;
    Channels_.Release(number);
    released = true;
  }
  if (released) Changed();
}

// Leaves a usable number in d.ChannelId or returns false. A number already present is only checked
// against the count; a negative one needs a name, which is looked up and added when new, within
// the client's bound.
bool TNetServerSide::ResolveChannel(TNetworkBlockDataPacketDescr& d, TNetServerClient* client) {
  if (d.ChannelId < 0) {
    if (!d.ChannelByName || d.ChannelName.empty()) return false;
    if (!WithinChannelBound(client, Channels_.IndexOf(d.ChannelName))) return false;
    bool added = false;
    const int32_t number = Channels_.Add(d.ChannelName, &added);
    if (number < 0) return false;
    if (added) Changed();
    d.ChannelId = number;
  }
  return d.ChannelId < Channels_.Count();
}

// The id may name a client of another port's side, so the record is only compared with this side's
// list and used once found there. A closing client counts as absent.
TNetServerClient* TNetServerSide::ClientOfStation(const TNetworkPointer& station) const {
  const auto* record =
      static_cast<const TNetServerClient*>(station.Resolve(TNetObjectKind::ServerConnData));
  for (const auto& c : Clients_)
    if (c.get() == record && !c->Closing) return c.get();
  return nullptr;
}

// The entry's index is remembered per channel as a hint for the next search and reset to -1 when
// nothing is found. Callers hold the scheme lock while they search and use the entry.
TNetworkConnection* TNetServerSide::FindConnection(int32_t channelNumber, int32_t* index) {
  int32_t remembered = Channels_.ConnectionIndexAt(channelNumber);
  TNetworkConnection* e = NetworkConnList().FindForPacket(channelNumber, Channels_.NameAt(channelNumber),
                                                          &remembered, SideIndex, false);
  Channels_.SetConnectionIndex(channelNumber, e ? remembered : -1);
  *index = e ? remembered : -1;
  return e;
}

// The packet stays with the caller. Over TCP it is only copied into the queue, so SendQueues has
// to follow.
void TNetServerSide::Forward(TNetServerClient* to, const TNetworkPacket& packet, bool preferUdp) {
  if (preferUdp && to->Udp && to->Udp->Confirmed()) {
    packet.SendByUDP(*to->Udp);
  } else {
    packet.CopyTo(to->Queue);
  }
}

// Routes one client's data to the other clients and the local blocks. False means the packet
// breaks the rules, and HandlePacket then closes the sender. Data that merely reached nobody
// returns true and is answered with an undelivered notice.
bool TNetServerSide::BlockDataReceived(TNetServerClient* client, TNetworkPacket& p) {
  TNetworkBlockDataPacketDescr d;
  if (!p.ParseBlockData(&d)) return false;
  // A number the client was never given comes from a peer that does not
  // keep to the exchange: its data reach no block and no other client.
  if (d.ChannelId >= 0 && !client->HasAsked(d.ChannelId)) return false;
  if (!ResolveChannel(d, client)) return false;
  // Covers a channel given by name: the client may use its number in later packets.
  client->NoteAsked(d.ChannelId);
  TNetworkPointer station;
  station.SetObject(client, TNetObjectKind::ServerConnData);
  // Replaces whatever sender the client wrote with its own record, so replies and notices find
  // their way back. The parsed copy is changed too, because it was read before the stamp.
  p.StampSender(station);
  d.SenderStation = station;
  // The answers to this packet, and a notice when it reached nobody.
  TNetworkQueue replies;
  if (d.Acknowledge) {
    replies.NewPacket()->MakeAnswer(&d);
  } else if (!d.NoReply) {
    replies.NewPacket()->MakeAnswer(nullptr);
  }
  TNetworkPointer self;
  self.SetObject(this, TNetObjectKind::ServerFrame);
  bool delivered = false;
  bool local = true;
  if (d.DestStation.IsNull() && d.DestBlock.IsNull()) {
    // A packet for everyone counts as delivered even when no one listens, so it brings no
    // undelivered notice.
    delivered = true;
    for (const auto& other : Clients_)
      if (other.get() != client && !other->Closing && other->ReceivesOn(d.ChannelId))
        Forward(other.get(), p, d.PreferUDP);
  } else if (d.DestStation.SameAs(self) && !d.DestBlock.IsNull()) {
    // For a block of this program only.
  } else if (!d.DestStation.IsNull() && !d.DestBlock.IsNull()) {
    local = false;
    // Meant for a block of one other client. A station that has left, or the sender itself, leaves
    // the packet undelivered.
    TNetServerClient* to = ClientOfStation(d.DestStation);
    if (to && to != client) {
      Forward(to, p, d.PreferUDP);
      delivered = true;
    }
  } else {
    // Exactly one of station and block is named here. The packet goes to every other live client
    // whatever its channel mode, and is offered to the local blocks as well.
    for (const auto& other : Clients_) {
      if (other.get() == client || other->Closing) continue;
      Forward(other.get(), p, d.PreferUDP);
      delivered = true;
    }
  }
  bool taken = false;
  if (local) {
    TSchemeLockHold hold(34);
    int32_t index = -1;
    if (TNetworkConnection* e = FindConnection(d.ChannelId, &index)) {
      // The call stands left of the "||" so that it runs even when a client already got the
      // packet.
      delivered = e->DeliverData(index, d, d.DestBlock, nullptr) || delivered;
      taken = true;
    }
  }
  if (!delivered)
    replies.NewPacket()->MakeUndelivered(d.ChannelId, d.DestStation, d.DestBlock,
                                         d.SenderStation, d.SenderBlock);
  // `taken` says whether an entry of this program got the data. Answers that Held keeps back are
  // released by a later SendQueues.
  client->Held.Take(replies, client->Queue, taken);
  NoteWork(client);
  SendQueues();
  return true;
}

// Brings a failure notice back to the block that sent the data, here or at another client. A
// notice without a sender or a usable channel is dropped, and the client stays connected.
void TNetServerSide::UndeliveredReceived(TNetServerClient* client) {
  TNetworkBlockDataPacketDescr d;
  if (!client->Receive.ParseUndelivered(&d) || d.SenderBlock.IsNull() || !ResolveChannel(d))
    return;
  if (d.SenderStation.IsNull()) return;
  TNetworkPointer self;
  self.SetObject(this, TNetObjectKind::ServerFrame);
  if (d.SenderStation.SameAs(self)) {
    TSchemeLockHold hold(35);
    int32_t index = -1;
    if (TNetworkConnection* e = FindConnection(d.ChannelId, &index))
      e->ReportErrorByPointer(index, d.SenderBlock, d.DestBlock, d.DestStation);
  } else if (TNetServerClient* sender = ClientOfStation(d.SenderStation);
             sender && sender != client) {
    // The notice goes back to the client whose packet failed.
    Forward(sender, client->Receive, false);
  }
  SendQueues();
}

// Sends data of this program's blocks and owns the packet from here on: it is either handed to one
// queue or deleted, on every path.
void TNetServerSide::SendBlockData(TNetworkPacket* packet) {
  if (!packet) return;
  TNetworkBlockDataPacketDescr d;
  if (!packet->ParseBlockData(&d) || !ResolveChannel(d)) {
    TSchemeLockHold hold(37);
    delete packet;
    return;
  }
  // The packet also confirms data received earlier, so the local entry is told before anything is
  // sent.
  if (d.Acknowledge) {
    TSchemeLockHold hold(36);
    int32_t index = -1;
    if (TNetworkConnection* e = FindConnection(d.ChannelId, &index)) e->DeliverAccept(index, d);
  }
  // Without a station the local blocks are served first; if none takes the data, the sending block
  // gets the error.
  if (d.DestStation.IsNull()) {
    TSchemeLockHold hold(37);
    int32_t index = -1;
    if (TNetworkConnection* e = FindConnection(d.ChannelId, &index)) {
      if (!e->DeliverData(index, d, d.DestBlock, packet->SendingBlock))
        e->ReportErrorToBlock(index, packet->SendingBlock, d.DestBlock, d.DestStation);
    }
  }
  bool queued = false;
  // A named block without a station means a block of this program, served above, so such a packet
  // never goes out to clients.
  if (!(d.DestStation.IsNull() && !d.DestBlock.IsNull())) {
    TNetworkPointer self;
    self.SetObject(this, TNetObjectKind::ServerFrame);
    packet->StampSender(self);
    TSchemeLockHold hold(38);
    if (d.DestStation.IsNull()) {
      for (const auto& c : Clients_) {
        if (c->Closing || c->GreetingAwaited || !c->ReceivesOn(d.ChannelId)) continue;
        if (d.PreferUDP && c->Udp->Confirmed()) {
          packet->SendByUDP(*c->Udp);
        } else if (!queued) {
          // The first TCP receiver gets the packet itself and later ones get copies: three
          // receivers make one Append and two copies. Nothing is sent until the loop is over.
          c->Queue.Append(packet);
          c->Queue.Coalesce();
          queued = true;
        } else {
          packet->CopyTo(c->Queue);
        }
      }
    } else {
      TNetServerClient* to = ClientOfStation(d.DestStation);
      if (to && !to->GreetingAwaited && d.PreferUDP && to->Udp->Confirmed()) {
        packet->SendByUDP(*to->Udp);
      } else if (to && !to->GreetingAwaited) {
        to->Queue.Append(packet);
        to->Queue.Coalesce();
        queued = true;
      } else {
        // The target is gone or has not greeted yet; the sending block is told instead of the
        // packet waiting for it.
        int32_t index = -1;
        if (TNetworkConnection* e = FindConnection(d.ChannelId, &index))
          e->ReportErrorToBlock(index, packet->SendingBlock, d.DestBlock, d.DestStation);
      }
    }
    // No queue took the packet, because there was no receiver or all were served by UDP, so it is
    // still owned here.
    if (!queued) delete packet;
  } else {
    TSchemeLockHold hold(37);
    delete packet;
  }
  if (queued) SendQueues();
}

// Ties a connection entry to this side: it gets its channel's number and the side index, and what
// waited in Outgoing is dropped. Number and index are set before ConnectBlocks runs. An index
// without an entry does nothing.
void TNetServerSide::AttachConnection(int32_t index) {
  bool added = false;
  {
    TSchemeLockHold hold(39);
    TNetworkConnection* e = NetworkConnList().Get(index);
    if (!e) return;
    e->ChannelNumber = Channels_.Add(e->Channel, &added);
    e->SideIndex = SideIndex;
    e->Outgoing.Clear();
    e->ConnectBlocks(index);
  }
  // Told only after the lock is released.
  if (added) Changed();
}

// At most one read round is pending. It gives each client with buffered bytes a single step, so
// one with much data cannot keep the others waiting.
void TNetServerSide::PostReadAll() {
  if (ReadAllPosted_) return;
  ReadAllPosted_ = true;
  QMetaObject::invokeMethod(
      Context(),
      [this] {
        // Cleared before the reading, so a step that leaves bytes in the buffer can post the next
        // round.
        ReadAllPosted_ = false;
        for (size_t i = 0; i < Clients_.size(); ++i) {
          TNetServerClient* c = Clients_[i].get();
          if (!c->Closing && c->Stream == &c->Socket && c->Socket.Buffered()) ReadStep(c);
        }
      },
      Qt::QueuedConnection);
}

// Moves out what the sockets take now. The list is walked by index, since closing a client leaves
// its record in place. Whatever queues a packet must call this, or the packet waits for the next
// caller.
void TNetServerSide::SendQueues() {
  bool held = false;
  for (size_t i = 0; i < Clients_.size(); ++i) {
    TNetServerClient* c = Clients_[i].get();
    if (c->Closing) continue;
    // Release stands left of the "||" so that it runs for every client; true means that answers
    // are still held, and the wait is armed after the loop.
    held = c->Held.Release(c->Queue) || held;
    int64_t sent = 0;
    c->Queue.Send(*c->Stream, &sent);
    // Checked after sending, so only what the client did not take counts against it.
    if (QueueWithinBound(c)) continue;
    ClientEvent(c, NetText("Message_SendQueueFull"));
    CloseClient(c);
  }
  if (held) HeldWait_->Arm();
}

// Applies the limit per client, then charges the shared budget for the part above kFreeQueueBytes.
// With a free part of 100 bytes, a queue of 250 wants 150; if 60 were charged, 90 more are taken.
// Shrunk to 120 it wants 20, and 130 go back. On false the old charge stands, and Departed returns
// it.
bool TNetServerSide::QueueWithinBound(TNetServerClient* client) {
  const int64_t bytes = client->Queue.Bytes() + client->Held.Bytes();
  if (bytes > NetQueueLimit()) return false;
  const int64_t wanted = std::max<int64_t>(bytes - kFreeQueueBytes, 0);
  if (wanted > client->QueueCharged) {
    if (!Budget_.Take(wanted - client->QueueCharged)) return false;
  } else {
    Budget_.Give(client->QueueCharged - wanted);
  }
  client->QueueCharged = wanted;
  return true;
}

// The current tick travels as the request's value; HandlePacket works out each delay when the
// reply arrives.
void TNetServerSide::DelayTest() {
  AddEvent(NetText("Message_CalculatingDelay"));
  const uint32_t now = TickSource();
  for (const auto& c : Clients_)
    if (!c->Closing && !c->GreetingAwaited) c->Queue.NewPacket()->MakeDelayRequest(int32_t(now));
  SendQueues();
}

// Closes clients that were silent too long and probes those halfway there. With an idle time of 60
// s, a greeted client is asked after more than 30 s of quiet and closed after more than 60 s; a
// reply in between restarts the count.
void TNetServerSide::WatchQuietClients(uint32_t now) {
  const uint32_t idle = NetIdleTimeoutMs();
  const uint32_t greeting = std::min(kGreetingWaitMs, idle);
  bool probed = false;
  for (size_t i = 0; i < Clients_.size(); ++i) {
    TNetServerClient* c = Clients_[i].get();
    if (c->Closing) continue;
    const uint32_t quiet = now - c->HeardAt;
    // The greeting's time runs from the acceptance, so sending other bytes does not extend it.
    if ((c->GreetingAwaited && now - c->AcceptedAt > greeting) || quiet > idle) {
      ClientEvent(c, NetText("Message_Timeout"));
      CloseClient(c);
      continue;
    }
    // One request while the client stays quiet; another once it was heard
    // since.
    if (c->GreetingAwaited || quiet <= idle / 2) continue;
    // The signed difference gives the order of two ticks across the wrap. Probed at 1000 and last
    // heard at 900 gives -100, so no second probe; heard at 1500 gives 500, and a new one is due.
    if (c->ProbeAwaited && int32_t(c->HeardAt - c->ProbeAt) <= 0) continue;
    c->ProbeAwaited = true;
    c->ProbeAt = now;
    c->ProbeValue = int32_t(now);
    c->Queue.NewPacket()->MakeDelayRequest(c->ProbeValue);
    probed = true;
  }
  if (probed) SendQueues();
}

// Lifts the wait for an answer that is overdue, so that the queue can go on; the client stays
// connected. Quiet clients are closed first and then skipped here.
void TNetServerSide::TimerTick() {
  const uint32_t now = TickSource();
  const uint32_t limit = uint32_t(CurrentNetworkSettings().MaxReplyDelay) * 1000u;
  bool cleared = false;
  WatchQuietClients(now);
  for (const auto& c : Clients_) {
    if (c->Closing || !c->Queue.ReplyAwaited || now - c->Queue.ReplyAskedAt <= limit) continue;
    c->Queue.ReplyAwaited = false;
    ClientEvent(c.get(), NetText("Message_Timeout"));
    cleared = true;
  }
  if (cleared) SendQueues();
}

// Applies changed settings to the clients already connected. A lowered memory limit takes nothing
// back; it only makes further requests to the budget fail until enough is released.
void TNetServerSide::RecheckClients() {
  const TNetworkSettings s = CurrentNetworkSettings();
  Budget_.SetLimit(NetClientsMemoryLimit());
  // Every client is looked at, also after one was refused.
  for (size_t i = 0; i < Clients_.size(); ++i) {
    TNetServerClient* c = Clients_[i].get();
    if (c->Closing) continue;
    if (s.WhiteListOn && !WhiteListHolds(s.WhiteList, c->Address)) {
      AddEvent(ReplacePlaceholdersUtf8(NetText("Message_ConnectionDenied").c_str(), "%HOST",
                                       c->Address.c_str(), "%PORT",
                                       std::to_string(c->RemotePort).c_str()));
      CloseClient(c);
      continue;
    }
    const int fd = c->Socket.Handle();
    // A client fed by a stream has no socket to set options on.
    if (fd < 0) continue;
    bool now = false;
    if (!GetNoDelay(fd, &now)) {
      ClientEvent(c, NetText("Message_CantSetParameters"));
      continue;
    }
    // Only a real change is made and logged, so repeated rechecks add no events.
    if (now == s.TCPNoDelay) continue;
    if (SetNoDelay(fd, s.TCPNoDelay)) {
      ClientEvent(c, NagleStateText(s.TCPNoDelay));
    } else {
      ClientEvent(c, NetText("Message_CantSetParameters"));
    }
  }
}

// The queue figure includes answers still held back, as they too wait to be sent.
std::vector<std::string> TNetServerSide::ClientLines(bool withQueue) const {
  std::vector<std::string> lines;
  for (const auto& c : Clients_) {
    if (c->Closing) continue;
    std::string line = c->Address + ":" + std::to_string(c->RemotePort);
    if (c->DelayKnown) line += " (" + FormatDelay(uint32_t(c->LastDelay)) + ")";
    if (withQueue) line += " - " + std::to_string(c->Queue.Count() + c->Held.Count());
    lines.push_back(std::move(line));
  }
  return lines;
}

// Channels without a display text are left out, so a line's position is not the channel's number.
std::vector<std::string> TNetServerSide::ChannelLines() const {
  std::vector<std::string> lines;
  for (int32_t n = 0; n < Channels_.Count(); ++n) {
    std::string line = Channels_.DisplayText(n, true);
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}
