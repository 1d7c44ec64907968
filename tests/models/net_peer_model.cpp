// Network peers for the test of two running programs: NetPeerServer serves
// the channel "Values" on a port and answers every value v it receives with
// 1000 + v to all its clients; NetPeerClient connects to that port on the
// loopback address and sends 1, 2, 3 … one at a time, each once the answer
// to the one before has come, up to a count. Both write every value they
// send ("S v") and receive ("R v") to a log file, one line each, as it
// happens; a client also logs its link's coming and going ("C 1", "D 1"),
// and a server an answer that could not be sent ("F v"), so that a run that
// stalls shows where. The environment sets them up: ZPX_TEST_NET_PORT (the port),
// ZPX_TEST_NET_LOG (the log file), ZPX_TEST_NET_COUNT (the client's count,
// default 20) and ZPX_TEST_NET_FLAGS (the send flags, default 8: prefer UDP).
// With ZPX_TEST_NET_LATEST=1 the server keeps only the latest value, as a
// model variable would: a step that finds a value it has not seen logs it
// ("V v") and answers it; values that came between two steps are not seen.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "model_binding.h"

namespace {

using zpxNetServerA_t = int32_t(ZPX_CALL*)(int32_t, const char*, int32_t);
using zpxNetConnectA_t = int32_t(ZPX_CALL*)(const char*, int32_t, const char*, int32_t);
using zpxNetBroadcastDataA_t = int32_t(ZPX_CALL*)(int32_t, int32_t, int32_t, const char*,
                                                  const void*, int32_t);

zpxNetServerA_t gServe = nullptr;
zpxNetConnectA_t gConnect = nullptr;
zpxNetBroadcastDataA_t gBroadcast = nullptr;

__attribute__((constructor)) void NetPeerLibraryLoaded() {
  static const char* const names[] = {"zpxNetServerA", "zpxNetConnectA", "zpxNetBroadcastDataA",
                                      nullptr};
  if (!ZpxBindAndReport(0x00010002, true, names)) return;
  gServe = reinterpret_cast<zpxNetServerA_t>(ZpxServiceFunction("zpxNetServerA"));
  gConnect = reinterpret_cast<zpxNetConnectA_t>(ZpxServiceFunction("zpxNetConnectA"));
  gBroadcast = reinterpret_cast<zpxNetBroadcastDataA_t>(ZpxServiceFunction("zpxNetBroadcastDataA"));
}

int32_t NetPeerSetting(const char* name, int32_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<int32_t>(std::atol(text)) : fallback;
}

// One block's state; the model step runs on the calculation thread, the
// network modes on the main thread.
struct TNetPeer {
  int32_t Index = -1;
  std::atomic<bool> Connected{false};
  std::atomic<bool> Awaiting{false};
  int32_t Sent = 0;
  std::mutex Mutex;
  std::deque<double> ToAnswer;
  bool KeepsLatest = false;
  bool HasLatest = false;
  double Latest = 0;
  double LastSeen = 0;
  std::FILE* Log = nullptr;

  void Write(char what, double value) {
    std::lock_guard<std::mutex> lock(Mutex);
    if (!Log) return;
    std::fprintf(Log, "%c %.0f\n", what, value);
    std::fflush(Log);
  }
  bool Send(double value) {
    if (!gBroadcast(Index, NetPeerSetting("ZPX_TEST_NET_FLAGS", 8), 1, nullptr, &value,
                    sizeof value))
      return false;
    Write('S', value);
    return true;
  }
};

// The value a received record carries; false when it holds none.
bool NetPeerValue(void* modeData, double* value) {
  const auto* record = static_cast<const ZPX_NETRECEIVEDDATA*>(modeData);
  if (!record || !record->Buffer || record->BufferSize != sizeof(double)) return false;
  __builtin_memcpy(value, record->Buffer, sizeof(double));
  return true;
}

int32_t NetPeerCommon(int32_t mode, ZPX_BLOCKDATA* data) {
  switch (mode) {
    case ZPX_BFM_INIT: {
      auto* peer = new TNetPeer;
      if (const char* path = std::getenv("ZPX_TEST_NET_LOG")) peer->Log = std::fopen(path, "a");
      peer->KeepsLatest = NetPeerSetting("ZPX_TEST_NET_LATEST", 0) != 0;
      data->BlockData = peer;
      return 0;
    }
    case ZPX_BFM_CLEANUP: {
      auto* peer = static_cast<TNetPeer*>(data->BlockData);
      if (peer && peer->Log) std::fclose(peer->Log);
      delete peer;
      data->BlockData = nullptr;
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace

ZPX_MODEL_EXPORT int32_t NetPeerServer(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  auto* peer = static_cast<TNetPeer*>(data->BlockData);
  switch (mode) {
    case ZPX_BFM_MODEL: {
      if (peer->Index < 0) peer->Index = gServe(NetPeerSetting("ZPX_TEST_NET_PORT", -1), "Values", 1);
      if (peer->KeepsLatest) {
        double value = 0;
        {
          std::lock_guard<std::mutex> lock(peer->Mutex);
          if (!peer->HasLatest || peer->Latest == peer->LastSeen) return 0;
          value = peer->LastSeen = peer->Latest;
        }
        peer->Write('V', value);
        if (!peer->Send(1000 + value)) peer->Write('F', 1000 + value);
        return 0;
      }
      for (;;) {
        double value = 0;
        {
          std::lock_guard<std::mutex> lock(peer->Mutex);
          if (peer->ToAnswer.empty()) break;
          value = peer->ToAnswer.front();
          peer->ToAnswer.pop_front();
        }
        if (!peer->Send(1000 + value)) peer->Write('F', 1000 + value);
      }
      return 0;
    }
    case ZPX_BFM_NETDATARECEIVED: {
      double value = 0;
      if (!NetPeerValue(modeData, &value)) return 0;
      peer->Write('R', value);
      std::lock_guard<std::mutex> lock(peer->Mutex);
      if (peer->KeepsLatest) {
        peer->Latest = value;
        peer->HasLatest = true;
      } else {
        peer->ToAnswer.push_back(value);
      }
      return 0;
    }
    default:
      return NetPeerCommon(mode, data);
  }
}

ZPX_MODEL_EXPORT int32_t NetPeerClient(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  auto* peer = static_cast<TNetPeer*>(data->BlockData);
  switch (mode) {
    case ZPX_BFM_MODEL:
      if (peer->Index < 0)
        peer->Index = gConnect("127.0.0.1", NetPeerSetting("ZPX_TEST_NET_PORT", -1), "Values", 1);
      if (peer->Connected && !peer->Awaiting && peer->Sent < NetPeerSetting("ZPX_TEST_NET_COUNT", 20)) {
        peer->Awaiting = true;
        if (peer->Send(peer->Sent + 1)) {
          ++peer->Sent;
        } else {
          peer->Awaiting = false;
        }
      }
      return 0;
    case ZPX_BFM_NETCONNECT:
      peer->Write('C', 1);
      peer->Connected = true;
      return 0;
    case ZPX_BFM_NETDISCONNECT:
      peer->Write('D', 1);
      peer->Connected = false;
      return 0;
    case ZPX_BFM_NETDATARECEIVED: {
      double value = 0;
      if (!NetPeerValue(modeData, &value)) return 0;
      peer->Write('R', value);
      peer->Awaiting = false;
      return 0;
    }
    default:
      return NetPeerCommon(mode, data);
  }
}
