// The common part of every variable's text line and binary record as they
// are written, and the helpers the kinds' forms share.
#include "variables/var_forms.h"

#include <string>
#include <string_view>
#include <vector>

#include "foundation/lower_word.h"
#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "variables/direction_letters.h"
#include "variables/value_limits.h"
#include "variables/var.h"

namespace {

thread_local int32_t nestingDepth = 0;

}  // namespace

// ------------------------------------------------------------------ helpers

TVarNestingGuard::TVarNestingGuard(int32_t levels) : levels_(levels > 0 ? levels : 0) {
  // Counted so that a guard on top of a failed one still fails.
  nestingDepth += levels_;
  ok_ = nestingDepth <= MaxVarNesting;
}
TVarNestingGuard::~TVarNestingGuard() { nestingDepth -= levels_; }

bool TypeStringNestingOk(const std::string& text, size_t position) {
  return TypeStringNesting(text, position) <= MaxVarNesting;
}

int32_t TypeStringNesting(const std::string& text, size_t position) {
  // Follows the calls VarFromTypeString makes: `depth` is the number of its
  // active calls before the next letter; per open structure, the 'M' calls
  // waiting around it.
  std::vector<int32_t> wrappers;
  int32_t pending = 0;  // 'M' calls waiting for their element at this level
  int32_t depth = 0;
  int32_t deepest = 0;
  for (size_t i = position; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '}') {
      if (depth + 1 > MaxVarNesting) return MaxVarNesting + 1;
      if (depth + 1 > deepest) deepest = depth + 1;
    }
    if (c == 'M') {
      ++pending;
      ++depth;
      continue;
    }
    if (c == '{') {
      wrappers.push_back(pending);
      pending = 0;
      ++depth;
      continue;
    }
    if (c == '}') {
      if (wrappers.empty()) break;  // not part of this type
      depth -= 1 + pending + wrappers.back();  // the structure and what wrapped it are done
      wrappers.pop_back();
    } else {
      depth -= pending;  // a leaf completes the 'M' calls around it
    }
    pending = 0;
    if (wrappers.empty()) break;  // the type is complete
  }
  return deepest;
}

int32_t MinStoredValueSize(const TVar* var) {
  if (!var) return 0;
  switch (var->TypeLetter()) {
    case 'A': case 'V': case '{': return 8;
    case 'M': return 16;
    default: return var->ValueSize();
  }
}

bool StreamHoldsItems(TBaseIO* stream, int64_t count, int64_t bytesEach) {
  if (!stream || count < 0) return false;
  const int64_t left = IOBytesLeft(stream);
  if (left < 0 || bytesEach <= 0) return true;
  return count <= left / bytesEach;
}

// -------------------------------------------------------------- binary form

bool TVar::SaveBin(TBaseIO* stream) {
  return IOWriteUtf8(stream, NameUtf8()) && IOWriteByte(stream, DirLetter) &&
         IOWriteByte(stream, RunMark) && IOWriteByte(stream, Visibility) &&
         IOWriteByte(stream, MultiMark) && IOWriteByte(stream, ShowRemMark) &&
         IOWriteUtf8(stream, GetRem());
}

// ---------------------------------------------------------------- text line

std::string TVar::AttributeText() const {
  std::string text;
  const std::string name = NameUtf8();
  if (!name.empty()) {
    text += Kw_name;
    text += ' ';
    text += EscapeTextValue(name, true);
  }
  auto word = [&text](const char* w) {
    text += ' ';
    text += w;
  };
  if (IsInput()) word(Kw_in);
  else if (IsOutput()) word(Kw_out);
  if (IsUpperDirLetter(DirLetter)) word(Kw_menu);
  if (RunMark == 1) word(Kw_run);
  if (Visibility != 1) word(Kw_hide);
  if (MultiMark == 1 && IsInput()) word(Kw_multi);
  if (Rem) {
    if (ShowRemMark == 1) word(Kw_showrem);
    word(Kw_comment);
    text += ' ';
    text += EscapeTextValue(Rem->Utf8(), true);
  }
  return text;
}

std::string TVar::TextLineHead() {
  std::string line = DescriptionText();
  if (IndexCount() == 1) {
    line += ' ';
    line += Kw_oneindex;
  }
  line += ' ';
  line += AttributeText();
  return line;
}

bool TVar::SaveText(TBaseIO* stream, int32_t indent, int32_t depth) {
  std::string line = TextLineHead();
  if (depth == 0) {
    line += ' ';
    line += Kw_default;
    line += ' ';
    const char letter = TypeLetter();
    if (!IsPlain() || letter == 'D' || letter == 'F')
      line += EscapeTextValue(DefaultText(), true);
    else
      line += DefaultText();
  }
  return IOWriteIndentedLine(stream, line, indent);
}

bool TVar::SetOneIndexMark() { return false; }

