#pragma once
// The thread that receives the datagrams for every UDP exchange of the
// program and hands each to the main thread, waiting there until the
// exchange list has taken it (so the buffer is reused only afterwards).

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class TUDPExchangeList;

class TUDPReceiveThread {
 public:
  static constexpr int32_t kInitialBufferSize = 9000;
  static constexpr int32_t kBufferGrowthLimit = 40000;

  TUDPReceiveThread(TUDPExchangeList* list, int32_t port, uint32_t bindAddress);
  ~TUDPReceiveThread();
  TUDPReceiveThread(const TUDPReceiveThread&) = delete;
  TUDPReceiveThread& operator=(const TUDPReceiveThread&) = delete;

  // Makes and binds the socket on the thread and waits until it listens;
  // false when that failed (the thread has ended then).
  bool Start();
  // Main thread: no more hand-overs reach the exchanges; the thread ends
  // at once, not after its current wait.
  void RequestStop();
  // Main thread: waits for the end, serving the main thread's calls
  // meanwhile so that a hand-over already begun is answered. From inside a
  // hand-over of this thread the thread cannot end yet: it is left to end on
  // its own (its state outlives this object).
  void Join();

  int32_t Port() const;
  int32_t BufferSize() const;
  // Main thread: true while one of this thread's hand-overs runs.
  bool InHandOver() const;

  // What the thread shares with this object; it outlives a detached thread.
  struct TState;

 private:
  std::shared_ptr<TState> State_;
  std::thread Thread_;
};
