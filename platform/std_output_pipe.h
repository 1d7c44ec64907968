#pragma once
// Standard output and error (descriptors 1 and 2) redirected onto a pipe that
// a reader thread drains and hands to a sink: the in-process console. Child
// processes started meanwhile inherit the pipe and write into the same
// console. The reader never waits for anyone, so writers never block on a
// full pipe however slow the sink's consumer is; what the sink does with the
// text must not block either.

#include <cstddef>
#include <functional>
#include <memory>

class TStdOutputPipe {
 public:
  // Called on the reader thread with each piece read (never empty).
  using TSink = std::function<void(const char* data, size_t size)>;

  TStdOutputPipe();
  ~TStdOutputPipe();  // Stops.
  TStdOutputPipe(const TStdOutputPipe&) = delete;
  TStdOutputPipe& operator=(const TStdOutputPipe&) = delete;

  // Flushes the C streams, then points descriptors 1 and 2 at the pipe. False
  // (nothing changed) when the pipe or the thread cannot be made, or when
  // already started.
  bool Start(TSink sink);
  // Flushes the C streams, puts descriptors 1 and 2 back, delivers what is
  // still in the pipe and ends the reader thread.
  void Stop();
  bool Active() const;

  struct TState;  // defined with the reader

 private:
  std::unique_ptr<TState> state_;
};
