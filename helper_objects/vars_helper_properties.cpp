// The commands and numbered properties of the variable-set editor object.

#include <string>

#include "helper_objects/vars_helper.h"
#include "scheme/notify_holder.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "model_api/zpx_service_records.h"

int32_t TVarsHelper::Command(int32_t command, intptr_t a, intptr_t) {
  const auto index = static_cast<int32_t>(a);
  switch (command) {
    case 7:
      Structure.reset();
      if (AutoConns) AutoConns->Clear();
      TypeRenames.Clear();
      VarRenames.Clear();
      return 1;
    case 8:
      if (!Structure || index < 0 || index >= Structure->FieldCount()) return 0;
      Structure->DeleteField(index);
      return 1;
    case 9:
      if (!AutoConns || index < 0 || index >= AutoConns->Count()) return 0;
      AutoConns->Delete(index);
      return 1;
    case 10:
      TypeRenames.Clear();
      return 1;
    case 11:
      VarRenames.Clear();
      return 1;
    default:
      return 0;
  }
}

int32_t TVarsHelper::GetInt(int32_t id, int32_t index) {
  switch (id) {
    case 0: return Structure ? Structure->FieldCount() : 0;
    case 1: return AutoConns ? AutoConns->Count() : 0;
    case 2: return Structure ? Structure->StructDepth() : 0;
    case 12: {
      TVar* var = index >= 0 ? VarAt(index) : nullptr;
      if (!var) return 0;
      ZPX_VARDESCRIPTION record{};
      record.servSize = sizeof record;
      var->FillDescription(&record);
      return record.Flags;
    }
    default: return 0;
  }
}

void TVarsHelper::SetInt(int32_t id, int32_t index, int32_t value) {
  if (id != 12 || index < 0) return;
  if (TVar* var = VarAt(index)) var->SetFlagsByMask(static_cast<uint8_t>(value), 0xFF);
}

const char* TVarsHelper::GetStr(int32_t id, int32_t index) {
  switch (id) {
    case 3:
      return Structure ? Structure->TypeName.Utf8Chars() : nullptr;
    case 4:
    case 5: {
      if (!AutoConns || index < 0 || index >= AutoConns->Count()) return nullptr;
      const TNotifyElement& e = AutoConns->At(index);
      return id == 4 ? e.Var.c_str() : e.Ctrl.c_str();
    }
    case 13:
      if (!Structure) return nullptr;
      typeText_ = Structure->TypeText();
      return typeText_.c_str();
    case 14: {
      TVar* var = index >= 0 ? VarAt(index) : nullptr;
      fieldName_ = var ? var->NameUtf8() : std::string();
      return fieldName_.c_str();
    }
    default:
      return nullptr;
  }
}

void TVarsHelper::SetStr(int32_t id, int32_t index, const char* text) {
  if (id == 6) {
    EnsureStructure().TypeName.SetUtf8(text ? std::string(text) : std::string());
  } else if (id == 15) {
    if (Structure && index >= 0 && index < Structure->FieldCount())
      Structure->SetFieldRem(index, text);
  }
}
