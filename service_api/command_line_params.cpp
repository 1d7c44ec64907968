// The command line as models read it.

#include "service_api/command_line_params.h"

namespace {

// Both lists get their entries through here; the two pointers are dropped, because the call is
// made only so that the UTF-8 and UTF-16 forms exist before any reader asks for them.
void AddBothForms(TDualStringList& list, const QString& text) {
  TDualString* entry = list.AddDualString();
  entry->SetUnicode(text);
  const char* utf8 = nullptr;
  const char16_t* wide = nullptr;
  entry->GetBothChars(&utf8, &wide);
}

}  // namespace

// The two lists are filled in step, so one index names the same parameter in both; Count and the
// range checks look at plain_ alone and rely on that.
void TCommandLineParams::Set(const QStringList& params) {
  plain_.ClearDualStringList();
  upper_.ClearDualStringList();
  for (const QString& param : params) {
    AddBothForms(plain_, param);
    AddBothForms(upper_, param.toUpper());
  }
}

const char* TCommandLineParams::Utf8(int32_t index, bool upper) const {
  if (index < 0 || index >= Count()) return nullptr;
  return (upper ? upper_ : plain_).At(index)->StoredUtf8Chars();
}

const char16_t* TCommandLineParams::Utf16(int32_t index, bool upper) const {
  if (index < 0 || index >= Count()) return nullptr;
  return (upper ? upper_ : plain_).At(index)->StoredWideChars();
}

// An inexact search upper-cases the text too, so "-run" finds a parameter given as "-Run".
int32_t TCommandLineParams::Find(const QString& text, bool exact) const {
  return (exact ? plain_ : upper_).FindDualStringUtf8((exact ? text : text.toUpper()).toStdString());
}

TCommandLineParams& CommandLineParams() {
  static TCommandLineParams params;
  return params;
}
