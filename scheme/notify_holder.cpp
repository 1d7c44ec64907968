/*
 * Keeps an ordered list of variable pairs and answers lookups by pair or by variable path. Path
 * lookups first cut the path to its top-level name and then take the first element whose Var
 * equals it. Nothing filters duplicates on the way in, so the order of adding decides which pair
 * wins. The two save methods write the pairs in list order, as indented text or in binary form.
 */
#include "scheme/notify_holder.h"

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "scheme/block.h"
#include "variables/var.h"

namespace {

// "Motor.Speed[2]" gives "Motor"; a path without any of the three characters is returned whole.
std::string NotifyTopLevelName(const std::string& path) {
  const size_t end = path.find_first_of(".[(");
  return end == std::string::npos ? path : path.substr(0, end);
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

// The pointer leads into the vector, so adding or deleting an element can make it dangle;
// GetElement returns a copy instead.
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

// The test runs one way: extra pairs in `a` do not matter, while one pair of `b` missing from `a`
// gives false.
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

// Null means no element was found, which ControlForVar cannot tell from an empty Ctrl. The
// characters belong to the element and last only until the holder changes.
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
  // The call stands before `&& ok` so that the closing line is still attempted after a failed
  // element.
  ok = IOWriteIndentedLine(stream, "end", level + 1) && ok;
  return ok;
}

bool TNotifyHolder::SaveBin(TBaseIO* stream) const {
  if (!IOWriteInt(stream, Count())) return false;
  for (const TNotifyElement& element : elements_)
    if (!IOWriteUtf8(stream, element.Var) || !IOWriteUtf8(stream, element.Ctrl)) return false;
  return true;
}

