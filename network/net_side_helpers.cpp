/*
 * Formats delays, queues the reply to a delay request, and reads and sets a socket's no-delay
 * option, keeping no state between calls.
 */
#include "network/net_side_helpers.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <malloc.h>

#include <cstdio>

#include "network/net_texts.h"
#include "network/network_packet.h"
#include "network/network_queue.h"

std::string FormatDelay(uint32_t milliseconds) {
  if (milliseconds <= 1000) return std::to_string(milliseconds) + " " + NetText("Milliseconds");
  // The precision follows the range: 1500 gives "1.5", 10000 gives "10.0", and 10001 already drops
  // to "10".
  char text[32];
  std::snprintf(text, sizeof(text), "%.*f", milliseconds <= 10000 ? 1 : 0,
                double(milliseconds) / 1000.0);
  return text;
}

bool HandleNetDelayRequest(const TNetworkPacket& packet, bool* rejected, TNetworkQueue& replies,
                           std::string* eventText) {
  if (rejected) *rejected = false;
  if (packet.Type() != kNetPacketDelayRequest) {
    if (rejected) *rejected = true;
    return false;
  }
  int32_t value = 0;
  if (!packet.ParseDelay(&value)) {
    if (rejected) *rejected = true;
    if (eventText) *eventText = NetText("Message_TestPacketError");
    return false;
  }
  // The reply echoes the value that was read, and only after the type and the value were both
  // accepted, so a refused packet queues nothing.
  replies.NewPacket()->MakeDelayReply(value);
  return true;
}

bool SetNoDelay(int socket, bool on) {
  const int value = on ? 1 : 0;
  return setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &value, sizeof(value)) == 0;
}

bool GetNoDelay(int socket, bool* on) {
  int value = 0;
  socklen_t size = sizeof(value);
  // When the option cannot be read, `on` keeps the value the caller gave it.
  if (getsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &value, &size) != 0) return false;
  *on = value != 0;
  return true;
}

void GiveFreedMemoryBack() { ::malloc_trim(0); }

std::string NagleStateText(bool noDelay) {
  return NetText(noDelay ? "Message_NagleOff" : "Message_NagleOn");
}
