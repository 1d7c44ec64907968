// What a server sends to the TCP client side: the input is the server's
// byte stream, arriving in chunks of a size the input chooses, read by a
// client side with a receiving and a sending entry. Whatever comes, only
// the client's greeting goes out until the server's greeting has come, the
// event list and the channel mirror stay bounded, and every call into a
// block names an entry of this client.
//
// Input: a chunk size byte (0: no limit), then the stream's bytes.

#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz_chunked_stream.h"
#include "fuzz_net_blocks.h"
#include "fuzz_support.h"
#include "network/net_byte_stream.h"
#include "network/net_client_side.h"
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
  TFuzzNetBlock receiver, sender;
  TFuzzNetBlockCalls calls({&receiver, &sender}, 1);
  TNetworkConnList& list = NetworkConnList();
  const int32_t a = list.AddClient("127.0.0.1", 1024, true, &receiver, "_A");
  const int32_t b = list.AddClient("127.0.0.1", 1024, false, &sender, "_B");
  {
    TNetClientSide side;
    side.SideIndex = 0;
    side.AttachConnection(a);
    side.AttachConnection(b);
    TFuzzChunkedStream stream(bytes, chunk);
    side.ConnectedOver(stream);
    const size_t greeting = stream.Output.size();
    FUZZ_CHECK(greeting == 29);
    for (int guard = 0; guard < 200000 && side.IsActive() && !stream.Exhausted(); ++guard)
      side.ReadStep();
    if (side.GreetingAwaited()) FUZZ_CHECK(stream.Output.size() == greeting);
    FUZZ_CHECK(side.Events.Items().size() <= 50);
    FUZZ_CHECK(side.Channels().Count() <= kNetChannelNumberLimit + 1);
  }
  list.Clear();
  return 0;
}
