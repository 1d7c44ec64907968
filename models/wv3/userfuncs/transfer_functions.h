#pragma once
// The block functions by which blocks of the library offer each other
// functions and parameters: their registered names, the library-wide ids,
// and the free routines that send a function along the connections of a
// block's output, ask whether an input is fed by a function source and run
// the program-wide check of where each parameter comes from.

#include <cstdint>

#include "userfuncs/transfer_records.h"

namespace wv3 {

class Wv3_FuncTransfer;
class Wv3_String;

extern const char kIsFuncSourceName[];
extern const char kAcceptFunctionName[];
extern const char kAcceptParameterName[];
extern const char kIsParameterTransferredName[];
extern const char kCheckParamTransferName[];
extern const char kTransferIdName[];

// The ids of the five block functions, 0 until registered.
struct TTransferFunctionIds {
  int32_t IsFuncSource = 0;
  int32_t AcceptFunction = 0;
  int32_t AcceptParameter = 0;
  int32_t IsParameterTransferred = 0;
  int32_t CheckParamTransfer = 0;
};
extern TTransferFunctionIds TransferFunctions;

// Registers the five names once (a block kind's first initialisation);
// later calls keep the ids.
void RegisterTransferFunctions();
// Every id 0 again (the library's state reset of the tests).
void ResetTransferFunctions();

// Sends `count` texts to every block fed by the block's function output.
// With a context (the block passes on a function it received) every
// delivery joins the originating block's queue; without one the block
// starts a transfer of its own, delivered breadth-first before this
// returns. Nothing happens without texts or without the output variable.
void SendFunction(void* block, int32_t output, int32_t sendKind, const char* const* texts,
                  int32_t count, Wv3_FuncTransferContext* context);
void SendFunctionText(void* block, int32_t output, int32_t sendKind, const char* text,
                      Wv3_FuncTransferContext* context);
// Whether a block whose output feeds the input answers that it is a
// function source.
bool IsFedByFunctionSource(void* block, int32_t input);
// The delivery's context when the record covers it, else null.
Wv3_FuncTransferContext* FunctionContextOf(const Wv3_AcceptFunctionData* data);
// Queues a copy of the delivery (texts copied) in the transfer object.
void ZPX_CALL QueueFunctionCall(void* user, void* block, Wv3_AcceptFunctionData* data);

// The text a delivery carries for this block: the one at `SenderIndex`,
// when the record covers the indexes, has texts and the receiving index is
// -1 or 0; null otherwise.
const char* TransferredTextOf(const Wv3_AcceptFunctionData* data);

// Takes a delivered text into `stored`: false (nothing changed) when the
// delivery carries no text for this block; otherwise `sendKind` (may be
// null) receives the record's send kind and a text that differs from the
// stored one is stored, the block's subsystem marked modified and the
// change reported to the program; true.
bool AcceptTransferredText(void* block, const Wv3_AcceptFunctionData* data, Wv3_String& stored,
                           int32_t* sendKind);

// Runs the source check of the origin's parameters in every block of the
// scheme: phase 0, then phase 1.
void BroadcastCheckParamTransfer(void* origin, void* user, Wv3_ReportSourceFn report);

}  // namespace wv3
