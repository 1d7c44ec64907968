#pragma once
// The transfer object that every block passing functions and their
// parameters along connections keeps in its private record: the block's
// parameters (which block variable carries which part of which variable of
// the function), the blocks its function output feeds, the queues of
// pending deliveries and the identifier of the last parameter transfer it
// took. Names are kept as ids of the program's registered user-name set
// "QEL.Wv3.FuncParamNames".
//
// Everything here runs inside a model call on the thread that calls the
// block: the main thread, or the calculation thread in the model step.
// Nothing of it allocates once the queues have held their largest number of
// calls, so a calculation step sends values without touching the heap.

#include <cstdint>
#include <string>
#include <vector>

#include "int_array.h"
#include "userfuncs/dbl_matr_temp_storage.h"
#include "userfuncs/transfer_calls.h"
#include "userfuncs/transfer_records.h"

namespace wv3 {

// A text in the program's memory owned by one parameter. A copy starts
// without one, a move takes it along.
struct Wv3_ParameterText {
  char* Text = nullptr;
  Wv3_ParameterText() = default;
  Wv3_ParameterText(const Wv3_ParameterText&) {}
  Wv3_ParameterText(Wv3_ParameterText&& other) noexcept : Text(other.Text) { other.Text = nullptr; }
  Wv3_ParameterText& operator=(const Wv3_ParameterText&) {
    Free();
    return *this;
  }
  Wv3_ParameterText& operator=(Wv3_ParameterText&& other) noexcept;
  ~Wv3_ParameterText() { Free(); }
  void Free();
};

// One transferred parameter of a block.
struct Wv3_FuncTransferParameter {
  int32_t NameId = 0;
  // 0 the value itself; 1 to 5 its companions "_0", "_min", "_max",
  // "_step", "_end".
  int32_t SubKey = 0;
  bool IsMatrix = false;
  // The block variable that holds the value; -1: the block only passes the
  // parameter on.
  int32_t Var = -1;
  int32_t SignalOffset = 0;  // byte of the signal marking a new value, in the variable area
  int32_t ValueOffset = 0;   // the value, in the variable area
  // `Var` is fed by a connection from another block's output (`Source`),
  // as last computed.
  bool Connected = false;
  void* Source = nullptr;
  // When not negative, the name under which this block passes the
  // parameter on; with `ForwardAsValue` it goes on as the value itself.
  int32_t ForwardNameId = -1;
  bool ForwardAsValue = false;
  Wv3_ParameterText Text;
  double LastDouble = 0;  // the last double sent (the no-value double at start)
  Wv3_DblMatrTempStorage LastMatrix;
};

// Apply and notify routines: (name set, the parameter, 1 taken or sent / 0
// looked at but unchanged, user data).
typedef void(ZPX_CALL* Wv3_ParameterFn)(int32_t nameSetId, Wv3_FuncTransferParameter* parameter,
                                        int32_t flag, void* user);

class Wv3_FuncTransfer {
 public:
  // Registers the name set, the two delivery functions and the counter of
  // transfer identifiers with the program.
  Wv3_FuncTransfer();
  ~Wv3_FuncTransfer();
  Wv3_FuncTransfer(const Wv3_FuncTransfer&) = delete;
  Wv3_FuncTransfer& operator=(const Wv3_FuncTransfer&) = delete;

  // --- The parameters ---
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  const Wv3_FuncTransferParameter& At(int32_t i) const { return Items[static_cast<size_t>(i)]; }
  Wv3_FuncTransferParameter& At(int32_t i) { return Items[static_cast<size_t>(i)]; }
  // A new parameter with the initial values.
  Wv3_FuncTransferParameter& NewParameter();
  // `Connected` stays false for a negative variable.
  Wv3_FuncTransferParameter& AddParameter(int32_t nameId, int32_t subKey, bool isMatrix,
                                          int32_t var);
  void AddItem(int32_t nameId, int32_t subKey, bool isMatrix, int32_t var, int32_t signalOffset,
               int32_t valueOffset);
  void Clear() { Items.clear(); }
  // The count a stored text announces ahead of its parameter lines is only a
  // hint: the lines add the parameters one by one, so no more than
  // kReserveLimit are set aside and a count the text does not back costs no
  // memory.
  static constexpr int32_t kReserveLimit = 256;
  void Reserve(int32_t n) {
    Items.reserve(static_cast<size_t>(n <= 0 ? 0 : n < kReserveLimit ? n : kReserveLimit));
  }
  // The id of `name` in the name set, registered when new.
  int32_t RegisterName(const std::string& name) const;
  // The registered name of an id, empty when it has none.
  std::string NameOf(int32_t nameId) const;
  // Every parameter of the name is no longer taken as wired.
  void DisconnectByName(const char* name);
  // Every parameter forgets the last value it sent, so that the next step
  // sends every wired parameter whose signal is set.
  void ResetLastValues();
  void FreeParameterTexts();

