#include "scheme/notify_holder.h"

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "scheme/block.h"
#include "variables/array_var.h"
#include "variables/link_type_rules.h"
#include "variables/var.h"

namespace {

std::string NotifyTopLevelName(const std::string& path) {
  const size_t end = path.find_first_of(".[(");
  return end == std::string::npos ? path : path.substr(0, end);
}

// Whether the variable may be tied automatically to the control variable.
bool NotifyPairTypesFit(TVar* var, TVar* ctrl) {
  auto oneIndex = [](TVar* v) { return v->TypeLetter() == 'M' && v->IndexCount() == 1; };
  auto elementLetter = [](TVar* v) {
    if (v->TypeLetter() != 'M') return v->TypeLetter();
    TVar* element = static_cast<TArrayVar*>(v)->Element;
    return element ? element->TypeLetter() : '*';
  };
  return AutoConnTypesAllowed(var->IsInput(), var->TypeLetter(), oneIndex(var), nullptr,
                              oneIndex(ctrl), elementLetter(ctrl), ctrl->TypeLetter());
}

}  // namespace

void TNotifyHolder::Add(const std::string& var, const std::string& ctrl) {
  elements_.push_back(TNotifyElement{var, ctrl});
}

TNotifyHolder* TNotifyHolder::Copy() const {
  auto* copy = new TNotifyHolder;
  copy->elements_ = elements_;
  return copy;
}

void TNotifyHolder::Delete(int32_t index) {
  if (index < 0 || index >= Count()) return;
  elements_.erase(elements_.begin() + index);
}

TNotifyElement TNotifyHolder::GetElement(int32_t index) const {
  const TNotifyElement* element = Item(index);
  return element ? *element : TNotifyElement{};
}

const TNotifyElement* TNotifyHolder::Item(int32_t index) const {
  return index >= 0 && index < Count() ? &elements_[static_cast<size_t>(index)] : nullptr;
}

bool TNotifyHolder::Contains(const std::string& var, const std::string& ctrl) const {
  for (const TNotifyElement& element : elements_)
    if (element.Var == var && element.Ctrl == ctrl) return true;
  return false;
}

bool TNotifyHolder::Equals(const TNotifyHolder& other) const {
  if (Count() != other.Count()) return false;
  for (int32_t i = 0; i < Count(); ++i)
    if (At(i).Var != other.At(i).Var || At(i).Ctrl != other.At(i).Ctrl) return false;
  return true;
}

bool TNotifyHolder::ContainsAll(const TNotifyHolder* other) const {
  if (!other) return true;
  for (const TNotifyElement& element : other->elements_)
    if (!Contains(element.Var, element.Ctrl)) return false;
  return true;
}

bool SameAutoConnections(const TNotifyHolder* a, const TNotifyHolder* b) {
  if (a) return a->ContainsAll(b);
  return !b || b->Count() == 0;
}

const TNotifyElement* TNotifyHolder::ElementForPath(const std::string& path) const {
  const std::string name = NotifyTopLevelName(path);
  for (const TNotifyElement& element : elements_)
    if (element.Var == name) return &element;
  return nullptr;
}

std::string TNotifyHolder::ControlForVar(const std::string& path) const {
  const TNotifyElement* element = ElementForPath(path);
  return element ? element->Ctrl : std::string();
}

const char* TNotifyHolder::FindControlChars(const std::string& path) const {
  const TNotifyElement* element = ElementForPath(path);
  return element ? element->Ctrl.c_str() : nullptr;
}

bool TNotifyHolder::SaveText(TBaseIO* stream, int32_t level) {
  bool ok = IOWriteIndentedLine(stream, "auto", level);
  ok = IOWriteIndentedLine(stream, "begin", level + 1) && ok;
  for (const TNotifyElement& element : elements_) {
    const std::string line =
        TextKeywordString("var", element.Var) + " " + TextKeywordString("ctrl", element.Ctrl);
    if (!IOWriteIndentedLine(stream, line, level + 2)) {
      IOWriteErrorMark(stream);
      ok = false;
      break;
    }
  }
  ok = IOWriteIndentedLine(stream, "end", level + 1) && ok;
  return ok;
}

int32_t TNotifyHolder::ReadText(TTextFileStack& reader, const std::string& prefix, TBlock* block) {
  Clear();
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
    if (bad || var.empty() || ctrl.empty()) continue;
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
      if (!NotifyPairTypesFit(v, c)) {
        reader.ErrorF("AutoConnServVarBadType",
                      u"%PREFIX: служебная переменная \"%NAME\" несоответствующего типа", "%PREFIX",
                      prefix.c_str(), "%NAME", var.c_str());
        continue;
      }
    }
    Add(var, ctrl);
  }
  return 0;
}

bool TNotifyHolder::SaveBin(TBaseIO* stream) const {
  if (!IOWriteInt(stream, Count())) return false;
  for (const TNotifyElement& element : elements_)
    if (!IOWriteUtf8(stream, element.Var) || !IOWriteUtf8(stream, element.Ctrl)) return false;
  return true;
}

bool TNotifyHolder::LoadBin(TBaseIO* stream) {
  Clear();
  int32_t count = 0;
  if (!IOReadInt(stream, count) || count < 0) return false;
  // Each element takes at least its two length fields: a count the stream
  // cannot hold is damaged data, not a reason to allocate.
  const int64_t left = IOBytesLeft(stream);
  if (left >= 0 && static_cast<int64_t>(count) * 8 > left) return false;
  for (int32_t i = 0; i < count; ++i) {
    TNotifyElement element;
    if (!IOReadUtf8(stream, element.Var) || !IOReadUtf8(stream, element.Ctrl)) {
      Clear();
      return false;
    }
    elements_.push_back(std::move(element));
  }
  return true;
}
