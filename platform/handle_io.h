#pragma once
// Byte streams handed to the program as file descriptors (pipes, FIFOs or
// sockets that another program let this one inherit). Reads and writes go
// on until every byte has moved; the end of the stream, an error, or no
// progress within the time-out counts as a failure, so a stream that is
// cut or stalls never holds the caller for ever.

#include <cstddef>

// The wait for the next bytes, in milliseconds, unless the caller gives one.
inline constexpr int kHandleIoTimeoutMs = 30000;

// Reads exactly `count` bytes.
bool ReadFdExact(int fd, void* buffer, size_t count, int timeoutMs = kHandleIoTimeoutMs);
// Writes all `count` bytes.
bool WriteFdAll(int fd, const void* bytes, size_t count, int timeoutMs = kHandleIoTimeoutMs);

// True when `fd` is open and is a pipe, a FIFO or a socket.
bool IsStreamDescriptor(int fd);
// The descriptor is not handed on to programs this one starts.
void KeepDescriptorPrivate(int fd);
// A write to a stream whose reader has gone fails with an error instead of
// ending the program (SIGPIPE is ignored from now on).
void IgnoreBrokenPipeSignal();
