#pragma once
// The first-in-first-out queues of pending deliveries through which a
// function or a parameter value spreads from block to block breadth-first,
// each call returning before the next is made. A call that has been made
// keeps its node for the next one, so a queue that carries parameter values
// in every calculation step stops allocating once it has held its largest
// number of calls.

#include <cstdint>

namespace wv3 {

class Wv3_TransferCallsList;

// One pending delivery.
struct Wv3_TransferCall {
  void* Block = nullptr;  // the receiving block
  int32_t Var = -1;       // its input variable; -1 when not known
  Wv3_TransferCall* Next = nullptr;
  Wv3_TransferCall* Prev = nullptr;
  Wv3_TransferCallsList* Owner = nullptr;
  // A function delivery: copies of its texts in the program's memory.
  int32_t SendKind = 0;
  char** Texts = nullptr;
  int32_t TextCount = 0;
  int32_t SenderIndex = 0;
  int32_t ReceiverIndex = 0;

  // Frees the text copies.
  void FreeTexts();
};

class Wv3_TransferCallsList {
 public:
  Wv3_TransferCallsList() = default;
  ~Wv3_TransferCallsList();
  Wv3_TransferCallsList(const Wv3_TransferCallsList&) = delete;
  Wv3_TransferCallsList& operator=(const Wv3_TransferCallsList&) = delete;

  // A new call at the far end of the queue (a kept node when there is one).
  Wv3_TransferCall* Add(void* block, int32_t var);
  // The oldest call, still in the queue; null when it is empty.
  Wv3_TransferCall* Oldest() const { return Last; }
  // Unlinks the call and frees its texts; its node is kept for reuse.
  void Destroy(Wv3_TransferCall* call);
  // Destroys every call, oldest first.
  void Clear();
  bool Empty() const { return Last == nullptr; }
  int32_t Count() const;
  // The nodes the list has made so far (queued and kept ones).
  int32_t Nodes() const { return NodesMade; }

  // New calls are linked in front of First; calls are taken at Last.
  Wv3_TransferCall* First = nullptr;
  Wv3_TransferCall* Last = nullptr;

 private:
  Wv3_TransferCall* Spare = nullptr;  // nodes kept for reuse, linked by Next
  int32_t NodesMade = 0;
};

}  // namespace wv3
