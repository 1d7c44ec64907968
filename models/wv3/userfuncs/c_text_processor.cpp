/*
 * Finds listed C identifiers in a text and replaces them, remaps the arguments of their calls, or
 * expands them into calls with defaults. The public functions near the end choose the operation
 * and a rule on the preceding character, then run ProcessCText, which steps through the text with
 * TCTextScan. Output is a tree of TTextBlock nodes, slices of the source mixed with new texts,
 * which GetText flattens. The slices point into the scanned string, so it must stay unchanged
 * until GetText has built the result.
 */
#include "userfuncs/c_text_processor.h"

#include <cstring>

namespace wv3 {

// The block keeps the pointer and copies no characters, so the source must outlive it. Without a
// parent the block is dropped and null returned.
TTextBlock* TTextBlock::AddSlice(TTextBlock* parent, const char* start, int32_t length) {
  auto block = std::make_unique<TTextBlock>();
  // A length of 0 or less means everything up to the terminating zero.
  if (start && length <= 0) length = static_cast<int32_t>(std::strlen(start));
  if (start && length > 0) {
    block->Kind = 1;
    block->SliceStart = start;
    block->SliceLength = length;
  }
  if (!parent) return nullptr;
  // The list holds owning pointers, so the returned block stays at its address when the list
  // grows.
  parent->Children.push_back(std::move(block));
  return parent->Children.back().get();
}

TTextBlock* TTextBlock::AddText(TTextBlock* parent, const std::string& text) {
  auto block = std::make_unique<TTextBlock>();
  block->Text = text;
  if (!parent) return nullptr;
  parent->Children.push_back(std::move(block));
  return parent->Children.back().get();
}

// Each child's own text comes before that of its children, so an argument list added under a
// call's name follows the name. The starting block's own text is not part of the output.
void TTextBlock::AppendOutput(std::string& out) const {
  for (const auto& child : Children) {
    if (child->Kind == 1) out.append(child->SliceStart, static_cast<size_t>(child->SliceLength));
    else out += child->Text;
    child->AppendOutput(out);
  }
}

std::string TTextBlock::GetText() const {
  std::string out;
  AppendOutput(out);
  return out;
}

TCIdentParameter* AddCTextItem(TCIdentParamHolder& holder) {
  if (!holder) holder = std::make_unique<TCIdentParamList>();
  auto item = std::make_unique<TCIdentParameter>();
  // Items are numbered from 0 in the order they are added; CopyCTextItems overwrites the number
  // with that of its source.
  item->Index = static_cast<int32_t>(holder->size());
  holder->push_back(std::move(item));
  return holder->back().get();
}

TCIdentParameter* AddCTextItemNamed(TCIdentParamHolder& holder, const std::string& text) {
  TCIdentParameter* item = AddCTextItem(holder);
  item->Value = text;
  item->Name = text;
  return item;
}

// A source without parameters leaves the destination empty, or null if it was null.
void CopyCTextItems(TCIdentParamHolder& destination, const TCIdent& source) {
  if (destination) destination->clear();
  if (!source.Params) return;
  for (const auto& from : *source.Params) {
    TCIdentParameter* to = AddCTextItem(destination);
    to->Name = from->Name;
    to->Index = from->Index;
    to->Value = from->Value;
    to->Kind = from->Kind;
    to->Type = from->Type;
    to->Extra = from->Extra;
    // Stays set until ParseArguments stores an argument of the call in the item.
    to->Defaulted = true;
  }
}

TCIdentParameter* FindCTextItemByName(const TCIdentParamHolder& holder, const std::string& name,
                                      int32_t* position) {
  if (holder) {
    for (size_t i = 0; i < holder->size(); ++i) {
      if ((*holder)[i]->Name == name) {
        if (position) *position = static_cast<int32_t>(i);
        return (*holder)[i].get();
      }
    }
  }
  if (position) *position = -1;
  return nullptr;
}

TCIdentParameter* FindCTextItemByIndex(const TCIdentParamHolder& holder, int32_t index,
                                       int32_t* position) {
  if (holder) {
    for (size_t i = 0; i < holder->size(); ++i) {
      if ((*holder)[i]->Index == index) {
        if (position) *position = static_cast<int32_t>(i);
        return (*holder)[i].get();
      }
    }
  }
  if (position) *position = -1;
  return nullptr;
}

void FreeCTextItems(TCIdentParamHolder& holder) { holder.reset(); }

// NameLength and FirstChars are worked out here only, so changing an item's Name afterwards would
// leave MatchAt with stale values.
TCIdent* TCIdentList::Add(const std::string& name) {
  auto ident = std::make_unique<TCIdent>();
  ident->Name = name;
  ident->NameLength = static_cast<int32_t>(name.size());
  if (!name.empty()) FirstChars += name[0];
  Items.push_back(std::move(ident));
  return Items.back().get();
}

void TCIdentList::Clear() {
  Items.clear();
  FirstChars.clear();
}

namespace {

bool IsCWordByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsCTextBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A mode is an operation in bits 4 and 5 plus a rule in the low four bits: 0x31 is a rewrite under
// rule 1.
enum : int32_t {
  kCTextFind = 0x00,
  kCTextReplace = 0x10,
  kCTextRemap = 0x20,
  kCTextRewrite = 0x30,
  kCTextOperationMask = 0x30,
  kCTextRuleMask = 0x0F,
};

// The state of one scan over one zero-terminated text.
struct TCTextScan {
  const char* Text = "";
  // The last significant byte passed before Pos; blanks and comments do not change it, so a
  // qualifier still counts across them.
  char PrevChar = 0;
  // -1 means not started; the first Next() then looks at byte 0 instead of stepping past a byte.
  int32_t Pos = -1;
  const TCIdentList* Idents = nullptr;
  TTextBlock* Output = nullptr;
  TCIdentList* Found = nullptr;

