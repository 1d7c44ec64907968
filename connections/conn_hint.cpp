// The hint of a connection for the window's hint machinery: a model at one
// of its block ends, or the external parameters marked as hint.

#include <QString>

#include <string>

#include "connections/conn_external_params.h"
#include "connections/conn_hint_info.h"
#include "model_api/zpx_conn_records.h"
#include "connections/plain_connection.h"

std::string TPlainConnection::ParamHintText(bool single) const {
  return ExtParams ? ExtParams->HintLines(single) : std::string();
}

int32_t TPlainConnection::GetHint(std::string& text, int32_t& shown, TConnHintInfo& info) {
  ZPX_CONNSETUPDATA record;
  PrepareSetupRecord(record);
  record.ReshowTimeout = info.ReshowTimeout;
  record.HideTimeout = info.HideTimeout;
  std::string paramText;
  std::u16string wideParamText;
  if (ExtParams && ExtParams->CountHints() > 0) {
    paramText = ParamHintText(ExtParams->Items.size() == 1);
    wideParamText = QString::fromStdString(paramText).toStdU16String();
    record.DefaultHintA = paramText.c_str();
    record.DefaultHintW = wideParamText.c_str();
  }
  std::string modelText;
  if (AskModelHint(modelText, record)) {
    text = modelText;
    info.ReshowTimeout = record.ReshowTimeout;
    info.HideTimeout = record.HideTimeout;
  } else if (!paramText.empty()) {
    text = paramText;
  } else {
    shown = 0;
    return 0;
  }
  // Any mouse move asks again.
  info.CursorLeft = info.CursorX - 1;
  info.CursorTop = info.CursorY - 1;
  info.CursorRight = info.CursorX + 1;
  info.CursorBottom = info.CursorY + 1;
  shown = 1;
  return 1;
}
