/*
 * Decides whether a name typed by the user may stand in the generated C text, and shows the
 * message of the rule it breaks. CheckUserNameRules judges the text alone; CheckUserNameUnique and
 * CheckConnVarName call it and then compare the name with the block's own variables, function
 * results and output tables. A refusal goes through Fail, which shows the message for a key and
 * returns false, so a check can end in one statement. Names are compared as trimmed UTF-8. The
 * remaining methods ask whether a name is in use and carry a rename into the tables and functions.
 */
#include "userfuncs/user_name_rules.h"

#include <cstring>
#include <string>

#include "foundation/utf_codec.h"
#include "library_messages.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/c_text_processor.h"
#include "userfuncs/text_words.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

// Key is what Fail passes and what FormatObjMessage receives; Default is the UTF-8 text found
// under it. A key without an entry here would leave the default text empty.
struct TNameRuleMessage {
  const char* Key;
  const char* Default;
};

constexpr TNameRuleMessage kNameRuleMessages[] = {
    {"_NameCantBeEmpty", "$OBJ: имя не может быть пустым"},
    {"_NoUnderscore",
     "$OBJ: в имени не может содержаться символ подчеркивания, он зарезервирован для служебных "
     "переменных блока"},
    {"_BadForC", "$OBJ: введенное имя не является допустимым в языке C"},
    {"_CKeyword", "$OBJ: введенное имя совпадает с одним из ключевых слов языка C"},
    {"_ZPXPrefixInName",
     "$OBJ: введенное имя не должно начинаться с \"zpx\" или \"tzpx\" в любом регистре для "
     "исключения конфликтов со стандартными функциями и типами ZPX и обслуживающих библиотек"},
    {"_Wv3PrefixInName",
     "$OBJ: введенное имя не должно начинаться с \"Wv3\" для исключения конфликтов со "
     "стандартными идентификаторами служебных библиотек"},
    {"_ERRORVALUE",
     "$OBJ: введенное имя используется в функциях как значение-признак ошибки, его нельзя "
     "использовать в другом качестве"},
    {"_InUse", "$OBJ: введенное имя уже используется в блоке"},
    {"_NameNotFromFunc", "$OBJ: введенное имя не совпадает ни с одной из переменных функции"},
};

// Lowers the ASCII capitals of `text` but not of `prefix`, so the prefix must be written in lower
// case: "ZpxRun" matches "zpx", while a prefix "Zpx" would match nothing.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  const size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The result does not depend on `showMessage`, so a silent check gives the same answer as one that
// shows the box.
bool Fail(const char* key, const QString& caption, bool showMessage, int kind) {
  if (showMessage) ShowNameRuleMessage(key, caption, kind);
  return false;
}

}  // namespace

void ShowNameRuleMessage(const char* key, const QString& caption, int kind) {
  QString text;
  for (const TNameRuleMessage& message : kNameRuleMessages)
    if (std::strcmp(message.Key, key) == 0) text = QString::fromUtf8(message.Default);
  const QString shown = FormatObjMessage(text, kind, key);
  // The test is isNull, not isEmpty: an empty caption counts as a given one and does not select
  // the program's caption.
  Svc.zpxMessageBoxW(UStrChars(shown), caption.isNull() ? nullptr : UStrChars(caption), 48);
}

// The order of the tests decides which message appears: "zpx_a" is reported for its underscore
// when `strict` is set and for its prefix otherwise. The trimming is done on a local copy, so
// after a true result the caller still holds the name with its blanks.
bool CheckUserNameRules(const QString& name, const QString& caption, bool showMessage, int kind,
                        bool strict) {
  const std::string text = textwords::TrimText(UStrToUtf8(name));
  if (text.empty()) return Fail("_NameCantBeEmpty", caption, showMessage, kind);
  if (strict && text.find('_') != std::string::npos)
    return Fail("_NoUnderscore", caption, showMessage, kind);
  // The program's own test of a variable name without a length limit.
  if (!IsCIdentifierText(text)) return Fail("_BadForC", caption, showMessage, kind);
  if (IsReservedWord(text)) return Fail("_CKeyword", caption, showMessage, kind);
  if (StartsWithNoCase(text, "zpx") || StartsWithNoCase(text, "tzpx"))
    return Fail("_ZPXPrefixInName", caption, showMessage, kind);
  if (strict && StartsWithNoCase(text, "wv3"))
    return Fail("_Wv3PrefixInName", caption, showMessage, kind);
  // The length test turns the prefix test into a whole-word comparison without case: "ErrorValue"
  // has 10 characters and is refused, "ErrorValue2" has 11 and passes.
  if (text.size() == 10 && StartsWithNoCase(text, "errorvalue"))
    return Fail("_ERRORVALUE", caption, showMessage, kind);
  return true;
}