  // The next significant byte (0 at the end), skipping blanks, comments
  // and strings; Pos on it.
  char Next() {
    int32_t p;
    if (Pos < 0) {
      p = 0;
      PrevChar = 0;
    } else {
      const char at = Text[Pos];
      if (at == 0) return 0;
      // PrevChar is ":" only after the second colon of "::".
      PrevChar = (at == ':' && (Pos == 0 || Text[Pos - 1] != ':')) ? 0 : at;
      p = Pos + 1;
    }
    for (;;) {
      const char c = Text[p];
      if (c == 0) break;
      if (IsCTextBlank(c)) {
        ++p;
      } else if (c == '/' && Text[p + 1] == '/') {
        p += 2;
        while (Text[p] && Text[p] != '\r' && Text[p] != '\n') ++p;
      } else if (c == '/' && Text[p + 1] == '*') {
        // A comment that is never closed runs to the end of the text.
        const char* close = std::strstr(Text + p + 2, "*/");
        p = close ? static_cast<int32_t>(close - Text) + 2
                  : p + static_cast<int32_t>(std::strlen(Text + p));
      } else if (c == '"') {
        // A skipped string leaves a quote as the preceding character, and a quote mark right after
        // a backslash does not end it.
        PrevChar = '"';
        ++p;
        while (Text[p] && !(Text[p] == '"' && Text[p - 1] != '\\')) ++p;
        if (Text[p] == '"') ++p;
      } else {
        break;
      }
    }
    Pos = p;
    return Text[p];
  }

  // The listed identifier that starts at Pos, if any.
  const TCIdent* MatchAt() const {
    const char first = Text[Pos];
    // A quick rejection that avoids comparing every listed name at each word.
    if (Idents->FirstChars.find(first) == std::string::npos) return nullptr;
    for (int32_t i = 0; i < Idents->Count(); ++i) {
      const TCIdent* ident = Idents->At(i);
      if (ident->NameLength == 0) continue;
      // The comparison stops at the text's end, so the byte looked at after a match is at most the
      // terminating zero. That byte keeps "foo" from matching in "foobar"; ProcessCText has
      // already checked the byte before.
      if (std::strncmp(Text + Pos, ident->Name.c_str(), static_cast<size_t>(ident->NameLength)))
        continue;
      if (!IsCWordByte(Text[Pos + ident->NameLength])) return ident;
    }
    return nullptr;
  }

  // Rule 0 takes only names after "::", rule 1 only names after neither "." nor "::", and other
  // rules take every name. In "a ? b : c" the single colon is recorded as 0, so c passes rule 1.
  bool RuleAccepts(int32_t rule) const {
    if (rule == 0) return PrevChar == ':';
    if (rule == 1) return PrevChar != '.' && PrevChar != ':';
    return true;
  }

  void SliceTo(int32_t mark, int32_t end) {
    // The test is needed because AddSlice would read a length of 0 as the whole rest of the text.
    if (end > mark) TTextBlock::AddSlice(Output, Text + mark, end - mark);
  }

