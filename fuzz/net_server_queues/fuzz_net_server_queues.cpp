// A greeted or greeting client of the TCP server side over time: the input
// is the client's byte stream, how the client reads what the server sends
// (everything, a part of each offer, or nothing at all), and a schedule of
// clock steps, timer ticks and delay tests between the server's read steps.
// Whatever comes, the client's reply queue stays within MaxQueueMB and the
// port's memory bound or the client is closed; a client quiet past the idle
// time (or not greeted in time) is closed at the next tick; only the
// greeting goes out before the client greeted; a closed client reads
// nothing more; and every call into a block names the local block.
//
// Input: a chunk size byte (0: no limit), a reading byte (how the client
// reads after the greeting: 0 everything, 7 nothing, else a part of each
// offer), the idle time
// in seconds (1 to 16), the number of schedule steps and their bytes, then
// the stream's bytes. A step's low two bits choose: 0 the clock on by a
// quarter second per unit of the rest and a tick, 1 as many delay tests as
// 256 times the rest plus one, 2 the client's reading stopped or resumed,
// 3 the clock on by a millisecond per unit and a tick.

#include <cstdint>
#include <string>

#include "fuzz_chunked_stream.h"
#include "fuzz_net_blocks.h"
#include "fuzz_support.h"
#include "network/net_server_side.h"
#include "network/network_conn_list.h"
#include "network/network_packet.h"
#include "network/network_settings.h"

namespace {

uint32_t gNow = 0;
uint32_t FuzzNow() { return gNow; }

// A client's stream that may stop reading what the server sends.
class TStallingStream : public TFuzzChunkedStream {
 public:
  using TFuzzChunkedStream::TFuzzChunkedStream;
  int32_t SendBytes(const uint8_t* bytes, int32_t count) override {
    if (Stalled) return 0;
    return TFuzzChunkedStream::SendBytes(bytes, count);
  }
  bool Stalled = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  SetNetPacketPayloadLimit(1u << 20);
  TNetServerSide::TickSource = &FuzzNow;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const size_t chunk = in.Byte();
  const uint8_t reading = in.Byte() % 8;
  TNetworkSettings settings;
  settings.IdleTimeout = in.Byte() % 16 + 1;
  settings.MaxQueueMB = 1;
  settings.MaxClientsMemoryMB = 1;
  SetNetworkSettings(settings);
  const std::string schedule = in.Bytes(in.Byte());
  const std::string bytes = in.Rest();
  const uint32_t idleMs = uint32_t(settings.IdleTimeout) * 1000u;
  const uint32_t greetingMs = std::min(TNetServerSide::kGreetingWaitMs, idleMs);
  const int64_t queueLimit = int64_t(settings.MaxQueueMB) << 20;
  // Near the end of the tick count's range, so that the clock wraps.
  gNow = 0xFFFFF000u;

  TFuzzNetBlock local("L");
  TFuzzNetBlockCalls calls({&local});
  TNetworkConnList& list = NetworkConnList();
  const int32_t entry = list.AddServer(1024, "_A", true, &local);
  {
    TNetServerSide side;
    side.SideIndex = 0;
    side.AttachConnection(entry);
    TStallingStream stream(bytes, chunk);
    TNetServerClient* client = side.AcceptStream(stream, "::ffff:127.0.0.1", 5000);
    FUZZ_CHECK(client != nullptr);
    const size_t greeting = stream.Output.size();
    FUZZ_CHECK(greeting == 27);  // "ZPX server ready"
    // The client reads as the input says once it has the greeting.
    stream.Accept = reading == 7 ? 0 : reading;
    stream.Stalled = reading == 7;
    size_t step = 0;
    for (int guard = 0; guard < 200000 && !client->Closing; ++guard) {
      const bool more = !stream.Exhausted();
      if (more) side.ReadStep(client);
      if (step < schedule.size()) {
        const uint8_t op = uint8_t(schedule[step++]);
        const uint32_t units = op >> 2;
        switch (op & 3) {
          case 0:
          case 3: {
            gNow += (op & 3) == 0 ? units * 250u : units;
            side.TimerTick();
            if (!client->Closing) {
              FUZZ_CHECK(gNow - client->HeardAt <= idleMs);
              FUZZ_CHECK(!client->GreetingAwaited || gNow - client->AcceptedAt <= greetingMs);
            }
            break;
          }
          case 1:
            for (uint32_t i = 0; i < (units + 1) * 256 && !client->Closing; ++i)
              side.DelayTest();
            break;
          case 2:
            stream.Stalled = !stream.Stalled;
            break;
        }
      } else if (!more) {
        break;
      }
      if (!client->Closing) FUZZ_CHECK(client->Queue.Bytes() <= queueLimit);
      FUZZ_CHECK(side.Budget().Held() <= side.Budget().Limit());
      if (client->GreetingAwaited) FUZZ_CHECK(stream.Output.size() == greeting);
    }
    if (client->Closing) {
      const size_t at = stream.At;
      side.ReadStep(client);
      FUZZ_CHECK(stream.At == at);
    }
    FUZZ_CHECK(side.Events.Items().size() <= 50);
    FUZZ_CHECK(side.Channels().Count() <= kNetChannelNumberLimit + 1);
  }
  list.Clear();
  SetNetworkSettings(TNetworkSettings{});
  return 0;
}
