/*
 * Keeps the network sides in numbered slots, one per served port or per server connected to, with
 * a UDP side beside them. PostNotice brings notices from the calling thread to HandleNotice on the
 * thread of Context_, which makes sides for entries, drops unused ones and hands queued packets to
 * their side. Notices find a side by its slot number, so a side never changes its slot. The
 * connections list and the global packet queue are used under the scheme lock.
 */
#include "network/net_manager.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <cctype>

#include "execution/scheme_lock.h"
#include "network/net_client_side.h"
#include "network/net_server_side.h"
#include "network/net_texts.h"
#include "network/network_conn_list.h"
#include "network/network_settings.h"

namespace {

// A name's text and trailing number (-1 without one).
void SplitComponentName(const std::string& name, std::string* text, int64_t* number) {
  // Digits are cut from the end only: "node12" gives "node" and 12, "a1b" stays whole with -1. The
  // cast is needed because isdigit is undefined for negative char values.
  size_t cut = name.size();
  while (cut > 0 && std::isdigit(static_cast<unsigned char>(name[cut - 1]))) --cut;
  *text = name.substr(0, cut);
  *number = -1;
  // A number too long to hold counts as none.
  if (cut < name.size() && name.size() - cut <= 9) *number = std::stoll(name.substr(cut));
}

}  // namespace

TNetManager::TNetManager() : Context_(std::make_unique<QObject>()) {
  CollectedTimer_ = new QTimer(Context_.get());
  CollectedTimer_->setSingleShot(true);
  CollectedTimer_->setInterval(0);
  QObject::connect(CollectedTimer_, &QTimer::timeout, Context_.get(), [this] { HandleCollected(); });
}

// Packets still collected are deleted here, as no side will get them. The sides go before the UDP
// side, whose controller their UDP links may use.
TNetManager::~TNetManager() {
  {
    TSchemeLockHold hold(48);
    for (const TCollectedPacket& c : Collected_) delete c.Packet;
    Collected_.clear();
  }
  for (int32_t slot = 0; slot < SlotCount(); ++slot) RemoveSlot(slot);
  Slots.clear();
  if (Udp) Udp->StopUdp();
  Udp.reset();
}

void TNetManager::PostNotice(int32_t notice, int32_t wParam, int32_t lParam,
                             TNetworkPacket* packet) {
  const bool isPacket = notice == kNetNoticePacketQueued;
  // A packet from this thread skips the event queue only while no posted packet is still on its
  // way there; otherwise it would overtake that one. With PacketsPosted_ at 1 it is posted too,
  // behind the first.
  if (isPacket && QThread::currentThread() == Context_->thread() && PacketsPosted_.load() == 0) {
    Collected_.push_back({wParam, packet});
    // At the end of the inbound handling, or at the loop's next turn (also
    // a loop that runs inside it, a message box a block shows).
    if (!CollectedTimer_->isActive()) CollectedTimer_->start();
    return;
  }
  if (isPacket) ++PacketsPosted_;
  QMetaObject::invokeMethod(
      Context_.get(),
      [this, notice, wParam, lParam, packet, isPacket] {
        if (isPacket) --PacketsPosted_;
        HandleNotice(notice, wParam, lParam, packet);
      },
      Qt::QueuedConnection);
}

TNetManager::TInbound::TInbound(TNetManager* manager) : Manager_(manager) {
  if (Manager_) ++Manager_->Inbound_;
}

TNetManager::TInbound::~TInbound() {
  // These objects may nest: with two alive Inbound_ is 2, and only the one that brings it back to
  // 0 hands on what was collected.
  if (Manager_ && --Manager_->Inbound_ == 0) Manager_->HandleCollected();
}

void TNetManager::HandleCollected() {
  if (Collected_.empty()) return;
  // What the handling queues is collected anew and waits for the next turn
  // of the loop: a chain of answers between local blocks cannot hold the
  // main thread here. A loop run inside the handling may come here again.
  std::vector<TCollectedPacket> now;
  now.swap(Collected_);
  for (const TCollectedPacket& c : now) HandleNotice(kNetNoticePacketQueued, c.SideIndex, 0, c.Packet);
}

void TNetManager::PostResync() {
  if (ResyncPosted_) return;
  ResyncPosted_ = true;
  QMetaObject::invokeMethod(
      Context_.get(),
      [this] {
        // Cleared first, so that a request made during Resync posts another run.
        ResyncPosted_ = false;
        Resync();
      },
      Qt::QueuedConnection);
}

