#include "generator/template_item_loops.h"

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

#include "foundation/utf_codec.h"
#include "generator/loop_check.h"
#include "generator/model_generator.h"
#include "number_texts.h"
#include "userfuncs/text_words.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

std::string TextToCodeSafe(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '"' || c == '\\' || c == '\n' || c == '\r') c = ' ';
  return out;
}

namespace {

// A user text made safe and trimmed.
std::string SafeTrimmed(const std::string& text) { return textwords::TrimText(TextToCodeSafe(text)); }

const char* Flag(bool value) { return value ? "1" : "0"; }

std::string Decimal(int64_t value) { return std::to_string(value); }

// A decimal integer as the C run time reads one: blanks, a sign, digits.
int32_t CInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  return textwords::LeadingDecimal(text, i);
}

// The placeholders of one item, replaced in the order they were added.
class TItemPlaceholders {
 public:
  explicit TItemPlaceholders(long n) : Number(std::to_string(n)) {}
  void Add(const char* name, std::string value) {
    Pairs.emplace_back("/*" + std::string(name) + Number + "*/", std::move(value));
  }
  void AddPosition(int32_t position, int32_t count) {
    Add("FIRST", Flag(position == 0));
    Add("LAST", Flag(position == count - 1));
    Add("MIDDLE", Flag(position != 0 && position != count - 1));
  }
  std::string Apply(std::string line) const {
    for (const auto& [placeholder, value] : Pairs) {
      for (size_t at = line.find(placeholder); at != std::string::npos;
           at = line.find(placeholder, at + value.size()))
        line.replace(at, placeholder.size(), value);
    }
    return line;
  }

 private:
  std::string Number;
  std::vector<std::pair<std::string, std::string>> Pairs;
};

// A filter clause: "FOR" and pairs of (filter word, name) while the filter
// word is one of `words`.
struct TFilterClause {
  TFilterClause(const std::string& rest, std::initializer_list<const char*> words) {
    for (const char* word : words) Filters.emplace_back(word, TLoopCheck());
    size_t cursor = 0;
    if (textwords::ReadBlankSeparatedWord(rest, cursor) != "FOR") return;
    for (;;) {
      const std::string word = textwords::ReadBlankSeparatedWord(rest, cursor);
      auto it = Filters.begin();
      while (it != Filters.end() && it->first != word) ++it;
      if (it == Filters.end()) return;
      it->second.Active = true;
      it->second.Names << Utf8ToUStr(textwords::ReadBlankSeparatedWord(rest, cursor));
    }
  }
  // Whether filter `i` accepts `value`.
  bool Accepts(size_t i, const std::string& value) const { return Filters[i].second.Accepts(value); }
  std::vector<std::pair<std::string, TLoopCheck>> Filters;
};

// The positions of the range that the filter keeps: every position for
// FOREACH (index -1), the one index otherwise (none when beyond `count`).
template <typename Selects>
std::vector<int32_t> SelectItems(int32_t count, int32_t index, Selects selects) {
  std::vector<int32_t> selected;
  if (index >= 0) {
    if (index < count) selected.push_back(index);
    return selected;
  }
  for (int32_t p = 0; p < count; ++p)
    if (selects(p)) selected.push_back(p);
  return selected;
}

}  // namespace

TTemplateItemLoops::TTemplateItemLoops(TModelGenerator& generator)
    : Generator(generator), Set(generator.Set) {}

namespace {

// Writes the body once per item, the item's placeholders replaced and then
// the markers.
template <typename Fill>
void WriteItems(TModelGenerator& generator, long n, QStringList* out, const QStringList& body,
                const std::vector<int32_t>& items, Fill fill);

}  // namespace

void TTemplateItemLoops::ExpandItemCommand(const TTemplateCommandCall& call, QStringList* out) {
  const std::string& text = call.Arguments;
  size_t cursor = 0;
  const std::string kind = textwords::ReadBlankSeparatedWord(text, cursor);
  int32_t index = -1;
  std::string name;
  if (call.Command == TTemplateCommand::ForOne) {
    index = CInteger(textwords::ReadBlankSeparatedWord(text, cursor));
    if (index < 0) return;
  } else if (call.Command == TTemplateCommand::Count) {
    name = textwords::ReadBlankSeparatedWord(text, cursor);
    if (name.empty()) return;
    out = nullptr;
  }
  const std::string rest = cursor < text.size() ? text.substr(cursor) : std::string();
  const long n = call.Number;
  const QStringList& body = call.Body;
  int32_t count = 0;
  if (kind == "NVAR") count = ExpandVarItems(0, n, out, body, rest, index);
  else if (kind == "IVAR") count = ExpandVarItems(1, n, out, body, rest, index);
  else if (kind == "SVAR") count = ExpandVarItems(2, n, out, body, rest, index);
  else if (kind == "IANDSVAR") count = ExpandVarItems(3, n, out, body, rest, index);
  else if (kind == "SERVIN") count = ExpandServiceInputs(n, out, body, rest, index);
  else if (kind == "OUTMATR") count = ExpandOutTables(n, out, body, rest, index);
  else if (kind == "OUTMATRSET") count = ExpandOutTableSets(n, out, body, rest, index);
  else if (out && kind == "OUTMATR_RESULT") ExpandOutTableResults(n, out, body, rest, index);
  else if (out && kind == "OUTMATRSET_RESULT") ExpandOutTableSetResults(n, out, body, rest, index);
  else if (out && kind == "OUTMATRSET_VAR") ExpandOutTableSetFunctions(n, out, body, rest, index);
  else if (out && kind == "FUNC") ExpandFunctions(n, index, out, body);
  if (call.Command == TTemplateCommand::Count) Generator.SetMacro(name, Decimal(count));
}

