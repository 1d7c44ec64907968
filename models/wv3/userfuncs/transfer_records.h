#pragma once
// The records that blocks of the library hand each other when they pass
// functions and parameters along connections (through the program's block
// function calls). They are the library's own protocol, open to any other
// library that speaks it: every field sits in one 8-byte slot, as in the
// program's service records, so the offsets are the same in 32-bit and
// 64-bit code; each record begins with its size in bytes, and a receiver
// reads a field only when that size covers the field's slot.

#include <cstddef>
#include <cstdint>

#include "model_api/zpx_api_base.h"

namespace wv3 {

struct Wv3_AcceptFunctionData;

// Queues one delivery of a function: (the originating block's temporary
// transfer object, the receiving block, the delivery).
typedef void(ZPX_CALL* Wv3_QueueFunctionFn)(void* user, void* block,
                                            Wv3_AcceptFunctionData* data);
// Queues one delivery of a parameter: (the queue, the receiving block, its
// input variable).
typedef void(ZPX_CALL* Wv3_QueueParameterFn)(void* queue, void* block, int32_t var);
// Reports one source of a parameter: (user data, name id, sub-key, 1 when
// the block's own input is wired to `block`'s output, the source block).
typedef void(ZPX_CALL* Wv3_ReportSourceFn)(void* user, int32_t nameId, int32_t subKey,
                                           int32_t direct, void* block);

// Travels with a function from the block that started its transfer.
struct Wv3_FuncTransferContext {
  ZPX_SLOT_PTR(Wv3_QueueFunctionFn, QueueFn);
  ZPX_SLOT_PTR(void*, User);
  ZPX_SLOT_I32(TransferId);
};

// "QEL.Wv3.UserFuncTransfer.AcceptFunction": take this function.
struct Wv3_AcceptFunctionData {
  ZPX_SLOT_I32(Size);
  // Set by the block that starts the transfer (1 the user sent it, 0 it
  // went out on leaving edit mode); passed on unchanged.
  ZPX_SLOT_I32(SendKind);
  ZPX_SLOT_PTR(const char* const*, Texts);
  ZPX_SLOT_I32(TextCount);
  // Which text the connection carries: the element number of the sender's
  // output (0 a plain output, -1 a whole matrix), and the same for the
  // receiver's input.
  ZPX_SLOT_I32(SenderIndex);
  ZPX_SLOT_I32(ReceiverIndex);
  ZPX_SLOT_I32(ReceiverVar);
  ZPX_SLOT_PTR(Wv3_FuncTransferContext*, Context);
};

// Kinds of a parameter delivery.
enum : int32_t { kParamDouble = 0, kParamMatrix = 1, kParamCheck = 2 };

// "QEL.Wv3.UserFuncTransfer.AcceptParameter": take this value, or pass on
// this check request.
struct Wv3_AcceptParameterData {
  ZPX_SLOT_I32(Size);
  ZPX_SLOT_I32(NameId);
  ZPX_SLOT_I32(SubKey);
  ZPX_SLOT_PTR(void*, Value);  // the double, or the matrix variable; null in a check
  ZPX_SLOT_I32(Kind);
  ZPX_SLOT_I32(ReceiverVar);
  // Check requests only.
  ZPX_SLOT_PTR(void*, SenderBlock);
  ZPX_SLOT_PTR(void*, OriginBlock);
  ZPX_SLOT_PTR(void*, UserData);
  ZPX_SLOT_PTR(Wv3_ReportSourceFn, ReportFn);
  ZPX_SLOT_PTR(Wv3_QueueParameterFn, QueueFn);
  ZPX_SLOT_PTR(void*, Queue);  // the transfer calls list of the block that built the record
  ZPX_SLOT_I32(TransferId);
};

// "QEL.Wv3.UserFuncTransfer.CheckParamTransfer": phase 0, then phase 1.
struct Wv3_CheckParamTransferData {
  ZPX_SLOT_I32(Size);
  ZPX_SLOT_I32(Phase);
  ZPX_SLOT_PTR(void*, OriginBlock);
  ZPX_SLOT_PTR(void*, UserData);
  ZPX_SLOT_PTR(Wv3_ReportSourceFn, ReportFn);
};

// Results of a parameter query.
enum : int32_t { kParamUnknown = 0, kParamFromUpstream = 1, kParamWiredAtAsker = 2 };

// "QEL.Wv3.UserFuncTransfer.IsParameterTransferredWithFunc".
struct Wv3_ParamQueryData {
  ZPX_SLOT_I32(Size);
  ZPX_SLOT_I32(FunctionId);  // the query's own id, to pass it upstream
  ZPX_SLOT_I32(Count);
  ZPX_SLOT_PTR(const int32_t*, NameIds);
  ZPX_SLOT_PTR(const int32_t*, SubKeys);
  ZPX_SLOT_PTR(int32_t*, Results);
  ZPX_SLOT_PTR(void*, Asker);
};

ZPX_STATIC_ASSERT(sizeof(Wv3_FuncTransferContext) == 24, "record size");
ZPX_STATIC_ASSERT(sizeof(Wv3_AcceptFunctionData) == 64, "record size");
ZPX_STATIC_ASSERT(sizeof(Wv3_AcceptParameterData) == 104, "record size");
ZPX_STATIC_ASSERT(sizeof(Wv3_CheckParamTransferData) == 40, "record size");
ZPX_STATIC_ASSERT(sizeof(Wv3_ParamQueryData) == 56, "record size");
ZPX_STATIC_ASSERT(offsetof(Wv3_AcceptParameterData, TransferId) == 96, "slot");

// Whether `width` bytes at `field` lie wholly inside the first `size`
// bytes of `record`.
inline bool RangeInBuffer(const void* record, int32_t size, const void* field, size_t width) {
  if (!record || size <= 0) return false;
  const auto begin = reinterpret_cast<uintptr_t>(record);
  const auto at = reinterpret_cast<uintptr_t>(field);
  return at >= begin && at - begin + width <= static_cast<size_t>(size);
}

// Whether the record's size covers the slot of `member` (and all before it).
#define WV3_COVERS(record, member) \
  ::wv3::RangeInBuffer((record), (record)->Size, &(record)->member##Slot, 8)

}  // namespace wv3