// The meaning of the parameters depends on the notice: lParam is the entry's index for a
// registered block but the side's slot when receivers are gone; a queued packet has its slot in
// wParam.
void TNetManager::HandleNotice(int32_t notice, int32_t wParam, int32_t lParam,
                               TNetworkPacket* packet) {
  switch (notice) {
    case kNetNoticeEntryDeleted:
      Resync();
      break;
    case kNetNoticeBlockRegistered:
      AttachEntry(lParam);
      break;
    case kNetNoticeReceiversGone:
      if (TNetClientSide* side = ClientSide(lParam)) side->UpdateChannelModes();
      break;
    case kNetNoticePacketQueued:
      if (packet) {
        // Taken: newer data no longer go into it.
        TSchemeLockHold hold(48);
        NetworkGlobalQueue().Unlink(packet);
      }
      if (TNetManagerConnection* c = GetConnection(wParam)) {
        c->Side->SendBlockData(packet);
      } else if (packet) {
        // The side may have been removed while the packet waited; with no one to hand it to, it is
        // deleted here.
        TSchemeLockHold hold(48);
        delete packet;
      }
      break;
    default:
      break;
  }
}

TNetManagerConnection* TNetManager::GetConnection(int32_t sideIndex) const {
  if (sideIndex < 0 || sideIndex >= SlotCount()) return nullptr;
  TNetManagerConnection* c = Slots[size_t(sideIndex)].get();
  return c && c->Side ? c : nullptr;
}

int32_t TNetManager::SideCount() const {
  int32_t count = 0;
  for (const auto& c : Slots)
    if (c) ++count;
  return count;
}

TNetClientSide* TNetManager::ClientSide(int32_t sideIndex) const {
  TNetManagerConnection* c = GetConnection(sideIndex);
  return c && !c->Side->IsServer() ? static_cast<TNetClientSide*>(c->Side.get()) : nullptr;
}

TUDPController* TNetManager::UdpController() const {
  return Udp ? &Udp->Controller() : nullptr;
}

int32_t TNetManager::UdpPort() const { return Udp ? Udp->Port() : 0; }

void TNetManager::AddUdpEvent(const std::string& text) {
  if (Udp) Udp->Events.Add(text);
}

std::string TNetManager::EmptyText() const {
  if (SideCount() > 0) return std::string();
  return NetText(CurrentNetworkSettings().AllowNetConn ? "NoConnections" : "NetworkDisabled");
}

std::string TNetManager::UniqueComponentName(const std::string& wanted) const {
  std::string text;
  int64_t number = 0;
  SplitComponentName(wanted, &text, &number);
  bool taken = false;
  int64_t highest = -1;
  auto look = [&](const std::string& name) {
    if (name.empty()) return;
    if (name == wanted) taken = true;
    std::string otherText;
    int64_t otherNumber = 0;
    SplitComponentName(name, &otherText, &otherNumber);
    if (otherText == text && otherNumber > highest) highest = otherNumber;
  };
  for (const auto& c : Slots)
    if (c && c->Side) look(c->Side->ComponentName);
  if (Udp) look(Udp->ComponentName);
  // Only names with the same text count towards the number. With "__server__" taken, highest is -1
  // and the result is "__server__0"; with both of these taken it is "__server__1".
  return taken ? text + std::to_string(highest + 1) : wanted;
}

// The lowest gap is used before the vector grows, so a new side can get the number of a removed
// one.
int32_t TNetManager::FreeSlot() {
  for (size_t i = 0; i < Slots.size(); ++i)
    if (!Slots[i]) return static_cast<int32_t>(i);
  Slots.emplace_back();
  return SlotCount() - 1;
}

void TNetManager::AttachEntry(int32_t index) {
  TNetworkConnectionDescr d;
  {
    // The lock covers only the reading of the entry into d, not the making and opening of a side.
    // An entry that is gone by now ends the call.
    TSchemeLockHold hold(32);
    if (!NetworkConnList().Describe(index, &d)) return;
  }
  int32_t slot = -1;
  for (int32_t i = 0; i < SlotCount() && slot < 0; ++i) {
    const TNetManagerConnection* c = GetConnection(i);
    // A server side is found by port alone, a client side by host and port: two client entries for
    // the same host and port share a side, while a server on port 5000 and a client to port 5000
    // get one each.
    if (c && c->Side->IsServer() == d.IsServer && c->Port == d.Port &&
        (d.IsServer || c->Host == d.Host))
      slot = i;
  }
  if (slot < 0) {
    std::unique_ptr<TNetSide> side;
    if (d.IsServer) {
      side = MakeServerSide ? MakeServerSide(d.Port) : std::make_unique<TNetServerSide>();
      if (!side) return;
      side->ComponentName = UniqueComponentName("__server__");
    } else {
      side = std::make_unique<TNetClientSide>();
      side->ComponentName = UniqueComponentName("__client__");
    }
    slot = FreeSlot();
    auto c = std::make_unique<TNetManagerConnection>();
    c->Host = d.IsServer ? std::string() : d.Host;
    c->Port = d.Port;
    // The slot number, the window and the place in Slots are set before Open, so that whatever
    // Open sets off can already find the side.
    side->SideIndex = slot;
    side->Window = this;
    c->Side = std::move(side);
    TNetSide* made = c->Side.get();
    Slots[size_t(slot)] = std::move(c);
    if (View) View->SideAdded(slot);
    if (!d.IsServer) {
      static_cast<TNetClientSide*>(made)->Open(d.Host, d.Port);
    } else if (!MakeServerSide) {
      static_cast<TNetServerSide*>(made)->Open(
          d.Port, ServerBindAddress.empty() ? CurrentNetworkSettings().ServerAddress : ServerBindAddress);
    }
    AfterNewSide();
  }
  TNetManagerConnection* c = GetConnection(slot);
  // A side found again may have been marked for removal by Resync; the new entry takes the mark
  // off.
  c->Closing = false;
  c->Side->ReleaseRequested = false;
  c->Side->AttachConnection(index);
}

