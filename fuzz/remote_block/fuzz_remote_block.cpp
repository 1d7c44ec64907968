// The shared block a controlling program lends (/remotecontrolmap) as the
// program reads it: the wait for the controller's window slot and the
// block's size, the controller's process the program then watches, the
// stream descriptors its handle slots name, the event switches and the
// slots the program writes back at its release. Whatever the block holds,
// the wait ends as the slots say, only a process that can exist is
// watched, only a pipe, FIFO or socket becomes a stream, an event goes
// out only while its byte and the controller's window slot say so, and
// the release clears the program's window slot.
//
// Input: the block's 283 bytes (missing ones are 0). The first byte of
// each handle slot also chooses what its descriptor is (low two bits): 0
// the slot's own number (never one of the fuzzer's open descriptors), 1 a
// pipe, 2 a regular file, 3 a socket, all the target's own. Then event
// posts: a code byte, an LParam byte and a length byte of data each.

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "platform/process_watch.h"
#include "remote/remote_block.h"
#include "remote/remote_link.h"
#include "remote/remote_stream.h"
#include "shell/controller_wait.h"

namespace {

int gPipe[2] = {-1, -1};
int gFile = -1;
int gSockets[2] = {-1, -1};

bool OwnDescriptor(int fd) {
  return fd == gPipe[0] || fd == gPipe[1] || fd == gFile || fd == gSockets[0] ||
         fd == gSockets[1];
}

void Drain(int fd) {
  char buffer[4096];
  while (::read(fd, buffer, sizeof buffer) > 0) {
  }
}

int StreamFd(TRemoteStream& stream) {
  auto* fdStream = dynamic_cast<TFdRemoteStream*>(&stream);
  return fdStream ? fdStream->Fd() : -1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  FUZZ_CHECK(::pipe(gPipe) == 0);
  FUZZ_CHECK(::socketpair(AF_UNIX, SOCK_STREAM, 0, gSockets) == 0);
  for (int fd : {gPipe[0], gPipe[1], gSockets[0], gSockets[1]})
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  FILE* file = std::tmpfile();
  FUZZ_CHECK(file != nullptr);
  gFile = ::dup(::fileno(file));
  std::fclose(file);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  uint8_t block[kRemoteBlockSize] = {};
  const std::string bytes = in.Bytes(kRemoteBlockSize);
  std::memcpy(block, bytes.data(), bytes.size());

  // The wait at start, on a clock of its own: unattended it gives up.
  {
    uint64_t now = 0;
    TControllerWaitHooks hooks;
    hooks.ReadWord = [&](uint32_t offset) { return RemoteBlockWord(block, offset); };
    hooks.NowMs = [&] { return now; };
    hooks.Sleep = [&](int32_t ms) { now += uint64_t(ms) * 1000; };
    hooks.Unattended = true;
    hooks.UnattendedLimitMs = 120000;
    const TControllerWaitResult result = WaitForController(hooks);
    const bool present = RemoteBlockWord(block, kRemoteControllerWindowSlot) != 0;
    const bool sized = RemoteBlockWord(block, kRemoteSizeSlot) >= kControllerMinBlockSize;
    FUZZ_CHECK(result == (!present  ? TControllerWaitResult::GaveUp
                          : sized   ? TControllerWaitResult::Connected
                                    : TControllerWaitResult::BadVersion));
  }

  // The controlling program's process, as the program watches it.
  {
    const uint32_t word = RemoteBlockWord(block, kRemoteProcessSlot);
    TProcessWatch watch;
    const bool watching = watch.Watch(int64_t(word));
    if (watching) FUZZ_CHECK(word > 0 && word <= uint32_t(INT_MAX));
    if (word == uint32_t(::getpid())) FUZZ_CHECK(watching && !watch.Ended());
  }

  // The handle slots: the descriptor each names.
  const uint32_t slots[3] = {kRemoteArgumentSlot, kRemoteReplySlot, kRemoteEventSlot};
  bool stream[3] = {};
  for (int i = 0; i < 3; ++i) {
    int fd = static_cast<int32_t>(RemoteBlockWord(block, slots[i]));
    switch (block[slots[i]] & 3) {
      case 0:
        // Never a descriptor of the fuzzer's own: one that is open counts
        // as closed.
        if (fd >= 0 && !OwnDescriptor(fd) && ::fcntl(fd, F_GETFD) != -1) fd = INT_MAX;
        break;
      case 1:
        fd = gPipe[1];
        break;
      case 2:
        fd = gFile;
        break;
      case 3:
        fd = gSockets[0];
        break;
    }
    SetRemoteBlockWord(block, slots[i], uint32_t(fd));
    stream[i] = fd == gPipe[0] || fd == gPipe[1] || fd == gSockets[0] || fd == gSockets[1];
  }
  {
    TRemoteLink link;
    link.AttachBlock(block);
    TRemoteStream* streams[3] = {&link.Arguments(), &link.Replies(), &link.Events()};
    for (int i = 0; i < 3; ++i) {
      const int fd = StreamFd(*streams[i]);
      FUZZ_CHECK(stream[i] ? fd == int32_t(RemoteBlockWord(block, slots[i])) : fd < 0);
    }
    // Without a channel nothing is posted.
    FUZZ_CHECK(!link.PostEvent(1, 0, std::string()));
    link.Release();
    FUZZ_CHECK(RemoteBlockWord(block, kRemoteMainWindowSlot) == 0);
  }
  Drain(gPipe[0]);
  Drain(gSockets[1]);

  // The event switches, on a link with a poster and streams in memory.
  SetRemoteBlockWord(block, kRemoteMainWindowSlot, 1);
  const bool present = RemoteBlockWord(block, kRemoteControllerWindowSlot) != 0;
  TMemoryRemoteStream arguments, replies, events;
  int32_t posted = 0;
  TRemoteLink link;
  link.Attach(block, &arguments, &replies, &events, [&](int32_t, int32_t) {
    ++posted;
    return true;
  });
  for (int32_t code = -2; code <= kRemoteEventCodes + 1; ++code) {
    const bool on = present && code >= 0 && code < kRemoteEventCodes &&
                    block[kRemoteEventEnabledSlot + uint32_t(code)] != 0;
    FUZZ_CHECK(link.EventEnabled(code) == on);
  }
  size_t written = 0;
  while (in.Left() > 0) {
    const int32_t code = int32_t(in.Byte()) - 1;
    const int32_t lParam = in.Byte();
    const std::string data = in.Bytes(in.Byte());
    const int32_t before = posted;
    const bool sent = link.PostEvent(code, lParam, data);
    FUZZ_CHECK(sent == link.EventEnabled(code));
    FUZZ_CHECK(posted == before + (sent ? 1 : 0));
    if (sent) written += data.size();
    FUZZ_CHECK(events.Output.size() == written);
  }
  link.Release();
  FUZZ_CHECK(RemoteBlockWord(block, kRemoteMainWindowSlot) == 0);
  FUZZ_CHECK(posted <= int32_t(size) + 1);
  return 0;
}
