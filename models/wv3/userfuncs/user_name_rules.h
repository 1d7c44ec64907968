#pragma once
// The rules for the names a user gives a block's variables, parameters,
// function results, connection variables and output table functions: each
// becomes a C identifier of the generated model and must not collide with
// the program's, the library's or another of the block's identifiers.

#include <QString>

namespace wv3 {

// The first rule the trimmed name breaks, shown (when `showMessage`) in a
// warning box with `caption` (null: the program's caption), "$OBJ" naming
// the kind of name (TObjMessageKind). `strict` also refuses "_" and the
// prefix "Wv3". True when the name passes.
bool CheckUserNameRules(const QString& name, const QString& caption, bool showMessage, int kind,
                        bool strict);

// Shows the message of the rule `key` about a name of `kind` (flags 48).
void ShowNameRuleMessage(const char* key, const QString& caption, int kind);

}  // namespace wv3
