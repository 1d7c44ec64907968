#include "userfuncs/function_receiver.h"

#include "foundation/utf_codec.h"
#include "library_messages.h"
#include "service_table.h"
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

void Wv3_FunctionReceiver::ReportLoop(TLoopReport report, void* block) {
  if (!LoopFlag) return;
  LoopFlag = false;
  const QString text = QStringLiteral("Ошибка приема функции по связи: блоки замкнуты в кольцо");
  switch (report) {
    case TLoopReport::Library:
      ShowLibraryMessage(kLoopKey, text, QString(), 48);
      break;
    case TLoopReport::BlockLibrary:
      ShowBlockLibraryMessage(block, kLoopKey, text, QString(), 48);
      break;
    case TLoopReport::BlockFixed:
      Svc.zpxBlockMessageBoxW(block, UStrChars(text), UStrChars(QStringLiteral("Функция")), 48);
      break;
  }
}

QString Wv3_FunctionReceiver::LoopHint() const {
  if (!LoopFlag) return QString();
  return LibraryText("Messages", kLoopKey, 2,
                     QStringLiteral("Ошибка приема функции по связи - блоки замкнуты в кольцо"));
}

}  // namespace wv3