int32_t TTemplateItemLoops::ExpandVarItems(int32_t listKind, long n, QStringList* out,
                                           const QStringList& body, const std::string& rest,
                                           int32_t index) {
  const TWv3UserVarList* lists[] = {&Set.NumVars, &Set.SimpleVars, &Set.ServVars,
                                    &Set.InAndServVars};
  if (listKind < 0 || listKind > 3) return 0;
  const TWv3UserVarList& list = *lists[listKind];
  const TFilterClause filter(index < 0 ? rest : std::string(), {"TYPE", "ZPXTYPE"});
  auto storage = [](const TWv3UserVar& v) { return v.Type == 'V' || v.Type == 'P' ? "D" : "M"; };
  const std::vector<int32_t> items = SelectItems(list.Count(), index, [&](int32_t p) {
    const TWv3UserVar& v = *list.At(p);
    return filter.Accepts(0, std::string(1, v.Type)) && filter.Accepts(1, storage(v));
  });
  if (!out) return static_cast<int32_t>(items.size());
  const bool numVars = listKind == 0;
  const int32_t selected = static_cast<int32_t>(items.size());
  WriteItems(Generator, n, out, body, items, [&](int32_t seq, int32_t p, TItemPlaceholders& ph) {
    const TWv3UserVar& v = *list.At(p);
    const bool value = v.Type == 'V';
    ph.Add("NUM", Decimal(p));
    ph.Add("SEQ", Decimal(seq));
    ph.Add("VAR", SafeTrimmed(v.Name));
    ph.AddPosition(seq, selected);
    ph.Add("TYPE", std::string(1, v.Type));
    ph.Add("VAL", value ? SafeTrimmed(v.Value) : std::string());
    ph.Add("CVAL", value ? ValueToCppLiteral(v.Value) : std::string());
    ph.Add("ZPXTYPE", storage(v));
    if (!numVars) return;
    ph.Add("MINVAL", ValueToCppLiteral(v.Min));
    ph.Add("MINVALVAR", Flag(v.MinFromInput));
    ph.Add("MAXVAL", ValueToCppLiteral(v.Max));
    ph.Add("MAXVALVAR", Flag(v.MaxFromInput));
    ph.Add("STEP", ValueToCppLiteral(v.Step));
    ph.Add("STEPVAR", Flag(v.StepFromInput));
    ph.Add("ENDSTEP", ValueToCppLiteral(v.End));
    ph.Add("ENDSTEPVAR", Flag(v.EndFromInput));
    ph.Add("VALVAR", Flag(v.ValueFromInput));
  });
  return selected;
}

int32_t TTemplateItemLoops::ExpandServiceInputs(long n, QStringList* out, const QStringList& body,
                                                const std::string& rest, int32_t index) {
  const auto& lists = Set.GeneratorLists;
  const int32_t count = static_cast<int32_t>(lists[0].size());
  auto entry = [&](int list, int32_t k) {
    return k < lists[list].size() ? UStrToUtf8(lists[list][k]) : std::string();
  };
  const TFilterClause filter(index < 0 ? rest : std::string(), {"SUFFIX"});
  const std::vector<int32_t> items =
      SelectItems(count, index, [&](int32_t k) { return filter.Accepts(0, entry(3, k)); });
  if (!out) return static_cast<int32_t>(items.size());
  const int32_t selected = static_cast<int32_t>(items.size());
  WriteItems(Generator, n, out, body, items, [&](int32_t seq, int32_t k, TItemPlaceholders& ph) {
    const std::string suffix = entry(3, k);
    ph.Add("NUM", Decimal(k));
    ph.Add("VAR", SafeTrimmed(entry(0, k)));
    ph.Add("SEQ", Decimal(seq));
    ph.Add("SUFFIX", TextToCodeSafe(suffix));
    ph.Add("SUFFIXUC", UStrToUtf8(Utf8ToUStr(TextToCodeSafe(suffix)).toUpper()));
    ph.Add("VAL", TextToCodeSafe(entry(2, k)));
    ph.Add("CVAL", ValueToCppLiteral(entry(2, k)));
    ph.Add("PARAM", TextToCodeSafe(entry(1, k)));
    ph.AddPosition(seq, selected);
  });
  return selected;
}