  bool ParseArguments(TCIdent* call, TTextBlock* block, int32_t mode, int32_t depth);
};

std::string TrimCArgument(const char* from, const char* to) {
  while (from < to && static_cast<unsigned char>(*from) <= ' ') ++from;
  while (to > from && static_cast<unsigned char>(to[-1]) <= ' ') --to;
  return std::string(from, static_cast<size_t>(to - from));
}

// Calls nested deeper than this inside arguments fail the rewrite, so that
// no text runs the scan out of stack.
constexpr int32_t kMaxCCallNesting = 256;

bool ProcessCText(const std::string& text, int32_t mode, const TCIdentList* idents,
                  TTextBlock* output, TCIdentList* found, bool* incomplete, int32_t depth = 0);

// Writes the parameters in list order, wrapping those the call did not give:
// "(a,Wv3_ORIGPARAM(5))" for a given a and a default of 5.
void EmitCArgumentList(const TCIdent& call, TTextBlock* block) {
  std::string out = "(";
  if (call.Params) {
    bool first = true;
    for (const auto& param : *call.Params) {
      if (!first) out += ',';
      first = false;
      if (param->Defaulted) out += "Wv3_ORIGPARAM(" + param->Value + ")";
      else out += param->Value;
    }
  }
  out += ')';
  TTextBlock::AddText(block, out);
}

// Expects Pos on the opening parenthesis and leaves it on the closing one. Arguments are split at
// commas outside nested parentheses; those in strings and comments never show up, as Next skips
// them. False means the text ended early, an argument had no parameter, or a nested scan failed.
bool TCTextScan::ParseArguments(TCIdent* call, TTextBlock* block, int32_t mode, int32_t depth) {
  const int32_t operation = mode & kCTextOperationMask;
  int32_t start = Pos + 1;
  int32_t parens = 0, count = 0;
  for (;;) {
    const char c = Next();
    if (c == 0) return false;
    bool ends = false, last = false;
    if (c == '(') {
      ++parens;
    } else if (c == ')') {
      if (parens == 0) ends = last = true;
      else --parens;
    } else if (c == ',' && parens == 0) {
      ends = true;
    }
    if (!ends) continue;
    std::string argument = TrimCArgument(Text + start, Text + Pos);
    TCIdentParameter* param = nullptr;
    if (operation == kCTextRewrite) {
      const size_t equals = argument.find('=');
      std::string name;
      // "x = 5" names parameter x, while "x==5" does not; for a trailing "=" the byte read is the
      // string's terminating zero.
      if (equals != std::string::npos && argument[equals + 1] != '=')
        name = TrimCArgument(argument.data(), argument.data() + equals);
      if (!name.empty() && IsCIdentifierText(name)) {
        param = FindCTextItemByName(call->Params, name);
        // The new string is built in full before the assignment, so pointing into the old one is
        // fine.
        argument = TrimCArgument(argument.data() + equals + 1, argument.data() + argument.size());
      } else if (call->Params && call->Params->size() == 1) {
        param = call->Params->front().get();
      }
    } else {
      // Matching goes by Index but output by list order, which is how arguments get reordered:
      // with items of Index 1 and 0, (a,b) becomes (b,a).
      param = FindCTextItemByIndex(call->Params, count);
    }
    if (!param) return false;
    ++count;
    param->Value = argument;
    param->Defaulted = false;
    // Calls and names inside the argument are rewritten too.
    TTextBlock root;
    bool argIncomplete = true;
    // The blocks in root point into param->Value, which is replaced only after GetText has made
    // the new string.
    if (ProcessCText(param->Value, mode, Idents, &root, Found, &argIncomplete, depth + 1))
      param->Value = root.GetText();
    if (argIncomplete) return false;
    start = Pos + 1;
    if (last) {
      EmitCArgumentList(*call, block);
      return true;
    }
  }
}

// Returns whether a listed name was accepted; incomplete tells separately whether the scan failed,
// so both must be looked at. It is set at the start and cleared only at the end of the text or at
// the first hit of a find.
bool ProcessCText(const std::string& text, int32_t mode, const TCIdentList* idents,
                  TTextBlock* output, TCIdentList* found, bool* incomplete, int32_t depth) {
  *incomplete = true;
  if (!idents || depth > kMaxCCallNesting) return false;
  TCTextScan scan;
  scan.Text = text.c_str();
  scan.Idents = idents;
  scan.Output = output;
  scan.Found = found;
  const int32_t operation = mode & kCTextOperationMask;
  const int32_t rule = mode & kCTextRuleMask;
  int32_t mark = 0;
  bool any = false;
  for (;;) {
    const char c = scan.Next();
    if (c == 0) {
      // Adds what is left after the last replaced name, or the whole text when there was none.
      if (output && operation != kCTextFind) scan.SliceTo(mark, scan.Pos);
      *incomplete = false;
      return any;
    }
    if (!IsCWordByte(c)) continue;
    // Only the first byte of a word can start a match.
    if (scan.Pos > 0 && IsCWordByte(scan.Text[scan.Pos - 1])) continue;
    const TCIdent* ident = scan.MatchAt();
    if (!ident || !scan.RuleAccepts(rule)) continue;
    any = true;
    const int32_t nameEnd = scan.Pos + ident->NameLength;
    switch (operation) {
      case kCTextFind:
        *incomplete = false;
        return true;
      case kCTextReplace:
        if (!output) return false;
        scan.SliceTo(mark, scan.Pos);
        TTextBlock::AddText(output, ident->Replacement);
        // Replacing foo by bar in "a+foo;" emits "a+" and "bar", sets mark to 5 and Pos to 4, and
        // the tail ";" follows at the end.
        mark = nameEnd;
        scan.Pos = nameEnd - 1;  // resumes after the name, PrevChar its last byte
        break;
      default: {
        if (!output || !found) return false;
        scan.SliceTo(mark, scan.Pos);
        const std::string& callName = ident->Replacement.empty() ? ident->Name : ident->Replacement;
        TTextBlock* block = TTextBlock::AddText(output, callName);
        // The call is recorded before its arguments are read, so it stays in the list even when
        // the scan fails later.
        TCIdent* call = found->Add(callName);
        CopyCTextItems(call->Params, *ident);
        // The record holds the names the other way round: Name is what was written out,
        // Replacement the name found in the text.
        call->Replacement = ident->Name;
        mark = nameEnd;
        scan.Pos = nameEnd - 1;
        const char savedChar = scan.PrevChar;
        const int32_t savedPos = scan.Pos;
        // Looks past blanks and comments for a parenthesis. For a call they are dropped, as mark
        // moves behind the closing one; for a bare name the position is restored and they are
        // kept.
        if (scan.Next() == '(') {
          if (!scan.ParseArguments(call, block, mode, depth)) return false;
          mark = scan.Pos + 1;
        } else if (operation == kCTextRemap) {
          // A remap needs an actual call; a bare name fails the whole text.
          return false;
        } else {
          // A bare name: a call with every default.
          scan.PrevChar = savedChar;
          scan.Pos = savedPos;
          EmitCArgumentList(*call, block);
        }
        break;
      }
    }
  }
}

}  // namespace

// Accepts ASCII letters, digits and underscores, not starting with a digit; an empty text is
// refused.
bool IsCIdentifierText(const std::string& text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
  for (char c : text)
    if (!IsCWordByte(c)) return false;
  return true;
}

bool ScanCTextForIdent(const std::string& text, const std::string& name, int32_t rule) {
  TCIdentList list;
  list.Add(name);
  bool incomplete = true;
  // A find writes no output, so it needs neither a block tree nor a list of calls.
  return ProcessCText(text, kCTextFind | (rule & kCTextRuleMask), &list, nullptr, nullptr,
                      &incomplete);
}

bool ReplaceCIdentifier(std::string& text, const std::string& newText,
                        const std::string& oldName, int32_t rule) {
  // Equal names return false without a scan, the same answer as when the name does not occur.
  if (oldName == newText) return false;
  TCIdentList list;
  list.Add(oldName)->Replacement = newText;
  TTextBlock root;
  bool incomplete = true;
  if (!ProcessCText(text, kCTextReplace | (rule & kCTextRuleMask), &list, &root, nullptr,
                    &incomplete))
    return false;
  text = root.GetText();
  return true;
}

bool RemapCCallArguments(std::string& text, const TCIdentList& idents, int32_t rule) {
  TCIdentList found;
  TTextBlock root;
  bool incomplete = true;
  const bool any = ProcessCText(text, kCTextRemap | (rule & kCTextRuleMask), &idents, &root,
                                &found, &incomplete);
  // False covers both no match and a failed scan; the text is unchanged in either case.
  if (!any || incomplete) return false;
  text = root.GetText();
  return true;
}

// Unlike RemapCCallArguments this returns true when no name matched. On failure the text is
// unchanged, but found may already have gained entries.
bool RewriteCText(std::string& text, TCIdentList& found, const TCIdentList& idents, int32_t rule) {
  TTextBlock root;
  bool incomplete = true;
  ProcessCText(text, kCTextRewrite | (rule & kCTextRuleMask), &idents, &root, &found, &incomplete);
  if (incomplete) return false;
  text = root.GetText();
  return true;
}

}  // namespace wv3
