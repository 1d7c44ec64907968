/*
 * Corrects a name in fixed steps and reports by flags what was changed. Validate does the work;
 * Check and the two copy functions wrap it, the UTF-16 one by converting to UTF-8 first. Trimming
 * and the default come first, then the character corrections, and uniqueness last, so that the
 * corrected name is the one compared with the lists. The lists are only read: a model that wants
 * the next name to avoid this one has to add it itself.
 */
#include "helper_objects/validate_name_helper.h"

#include <QRegularExpression>

#include "foundation/block_names.h"
#include "foundation/c_identifiers.h"
#include "foundation/unique_names.h"
#include "foundation/utf_codec.h"
#include "service_api/model_text_results.h"

namespace {

// Every byte up to the blank goes at both ends, as the name fields of the
// program trim (bytes of multi-byte characters are above the blank).
std::string TrimNameBlanks(const std::string& text) {
  // A text of nothing but blanks ends with begin equal to end and gives an empty string. Without
  // the unsigned casts, bytes above 127 could count as negative and be trimmed.
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

// The lines of a text (CR LF, LF or CR end a line); a line end at the very
// end opens no further, empty line.
QStringList NameListLines(const char* text) {
  if (!text || !*text) return {};
  // CR LF stands first in the pattern so that the pair counts as one line end and not as two with
  // an empty line between.
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = Utf8ToUStr(text).split(lineEnd);
  // Only one empty line at the end goes. Empty lines in between stay, and lines are not trimmed,
  // unlike names added one by one.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void AddTrimmedName(QStringList& list, const char* text) {
  if (!text) return;
  const std::string name = TrimNameBlanks(text);
  if (!name.empty()) list.append(Utf8ToUStr(name));
}

}  // namespace

TValidateNameHelper::TValidateNameHelper(uint32_t flags, const char* defaultName)
    : caseSensitive_((flags & vnoCaseSensitive) != 0),
      identifier_((flags & vnoIdentifier) != 0),
      translit_((flags & vnoTranslit) != 0),
      blockNameChars_((flags & vnoBlockNameChars) != 0) {
  // SetDefaultName ignores null, which would leave the default empty here, so null is passed on as
  // a blank text and becomes "Name1".
  SetDefaultName(defaultName ? defaultName : "");
}

void TValidateNameHelper::SetDefaultName(const char* text) {
  if (!text) return;
  defaultName_ = TrimNameBlanks(text);
  if (defaultName_.empty()) defaultName_ = "Name1";
}

void TValidateNameHelper::SetStr(int32_t id, int32_t, const char* text) {
  switch (id) {
    case 1: AddTrimmedName(used_, text); break;
    case 2: SetDefaultName(text); break;
    case 3: used_ = NameListLines(text); break;
    case 4: AddTrimmedName(further_, text); break;
    case 5: further_ = NameListLines(text); break;
    default: break;
  }
}

void TValidateNameHelper::SetStrW(int32_t id, int32_t index, const char16_t* text) {
  // Null must not turn into an empty text: with id 2 that would replace the default by "Name1"
  // instead of keeping it.
  if (!text) {
    SetStr(id, index, nullptr);
    return;
  }
  const std::string utf8 = WStrToUtf8(text);
  SetStr(id, index, utf8.c_str());
}

int32_t TValidateNameHelper::Validate(const char* name, std::string& result) const {
  int32_t flags = vnrValid;
  result = TrimNameBlanks(name ? name : "");
  if (result.empty()) {
    result = defaultName_;
    flags |= vnrDefaultTaken;
  }
  if (blockNameChars_) {
    bool changed = false;
    result = SanitizeBlockName(result, false, &changed);
    if (changed) flags |= vnrCharsChanged;
  }
  if (identifier_) {
    bool changed = false;
    // translit_ is looked at only here, so vnoTranslit without vnoIdentifier has no effect.
    result = translit_ ? MakeCIdentifierTranslit(result.c_str(), &changed)
                       : MakeCIdentifier(result.c_str(), &changed);
    if (changed) flags |= vnrCharsChanged;
  }
  // A correction that left nothing but underscores kept nothing of the name.
  if (flags != vnrValid && IsAllChar(result.c_str(), '_')) result = defaultName_;
  if (used_.isEmpty() && further_.isEmpty()) return flags;
  bool taken = false;
  // The default name passes through this step too. An empty input whose default is taken, with no
  // character corrections, returns vnrDefaultTaken and vnrNumberAppended, 2 + 8 = 10.
  result = MakeUniqueName(&used_, result, &taken, &further_, !caseSensitive_);
  if (taken) flags |= vnrNumberAppended;
  return flags;
}

// Runs the full correction and drops the text, so the flags tell what Validate would change.
int32_t TValidateNameHelper::Check(const char* name) const {
  std::string corrected;
  return Validate(name, corrected);
}

char* TValidateNameHelper::ValidateCopyA(const char* name, int32_t* flags) const {
  std::string corrected;
  const int32_t result = Validate(name, corrected);
  if (flags) *flags = result;
  return AllocModelUtf8(corrected, false);
}

char16_t* TValidateNameHelper::ValidateCopyW(const char16_t* name, int32_t* flags) const {
  const std::string utf8 = WStrToUtf8(name);
  std::string corrected;
  const int32_t result = Validate(utf8.c_str(), corrected);
  if (flags) *flags = result;
  return AllocModelUtf16OfUtf8(corrected, false);
}
