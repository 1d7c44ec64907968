#include "foundation/unique_names.h"

#include <QRandomGenerator>
#include <QString>

#include <atomic>

#include "foundation/block_names.h"
#include "foundation/hex_data.h"
#include "foundation/int_interval_table.h"
#include "foundation/long_uid.h"
#include "foundation/utf_codec.h"

namespace {

TLongUID programLongUidCounter;

std::atomic<uint32_t>& WindowScopedToken() {
  static std::atomic<uint32_t> token{QRandomGenerator::global()->generate()};
  return token;
}

}  // namespace

std::string UpperIfAsked(bool upper, const std::string& text) {
  if (!upper) return text;
  // Byte-wise code-page rules would merge distinct UTF-8 names.
  return UStrToUtf8(Utf8ToUStr(text).toUpper());
}

std::string MakeUniqueName(const QStringList* first, const std::string& name, bool* found,
                           const QStringList* second, bool ignoreCase) {
  std::string stem;
  SplitTrailingNumber(name, stem);
  const std::string nameKey = UpperIfAsked(ignoreCase, name);
  const std::string stemKey = UpperIfAsked(ignoreCase, stem);
  TIntIntervalTable used;
  bool taken = false;
  for (const QStringList* list : {first, second}) {
    if (list == nullptr) continue;
    for (const QString& entry : *list) {
      const std::string key = UpperIfAsked(ignoreCase, UStrToUtf8(entry));
      if (key == nameKey) taken = true;
      std::string entryStem;
      const int32_t number = SplitTrailingNumber(key, entryStem);
      if (entryStem == stemKey) used.IncludeValid(number);
    }
  }
  if (found) *found = taken;
  if (!taken) return name;
  return stem + std::to_string(used.FirstFree(false));
}

TLongUID& ProgramLongUidCounter() { return programLongUidCounter; }

void EnsureLongUID(TLongUID& uid, bool* changed) {
  if (LongUidLength(uid) != 0) return;
  LongUidIncrement(programLongUidCounter);
  LongUidAssign(uid, programLongUidCounter);
  if (changed) *changed = true;
}

uint32_t MainWindowScopedToken() { return WindowScopedToken().load(); }
void SetMainWindowScopedToken(uint32_t token) { WindowScopedToken().store(token); }

std::string MakeWindowScopedId(const uint32_t* value) {
  const uint32_t token = MainWindowScopedToken();
  const uint32_t v = value ? *value : 0;
  return BytesToHexText(&token, 4) + "_" + BytesToHexText(&v, 4);
}
