// The user texts of the Wv3 model library as blocks, templates and other
// running copies hand them over: a variable list section with its variable
// lines, a user function in the function form, the user functions of a set
// form, an output-table section, and C text over which names are replaced
// and calls rewritten. Every text read is written, read back and written
// again to the same lines; the C rewrites leave a text unchanged when they
// fail.
//
// Input: a mode byte, a flags byte, then the text (lines split at LF).

#include <QStringList>
#include <string>

#include "foundation/utf_codec.h"
#include "fuzz_support.h"
#include "userfuncs/c_text_processor.h"
#include "userfuncs/out_table_func_sets.h"
#include "userfuncs/out_table_functions.h"
#include "userfuncs/user_functions_set.h"
#include "userfuncs/user_var_list.h"

namespace {

std::string JoinedLines(const QStringList& lines) { return UStrToUtf8(lines.join(u'\n')); }

// The text is cut at each LF and the piece after the last one is kept too, so the result is never
// empty: "" gives one empty line and "a\n" gives "a" and "".
QStringList SplitLines(const std::string& text) {
  QStringList lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    lines << Utf8ToUStr(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

// Bits of flags: 1 sets Simple, 2 KeepOffered, 4 the list's Flags, 8 the last argument of the
// first ReadSection. That read may fail on arbitrary input, so its result is not checked; whatever
// the list then holds must survive write, read and write.
void FuzzVarSection(const QStringList& lines, uint8_t flags) {
  wv3::TWv3UserVarList list;
  list.Simple = (flags & 1) != 0;
  list.KeepOffered = (flags & 2) != 0;
  list.Flags = (flags >> 2) & 1;
  int32_t index = 0;
  list.ReadSection(lines, index, true, (flags & 8) != 0);
  FUZZ_CHECK(index <= lines.size());
  QStringList written;
  list.WriteSection(written);
  // The closing line is added here so that the second read has an end to find; the check against
  // written.size() counts it as consumed.
  written << QStringLiteral(" }");
  wv3::TWv3UserVarList back;
  // The second list needs the same Simple and KeepOffered as the first. Flags is not copied, so as
  // far as it shapes the written lines it has to come back from the text.
  back.Simple = list.Simple;
  back.KeepOffered = list.KeepOffered;
  index = 0;
  FUZZ_CHECK(back.ReadSection(written, index, true, false));
  FUZZ_CHECK(index == written.size());
  QStringList again;
  back.WriteSection(again);
  again << QStringLiteral(" }");
  FuzzCheckRewrite(JoinedLines(written), JoinedLines(again), "variable section");

  // Cell texts are computed for each row and column code and thrown away; the calls only have to
  // get through whatever values the input gave.
  for (int32_t row = 0; row < list.Count(); ++row)
    for (char code : std::string("1INTVPXDSMQ"))
      wv3::VarCellText(*list.At(row), code, list.Count(), row, list.Flags);
  QStringList names, positions, defaults, suffixes;
  list.ListInputParts(names, positions, defaults, suffixes);
  FUZZ_CHECK(names.size() == defaults.size() && names.size() == suffixes.size());
  // At(0) needs a row, hence the test for an empty list.
  if (list.Count() > 0) list.MakeUniqueVarName(list.At(0)->Name, &names, &back);
  wv3::TWv3UserVarList lineVars;
  // The raw lines also go straight to the line reader, one by one and without a section around
  // them, into one growing list.
  for (const QString& line : lines) lineVars.ReadVarLine(UStrToUtf8(line));
}

// Only the second read must succeed and reach the end of its lines, because its text comes from
// WriteText and not from the input.
void FuzzFunctionForm(const QStringList& lines) {
  wv3::TWv3UserFunction function;
  int32_t index = 0;
  function.ReadText(lines, index);
  FUZZ_CHECK(index <= lines.size());
  QStringList written;
  function.WriteText(&written);
  wv3::TWv3UserFunction back;
  index = 0;
  FUZZ_CHECK(back.ReadText(written, index));
  FUZZ_CHECK(index == written.size());
  QStringList again;
  back.WriteText(&again);
  FuzzCheckRewrite(JoinedLines(written), JoinedLines(again), "function form");
  back.HasNonDoubleParts();
  // The renaming and remapping below change the function, so they come after the comparison of the
  // two written forms.
  back.RenameFunction("f", "g");
  if (back.InnerCount() > 0) {
    wv3::TWv3UserVarList rows;
    rows.AddNewVar()->Order = 1;
    rows.AddNewVar()->Order = -1;
    back.RemapInnerCalls(back.InnerAt(0)->Name, &rows);
  }
}

// Bit 1 of flags sets Multiple and bit 2 is the last argument of the first ReadFromText.
void FuzzSetForm(const QStringList& lines, uint8_t flags) {
  wv3::TWv3UserFunctionsSet set;
  set.Multiple = (flags & 1) != 0;
  int32_t index = 0;
  set.ReadFromText(lines, index, (flags & 2) != 0);
  FUZZ_CHECK(index <= lines.size());
  // Function indexes start at 0, so a set whose highest index is kMaxUserFunctionIndex holds one
  // function more than that number.
  FUZZ_CHECK(set.Count() <= wv3::kMaxUserFunctionIndex + 1);
  QStringList written;
  set.WriteText(written);
  written << QStringLiteral("}");
  wv3::TWv3UserFunctionsSet back;
  // The set is read back with Multiple on whatever the first set used, so the same count is
  // expected from both kinds of set.
  back.Multiple = true;
  index = 0;
  FUZZ_CHECK(back.ReadFromText(written, index, true));
  FUZZ_CHECK(back.Count() == set.Count());
  QStringList again;
  back.WriteText(again);
  again << QStringLiteral("}");
  FuzzCheckRewrite(JoinedLines(written), JoinedLines(again), "set form");
  for (int32_t i = 0; i < set.Count(); ++i) {
    // An index below i passes as well: when two functions share a reference text, the lookup may
    // stop at the earlier one.
    FUZZ_CHECK(set.FindByRef(set.RefTextAt(i)) <= i);
    set.RefOfDisplayName(set.DisplayName(i));
    set.At(i)->ListCaption(i);
  }
}

// The fixed variables x, y and i and a function with the result r give the table text some names
// it can refer to.
void FuzzOutTables(const QStringList& lines, uint8_t flags) {
  wv3::TWv3UserVarList nVars, iVars;
  nVars.AddNewVar()->Name = "x";
  nVars.AddNewVar()->Name = "y";
  iVars.AddNewVar()->Name = "i";
  wv3::TWv3UserFunctionsSet functions;
  functions.AddNew()->ResultVar = "r";
  // The owner holds plain pointers to these locals. Both reads and ResolveIndices get the same
  // owner, so names are looked up among the same variables and functions.
  const wv3::TOutTableOwner owner{&nVars, &iVars, &functions};
  wv3::TWv3OutTableFunctionsList list;
  int32_t index = 0;
  list.ReadText(lines, index, &owner, true, (flags & 1) != 0);
  FUZZ_CHECK(index <= lines.size());
  QStringList written;
  list.WriteText(written);
  written << QStringLiteral("}");
  wv3::TWv3OutTableFunctionsList back;
  index = 0;
  FUZZ_CHECK(back.ReadText(written, index, &owner, true, false));
  FUZZ_CHECK(back.Count() == list.Count());
  QStringList again;
  back.WriteText(again);
  again << QStringLiteral("}");
  FuzzCheckRewrite(JoinedLines(written), JoinedLines(again), "output tables");

  wv3::TWv3OutTableFuncSets sets;
  for (int32_t i = 0; i < list.Count(); ++i) {
    wv3::TWv3OutTableFunction& function = *list.At(i);
    for (char letter : std::string("NTARZ")) {
      int32_t alignment = 0;
      function.ColumnText(letter, &alignment, &functions, (flags & 2) != 0, list);
    }
    // The function is a reference into the list, so its indexes are resolved in place before it is
    // handed to the sets.
    list.ResolveIndices(function, owner);
    FUZZ_CHECK(sets.Add(function, i) < sets.Count());
  }
  // Removing a name may change the list, so it waits until the comparison and the sets are done.
  list.RemoveName("x");
}

// The two low bits of flags give the rule, 0 to 3; bit 4 chooses the replacement of f and bit 8
// gives f a second parameter.
void FuzzCText(const std::string& text, uint8_t flags) {
  const int32_t rule = flags & 3;
  // A name to look for: the first word of the text.
  size_t end = 0;
  while (end < text.size() && end < 16 && text[end] != ' ' && text[end] != 0) ++end;
  // The name ends at a blank, a NUL or after 16 bytes: "abc def" gives "abc", while " abc" gives
  // an empty name.
  const std::string name = text.substr(0, end);
  const bool found = wv3::ScanCTextForIdent(text, name, rule);
  std::string replaced = text;
  const bool any = wv3::ReplaceCIdentifier(replaced, "Wv3Z", name, rule);
  // A replacement is reported exactly when the scan found the name, except for Wv3Z itself, where
  // the new name equals the old one.
  FUZZ_CHECK(any == (found && name != "Wv3Z"));
  if (!any) FUZZ_CHECK(replaced == text);
  // That the name is gone afterwards is only required from rule kCAnyQualifier up, and only for a
  // name that is a C identifier.
  if (any && rule >= wv3::kCAnyQualifier && wv3::IsCIdentifierText(name))
    FUZZ_CHECK(!wv3::ScanCTextForIdent(replaced, name, rule));

  wv3::TCIdentList idents;
  wv3::TCIdent* f = idents.Add("f");
  f->Replacement = (flags & 4) ? "F" : "";
  wv3::AddCTextItemNamed(f->Params, "x");
  if (flags & 8) wv3::AddCTextItemNamed(f->Params, "y")->Index = 0;
  // The name comes from the input and may be "f" too, so the list can be given the same name
  // twice.
  wv3::TCIdent* g = idents.Add(name);
  wv3::AddCTextItemNamed(g->Params, "p");
  // The rewrites get the text up to its first NUL; without one, find returns npos and substr keeps
  // it all.
  std::string rewritten = text.substr(0, text.find('\0'));
  const std::string before = rewritten;
  wv3::TCIdentList calls;
  if (!wv3::RewriteCText(rewritten, calls, idents, rule)) FUZZ_CHECK(rewritten == before);
  // Remapping starts again from the text before the rewrite, so its check does not depend on what
  // RewriteCText did.
  std::string remapped = before;
  if (!wv3::RemapCCallArguments(remapped, idents, rule)) FUZZ_CHECK(remapped == before);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const uint8_t flags = in.Byte();
  const std::string text = in.Rest();
  // The remainder lets any mode byte choose a reader: 7 gives 2, the set form, and 9 gives 4, the
  // C text.
  switch (mode % 5) {
    case 0: FuzzVarSection(SplitLines(text), flags); break;
    case 1: FuzzFunctionForm(SplitLines(text)); break;
    case 2: FuzzSetForm(SplitLines(text), flags); break;
    case 3: FuzzOutTables(SplitLines(text), flags); break;
    default: FuzzCText(text, flags); break;
  }
  return 0;
}
