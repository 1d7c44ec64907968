#pragma once
// Records the global-parameter notices the scheme sends (what every block
// of an open scheme would see in call mode 39), copying each record.

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "model_api/zpx_service_records.h"
#include "scheme/block_mode_call_hook.h"

struct TSeenGlobalParamNotice {
  int32_t Id = 0;
  std::string Name;
  int32_t Type = 0;
  std::string Value;  // text, decimal integer, double text or byte count
  int32_t Exists = -1;
  uint32_t Flags = 0;
};

class TGlobalParamNoticeRecorder : public TBlockModeCallHook {
 public:
  TInstallScope<TBlockModeCallHook*> installed_{InstallBlockModeCallHook, this};
  void EditMode(TBlock*, bool) override {}
  void GlobalParamChange(ZPX_SGPDATA* r) override {
    TSeenGlobalParamNotice seen;
    seen.Id = r->Id;
    seen.Name = r->NameA ? r->NameA : "";
    EXPECT_EQ(QString::fromUtf16(r->NameW).toStdString(), seen.Name);
    EXPECT_EQ(r->servSize, 104);
    seen.Type = r->Type;
    seen.Exists = r->Exists;
    seen.Flags = r->Flags;
    switch (r->Type) {
      case 'A':
        seen.Value = r->StrValueA ? r->StrValueA : "<null>";
        break;
      case 'I':
        seen.Value = std::to_string(r->IntValue);
        break;
      case 'D':
        seen.Value = std::to_string(r->DoubleValue);
        break;
      case 'V':
        seen.Value = std::to_string(r->BytesCount);
        break;
    }
    Seen.push_back(seen);
  }
  std::vector<TSeenGlobalParamNotice> Seen;
};
