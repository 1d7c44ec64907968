// A block's automatic connections (its notify pairs) read: the "auto"
// section of its text and its binary record.

#include "scheme_files/auto_connections_form.h"

#include <cstdint>
#include <string>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "scheme/block.h"
#include "scheme/notify_holder.h"
#include "variables/array_var.h"
#include "variables/link_type_rules.h"
#include "variables/var.h"

namespace {

// Whether the variable may be tied automatically to the control variable.
bool NotifyPairTypesFit(TVar* var, TVar* ctrl) {
  // True just for a variable of type letter 'M' with exactly one index; with two indexes, or any
  // other letter, it is false.
  auto oneIndex = [](TVar* v) { return v->TypeLetter() == 'M' && v->IndexCount() == 1; };
  // The type rules look at what an array holds, so an 'M' variable gives its element's letter and
  // any other variable its own. An array without an element gives '*' instead of failing on the
  // null pointer. The cast relies on the letter 'M' belonging to TArrayVar alone.
  auto elementLetter = [](TVar* v) {
    if (v->TypeLetter() != 'M') return v->TypeLetter();
    TVar* element = static_cast<TArrayVar*>(v)->Element;
    return element ? element->TypeLetter() : '*';
  };
  // Direction counts for the block variable alone: whether the control variable is an input is not
  // passed on.
  return AutoConnTypesAllowed(var->IsInput(), var->TypeLetter(), oneIndex(var), nullptr,
                              oneIndex(ctrl), elementLetter(ctrl), ctrl->TypeLetter());
}

}  // namespace

// Old pairs are dropped first, so the holder ends with what this section gives. A faulty line
// costs just its own pair and reading goes on. If the input ends before "end", the result is 0 but
// the pairs read so far stay.
int32_t ReadAutoConnectionsText(TNotifyHolder& pairs, TTextFileStack& reader,
                                const std::string& prefix, TBlock* block) {
  pairs.Clear();
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string first = AsciiLower(reader.ReadWord(cursor));
    if (first == "end") return 1;
    if (first == "begin" || first.empty()) continue;
    if (first != "var" && first != "ctrl") {
      reader.SyntaxError(prefix.c_str());
      continue;
    }
    std::string var;
    std::string ctrl;
    std::string word = first;
    bool bad = false;
    // The first word is already read, so each round takes a value and then the next keyword. The
    // order is free: "ctrl B var A" sets ctrl to B, then var to A, and adds the pair (A, B). When
    // a keyword is repeated, the last non-empty value wins.
    while (true) {
      const std::string value = UnescapeTextValue(reader.ReadValue(cursor));
      if (word == "var") {
        if (!value.empty()) var = value;
      } else if (word == "ctrl") {
        if (!value.empty()) ctrl = value;
      } else {
        reader.SyntaxError(prefix.c_str());
        bad = true;
        break;
      }
      if (!cursor || *cursor == 0) break;
      word = AsciiLower(reader.ReadWord(cursor));
      if (word.empty()) break;
    }
    // A line with only one half of a pair is dropped without a message; an unknown word was
    // already reported in the loop.
    if (bad || var.empty() || ctrl.empty()) continue;
    // Without a block the names cannot be looked up, so the pair is added as written.
    if (block) {
      TVar* v = block->FindVarByName(var);
      if (!v) {
        reader.ErrorF("VarNotFound", u"%PREFIX: переменная \"%NAME\" отсутствует в блоке", "%PREFIX",
                      prefix.c_str(), "%NAME", var.c_str());
        continue;
      }
      if (!v->IsInput() && !v->IsOutput()) {
        reader.ErrorF("VarNotIO", u"%PREFIX: переменная \"%NAME\" не является входом или выходом",
                      "%PREFIX", prefix.c_str(), "%NAME", var.c_str());
        continue;
      }
      TVar* c = block->FindVarByName(ctrl);
      if (!c) {
        reader.ErrorF("VarNotFound", u"%PREFIX: переменная \"%NAME\" отсутствует в блоке", "%PREFIX",
                      prefix.c_str(), "%NAME", ctrl.c_str());
        continue;
      }
      // This needs both variables found, since it reads their types. The message names the block
      // variable, not the control one.
      if (!NotifyPairTypesFit(v, c)) {
        reader.ErrorF("AutoConnServVarBadType",
                      u"%PREFIX: служебная переменная \"%NAME\" несоответствующего типа", "%PREFIX",
                      prefix.c_str(), "%NAME", var.c_str());
        continue;
      }
    }
    pairs.Add(var, ctrl);
  }
  return 0;
}

bool ReadAutoConnectionsBin(TNotifyHolder& pairs, TBaseIO* stream) {
  pairs.Clear();
  int32_t count = 0;
  if (!IOReadInt(stream, count) || count < 0) return false;
  // Each element takes at least its two length fields: a count the stream
  // cannot hold is damaged data, not a reason to allocate.
  const int64_t left = IOBytesLeft(stream);
  // Eight bytes a pair is the least: a count of 100 needs 800, so it is refused with 500 left. The
  // product is taken in 64 bits because a large count times 8 would overflow 32. A negative `left`
  // skips the check, and the reads below then find the end.
  if (left >= 0 && static_cast<int64_t>(count) * 8 > left) return false;
  for (int32_t i = 0; i < count; ++i) {
    TNotifyElement element;
    if (!IOReadUtf8(stream, element.Var) || !IOReadUtf8(stream, element.Ctrl)) {
      // Pairs added in earlier rounds go too, so that a failure never leaves half a list.
      pairs.Clear();
      return false;
    }
    pairs.Add(element.Var, element.Ctrl);
  }
  return true;
}