int32_t TTemplateItemLoops::ExpandOutTables(long n, QStringList* out, const QStringList& body,
                                            const std::string& rest, int32_t index) {
  const TWv3OutTableFunctionsList& tables = Set.OutTables;
  const TFilterClause filter(index < 0 ? rest : std::string(), {"TYPE", "NARGS"});
  const std::vector<int32_t> items = SelectItems(tables.Count(), index, [&](int32_t p) {
    const TWv3OutTableFunction& f = *tables.At(p);
    return filter.Accepts(0, f.TypeName) && filter.Accepts(1, f.TwoArgs ? "2" : "1");
  });
  if (!out) return static_cast<int32_t>(items.size());
  const int32_t selected = static_cast<int32_t>(items.size());
  WriteItems(Generator, n, out, body, items, [&](int32_t seq, int32_t p, TItemPlaceholders& ph) {
    const TWv3OutTableFunction& f = *tables.At(p);
    std::string result = f.TwoArgs ? SafeTrimmed(f.Value) : std::string();
    if (result.empty() || result[0] == '%') result = "Wv3_ERROR()";
    ph.Add("NUM", Decimal(p));
    ph.Add("SEQ", Decimal(seq));
    ph.Add("VAR", SafeTrimmed(f.Name + "_func"));
    ph.Add("TYPE", TextToCodeSafe(f.TypeName));
    ph.Add("NARGS", f.TwoArgs ? "2" : "1");
    ph.Add("FIRSTARG", TextToCodeSafe(f.Arg1));
    ph.Add("SECONDARG", TextToCodeSafe(f.Arg2));
    ph.Add("FIRSTARGPARAM", Decimal(f.Arg1Index));
    ph.Add("SECONDARGPARAM", Decimal(f.Arg2Index));
    ph.Add("ARGTRANSP", Flag(f.Arg2Index < f.Arg1Index));
    ph.Add("NRES", Decimal(f.TwoArgs ? 1 : f.Results.size()));
    ph.Add("RESULT", result);
    ph.Add("SET", Decimal(f.SetIndex));
    ph.AddPosition(seq, selected);
  });
  return selected;
}

int32_t TTemplateItemLoops::ExpandOutTableSets(long n, QStringList* out, const QStringList& body,
                                               const std::string& rest, int32_t index) {
  const TWv3OutTableFuncSets& sets = Set.OutTableFuncSets;
  const TFilterClause filter(index < 0 ? rest : std::string(), {"TYPE", "NARGS"});
  const std::vector<int32_t> items = SelectItems(sets.Count(), index, [&](int32_t p) {
    const TWv3OutTableSameArgFunctions& s = *sets.At(p);
    return filter.Accepts(0, s.TypeName) && filter.Accepts(1, s.TwoArgs ? "2" : "1");
  });
  if (!out) return static_cast<int32_t>(items.size());
  auto argName = [&](int32_t i) {
    return i >= 0 && i < Set.NumVars.Count() ? TextToCodeSafe(Set.NumVars.At(i)->Name)
                                             : std::string();
  };
  const int32_t selected = static_cast<int32_t>(items.size());
  WriteItems(Generator, n, out, body, items, [&](int32_t seq, int32_t p, TItemPlaceholders& ph) {
    const TWv3OutTableSameArgFunctions& s = *sets.At(p);
    ph.Add("NUM", Decimal(p));
    ph.Add("SEQ", Decimal(seq));
    ph.Add("TYPE", TextToCodeSafe(s.TypeName));
    ph.Add("NARGS", s.TwoArgs ? "2" : "1");
    ph.Add("FIRSTARG", argName(s.Arg1Index));
    ph.Add("SECONDARG", s.TwoArgs ? argName(s.Arg2Index) : std::string());
    ph.Add("FIRSTARGPARAM", Decimal(s.Arg1Index));
    ph.Add("SECONDARGPARAM", Decimal(s.Arg2Index));
    ph.Add("NRES", Decimal(s.ResultIndices.Count));
    ph.Add("NFUNC", Decimal(s.FunctionIndices.Count));
    ph.AddPosition(seq, selected);
  });
  return selected;
}

