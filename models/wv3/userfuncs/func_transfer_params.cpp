// The parameter side of the transfer object: values of wired parameter
// inputs sent in the model step to every block that received the function,
// taken, renamed and passed on breadth-first through the queue of the block
// that sent them, the query which parameters come with the function, and
// the two-phase check of where each parameter comes from.

#include <cstring>

#include "service_table.h"
#include "userfuncs/func_transfer.h"

namespace wv3 {

void ZPX_CALL QueueParameterCall(void* queue, void* block, int32_t var) {
  if (!queue || !block) return;
  static_cast<Wv3_TransferCallsList*>(queue)->Add(block, var);
}

void Wv3_FuncTransfer::SendChangedParameters(void* area, Wv3_ParameterFn notify, void* user) {
  if (!area) return;
  auto* bytes = static_cast<uint8_t*>(area);
  for (Wv3_FuncTransferParameter& p : Items) {
    if (!p.Connected || p.Var < 0 || !bytes[p.SignalOffset]) continue;
    void* value = bytes + p.ValueOffset;
    if (p.IsMatrix) {
      if (p.LastMatrix.Update(value)) {
        if (notify) notify(NameSetId, &p, 0, user);
        continue;
      }
    } else {
      if (std::memcmp(value, &p.LastDouble, sizeof p.LastDouble) == 0) {
        if (notify) notify(NameSetId, &p, 0, user);
        continue;
      }
      std::memcpy(&p.LastDouble, value, sizeof p.LastDouble);
    }
    SendParameter(value, p);
    if (notify) notify(NameSetId, &p, 1, user);
  }
  // Only parameters with a variable have a signal of their own: one that
  // is only passed on has no place in the area.
  for (const Wv3_FuncTransferParameter& p : Items)
    if (p.Var >= 0) bytes[p.SignalOffset] = 0;
}

void Wv3_FuncTransfer::SetParameterFromMemory(void* area, int32_t nameId, int32_t subKey,
                                              const void* data, int32_t size) {
  for (Wv3_FuncTransferParameter& p : Items) {
    if (p.NameId != nameId || p.SubKey != subKey) continue;
    if (p.Var < 0 || !area) return;
    if (Svc.zpxBlockVarFromMem(nullptr, p.Var, data, size))
      SendParameter(static_cast<uint8_t*>(area) + p.ValueOffset, p);
    return;
  }
}

void Wv3_FuncTransfer::SendParameter(void* value, const Wv3_FuncTransferParameter& parameter) {
  int32_t count = 0;
  if (!ReceiverBlocks(&count) || count <= 0) return;
  Wv3_AcceptParameterData data{};
  data.Size = sizeof data;
  data.NameId = parameter.ForwardNameId >= 0 ? parameter.ForwardNameId : parameter.NameId;
  data.SubKey = parameter.ForwardAsValue ? 0 : parameter.SubKey;
  data.Value = value;
  data.Kind = parameter.IsMatrix ? kParamMatrix : kParamDouble;
  data.QueueFn = &QueueParameterCall;
  data.Queue = &ParamQueue;
  data.TransferId = NextTransferId();
  DeliverToReceivers(&data);
  ProcessParameterQueue(&data);
}

void Wv3_FuncTransfer::DeliverToReceivers(Wv3_AcceptParameterData* data) {
  int32_t count = 0;
  void* const* blocks = ReceiverBlocks(&count);
  const int32_t saved = data->ReceiverVar;
  for (int32_t i = 0; i < count; ++i) {
    if (!blocks[i]) continue;
    data->ReceiverVar = ReceiverVarAt(i);
    Svc.zpxCallBlockFunction(blocks[i], AcceptParameterId, data);
    // A receiver may have removed itself or others: read the list again.
    blocks = ReceiverBlocks(&count);
  }
  data->ReceiverVar = saved;
}

void Wv3_FuncTransfer::ProcessParameterQueue(Wv3_AcceptParameterData* data) {
  while (Wv3_TransferCall* call = ParamQueue.Oldest()) {
    if (call->Block && data) {
      const int32_t saved = data->ReceiverVar;
      data->ReceiverVar = call->Var;
      Svc.zpxCallBlockFunction(call->Block, AcceptParameterId, data);
      data->ReceiverVar = saved;
    }
    ParamQueue.Destroy(call);
  }
}

void Wv3_FuncTransfer::AcceptParameter(Wv3_AcceptParameterData* data, void* ownBlock,
                                       Wv3_ParameterFn apply, void* user) {
  if (!data || !WV3_COVERS(data, ReceiverVar)) return;
  if (WV3_COVERS(data, TransferId)) {
    if (data->TransferId == LastAcceptedId) return;  // a ring, or a second path
    LastAcceptedId = data->TransferId;
  }
  // A check request that has come back to its origin reports its sender
  // even where the origin's own input is wired too: the check is there to
  // name every source of the origin's parameters.
  const bool checkAtOrigin =
      data->Kind == kParamCheck && WV3_COVERS(data, ReportFn) && ownBlock == data->OriginBlock;
  int32_t forwardName = data->NameId;
  bool known = false;
  Wv3_FuncTransferParameter* match = nullptr;
  for (Wv3_FuncTransferParameter& p : Items) {
    if (p.NameId != data->NameId) continue;
    if (p.ForwardNameId >= 0) forwardName = p.ForwardNameId;
    if (p.SubKey == data->SubKey) {
      // A wired input wins; nothing goes on from here.
      if (p.Connected && !checkAtOrigin) return;
      match = &p;
      break;
    }
    known = true;
  }
  int32_t count = 0;
  const bool hasReceivers = ReceiverBlocks(&count) != nullptr;
  if (!match) {
    if (!known || !hasReceivers) return;
  } else if (data->Kind == kParamCheck) {
    if (!WV3_COVERS(data, ReportFn)) return;
    if (ownBlock == data->OriginBlock) {
      if (data->ReportFn)
        data->ReportFn(data->UserData, match->NameId, match->SubKey, 0, data->SenderBlock);
      return;
    }
  } else if (apply) {
    int32_t size = 0;
    // A parameter without a variable is only passed on (variable -1 would
    // name the block's whole structure).
    void* target = match->Var >= 0 ? Svc.zpxGetBlockVarBase(ownBlock, match->Var, &size) : nullptr;
    if (target && data->Value) {
      if (match->IsMatrix && data->Kind == kParamMatrix) {
        Svc.zpxCopyVarArray(target, data->Value);
      } else if (!match->IsMatrix && data->Kind == kParamDouble &&
                 size == static_cast<int32_t>(sizeof(double))) {
        // A variable that is no longer a double (edited since the
        // parameters were built) is never written past its end.
        std::memcpy(target, data->Value, sizeof(double));
      }
    }
    apply(NameSetId, match, 1, user);
  }
  if (hasReceivers) {
    if (forwardName != data->NameId) {
      const int32_t subKey = match ? (match->ForwardAsValue ? 0 : match->SubKey) : data->SubKey;
      ForwardRenamed(data, forwardName, subKey);
    } else {
      void* const* blocks = ReceiverBlocks(&count);
      const bool queued = WV3_COVERS(data, Queue) && data->QueueFn;
      for (int32_t i = 0; i < count; ++i) {
        if (!blocks[i]) continue;
        if (queued) {
          data->QueueFn(data->Queue, blocks[i], ReceiverVarAt(i));
        } else {
          const int32_t saved = data->ReceiverVar;
          data->ReceiverVar = ReceiverVarAt(i);
          Svc.zpxCallBlockFunction(blocks[i], AcceptParameterId, data);
          data->ReceiverVar = saved;
          blocks = ReceiverBlocks(&count);
        }
      }
    }
  }
  ProcessParameterQueue(data);
}

void Wv3_FuncTransfer::ForwardRenamed(const Wv3_AcceptParameterData* data, int32_t nameId,
                                      int32_t subKey) {
  int32_t count = 0;
  if (!ReceiverBlocks(&count) || count <= 0 || !data || !WV3_COVERS(data, ReceiverVar)) return;
  Wv3_AcceptParameterData renamed{};
  renamed.Size = sizeof renamed;
  renamed.NameId = nameId;
  renamed.SubKey = subKey < 0 ? data->SubKey : subKey;
  renamed.Value = data->Value;
  renamed.Kind = data->Kind;
  if (WV3_COVERS(data, SenderBlock)) renamed.SenderBlock = data->SenderBlock;
  if (WV3_COVERS(data, OriginBlock)) renamed.OriginBlock = data->OriginBlock;
  if (WV3_COVERS(data, UserData)) renamed.UserData = data->UserData;
  if (WV3_COVERS(data, ReportFn)) renamed.ReportFn = data->ReportFn;
  renamed.QueueFn = &QueueParameterCall;
  renamed.Queue = &ParamQueue;
  renamed.TransferId = WV3_COVERS(data, TransferId) ? data->TransferId : -1;
  DeliverToReceivers(&renamed);
  ProcessParameterQueue(&renamed);
}

void Wv3_FuncTransfer::AnswerParameterQuery(void* ownBlock, Wv3_ParamQueryData* query,
                                            int32_t input) {
  if (!query || !WV3_COVERS(query, Asker)) return;
  if (query->Count <= 0 || !query->NameIds || !query->SubKeys || !query->Results) return;
  bool open = false;
  for (int32_t j = 0; j < query->Count; ++j) {
    if (query->Results[j] != kParamUnknown) continue;
    open = true;
    for (const Wv3_FuncTransferParameter& p : Items) {
      if (p.NameId == query->NameIds[j] && p.SubKey == query->SubKeys[j] && p.Connected) {
        query->Results[j] = ownBlock == query->Asker ? kParamWiredAtAsker : kParamFromUpstream;
        break;
      }
    }
  }
  if (open) PassQueryUpstream(ownBlock, query, input);
}

void Wv3_FuncTransfer::PassQueryUpstream(void* ownBlock, Wv3_ParamQueryData* query,
                                         int32_t input) {
  if (!query || input < 0) return;
  struct TUpstream {
    Wv3_ParamQueryData* Query;
  } upstream{query};
  auto ask = [](ZPX_POINTDESCRIPTION*, ZPX_POINTDESCRIPTION* far, void* context) -> int32_t {
    if (!far || !far->Source || !far->Block) return 1;
    Wv3_ParamQueryData* q = static_cast<TUpstream*>(context)->Query;
    Svc.zpxCallBlockFunction(far->Block, q->FunctionId, q);
    return 1;
  };
  Svc.zpxEnumConnectedBlocksByVar(ownBlock, input, ZPX_ECB_THROUGH, ask, &upstream);
}

int32_t Wv3_FuncTransfer::CheckParamTransfer(void* ownBlock, int32_t output,
                                             Wv3_CheckParamTransferData* data) {
  if (!data || !WV3_COVERS(data, ReportFn)) return 0;
  if (data->Phase == 0) {
    if (ownBlock == data->OriginBlock)
      ReportDirectSources(ownBlock, data->UserData, data->ReportFn);
    else
      UpdateConnections(ownBlock);
    if (output >= 0) BuildReceiverList(ownBlock, output);
    FreeParameterTexts();
  } else if (data->Phase == 1) {
    for (const Wv3_FuncTransferParameter& p : Items) SendCheckRequest(ownBlock, p, data);
  }
  return 1;
}

void Wv3_FuncTransfer::ReportDirectSources(void* block, void* user, Wv3_ReportSourceFn report) {
  if (!report) {
    UpdateConnections(block);
    return;
  }
  struct TDirect {
    Wv3_FuncTransferParameter* Parameter;
    void* User;
    Wv3_ReportSourceFn Report;
    int32_t Found;
  };
  auto visit = [](ZPX_POINTDESCRIPTION*, ZPX_POINTDESCRIPTION* far, void* context) -> int32_t {
    if (!far || !far->Source || !far->Block) return 1;
    auto* direct = static_cast<TDirect*>(context);
    if (!direct->Found) direct->Parameter->Source = far->Block;
    ++direct->Found;
    direct->Report(direct->User, direct->Parameter->NameId, direct->Parameter->SubKey, 1,
                   far->Block);
    return 1;
  };
  for (Wv3_FuncTransferParameter& p : Items) {
    if (p.Var < 0) continue;
    TDirect direct{&p, user, report, 0};
    Svc.zpxEnumConnectedBlocksByVar(block, p.Var, ZPX_ECB_THROUGH, visit, &direct);
    p.Connected = direct.Found > 0;
    if (!p.Connected) p.Source = nullptr;
  }
}

void Wv3_FuncTransfer::SendCheckRequest(void* ownBlock, const Wv3_FuncTransferParameter& parameter,
                                        const Wv3_CheckParamTransferData* data) {
  ParamQueue.Clear();
  int32_t count = 0;
  if (!ReceiverBlocks(&count) || count <= 0 || !parameter.Connected || parameter.Var < 0) return;
  Wv3_AcceptParameterData request{};
  request.Size = sizeof request;
  request.NameId = parameter.ForwardNameId >= 0 ? parameter.ForwardNameId : parameter.NameId;
  request.SubKey = parameter.ForwardAsValue ? 0 : parameter.SubKey;
  request.Kind = kParamCheck;
  request.SenderBlock = ownBlock;
  if (data) {
    request.OriginBlock = data->OriginBlock;
    request.UserData = data->UserData;
    request.ReportFn = data->ReportFn;
  }
  request.QueueFn = &QueueParameterCall;
  request.Queue = &ParamQueue;
  request.TransferId = NextTransferId();
  DeliverToReceivers(&request);
  ProcessParameterQueue(&request);
}

}  // namespace wv3
