/*
 * Gives the suffixes of a variable's parts, compares variable types and supplies the type names
 * shown to the user. The names live in one static object that starts with built-in defaults.
 * VarTypeName calls LoadVarTypeNames, which replaces them on first use if a language is set and
 * its text group loads. ResetVarTypeNames must be called before a later change of language can
 * show.
 */
#include "userfuncs/user_var.h"

#include <array>

#include "interface_group_holder.h"
#include "library_state.h"

namespace wv3 {

const char* VarPartSuffix(int32_t part) {
  static const char* const kSuffixes[kPartCount] = {"", "_0", "_min", "_max", "_step", "_end"};
  return part >= 0 && part < kPartCount ? kSuffixes[part] : "";
}

bool SameVarType(char type, char kind, char otherType, char otherKind) {
  return type == otherType && (type != 'V' || kind == otherKind);
}

namespace {

// These values index both kVarTypeNameEntries and Names, so a new type needs its enumerator and
// its table entry at the same position.
enum TVarTypeNameIndex { kTypeValue, kTypeMatr, kTypeArray, kTypeFx, kTypeFxy, kTypeProg,
                         kTypeBool, kTypeTriLog, kVarTypeNameCount };

struct TVarTypeNameEntry {
  const char* Key;
  const char* Default;
};
const TVarTypeNameEntry kVarTypeNameEntries[kVarTypeNameCount] = {
    {"ValueType", "Число"},
    {"MatrType", "Матрица"},
    {"ArrayType", "Массив"},
    {"FxType", "Табл.F(x)"},
    {"FxyType", "Табл.F(x,y)"},
    {"ProgType", "Программа"},
    {"BoolType", "Логическое (да/нет)"},
    {"TriLogType", "Логическое (три состояния)"},
};

struct TVarTypeNames {
  std::array<QString, kVarTypeNameCount> Names;
  bool Loaded = false;
  TVarTypeNames() { Reset(); }
  void Reset() {
    for (int i = 0; i < kVarTypeNameCount; ++i)
      Names[i] = QString::fromUtf8(kVarTypeNameEntries[i].Default);
    Loaded = false;
  }
};

TVarTypeNames& VarTypeNames() {
  static TVarTypeNames names;
  return names;
}

}  // namespace

void LoadVarTypeNames() {
  TVarTypeNames& names = VarTypeNames();
  if (names.Loaded) return;
  // Set before the attempt, so that a missing language or group is not looked for again at each
  // call; the defaults then stay until a reset.
  names.Loaded = true;
  if (Library.CurrentLanguage.isEmpty()) return;  // no translation active
  TInterfaceGroupHolder group;
  if (!group.LoadGroup(QStringLiteral("TWv3UserVar"))) return;
  for (int i = 0; i < kVarTypeNameCount; ++i) {
    group.Select(kVarTypeNameEntries[i].Key);
    group.TryGetText(1, &names.Names[i]);
  }
}

void ResetVarTypeNames() { VarTypeNames().Reset(); }

QString VarTypeName(const TWv3UserVar& var) {
  LoadVarTypeNames();
  const auto& names = VarTypeNames().Names;
  switch (var.Type) {
    case 'V':
      // Kinds other than 'B' and '3' fall through to the plain number name.
      if (var.ValueKind == 'B') return names[kTypeBool];
      if (var.ValueKind == '3') return names[kTypeTriLog];
      return names[kTypeValue];
    case 'M': return names[kTypeMatr];
    case 'A': return names[kTypeArray];
    case '1': return names[kTypeFx];
    case '2': return names[kTypeFxy];
    case 'P': return names[kTypeProg];
    default: return QStringLiteral("?");
  }
}

}  // namespace wv3
