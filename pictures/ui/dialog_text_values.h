#pragma once
// Exit handlers of the number fields of the picture editor's tool dialogs
// that are neither coordinates nor sizes (item_dialog_rules.h has those):
// the text is rewritten without a message.

class QLineEdit;

// An unsigned integer (digits up to the first "." or ","); may stay empty.
void CleanUnsignedField(QLineEdit* edit);
