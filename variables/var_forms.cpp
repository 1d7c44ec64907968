// The common part of every variable's text line and binary record, and the
// helpers the kinds share for their own parts.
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

// Stored marks are 1 for yes; anything else reads as no.
uint8_t MarkByte(uint8_t stored) { return stored == 1 ? 1 : 2; }

// A stored direction letter outside the five known ones reads as internal.
uint8_t DirLetterByte(uint8_t stored) {
  switch (stored) {
    case 'I': case 'i': case 'O': case 'o': return stored;
    default: return 0;
  }
}

// The attribute words of a variable's text line.
enum class TVarLineWord : uint8_t {
  Other, Name, Default, Comment, In, Out, Menu, Run, Hide, Multi, ShowRem, OneIndex
};

// The attribute word that `word` is, its letters compared without regard to
// ASCII case (every keyword is in lower case); no copy of the word is made.
TVarLineWord VarLineWordOf(std::string_view word) {
  static const struct {
    std::string_view text;
    TVarLineWord kind;
  } kWords[] = {
      {Kw_name, TVarLineWord::Name},     {Kw_default, TVarLineWord::Default},
      {Kw_comment, TVarLineWord::Comment}, {Kw_in, TVarLineWord::In},
      {Kw_out, TVarLineWord::Out},       {Kw_menu, TVarLineWord::Menu},
      {Kw_run, TVarLineWord::Run},       {Kw_hide, TVarLineWord::Hide},
      {Kw_multi, TVarLineWord::Multi},   {Kw_showrem, TVarLineWord::ShowRem},
      {Kw_oneindex, TVarLineWord::OneIndex},
  };
  if (word.empty()) return TVarLineWord::Other;
  const char first = AsciiLower(word[0]);
  for (const auto& w : kWords) {
    if (w.text.size() != word.size() || w.text[0] != first) continue;
    size_t i = 1;
    while (i < word.size() && AsciiLower(word[i]) == w.text[i]) ++i;
    if (i == word.size()) return w.kind;
  }
  return TVarLineWord::Other;
}

// A value of the line with its escapes decoded into `out`; a value without a
// backslash is copied as it stands, with no text made in between. Most
// values are a few bytes: those are searched byte by byte, not by a call.
void UnescapedVarValue(std::string_view value, std::string& out) {
  constexpr size_t kShort = 16;
  bool escaped = false;
  if (value.size() <= kShort) {
    for (char c : value) escaped |= c == '\\';
  } else {
    escaped = value.find('\\') != std::string_view::npos;
  }
  if (!escaped) {
    // clear and append: within the capacity a plain copy.
    out.clear();
    out.append(value.data(), value.size());
  } else {
    out = UnescapeTextValue(std::string(value));
  }
}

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

bool TVar::LoadBin(TBaseIO* stream) {
  std::string name, rem;
  uint8_t bytes[5];
  if (!IOReadUtf8(stream, name)) return false;
  // The five marks lie side by side: one read takes them all.
  if (!(stream->ReadBuffered(bytes, sizeof bytes) ||
        stream->Read(bytes, static_cast<int32_t>(sizeof bytes))))
    return false;
  if (!IOReadUtf8(stream, rem)) return false;
  Name.SetUtf8(name);
  DirLetter = DirLetterByte(bytes[0]);
  RunMark = MarkByte(bytes[1]);
  Visibility = MarkByte(bytes[2]);
  MultiMark = MarkByte(bytes[3]);
  ShowRemMark = MarkByte(bytes[4]);
  SetRem(rem);
  return true;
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

bool TVar::LoadText(TTextFileStack& reader, const char*& position, const TMessagePrefix& prefix) {
  if (!position) position = reader.LineChars();
  bool run = false;
  std::string value;  // one buffer for the values of the line
  while (*position) {
    const char* before = position;
    // The word is a view into the line: it is used before the next read.
    const std::string_view word = reader.ReadValueView(position);
    if (position == before) break;  // nothing the reader can take any more
    switch (VarLineWordOf(word)) {
      case TVarLineWord::Name:
        UnescapedVarValue(reader.ReadValueView(position), value);
        Name.SetUtf8(value);
        break;
      case TVarLineWord::Default: {
        UnescapedVarValue(reader.ReadValueView(position), value);
        const uint64_t refusals = ValueLimitRefusals();
        ParseDefaultText(value);
        if (ValueLimitRefusals() != refusals) {
          const std::string name = NameUtf8();
          const std::string limit = std::to_string(MaxVarValueBytes >> 20);
          reader.ErrorF("VarDefaultTooLarge",
                        u"%PREFIX: значение по умолчанию переменной \"%NAME\" больше %MAX МБ",
                        "%PREFIX", prefix.c_str(), "%NAME", name.c_str(), "%MAX", limit.c_str());
        }
        break;
      }
      case TVarLineWord::Comment:
        UnescapedVarValue(reader.ReadValueView(position), value);
        SetRem(value);
        break;
      case TVarLineWord::In:
        SetDirLetter(IsUpperDirLetter(DirLetter) ? 'I' : 'i');
        break;
      case TVarLineWord::Out:
        SetDirLetter(IsUpperDirLetter(DirLetter) ? 'O' : 'o');
        break;
      case TVarLineWord::Menu:
        SetDirLetter(ToUpperLetter(DirLetter));
        break;
      case TVarLineWord::Run:
        run = true;
        break;
      case TVarLineWord::Hide:
        Visibility = 2;
        break;
      case TVarLineWord::Multi:
        MultiMark = 1;
        break;
      case TVarLineWord::ShowRem:
        ShowRemMark = 1;
        break;
      case TVarLineWord::OneIndex:
        if (!SetOneIndexMark()) {
          const std::string text(word);
          reader.ErrorF("OneIndexBadType",
                        u"%PREFIX: модификатор \"%NAME\" разрешен только для матриц", "%PREFIX",
                        prefix.c_str(), "%NAME", text.c_str());
        }
        break;
      case TVarLineWord::Other: {
        const std::string text(word);
        reader.ErrorF("BadWordInVars",
                      u"%PREFIX: неизвестное слово в описании переменных: \"%NAME\"", "%PREFIX",
                      prefix.c_str(), "%NAME", text.c_str());
        position = reader.LineChars() + reader.Line().size();
        return true;
      }
    }
  }
  SetFlagByte(run ? 1 : 2);
  if (!IsInput()) MultiMark = 2;
  if (!Rem) ShowRemMark = 2;
  TextLineLoaded();
  return true;
}

bool TVar::SetOneIndexMark() { return false; }

void TVar::TextLineLoaded() {}
