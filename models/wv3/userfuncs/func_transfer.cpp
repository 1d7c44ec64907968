#include "userfuncs/func_transfer.h"

#include "service_table.h"
#include "userfuncs/text_words.h"

namespace wv3 {

Wv3_FuncTransfer::Wv3_FuncTransfer()
    : NameSetId(Svc.zpxRegisterUserNameSetA ? Svc.zpxRegisterUserNameSetA("QEL.Wv3.FuncParamNames")
                                            : 0) {}

void Wv3_FuncTransfer::AddItem(int32_t nameId, int32_t part, bool isMatrix, int32_t varIndex,
                               int32_t signalOffset, int32_t dataOffset) {
  Items.push_back({nameId, part, isMatrix, varIndex, signalOffset, dataOffset});
}

int32_t Wv3_FuncTransfer::RegisterName(const std::string& name) const {
  return Svc.zpxRegisterUserNameA(NameSetId, name.c_str());
}

std::string Wv3_FuncTransfer::NameOf(int32_t nameId) const {
  const char* name = Svc.zpxGetRegisteredUserNameA(NameSetId, nameId);
  return name ? std::string(name) : std::string();
}

void Wv3_FuncTransfer::SaveText(const char* headerKey, const char* itemKey) const {
  if (Items.empty() || !itemKey || !*itemKey) return;
  if (headerKey && *headerKey) {
    Svc.zpxWriteWordValueTextA(headerKey, Count());
    Svc.zpxWriteBlockDataTextA(nullptr, 1);
  }
  for (const Wv3_FuncTransferItem& item : Items) {
    const char* name = Svc.zpxGetRegisteredUserNameA(NameSetId, item.NameId);
    if (!name) continue;
    Svc.zpxWriteWordStringTextA(itemKey, name);
    Svc.zpxWriteWordValueTextA(nullptr, 1);
    Svc.zpxWriteWordValueTextA(nullptr, item.Part);
    Svc.zpxWriteWordValueTextA(nullptr, item.IsMatrix ? 1 : 0);
    Svc.zpxWriteWordValueTextA(nullptr, item.VarIndex);
    Svc.zpxWriteWordValueTextA(nullptr, item.SignalOffset);
    Svc.zpxWriteWordValueTextA(nullptr, item.DataOffset);
    Svc.zpxWriteBlockDataTextA(nullptr, 1);
  }
}

bool Wv3_FuncTransfer::LoadText(const char* text, int32_t* cursor) {
  if (!text || !cursor) return false;
  std::string words[7];
  for (std::string& word : words) {
    char kind = 0;
    const char* read = Svc.zpxGetTextWordA(text, cursor, &kind, 0);
    if (!read) return false;
    word = read;
  }
  AddItem(RegisterName(words[0]), textwords::LeadingDecimal(words[2]),
          textwords::LeadingDecimal(words[3]) != 0, textwords::LeadingDecimal(words[4]),
          textwords::LeadingDecimal(words[5]), textwords::LeadingDecimal(words[6]));
  return true;
}

}  // namespace wv3
