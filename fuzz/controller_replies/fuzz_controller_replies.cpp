// What the reference controlling program reads from the program it drives:
// the messages on the channel (packets of any size, reply-ready notices and
// events of any code), the reply stream and the event stream with the data
// of events 12, 13, 16 and 18, each cut anywhere. The target plays the
// program: it fills a socket pair and two pipes with the input's bytes,
// closes its ends, and lets the controller read them as a script says.
//
// Checks: a reply value read takes exactly its bytes from the stream (the
// bytes still waiting drop by that much, or the stream is used up on a
// failure), a text read is as long as its count said; the controller keeps
// no more events than messages came and no more event text than the event
// stream held; every read ends at once at the end of a stream (no wait);
// memory afterwards is bounded by the input.
//
// Input: the channel packets (a count byte, then per packet a length byte
// (0..15) and its bytes), the reply stream and the event stream (each a
// two-byte length and the bytes), then the script: one byte per step,
// with its arguments.

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "fuzz_support.h"
#include "remote/remote_stream.h"
#include "remote/remote_values.h"
#include "tools/remote_controller/remote_controller.h"

namespace {

std::string Sized(TFuzzInput& in) {
  const size_t length = in.Byte() | (size_t{in.Byte()} << 8);
  return in.Bytes(length);
}

// Writes what fits without waiting; gives the count written.
size_t Fill(int fd, const std::string& bytes) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const size_t heapBefore = FuzzHeapInUse();
  {
    int channel[2];
    int replies[2];
    int events[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, channel) != 0 ||
        ::pipe2(replies, O_CLOEXEC) != 0 || ::pipe2(events, O_CLOEXEC) != 0)
      FuzzFail("no socket pair or pipes");
    // The program's side.
    ::fcntl(channel[1], F_SETFL, ::fcntl(channel[1], F_GETFL) | O_NONBLOCK);
    const int packetCount = in.Byte();
    int packets = 0;
    for (int i = 0; i < packetCount; ++i) {
      const std::string packet = in.Bytes(in.Byte() % 16);
      if (::send(channel[1], packet.data(), packet.size(), MSG_NOSIGNAL) >= 0) ++packets;
    }
    const size_t replyBytes = Fill(replies[1], Sized(in));
    const size_t eventBytes = Fill(events[1], Sized(in));
    ::close(channel[1]);
    ::close(replies[1]);
    ::close(events[1]);

    TRemoteController controller;
    controller.TakeLink(channel[0], replies[0], events[0]);
    size_t replyLeft = replyBytes;
    for (int steps = 0; in.Left() > 0 && steps < 64; ++steps) {
      FUZZ_CHECK(controller.ReplyBytesWaiting() == replyLeft);
      size_t took = 0;
      bool ok = false;
      switch (in.Byte() % 11) {
        case 0: { int32_t v; ok = controller.ReplyInt32(v); took = 4; break; }
        case 1: { uint32_t v; ok = controller.ReplyUInt32(v); took = 4; break; }
        case 2: { bool v; ok = controller.ReplyBool(v); took = 1; break; }
        case 3: { double v; ok = controller.ReplyDouble(v); took = 8; break; }
        case 4: {
          std::string text;
          ok = controller.ReplyText(text);
          took = 4 + text.size();
          if (!ok) FUZZ_CHECK(text.empty());
          break;
        }
        case 5: {
          std::string bytes;
          took = in.Byte() % 64;
          ok = controller.ReplyBytes(took, bytes);
          FUZZ_CHECK(bytes.size() == took);
          break;
        }
        case 6:
          controller.WaitReply(0);
          continue;
        case 7:
          controller.CollectMessages(0);
          continue;
        case 8: {
          TRemoteController::TEvent event;
          const int32_t code = static_cast<int32_t>(in.Byte() % 24);
          if (controller.WaitEvent(code, &event, 0)) FUZZ_CHECK(event.Code == code);
          continue;
        }
        case 9:
          // The program is gone: a command cannot be posted.
          FUZZ_CHECK(!controller.Post(static_cast<int32_t>(in.Word()), static_cast<int32_t>(in.Word())));
          continue;
        default:
          controller.Detach(0);
          continue;
      }
      if (ok) {
        FUZZ_CHECK(took <= replyLeft);
        replyLeft -= took;
      } else {
        // A value that was cut short leaves nothing of its bytes behind
        // that the next read could take for a value of its own; a text
        // whose count was refused leaves its count read.
        FUZZ_CHECK(controller.ReplyBytesWaiting() <= replyLeft);
        replyLeft = controller.ReplyBytesWaiting();
      }
    }
    controller.CollectMessages(0);
    FUZZ_CHECK(controller.Events.size() + static_cast<size_t>(controller.StrayReplies) <=
               static_cast<size_t>(packets));
    size_t kept = 0;
    for (const auto& event : controller.Events) kept += event.Text.size() + event.Data.size();
    FUZZ_CHECK(kept <= eventBytes);
  }
  const size_t heapAfter = FuzzHeapInUse();
  FUZZ_CHECK(heapAfter <= heapBefore || heapAfter - heapBefore < size * 4 + (1u << 20));
  return 0;
}
