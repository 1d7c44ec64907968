/*
 * Turns type descriptions from scheme text into letter strings, fills the lists of the type
 * choosers and builds access paths through variable trees. The three functions do not call one
 * another; they share the one-letter type codes, with 'M' for a matrix and '{' for a structure.
 * Chooser lists copy the current display words, so a list filled before these are translated keeps
 * the old ones.
 */
#include "variables/var_type_descriptions.h"

#include "foundation/ascii_case.h"
#include "foundation/shell_services.h"
#include "foundation/string_pairs.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "variables/struct_holder.h"
#include "variables/type_letters.h"
#include "variables/var.h"
#include "variables/var_forms.h"

namespace {

// The word lowered to ASCII lower case into `out` (which keeps its capacity).
std::string_view LowerTypeWord(std::string_view word, std::string& out) {
  out.assign(word.data(), word.size());
  for (char& c : out) c = AsciiLower(c);
  return out;
}

}  // namespace

bool ParseVarTypeDescr(TTextFileStack& reader, std::string_view word, const char*& cursor,
                       const TStringPairs* renames, std::string* structName,
                       std::string* letters) {
  std::string found;
  std::string name;
  std::string lowered;  // the words after the first, lowered
  for (;;) {
    if (word.empty()) return false;
    const char letter = TypeLetterFromKeyword(word);
    if (letter == 0) return false;
    if (letter == 'M') {
      // Hostile texts could nest without end: the variable readers stop too.
      if (static_cast<int32_t>(found.size()) >= MaxVarNesting) return false;
      // The limit counts matrices alone: MaxVarNesting of them still pass, and the element's
      // letter then makes the string one longer.
      found += 'M';
      word = LowerTypeWord(reader.ReadValueView(cursor), lowered);
      continue;
    }
    if (letter == '{') {
      if (LowerTypeWord(reader.ReadValueView(cursor), lowered) != Kw_type) return false;
      name = UnescapeTextValue(reader.ReadValue(cursor));
      // A structure is referred to by its type's name: one without a name
      // would be written as "struct" alone, which no reader takes back.
      if (name.empty()) return false;
    }
    found += letter;
    break;
  }
  // Outputs are written only on success: "matrix matrix struct type Point" gives "MM{" and,
  // without renames, "Point". A failed call leaves both untouched, though the cursor may have
  // moved.
  if (letters) *letters = found;
  if (structName) {
    if (renames) renames->ValueOfKey(name);
    *structName = name;
  }
  return true;
}

void FillVarTypeList(QStringList& list, int32_t flags, const std::string& structName) {
  // The order of these rows is the order of the lines shown, whatever the flag values.
  static const struct {
    int32_t flag;
    char letter;
  } kinds[] = {
      {VarTypeChoiceDouble, 'D'}, {VarTypeChoiceInt, 'I'},     {VarTypeChoiceChar, 'C'},
      {VarTypeChoiceShort, 'H'},  {VarTypeChoiceFloat, 'F'},   {VarTypeChoiceLogical, 'L'},
      {VarTypeChoiceSignal, 'S'}, {VarTypeChoiceString, 'A'},  {VarTypeChoiceRuntime, 'V'},
  };
  list.clear();
  for (const auto& k : kinds)
    if (flags & k.flag) list.append(VarTypeDisplayName(k.letter, false));
  if (flags & VarTypeChoiceMatrix) list.append(VarTypeChooserTexts[0]);
  if (flags & VarTypeChoiceArray) list.append(VarTypeChooserTexts[1]);
  if (flags & VarTypeChoiceStructs) SchemeStructTypes.ListTypesNotUsing(list, structName);
}

std::string VarTreeNodePath(std::span<TVar* const> chain, bool withIndices) {
  std::string path;
  // Each step puts its part in front. For field x of an element of the two-index matrix m, the
  // path grows from ".x" to "[0,0].x" to "m[0,0].x".
  for (size_t i = 0; i < chain.size(); ++i) {
    TVar* var = chain[i];
    if (var == nullptr) break;
    // A null parent counts as none, so the node before it gets its plain name and the walk ends
    // there.
    TVar* parent = i + 1 < chain.size() ? chain[i + 1] : nullptr;
    const char parentLetter = parent ? parent->TypeLetter() : 0;
    if (parentLetter == 'M') {
      const char* indices = !withIndices ? "[]" : parent->IndexCount() == 1 ? "[0]" : "[0,0]";
      path = indices + path;
    } else if (parentLetter == '{') {
      path = "." + var->Name.GetUtf8() + path;
    } else {
      path = var->Name.GetUtf8() + path;
    }
  }
  return path;
}
