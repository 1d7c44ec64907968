#pragma once
// The network connections list: the one registry through which blocks use
// the network. One entry per role (client or server), host, port and
// channel; an entry's position is its connection number for its whole life,
// and a deleted entry's number goes to the next new one. Each entry lists
// the blocks using it (receivers and senders, active while the connection is
// up, waiting otherwise), calls them in the network modes, and holds the
// packets blocks sent while no TCP side was attached.
//
// Models reach it through the service functions on the thread that runs
// them, which holds the scheme lock; the window and the TCP sides take the
// scheme lock around every use. Blocks are only compared and called, and a
// block named by a reference is resolved through the object registry.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/network_block_data_descr.h"
#include "network/network_queue.h"

class TBlock;
class TNetworkWindowLink;
struct TNetLinkNotice;

enum : int32_t { kNetRoleClient = 0, kNetRoleServer = 1 };

struct TNetworkConnectionDescr {
  bool IsServer = false;
  std::string Host;
  int32_t Port = 0;
  std::string Channel;  // as stored, with its "_"
  bool HasBlocks = false;
  bool HasReceivers = false;
};

class TNetworkConnection {
 public:
  int32_t Role = kNetRoleClient;
  std::string Host;
  int32_t Port = 0;
  std::string Channel;  // "_" + the block's channel, or empty
  int32_t ChannelNumber = -1;
  int32_t SideIndex = -1;
  std::vector<TBlock*> ActiveReceivers;
  std::vector<TBlock*> ActiveSenders;
  std::vector<TBlock*> WaitingReceivers;
  std::vector<TBlock*> WaitingSenders;
  TNetworkQueue Outgoing;

  bool HasBlocks() const;
  bool HasReceivers() const;
  bool IsActive(const TBlock* block) const;
  // The channel without its first character.
  std::string ChannelTextA() const;
  std::u16string ChannelTextW() const;

  // Waiting blocks become active and are called in mode 300.
  void ConnectBlocks(int32_t index);
  // Active blocks go back to waiting and are called in mode 301.
  void DisconnectBlocks(int32_t index, bool lost);
  // Mode 302 to the target (a reference to one of this entry's active
  // blocks), or without a target to every active receiver but `excluded`.
  // False only when a named target is not active here.
  bool DeliverData(int32_t index, const TNetworkBlockDataPacketDescr& descr,
                   const TNetworkPointer& target, const TBlock* excluded);
  // Mode 304 to the sender block named in the description.
  void DeliverAccept(int32_t index, const TNetworkBlockDataPacketDescr& descr);
  // Mode 303 with ErrorCode 1 to a block active here.
  void ReportErrorToBlock(int32_t index, TBlock* block, const TNetworkPointer& blockRef,
                          const TNetworkPointer& stationRef);
  void ReportErrorByPointer(int32_t index, const TNetworkPointer& resolve,
                            const TNetworkPointer& blockRef, const TNetworkPointer& stationRef);
  // Mode 303 with `errorCode` to every active receiver.
  void ReportErrorToAll(int32_t index, int32_t errorCode, const TNetworkPointer& blockRef,
                        const TNetworkPointer& stationRef);

  TNetLinkNotice Notice(int32_t index) const;
};

class TNetworkConnList {
 public:
  TNetworkConnList() = default;
  ~TNetworkConnList();
  TNetworkConnList(const TNetworkConnList&) = delete;
  TNetworkConnList& operator=(const TNetworkConnList&) = delete;

  // The window the notices go to; without one nothing is posted or sent.
  void SetWindow(TNetworkWindowLink* window) { Window = window; }
  TNetworkWindowLink* GetWindow() const { return Window; }

  int32_t AddServer(int32_t port, const std::string& channel, bool receive, TBlock* block);
  int32_t AddClient(const std::string& host, int32_t port, bool receive, TBlock* block,
                    const std::string& channel);
  int32_t FindServer(int32_t port, const std::string& channel, int32_t* sideIndex) const;
  int32_t FindClient(const std::string& host, int32_t port, int32_t* sideIndex,
                     const std::string& channel) const;
  bool HasServerOnPort(int32_t port) const;
  bool HasClientFor(const std::string& host, int32_t port) const;
  TNetworkConnection* Get(int32_t index) const;
  bool Describe(int32_t index, TNetworkConnectionDescr* descr) const;
  int32_t Count() const { return static_cast<int32_t>(Entries.size()); }

  void CloseForBlock(int32_t index, TBlock* block);
  void BlockDeleted(TBlock* block);
  void Delete(int32_t index);
  void Clear();

  // Channel names joined with "\n": with prefix 0 all as stored, else only
  // those starting with the prefix, without it.
  std::string ListClientChannels(const std::string& host, int32_t port, char prefix) const;
  std::string ListServerChannels(int32_t port, char prefix) const;

  // Queues a block's data: 1 when queued, 0 otherwise.
  int32_t SendData(int32_t index, int32_t flags, const TNetworkPointer& targetBlock,
                   const TNetworkPointer& targetStation, TBlock* sender, int32_t bufferSize,
                   const void* buffer, const std::string& text, int32_t id);
  // The entry a received packet is for, null when none.
  TNetworkConnection* FindForPacket(int32_t channelNumber, const std::string& channelName,
                                    int32_t* remembered, int32_t sideIndex,
                                    bool namesAllowed) const;

 private:
  int32_t Place(std::unique_ptr<TNetworkConnection> entry);
  void Post(int32_t notice, int32_t wParam, int32_t lParam, TNetworkPacket* packet = nullptr);
  std::string ListChannels(int32_t role, const std::string* host, int32_t port,
                           char prefix) const;

  std::vector<std::unique_ptr<TNetworkConnection>> Entries;
  TNetworkWindowLink* Window = nullptr;
};

// The program's list; created empty on first use, it also forgets deleted
// blocks (through the scheme's object notices).
TNetworkConnList& NetworkConnList();
