/*
 * Collects which blocks feed which variable parts and turns each record into a display text.
 * AddSource creates or extends records as sources are reported, and ConnectionText later words one
 * record from its state and block count. The wording sits in one shared table that starts with
 * built-in defaults and is overlaid with translations on the first load; after that it stays as it
 * is until ResetVarConnTexts.
 */
#include "userfuncs/var_conn_list.h"

#include <algorithm>
#include <array>

#include "foundation/utf_codec.h"
#include "interface_group_holder.h"
#include "library_state.h"
#include "service_table.h"
#include "userfuncs/user_var.h"

namespace wv3 {

namespace {

// The values index both kVarConnTextEntries and Texts, so their order must match the table's rows;
// kVarConnTextCount stays last because it sizes both.
enum TVarConnTextIndex { kDirectSingle, kDirectMany, kPrefixNoName, kPrefixInputName,
                         kSuffixSingle, kSuffixMany, kVarConnTextCount };

struct TVarConnTextEntry {
  const char* Key;
  const char* Default;
};
// "Frefix_WithFuncInputName" is the key as the translation files spell it.
const TVarConnTextEntry kVarConnTextEntries[kVarConnTextCount] = {
    {"DirectConnSingleBlock", "связь от \"%NAME\""},
    {"DirectConnManyBlocks", "связи от блоков: %d"},
    {"Prefix_WithFuncNoName", "с функцией"},
    {"Frefix_WithFuncInputName", "по (%NAME)"},
    {"Suffix_WithFuncSingleBlock", "от \"%NAME\""},
    {"Suffix_WithFuncManyBlocks", "от блоков: %d"},
};

struct TVarConnTexts {
  std::array<QString, kVarConnTextCount> Texts;
  bool Loaded = false;
  TVarConnTexts() { Reset(); }
  void Reset() {
    for (int i = 0; i < kVarConnTextCount; ++i)
      Texts[i] = QString::fromUtf8(kVarConnTextEntries[i].Default);
    Loaded = false;
  }
};

TVarConnTexts& VarConnTexts() {
  static TVarConnTexts texts;
  return texts;
}

}  // namespace

void LoadVarConnTexts() {
  TVarConnTexts& texts = VarConnTexts();
  if (texts.Loaded) return;
  // Set before the checks below, so without a language or a translation group the defaults stay
  // and no later call tries again until a reset.
  texts.Loaded = true;
  if (Library.CurrentLanguage.isEmpty()) return;
  TInterfaceGroupHolder group;
  if (!group.LoadGroup(QStringLiteral("TWv3VarConn"))) return;
  for (int i = 0; i < kVarConnTextCount; ++i) {
    group.Select(kVarConnTextEntries[i].Key);
    group.TryGetText(1, &texts.Texts[i]);
  }
}

void ResetVarConnTexts() { VarConnTexts().Reset(); }

// A direct connection outranks a function source. If A comes with a function, the record holds
// state 2 and [A]; a direct B then makes it state 1 and [B], and a later function source C is
// dropped.
void AddSource(TWv3VarConnList& list, int32_t nameId, int32_t part, void* block, bool direct) {
  ZPX_WCHAR* fullName = Svc.zpxCreateFullBlockNameStringW(block, nullptr);
  if (!fullName) return;
  const QString blockName = UStrFromChars(fullName);
  Svc.zpxFree(fullName);
  TWv3VarConn* conn = nullptr;
  for (const auto& item : list.Items) {
    if (item->NameId == nameId && item->Part == part) {
      conn = item.get();
      break;
    }
  }
  if (!conn) {
    auto added = std::make_unique<TWv3VarConn>();
    const char* registered = Svc.zpxGetRegisteredUserNameA(list.NameSetId, nameId);
    added->Name = std::string(registered ? registered : "") + VarPartSuffix(part);
    added->NameId = nameId;
    added->Part = part;
    list.Items.push_back(std::move(added));
    conn = list.Items.back().get();
  }
  if (direct) {
    if (conn->State != 1) {
      conn->State = 1;
      conn->Blocks.clear();
    }
    conn->Blocks << blockName;
  } else if (conn->State != 1) {
    conn->State = 2;
    conn->Blocks << blockName;
  }
}

void SortByName(TWv3VarConnList& list) {
  // Records with equal names keep their previous order. The comparison goes by bytes, so it is
  // case-sensitive.
  std::stable_sort(list.Items.begin(), list.Items.end(),
                   [](const auto& a, const auto& b) { return a->Name < b->Name; });
}

void ClearOwnedRecordList(TWv3VarConnList& list) { list.Items.clear(); }

QString ConnectionText(const TWv3VarConn& conn, const QString& inputName) {
  LoadVarConnTexts();
  const auto& texts = VarConnTexts().Texts;
  const qsizetype n = conn.Blocks.size();
  if (n == 0) return {};
  const QString count = QString::number(n);
  if (conn.State == 1) {
    // The stored text is copied first, since replace works in place and would use up the
    // placeholder in the shared table.
    if (n == 1) return QString(texts[kDirectSingle]).replace(QStringLiteral("%NAME"), conn.Blocks[0]);
    return QString(texts[kDirectMany]).replace(QStringLiteral("%d"), count);
  }
  if (conn.State != 2) return {};
  const QString prefix =
      inputName.isEmpty() ? texts[kPrefixNoName]
                          : QString(texts[kPrefixInputName]).replace(QStringLiteral("%NAME"), inputName);
  const QString suffix =
      n == 1 ? QString(texts[kSuffixSingle]).replace(QStringLiteral("%NAME"), conn.Blocks[0])
             : QString(texts[kSuffixMany]).replace(QStringLiteral("%d"), count);
  // With the default texts, input x and one block A give: по (x) от "A". Three blocks and no input
  // name give: с функцией от блоков: 3.
  return prefix + u' ' + suffix;
}

}  // namespace wv3
