#pragma once
// Byte streams handed to the program as file descriptors (pipes, FIFOs or
// sockets that another program let this one inherit). Reads and writes go
// on until every byte has moved; the end of the stream, an error, or a
// transfer that has not finished within the time-out counts as a failure,
// so a peer that stops reading or writing never holds the caller for
// longer than that. A write never blocks in the system: it offers only
// what the stream takes at once and waits for room with poll.

#include <cstddef>

// How long one transfer may take, in milliseconds, unless the caller gives
// another bound (-1: no bound).
inline constexpr int kHandleIoTimeoutMs = 30000;

// Why a transfer failed.
enum class THandleIoFailure { None, TimedOut, Ended, Error };

// Reads exactly `count` bytes; `why` (when given) tells a failure's kind.
bool ReadFdExact(int fd, void* buffer, size_t count, int timeoutMs = kHandleIoTimeoutMs,
                 THandleIoFailure* why = nullptr);
// Writes all `count` bytes (a reader that has gone: Ended).
bool WriteFdAll(int fd, const void* bytes, size_t count, int timeoutMs = kHandleIoTimeoutMs,
                THandleIoFailure* why = nullptr);

// True when `fd` is open and is a pipe, a FIFO or a socket.
bool IsStreamDescriptor(int fd);
// The descriptor is not handed on to programs this one starts.
void KeepDescriptorPrivate(int fd);
// A write to a stream whose reader has gone fails with an error instead of
// ending the program (SIGPIPE is ignored from now on).
void IgnoreBrokenPipeSignal();
