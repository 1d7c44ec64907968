#include "scheme_files/var_text_reader.h"

#include <memory>
#include <string>
#include <string_view>

#include "foundation/ascii_case.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "variables/array_var.h"
#include "variables/direction_letters.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/value_limits.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "variables/var_type_descriptions.h"

namespace {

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

// Wraps `element` in a new matrix (0 x 0, not one-index); the element is
// freed when the matrix cannot be made.
TVar* WrapInMatrix(TVar* element) {
  std::unique_ptr<TVar> owned(element);
  auto* matrix = new TArrayVar(element);
  owned.release();
  return matrix;
}

// True when `word` is `keyword` (in lower case) in any ASCII case.
bool ListWordIs(std::string_view word, std::string_view keyword) {
  if (word.size() != keyword.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (AsciiLower(word[i]) != keyword[i]) return false;
  return true;
}

}  // namespace

bool TVarTextReader::ReadLine(TVar& var, const char*& position, const TMessagePrefix& prefix) {
  if (!position) position = reader_.LineChars();
  bool run = false;
  std::string value;  // one buffer for the values of the line
  while (*position) {
    const char* before = position;
    // The word is a view into the line: it is used before the next read.
    const std::string_view word = reader_.ReadValueView(position);
    if (position == before) break;  // nothing the reader can take any more
    switch (VarLineWordOf(word)) {
      case TVarLineWord::Name:
        UnescapedVarValue(reader_.ReadValueView(position), value);
        var.Name.SetUtf8(value);
        break;
      case TVarLineWord::Default: {
        UnescapedVarValue(reader_.ReadValueView(position), value);
        const uint64_t refusals = ValueLimitRefusals();
        var.ParseDefaultText(value);
        if (ValueLimitRefusals() != refusals) {
          const std::string name = var.NameUtf8();
          const std::string limit = std::to_string(MaxVarValueBytes >> 20);
          reader_.ErrorF("VarDefaultTooLarge",
                         u"%PREFIX: значение по умолчанию переменной \"%NAME\" больше %MAX МБ",
                         "%PREFIX", prefix.c_str(), "%NAME", name.c_str(), "%MAX",
                         limit.c_str());
        }
        break;
      }
      case TVarLineWord::Comment:
        UnescapedVarValue(reader_.ReadValueView(position), value);
        var.SetRem(value);
        break;
      case TVarLineWord::In:
        var.SetDirLetter(IsUpperDirLetter(var.DirLetter) ? 'I' : 'i');
        break;
      case TVarLineWord::Out:
        var.SetDirLetter(IsUpperDirLetter(var.DirLetter) ? 'O' : 'o');
        break;
      case TVarLineWord::Menu:
        var.SetDirLetter(ToUpperLetter(var.DirLetter));
        break;
      case TVarLineWord::Run:
        run = true;
        break;
      case TVarLineWord::Hide:
        var.Visibility = 2;
        break;
      case TVarLineWord::Multi:
        var.MultiMark = 1;
        break;
      case TVarLineWord::ShowRem:
        var.ShowRemMark = 1;
        break;
      case TVarLineWord::OneIndex:
        if (!var.SetOneIndexMark()) {
          const std::string text(word);
          reader_.ErrorF("OneIndexBadType",
                         u"%PREFIX: модификатор \"%NAME\" разрешен только для матриц",
                         "%PREFIX", prefix.c_str(), "%NAME", text.c_str());
        }
        break;
      case TVarLineWord::Other: {
        const std::string text(word);
        reader_.ErrorF("BadWordInVars",
                       u"%PREFIX: неизвестное слово в описании переменных: \"%NAME\"",
                       "%PREFIX", prefix.c_str(), "%NAME", text.c_str());
        position = reader_.LineChars() + reader_.Line().size();
        return true;
      }
    }
  }
  var.SetFlagByte(run ? 1 : 2);
  if (!var.IsInput()) var.MultiMark = 2;
  if (!var.Rem) var.ShowRemMark = 2;
  // A hidden one-index array hides its elements in the lists as well (only
  // a one-index array has one index).
  if (var.Visibility != 1 && var.IndexCount() == 1)
    if (auto* array = dynamic_cast<TArrayVar*>(&var); array && array->Element)
      array->Element->Visibility = 2;
  return true;
}

bool TVarTextReader::ReadList(TStructVar& list, const TMessagePrefix& prefix,
                              TStructHolder* holder, const TStringPairs* renames,
                              bool strictEnd) {
  // One layout for the whole list, not one per field.
  list.BeginFieldFill();
  bool ok = true;
  try {
    while (ReadDescription(list, prefix, strictEnd, renames, ok, -1, holder)) {
    }
  } catch (...) {
    list.EndFieldFill(false);
    throw;
  }
  // The first room taken for the list is given back: every block of a
  // scheme holds such a list.
  list.EndFieldFill(true);
  return ok;
}

bool TVarTextReader::ReadDescription(TStructVar& list, const TMessagePrefix& prefix,
                                     bool strict, const TStringPairs* renames, bool& ok,
                                     int32_t insertAt, TStructHolder* holder) {
  if (!reader_.NextLine(true)) {
    if (strict) ok = false;
    return false;
  }
  const char* cursor = nullptr;
  const std::string_view first = reader_.ReadValueView(cursor);
  // The keyword lengths are taken once, not per line.
  static const std::string_view kBegin(Kw_begin), kEnd(Kw_end);
  if (ListWordIs(first, kBegin)) return true;
  if (ListWordIs(first, kEnd)) return false;
  // The type word in lower case, in place: a word longer than the buffer is
  // no type keyword in any case and is passed as it is, to be refused.
  char lowerBuffer[16];
  std::string_view typeWord = first;
  if (first.size() <= sizeof lowerBuffer) {
    for (size_t i = 0; i < first.size(); ++i) lowerBuffer[i] = AsciiLower(first[i]);
    typeWord = std::string_view(lowerBuffer, first.size());
  }

  std::string typeName, letters;
  if (!ParseVarTypeDescr(reader_, typeWord, cursor, renames, &typeName, &letters) ||
      letters.empty()) {
    reader_.ErrorF("BadStructFieldType", u"%PREFIX: ошибка в описании типа поля", "%PREFIX",
                   prefix.c_str());
    return true;
  }
  // Structure types that hold copies of one another grow exponentially when
  // expanded: a field that would make the list hold too many variables is
  // refused before its type is copied (the counts are kept by every
  // structure, so this costs nothing).
  int64_t added = static_cast<int64_t>(letters.size());
  if (letters.back() == '{') {
    const TStructHolder* types = holder ? holder : &SchemeStructTypes;
    if (const TStructVar* type = types->FindByName(typeName))
      added = SaturatingAdd(added, type->ExpandedVarCount());
  }
  if (SaturatingAdd(list.ExpandedVarCount(), added) > MaxExpandedStructVars) {
    const std::string name = list.StructTypeName().empty() ? typeName : list.StructTypeName();
    const std::string limit = std::to_string(MaxExpandedStructVars);
    reader_.ErrorF("StructTooLarge",
                   u"%PREFIX: структура \"%NAME\" содержит больше %MAX переменных", "%PREFIX",
                   prefix.c_str(), "%NAME", name.c_str(), "%MAX", limit.c_str());
    ok = false;  // the list is read on to its end, without this field
    return true;
  }
  TVar* var = NewVarOfType(letters.back(), typeName, holder, true);
  for (size_t i = letters.size() - 1; var && i-- > 0;) var = WrapInMatrix(var);
  if (!var) {
    ok = false;
    return false;
  }
  std::unique_ptr<TVar> owned(var);
  if (!ReadLine(*var, cursor, prefix)) return true;
  // The names of a stored list are unique as a rule: the name is looked up
  // in place, and only a clash makes texts.
  var->Name.EnsureUtf8();
  if (list.IndexOfField(var->Name.RawUtf8()) >= 0) {
    const std::string name = var->Name.RawUtf8();
    const std::string unique = list.UniqueFieldName(name);
    if (unique != name) {
      reader_.ErrorF("StructFieldDuplicateName", u"%PREFIX: имя \"%NAME\" используется повторно",
                     "%PREFIX", prefix.c_str(), "%NAME", name.c_str());
      var->Name.SetUtf8(unique);
    }
  }
  list.PlaceReadField(insertAt, owned.release());
  return true;
}
