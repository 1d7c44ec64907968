#pragma once
// A light single-pass scanner over C text (function bodies and the
// expressions built over transferred functions). It knows blanks, both
// comment forms, double-quoted strings, word boundaries, the qualifiers "."
// and "::" and parenthesis nesting, nothing more. On that it finds names,
// replaces them, and rewrites calls of listed functions so that their
// arguments come in the order of the functions' parameters (matched by
// position or by "name = value"); a parameter a call leaves out becomes
// `Wv3_ORIGPARAM(<its default text>)`.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wv3 {

// One node of the output a rewriting scan builds: a slice of the scanned
// text or a text of its own, followed by the output of its children.
class TTextBlock {
 public:
  TTextBlock() = default;
  TTextBlock(const TTextBlock&) = delete;
  TTextBlock& operator=(const TTextBlock&) = delete;

  // A new last child of `parent` (null without one): a slice (a length of 0 or less runs to the
  // terminating zero; a null start or an empty slice gives an empty own
  // text) or a copy of `text`.
  static TTextBlock* AddSlice(TTextBlock* parent, const char* start, int32_t length);
  static TTextBlock* AddText(TTextBlock* parent, const std::string& text);
  void DeleteChildren() { Children.clear(); }
  // The children's contents, each followed by that child's own output.
  std::string GetText() const;

  uint8_t Kind = 0;  // 1: slice, 0: own text
  const char* SliceStart = nullptr;
  int32_t SliceLength = 0;
  std::string Text;

 private:
  void AppendOutput(std::string& out) const;
  std::vector<std::unique_ptr<TTextBlock>> Children;
};

struct TCIdentParameter {
  std::string Name;
  std::string Value;  // the default text, replaced by a call's argument
  int32_t Index = 0;  // the argument position it takes in a positional call
  char Kind = 0;      // carried for the caller
  char Type = 'D';    // carried for the caller
  std::string Extra;  // carried for the caller
  bool Defaulted = true;
};
using TCIdentParamList = std::vector<std::unique_ptr<TCIdentParameter>>;
// The place that holds a parameter list (null while there is none).
using TCIdentParamHolder = std::unique_ptr<TCIdentParamList>;

TCIdentParameter* AddCTextItem(TCIdentParamHolder& holder);
TCIdentParameter* AddCTextItemNamed(TCIdentParamHolder& holder, const std::string& text);
struct TCIdent;
// The destination's items replaced by copies of the source's parameters
// (every copy defaulted).
void CopyCTextItems(TCIdentParamHolder& destination, const TCIdent& source);
TCIdentParameter* FindCTextItemByName(const TCIdentParamHolder& holder, const std::string& name,
                                      int32_t* position = nullptr);
TCIdentParameter* FindCTextItemByIndex(const TCIdentParamHolder& holder, int32_t index,
                                       int32_t* position = nullptr);
void FreeCTextItems(TCIdentParamHolder& holder);

struct TCIdent {
  TCIdentParamHolder Params;
  std::string Name;
  std::string Replacement;
  int32_t NameLength = 0;
};

class TCIdentList {
 public:
  // A new identifier at the end (its first byte joins FirstChars) for the
  // caller to complete.
  TCIdent* Add(const std::string& name);
  void Clear();
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  TCIdent* At(int32_t i) const { return Items[static_cast<size_t>(i)].get(); }

  std::string FirstChars;

 private:
  std::vector<std::unique_ptr<TCIdent>> Items;
};

// The qualifier rule (the low four bits of a mode): 0 counts only a name
// after "::"; 1 a name not after "." or "::"; 2 and above every name.
enum : int32_t { kCQualifiedOnly = 0, kCUnqualified = 1, kCAnyQualifier = 2 };

// True when `name` occurs in `text` under the rule.
bool ScanCTextForIdent(const std::string& text, const std::string& name, int32_t rule);
// Replaces every occurrence of `oldName`; true when one was replaced (the
// text then rewritten). False at once when the old name equals the new text.
bool ReplaceCIdentifier(std::string& text, const std::string& newText,
                        const std::string& oldName, int32_t rule);
// Rewrites every call of a listed function to the order of its
// parameters, each parameter taking the argument at its Index. True when a
// call was rewritten; on any failure the text is left unchanged.
bool RemapCCallArguments(std::string& text, const TCIdentList& idents, int32_t rule);
// Rewrites every call of a listed function with named arguments (a bare
// name becoming a call with every default) and collects the calls in
// `found` (outer calls first). True when the scan completed; the text is
// unchanged on failure.
bool RewriteCText(std::string& text, TCIdentList& found, const TCIdentList& idents, int32_t rule);

// Letters, digits and "_", not empty, not starting with a digit.
bool IsCIdentifierText(const std::string& text);

}  // namespace wv3
