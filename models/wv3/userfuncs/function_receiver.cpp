#include "userfuncs/function_receiver.h"

#include "library_messages.h"
#include "userfuncs/transfer_functions.h"

namespace wv3 {

namespace {

const char kLoopKey[] = "SemiAutoFunctionTransferLoop";

}  // namespace

const char* Wv3_FunctionReceiver::Begin(const Wv3_AcceptFunctionData* data) {
  Wv3_FuncTransferContext* context = FunctionContextOf(data);
  if (context) {
    if (context->TransferId == LastTransferId) {
      LoopFlag = true;
      return nullptr;
    }
    LastTransferId = context->TransferId;
  }
  if (Busy) {
    LoopFlag = true;
    return nullptr;
  }
  const char* text = TransferredTextOf(data);
  if (!text) return nullptr;
  SendKind = data->SendKind;
  Context = context;
  Busy = true;
  return text;
}

void Wv3_FunctionReceiver::ReportLoop() {
  if (!LoopFlag) return;
  LoopFlag = false;
  ShowLibraryMessage(kLoopKey,
                     QStringLiteral("Ошибка приема функции по связи: блоки замкнуты в кольцо"),
                     QString(), 48);
}

QString Wv3_FunctionReceiver::LoopHint() const {
  if (!LoopFlag) return QString();
  return LibraryText("Messages", kLoopKey, 2,
                     QStringLiteral("Ошибка приема функции по связи - блоки замкнуты в кольцо"));
}

}  // namespace wv3
