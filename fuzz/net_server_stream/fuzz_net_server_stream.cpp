// What a client sends to the TCP server side: the input is the client's
// byte stream, arriving in chunks of a size the input chooses, read by a
// server side with a receiving local block. Whatever comes, only the
// server's greeting goes out until the client has greeted, the event list
// and the channel table stay bounded, a refused or closed client reads
// nothing more, and every call into a block names the local block.
//
// Input: a chunk size byte (0: no limit), then the stream's bytes.

#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz_chunked_stream.h"
#include "fuzz_net_blocks.h"
#include "fuzz_support.h"
#include "network/net_byte_stream.h"
#include "network/net_server_side.h"
#include "network/network_conn_list.h"
#include "network/network_packet.h"

namespace {

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  SetNetPacketPayloadLimit(1u << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const size_t chunk = in.Byte();
  const std::string bytes = in.Rest();
  TFuzzNetBlock local("L");
  TFuzzNetBlockCalls calls({&local});
  TNetworkConnList& list = NetworkConnList();
  const int32_t entry = list.AddServer(1024, "_A", true, &local);
  {
    TNetServerSide side;
    side.SideIndex = 0;
    side.AttachConnection(entry);
    TFuzzChunkedStream stream(bytes, chunk);
    TNetServerClient* client = side.AcceptStream(stream, "::ffff:127.0.0.1", 5000);
    FUZZ_CHECK(client != nullptr);
    const size_t greeting = stream.Output.size();
    FUZZ_CHECK(greeting == 27);  // "ZPX server ready"
    for (int guard = 0; guard < 200000 && !client->Closing && !stream.Exhausted(); ++guard)
      side.ReadStep(client);
    if (client->GreetingAwaited) FUZZ_CHECK(stream.Output.size() == greeting);
    if (client->Closing) {
      const size_t at = stream.At;
      side.ReadStep(client);
      FUZZ_CHECK(stream.At == at);
    }
    FUZZ_CHECK(side.Events.Items().size() <= 50);
    FUZZ_CHECK(side.Channels().Count() <= kNetChannelNumberLimit + 1);
  }
  list.Clear();
  return 0;
}