  // The block-state text of the parameters through the program's
  // block-text writer: a header line (`headerKey`, count) unless the key is
  // empty, then one line per parameter of nine words.
  void SaveText(const char* headerKey, const char* itemKey) const;
  // One parameter line after its key, at `*cursor` of `text`; false
  // (nothing added) when a word is missing.
  bool LoadText(const char* text, int32_t* cursor);

  // --- Connections, as computed at mode switches ---
  // `Connected` and `Source` of every parameter with a variable.
  void UpdateConnections(void* block);
  // The blocks fed by the function output and the input variable each
  // connection enters (a block fed twice is listed twice).
  void BuildReceiverList(void* block, int32_t output);
  // The receivers as the program's list holds them now (a deleted block
  // reads null) and how many; null when there is no list.
  void* const* ReceiverBlocks(int32_t* count) const;
  int32_t ReceiverVarAt(int32_t index) const {
    return index >= 0 && index < ReceiverVars.Count ? ReceiverVars.Items[index] : -1;
  }

  // --- Functions ---
  // The next identifier of the program-wide counter (never 0 while the
  // counter exists); 0 without the counter.
  int32_t NextTransferId();
  // Delivers every queued function call with `context`.
  void ProcessFunctionQueue(Wv3_FuncTransferContext* context);

  // --- Parameter values ---
  // Sends every wired parameter whose signal is set and whose value
  // changed, then clears the signals of the parameters with a variable.
  void SendChangedParameters(void* area, Wv3_ParameterFn notify, void* user);
  // Sets the variable of the first parameter of the key from a memory image
  // of the calling block and sends its value.
  void SetParameterFromMemory(void* area, int32_t nameId, int32_t subKey, const void* data,
                              int32_t size);
  void SendParameter(void* value, const Wv3_FuncTransferParameter& parameter);
  // Takes, applies (when `apply` is given) and passes on one delivery.
  void AcceptParameter(Wv3_AcceptParameterData* data, void* ownBlock, Wv3_ParameterFn apply,
                       void* user);
  void ForwardRenamed(const Wv3_AcceptParameterData* data, int32_t nameId, int32_t subKey);
  void ProcessParameterQueue(Wv3_AcceptParameterData* data);
  // Fills the query's results and passes it up the function input.
  void AnswerParameterQuery(void* ownBlock, Wv3_ParamQueryData* query, int32_t input);
  // Asks the blocks that feed `input` of `ownBlock` (the query's own
  // function on each).
  static void PassQueryUpstream(void* ownBlock, Wv3_ParamQueryData* query, int32_t input);
  // One phase of the source check; 1 when the record was taken.
  int32_t CheckParamTransfer(void* ownBlock, int32_t output, Wv3_CheckParamTransferData* data);
  void ReportDirectSources(void* block, void* user, Wv3_ReportSourceFn report);
  void SendCheckRequest(void* ownBlock, const Wv3_FuncTransferParameter& parameter,
                        const Wv3_CheckParamTransferData* data);

  std::vector<Wv3_FuncTransferParameter> Items;
  Wv3_TransferCallsList ParamQueue;
  Wv3_TransferCallsList FunctionQueue;
  int32_t* TransferIdCounter = nullptr;
  int32_t NameSetId = 0;
  int32_t AcceptParameterId = 0;
  int32_t AcceptFunctionId = 0;
  int32_t LastAcceptedId = 0;
  void* Receivers = nullptr;  // the program's block list, made on first use
  TIntArray ReceiverVars;

 private:
  // The delivery made directly (without a queue) to each receiver.
  void DeliverToReceivers(Wv3_AcceptParameterData* data);
};

// Queues a parameter delivery in a transfer calls list.
void ZPX_CALL QueueParameterCall(void* queue, void* block, int32_t var);
// Whether a connection enters the variable from another block's output;
// the first such block in `source` (may be null).
bool HasSourceConnection(void* block, int32_t var, void** source);

}  // namespace wv3
