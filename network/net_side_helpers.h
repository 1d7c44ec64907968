#pragma once
// What the TCP sides share: the delay text, the answer to a delay request,
// the no-delay (Nagle) option of a socket, and giving freed memory back.

#include <cstdint>
#include <string>

class TNetworkPacket;
class TNetworkQueue;

// Up to 1000 ms "N мс"; above, seconds with one decimal up to 10 s and
// none beyond ("1.5", "11").
std::string FormatDelay(uint32_t milliseconds);

// A delay request (type 1) whose value reads gets a type-2 reply with the
// same value in `replies`: true. A request that does not read sets
// `rejected` and `eventText` (the test-packet error); any other type only
// sets `rejected`.
bool HandleNetDelayRequest(const TNetworkPacket& packet, bool* rejected, TNetworkQueue& replies,
                           std::string* eventText);

// TCP_NODELAY of a socket; false when the option cannot be set or read.
bool SetNoDelay(int socket, bool on);
bool GetNoDelay(int socket, bool* on);
// The text of the Nagle state that a no-delay flag means.
std::string NagleStateText(bool noDelay);

// Large blocks the allocator keeps after they were freed go back to the
// system, so that a peer that made the program hold much leaves nothing
// behind.
void GiveFreedMemoryBack();