namespace {

// The position word that names the table function or set of a loop; -1
// outside the list.
int32_t OwnIndex(const std::string& rest, int32_t count) {
  size_t cursor = 0;
  const int32_t position = CInteger(textwords::ReadBlankSeparatedWord(rest, cursor));
  return position >= 0 && position < count ? position : -1;
}

// Every position of 0..count-1, or the one index.
std::vector<int32_t> PositionRange(int32_t count, int32_t index) {
  return SelectItems(count, index, [](int32_t) { return true; });
}

}  // namespace

void TTemplateItemLoops::ExpandOutTableResults(long n, QStringList* out, const QStringList& body,
                                               const std::string& rest, int32_t index) {
  const int32_t position = OwnIndex(rest, Set.OutTables.Count());
  if (position < 0) return;
  const TWv3OutTableFunction& f = *Set.OutTables.At(position);
  const int32_t count = f.TwoArgs ? 1 : static_cast<int32_t>(f.Results.size());
  WriteItems(Generator, n, out, body, PositionRange(count, index),
             [&](int32_t, int32_t i, TItemPlaceholders& ph) {
               std::string result = SafeTrimmed(f.TwoArgs ? f.Value : UStrToUtf8(f.Results[i]));
               if (!result.empty() && result[0] == '%') result = "Wv3_ERROR()";
               ph.Add("NUM", Decimal(i));
               ph.Add("RESULT", result);
               ph.Add("PARAM", TextToCodeSafe(f.ResultIndexText(i)));
               ph.AddPosition(i, count);
             });
}

void TTemplateItemLoops::ExpandOutTableSetResults(long n, QStringList* out,
                                                  const QStringList& body, const std::string& rest,
                                                  int32_t index) {
  const int32_t position = OwnIndex(rest, Set.OutTableFuncSets.Count());
  if (position < 0) return;
  const TIntArray& entries = Set.OutTableFuncSets.At(position)->ResultIndices;
  const int32_t count = entries.Count;
  WriteItems(Generator, n, out, body, PositionRange(count, index),
             [&](int32_t, int32_t i, TItemPlaceholders& ph) {
               ph.Add("NUM", Decimal(i));
               ph.Add("RESULT", SafeTrimmed(Set.ArgumentName(entries.Items[i])));
               ph.Add("PARAM", Decimal(entries.Items[i]));
               ph.AddPosition(i, count);
             });
}

void TTemplateItemLoops::ExpandOutTableSetFunctions(long n, QStringList* out,
                                                    const QStringList& body,
                                                    const std::string& rest, int32_t index) {
  const int32_t position = OwnIndex(rest, Set.OutTableFuncSets.Count());
  if (position < 0) return;
  const TIntArray& entries = Set.OutTableFuncSets.At(position)->FunctionIndices;
  const int32_t count = entries.Count;
  WriteItems(Generator, n, out, body, PositionRange(count, index),
             [&](int32_t, int32_t i, TItemPlaceholders& ph) {
               const int32_t entry = entries.Items[i];
               const bool table = entry >= 0 && entry < Set.OutTables.Count();
               ph.Add("NUM", Decimal(i));
               ph.Add("VAR", table ? SafeTrimmed(Set.OutTables.At(entry)->Name + "_func")
                                   : std::string());
               ph.Add("PARAM", Decimal(entry));
               ph.AddPosition(i, count);
             });
}

void TTemplateItemLoops::ExpandFunctions(long n, int32_t index, QStringList* out,
                                         const QStringList& body) {
  const int32_t count = Set.UserFunctions.Count();
  WriteItems(Generator, n, out, body, PositionRange(count, index),
             [&](int32_t, int32_t i, TItemPlaceholders& ph) {
               const TWv3UserFunction& f = *Set.UserFunctions.At(i);
               std::string connVar = SafeTrimmed(f.ConnVar);
               if (connVar.empty()) connVar = SafeTrimmed(f.AltConnVar);
               ph.Add("NUM", Decimal(i));
               ph.Add("VAR", SafeTrimmed(f.ResultVar));
               ph.Add("RETURNTYPE", std::string(1, f.ReturnType));
               ph.Add("CONNVAR", connVar);
               ph.Add("TITLE", TextToCodeSafe(f.Title));
               ph.AddPosition(i, count);
             });
}

namespace {

template <typename Fill>
void WriteItems(TModelGenerator& generator, long n, QStringList* out, const QStringList& body,
                const std::vector<int32_t>& items, Fill fill) {
  if (!out) return;
  int32_t seq = 0;
  for (int32_t item : items) {
    TItemPlaceholders placeholders(n);
    fill(seq++, item, placeholders);
    for (const QString& line : body) {
      if (generator.LimitReached()) return;
      generator.EmitReplaced(*out, placeholders.Apply(UStrToUtf8(line)));
    }
  }
}

}  // namespace

}  // namespace wv3