// The except arguments leave out the object being renamed, which would otherwise collide with its
// own present name. A null pointer or an index of -1 leaves nothing out, as for a new object.
// Variables and output tables are separate name spaces here: `forVariables` selects which one is
// searched.
bool TWv3UserVarsAndFuncs::CheckUserNameUnique(bool forVariables, const QString& name,
                                               const TWv3UserVar* exceptVar,
                                               int32_t exceptFunction,
                                               const TWv3OutTableFunction* exceptTable,
                                               const QString& caption, bool showMessage,
                                               int kind, bool strict) const {
  if (!CheckUserNameRules(name, caption, showMessage, kind, strict)) return false;
  // Trimmed again in the same way as in CheckUserNameRules, so the text compared is the text that
  // passed the rules. The comparison respects case: "Abc" does not collide with "abc".
  const std::string text = textwords::TrimText(UStrToUtf8(name));
  bool inUse = false;
  auto listHas = [&](const TWv3UserVarList& list) {
    for (const auto& var : list.Vars)
      if (var.get() != exceptVar && var->Name == text) return true;
    return false;
  };
  if (forVariables) {
    inUse = (UseNumVars && listHas(NumVars)) || listHas(SimpleVars);
    for (int32_t i = 0; !inUse && i < UserFunctions.Count(); ++i) {
      // A function without a result variable has an empty ResultVar and takes no part in the
      // comparison.
      const std::string& result = UserFunctions.At(i)->ResultVar;
      inUse = i != exceptFunction && !result.empty() && result == text;
    }
    inUse = inUse || listHas(ServVars);
  } else if (UseOutTables) {
    for (const auto& table : OutTables.Functions)
      if (table.get() != exceptTable && table->Name == text) inUse = true;
  }
  return inUse ? Fail("_InUse", caption, showMessage, kind) : true;
}

bool TWv3UserVarsAndFuncs::CheckConnVarName(const QString& name, const QString& caption,
                                            bool showMessage, int kind) const {
  const std::string text = textwords::TrimText(UStrToUtf8(name));
  // An empty name means no connection variable, which is allowed unless the name has to come from
  // the list. This test must precede CheckUserNameRules, which refuses empty names.
  if (text.empty())
    return UserFunctions.ConnVarFromList ? Fail("_NameCantBeEmpty", caption, showMessage, kind)
                                         : true;
  if (!CheckUserNameRules(name, caption, showMessage, kind, true)) return false;
  if (UserFunctions.ConnVarFromList && NumVars.FindNameIndex(text) < 0)
    return Fail("_NameNotFromFunc", caption, showMessage, kind);
  return true;
}

bool TWv3UserVarsAndFuncs::IsNameFreeOfOutTables(const std::string& name) const {
  for (const auto& table : OutTables.Functions)
    if (table->UsesName(name)) return false;
  return true;
}

bool TWv3UserVarsAndFuncs::AnyFunctionUsesName(const std::string& name) const {
  return UserFunctions.AnyUsesName(name);
}

bool TWv3UserVarsAndFuncs::RenameVarEverywhere(const std::string& oldName,
                                               const std::string& newName, bool alsoFunctions) {
  bool changed = false;
  // RenameVar stands before the `||` so that it runs for every table; with `changed` first, the
  // renaming would stop after the first table that changed. The Name of the variable itself is not
  // touched here.
  for (const auto& table : OutTables.Functions) changed = table->RenameVar(oldName, newName) || changed;
  if (alsoFunctions)
    for (const auto& function : UserFunctions.Functions)
      changed = function->RenameVar(oldName, newName) || changed;
  return changed;
}

}  // namespace wv3
