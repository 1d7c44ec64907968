/*
 * Trims the text, has its high characters escaped, then adds quotes and a remark as asked.
 */
#include "shell/c_string_coding.h"

#include <QString>

#include "foundation/c_source_escapes.h"

std::string CodeTextForC(const std::string& text, bool addQuotes, bool addRemark) {
  const std::string trimmed = QString::fromUtf8(text.c_str()).trimmed().toStdString();
  // Blank text gives an empty result, without quotes even when addQuotes is set.
  if (trimmed.empty()) return std::string();
  bool escaped = false;
  std::string result = EscapeHighCharsText(trimmed, &escaped);
  if (addQuotes) result = '"' + result + '"';
  if (addRemark && escaped)
    result += addQuotes ? " /* \"" + trimmed + "\" */" : " /* " + trimmed + " */";
  return result;
}