void TNetManager::AfterNewSide() {
  CreateUdpTab();
  if (View && !View->WindowVisible() && CurrentNetworkSettings().OpenWindow) {
    View->ShowWindow();
  } else if (View) {
    View->EmptyLabelChanged();
  }
}

void TNetManager::CreateUdpTab() {
  const TNetworkSettings s = CurrentNetworkSettings();
  if (Udp || !s.AllowNetConn || !s.AllowUDP) return;
  Udp = std::make_unique<TNetUdpSide>();
  Udp->ComponentName = UniqueComponentName("__udp__");
  if (View) View->UdpTabChanged();
  Udp->StartUdp(ServerBindAddress.empty() ? s.ServerAddress : ServerBindAddress);
}

void TNetManager::RemoveUdpTab() {
  if (!Udp) return;
  // No UDP link may keep using the controller that goes now.
  for (int32_t i = 0; i < SlotCount(); ++i)
    if (TNetManagerConnection* c = GetConnection(i)) c->Side->UdpStopped();
  Udp->StopUdp();
  std::unique_ptr<TNetUdpSide> gone = std::move(Udp);
  if (View) View->UdpTabChanged();
}

void TNetManager::StopUdp() { RemoveUdpTab(); }

void TNetManager::RemoveSlot(int32_t slot) {
  if (slot < 0 || slot >= SlotCount() || !Slots[size_t(slot)]) return;
  if (View) View->SideRemoving(slot);
  // The slot is emptied, not erased: erasing would shift the later sides away from their
  // SideIndex.
  Slots[size_t(slot)].reset();
}

void TNetManager::DropEmptyTail() {
  while (!Slots.empty() && !Slots.back()) Slots.pop_back();
}

void TNetManager::Resync() {
  // The list is asked under the lock, and the removal follows without it. The indexes of used stay
  // right throughout, since RemoveSlot only leaves gaps and the tail is cut after the loop.
  std::vector<bool> used(Slots.size(), false);
  {
    TSchemeLockHold hold(33);
    const TNetworkConnList& list = NetworkConnList();
    for (int32_t i = 0; i < SlotCount(); ++i) {
      TNetManagerConnection* c = GetConnection(i);
      if (!c) continue;
      used[size_t(i)] = c->Side->IsServer() ? list.HasServerOnPort(c->Port)
                                            : list.HasClientFor(c->Host, c->Port);
      if (used[size_t(i)]) {
        c->Closing = false;
        c->Side->ReleaseRequested = false;
      }
    }
  }
  for (int32_t i = 0; i < SlotCount(); ++i) {
    TNetManagerConnection* c = GetConnection(i);
    if (!c || used[size_t(i)]) continue;
    if (c->Side->IsBusy()) {
      // A busy side is kept and only marked; a later Resync removes it once it is idle, or clears
      // the mark when an entry needs it again.
      c->Closing = true;
      c->Side->ReleaseRequested = true;
    } else {
      RemoveSlot(i);
    }
  }
  DropEmptyTail();
  if (SideCount() == 0) RemoveUdpTab();
  if (View) View->EmptyLabelChanged();
}

bool TNetManager::StartServerMode(int32_t port) {
  // Remembered even when connections are not allowed, so that SettingsChanged can start the server
  // once they are.
  ServerMode_ = true;
  const TNetworkSettings s = CurrentNetworkSettings();
  if (!s.AllowNetConn) return false;
  {
    TSchemeLockHold hold(31);
    NetworkConnList().AddServer(port == -1 ? s.DefPort : port, std::string(), false, nullptr);
  }
  CreateUdpTab();
  if (View) View->ShowWindow();
  return true;
}

void TNetManager::SettingsChanged() {
  const TNetworkSettings s = CurrentNetworkSettings();
  if (ServerMode_ && s.AllowNetConn && SideCount() == 0) {
    StartServerMode(-1);
  } else if (s.AllowNetConn || SideCount() == 0) {
    for (int32_t i = 0; i < SlotCount(); ++i)
      if (TNetManagerConnection* c = GetConnection(i)) c->Side->SettingsChanged();
  } else {
    // Connections were disallowed while sides exist: they go at once, busy or not, unlike in
    // Resync.
    for (int32_t i = 0; i < SlotCount(); ++i) RemoveSlot(i);
    DropEmptyTail();
  }
  if (View) View->EmptyLabelChanged();
}
