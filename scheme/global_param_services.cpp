#include "scheme/global_param_services.h"

#include <QString>

#include <string>

#include "model_api/record_reach.h"
#include "model_api/zpx_service_records.h"
#include "scheme/global_scheme_params.h"
#include "scheme/registered_name_tables.h"
#include "scheme/scheme_lock_hook.h"

namespace {

std::string SgpUtf8OfWide(const char16_t* text) {
  return text ? QString::fromUtf16(text).toStdString() : std::string();
}

// The record's name in UTF-8 from the side the call reads.
std::string SgpRecordName(const ZPX_SGPDATA* record, bool wide) {
  if (wide) return SgpUtf8OfWide(record->NameW);
  return record->NameA ? std::string(record->NameA) : std::string();
}

void ClearSgpValues(ZPX_SGPDATA* record) {
  record->Type = 0;
  record->DoubleValue = 0;
  record->IntValue = 0;
  record->StrValueA = nullptr;
  record->StrValueW = nullptr;
  record->Bytes = nullptr;
  record->BytesCount = 0;
  record->Exists = 0;
}

}  // namespace

int32_t SgpSetData(ZPX_SGPDATA* record, bool wide) {
  if (!SgpRecordUsable(record)) return 0;
  TSchemeLockWhileRunning lock(kSiteSchemeGlobalParams);
  std::string name;
  if (record->Id == 0) {
    name = SgpRecordName(record, wide);
    if (name.empty()) return 0;
    record->Id = SchemeGlobalParamRegTable().RegisterName(name.c_str());
  }
  const int32_t type = record->Type;
  if (type != 'A' && type != 'D' && type != 'I' && type != 'V') return 0;
  bool changed = false;
  TGlobalSchemeParam* param =
      SchemeGlobalParams().GetOrAdd(record->Id, name.empty() ? nullptr : name.c_str(), &changed);
  switch (type) {
    case 'A': {
      const std::string text = wide ? SgpUtf8OfWide(record->StrValueW)
                                    : std::string(record->StrValueA ? record->StrValueA : "");
      // An empty text never equals the one held: storing it is always a change.
      if (!param->IsString(text.c_str())) changed = true;
      param->SetString(text.c_str());
      break;
    }
    case 'D':
      if (!param->IsDouble(record->DoubleValue)) changed = true;
      param->SetDouble(record->DoubleValue);
      break;
    case 'I':
      if (!param->IsInt(record->IntValue)) changed = true;
      param->SetInt(record->IntValue);
      break;
    default:
      if (!param->IsBytes(record->Bytes, record->BytesCount)) changed = true;
      param->SetBytes(record->Bytes, record->BytesCount);
  }
  if (param->Flags != record->Flags) changed = true;
  param->Flags = record->Flags;
  if (changed) param->NotifyChange(false);
  return 1;
}

int32_t SgpGetData(ZPX_SGPDATA* record, bool wide) {
  if (!SgpRecordUsable(record)) return 0;
  TSchemeLockWhileRunning lock(kSiteSchemeGlobalParams);
  ClearSgpValues(record);
  if (record->Id == 0) {
    const std::string name = SgpRecordName(record, wide);
    if (name.empty()) return 0;
    const int32_t id = SchemeGlobalParamRegTable().IdOfName(name.c_str());
    if (id <= 0) return 0;
    record->Id = id;
  }
  TGlobalSchemeParam* param = SchemeGlobalParams().Find(record->Id);
  if (param == nullptr) return 0;
  param->FillRecord(record);
  record->Exists = 1;
  return 1;
}

int32_t SgpDelete(int32_t id) {
  TSchemeLockWhileRunning lock(kSiteSchemeGlobalParams);
  int32_t index = -1;
  if (SchemeGlobalParams().Find(id, &index) == nullptr) return 0;
  SchemeGlobalParams().DeleteAt(index, true);
  return 1;
}

int32_t SgpGetDataByNum(int32_t number, ZPX_SGPDATA* record) {
  if (!SgpRecordUsable(record)) return 0;
  TSchemeLockWhileRunning lock(kSiteSchemeGlobalParams);
  ClearSgpValues(record);
  record->NameA = nullptr;
  record->NameW = nullptr;
  TGlobalSchemeParam* param = SchemeGlobalParams().At(number);
  if (param == nullptr) return 0;
  param->FillRecord(record);
  record->Exists = 1;
  record->Id = param->Id;
  return 1;
}
