// Program folders, interface variants and the remote controller as models
// see them. Borrowed results point into texts kept here per kind until the
// next call of the same kind; none of these functions takes a handle.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <string>

#include "execution/block_call_stack.h"
#include "foundation/dual_string.h"
#include "foundation/strings_with_ids.h"
#include "interface_texts/interface_variants.h"
#include "interface_texts/language_choice.h"
#include "scheme/block.h"
#include "service_api/model_text_results.h"
#include "service_api/remote_controller.h"
#include "service_api/service_handles.h"
#include "service_api/system_path_texts.h"
#include "service_api/zpx_model_api.h"

namespace {

// One kept text per kind, one for the current interface variant and one
// for the controller's name.
TDualString gSysPathSlots[kSystemPathKindCount];
TDualString gCurrentModSlot;
TDualString gControllerNameSlot;
const char16_t kSysPathEmptyW[1] = {0};

TDualString* SysPathSlot(uint32_t kind) {
  if (kind >= static_cast<uint32_t>(kSystemPathKindCount)) return nullptr;
  TDualString* slot = &gSysPathSlots[kind];
  slot->SetUnicode(SystemPathText(kind));
  return slot;
}

const char* SysPathUtf8(TDualString* slot) {
  if (!slot) return "";
  const char* text = slot->Utf8Chars();
  return text ? text : "";
}

const ZPX_WCHAR* SysPathWide(TDualString* slot) {
  if (!slot) return kSysPathEmptyW;
  const char16_t* text = slot->WideChars();
  return text ? text : kSysPathEmptyW;
}

// The current variant of the type: the interface language for "LANGUAGE"
// in any letter case, with its change time; otherwise nothing and time 0.
TDualString* CurrentModOf(const QString* type, uint64_t* changeTime) {
  const bool language = type && type->toUpper() == QStringLiteral("LANGUAGE");
  uint64_t ticks = 0;
  if (language) {
    ticks = FileTimeTicks(ReadLanguageIni().ChangeTime);
    gCurrentModSlot.SetUnicode(CurrentLanguageNameText());
  } else {
    gCurrentModSlot.SetUnicode(QString());
  }
  if (changeTime) std::memcpy(changeTime, &ticks, sizeof(ticks));
  return &gCurrentModSlot;
}

// The installed variants of the type, one per line (LF), no line break at
// the end; empty when there is none.
QString ModsListText(const QString& type) {
  QStringList list;
  ListInterfaceVariants(type, &list, QString(), false, nullptr);
  QString text = list.join(QLatin1Char('\n'));
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  text.truncate(end);
  return text;
}

int32_t SendControllerCall(int32_t value, const std::string& text) {
  std::string name;
  uint32_t id = 0;
  if (TBlock* caller = ServiceBlockOrCaller(nullptr)) {
    name = caller->GetFullName();
    caller->EnsureId();
    id = caller->Id;
  }
  return RemoteControllerHooks()->NotifyControllerCall(name, id, value, text) ? 1 : 0;
}

TDualString* ControllerNameSlot() {
  if (!RemoteControllerHooks()->HasController()) return nullptr;
  gControllerNameSlot.SetUtf8(RemoteControllerHooks()->ControllerName());
  return &gControllerNameSlot;
}

TStringIdData* ControllerString(int32_t id) { return RemoteControlStrings().ItemById(id); }

}  // namespace

extern "C" {

const char* ZPX_CALL zpxGetSystemPathA(uint32_t kind) { return SysPathUtf8(SysPathSlot(kind)); }

const ZPX_WCHAR* ZPX_CALL zpxGetSystemPathW(uint32_t kind) {
  return SysPathWide(SysPathSlot(kind));
}

const char* ZPX_CALL zpxGetUICurrentModA(const char* type, uint64_t* changeTime) {
  const QString name = ModelTextA(type);
  return SysPathUtf8(CurrentModOf(type ? &name : nullptr, changeTime));
}

const ZPX_WCHAR* ZPX_CALL zpxGetUICurrentModW(const ZPX_WCHAR* type, uint64_t* changeTime) {
  const QString name = ModelTextW(type);
  return SysPathWide(CurrentModOf(type ? &name : nullptr, changeTime));
}

char* ZPX_CALL zpxGetUIModsListA(const char* type) {
  if (!type) return nullptr;
  return AllocModelTextA(ModsListText(ModelTextA(type)), true, nullptr);
}

ZPX_WCHAR* ZPX_CALL zpxGetUIModsListW(const ZPX_WCHAR* type) {
  if (!type) return nullptr;
  return AllocModelTextW(ModsListText(ModelTextW(type)), true, nullptr);
}

int32_t ZPX_CALL zpxRemoteControllerCallA(int32_t value, const char* text) {
  return SendControllerCall(value, text ? std::string(text) : std::string());
}

int32_t ZPX_CALL zpxRemoteControllerCallW(int32_t value, const ZPX_WCHAR* text) {
  return SendControllerCall(value, ModelUtf8OfW(text));
}

void ZPX_CALL zpxRemoteReplyA(const char* text) {
  SetRemoteReplyText(text ? std::string(text) : std::string());
}

void ZPX_CALL zpxRemoteReplyW(const ZPX_WCHAR* text) { SetRemoteReplyText(ModelUtf8OfW(text)); }

int32_t ZPX_CALL zpxHasRemoteController(void) {
  return RemoteControllerHooks()->HasController() ? 1 : 0;
}

const char* ZPX_CALL zpxGetRemoteControllerNameA(void) {
  TDualString* slot = ControllerNameSlot();
  return slot ? SysPathUtf8(slot) : nullptr;
}

const ZPX_WCHAR* ZPX_CALL zpxGetRemoteControllerNameW(void) {
  TDualString* slot = ControllerNameSlot();
  return slot ? SysPathWide(slot) : nullptr;
}

const char* ZPX_CALL zpxGetRemoteControllerStringA(int32_t id) {
  TStringIdData* item = ControllerString(id);
  return item ? SysPathUtf8(&item->Text) : "";
}

const ZPX_WCHAR* ZPX_CALL zpxGetRemoteControllerStringW(int32_t id) {
  TStringIdData* item = ControllerString(id);
  return item ? SysPathWide(&item->Text) : kSysPathEmptyW;
}

}  // extern "C"
