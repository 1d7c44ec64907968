/*
 * Holds object classes in order and translates class lists, which store positions, from one holder
 * to another. For a transfer, ImportClasses on the target fills NewIndex in the source's classes,
 * and Renumber on the source then rewrites the lists with those values. Marks and use counts are
 * working state that callers gather from lists beforehand. Both written forms carry the names and
 * translation ids, but only the binary one carries ClassId.
 */
#include "scheme/object_class_holder.h"

#include <algorithm>
#include <string_view>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "scheme/scheme_program_services.h"

// Null for a position outside the holder; counting, marking and renumbering rely on this to skip
// stale list entries.
TObjectClass* TObjectClassHolder::At(int32_t index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

// Copies each class into a new object at the same position, so lists stay valid for the copy,
// while pointers obtained earlier from this holder dangle. NewIndex and Marked are not taken over
// and start at their defaults.
void TObjectClassHolder::Assign(const TObjectClassHolder& source) {
  if (&source == this) return;
  items_.clear();
  items_.reserve(source.items_.size());
  LastTranslId = source.LastTranslId;
  for (const auto& from : source.items_) {
    auto copy = std::make_unique<TObjectClass>();
    copy->Name = from->Name;
    copy->ClassId = from->ClassId;
    copy->UseCount = from->UseCount;
    copy->TranslId = from->TranslId;
    items_.push_back(std::move(copy));
  }
}

// Matches by id, so a class keeps its position and only its name changes; source ids missing here
// are skipped.
void TObjectClassHolder::ApplyNames(const TObjectClassHolder& source) {
  if (&source == this) return;
  for (const auto& from : source.items_)
    if (TObjectClass* here = FindById(from->ClassId)) here->Name = from->Name;
}

int32_t TObjectClassHolder::NewId() const {
  if (items_.empty()) return 0;
  int32_t lowest = items_.front()->ClassId;
  int32_t highest = lowest;
  for (const auto& c : items_) {
    lowest = std::min(lowest, c->ClassId);
    highest = std::max(highest, c->ClassId);
  }
  // Ids 3 and 5 give 2; ids 0, 1 and 2 give 3.
  return lowest > 0 ? lowest - 1 : highest + 1;
}

TObjectClass* TObjectClassHolder::AddClass(int32_t* index, bool withNewId) {
  auto item = std::make_unique<TObjectClass>();
  // The id is chosen before the item joins the list, so its default of -1 does not enter the
  // search for the lowest id. The returned pointer survives later additions, since the vector
  // holds only pointers to the classes.
  if (withNewId) item->ClassId = NewId();
  items_.push_back(std::move(item));
  if (index) *index = Count() - 1;
  return items_.back().get();
}

TObjectClass* TObjectClassHolder::FindById(int32_t id, int32_t* index) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)]->ClassId == id) {
      if (index) *index = i;
      return items_[static_cast<size_t>(i)].get();
    }
  if (index) *index = -1;
  return nullptr;
}

TObjectClass* TObjectClassHolder::FindByName(const std::string& name, int32_t* index) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)]->Name.EqualsUtf8(name)) {
      if (index) *index = i;
      return items_[static_cast<size_t>(i)].get();
    }
  if (index) *index = -1;
  return nullptr;
}

int32_t TObjectClassHolder::FindByNewIndex(int32_t number) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)]->NewIndex == number) return i;
  return -1;
}

std::string TObjectClassHolder::NameAt(int32_t index) const {
  TObjectClass* c = At(index);
  return c ? c->Name.GetUtf8() : std::string();
}

void TObjectClassHolder::ClearMarks() {
  for (auto& c : items_) c->Marked = false;
}

bool TObjectClassHolder::AnyMarked() const {
  return std::any_of(items_.begin(), items_.end(), [](const auto& c) { return c->Marked; });
}

// With A, B here and B, C in the source, B gets NewIndex 1, and C is appended and gets 2; a source
// list of 0, 1 then renumbers to 1, 2. An appended class gets a fresh id here, not the source's.
bool TObjectClassHolder::ImportClasses(TObjectClassHolder* source, bool markedOnly) {
  if (!source) return false;
  bool created = false;
  for (auto& from : source->items_) {
    // Reset before the mark is tested, so that a skipped class keeps no number from an earlier
    // import and Renumber drops it.
    from->NewIndex = -1;
    if (markedOnly && !from->Marked) continue;
    int32_t index = -1;
    if (!FindByName(from->Name.GetUtf8(), &index)) {
      TObjectClass* added = AddClass(&index, true);
      added->Name = from->Name;
      created = true;
    }
    from->NewIndex = index;
  }
  return created;
}

// Adds to the existing counts, so several lists can be summed; a caller wanting a fresh count must
// zero UseCount first.
void TObjectClassHolder::CountUses(const TObjectClassList& list) {
  for (int32_t i = 0; i < list.Count(); ++i)
    if (TObjectClass* c = At(list.At(i))) ++c->UseCount;
}

void TObjectClassHolder::MarkUsed(const TObjectClassList& list) {
  for (int32_t i = 0; i < list.Count(); ++i)
    if (TObjectClass* c = At(list.At(i))) c->Marked = true;
}

void TObjectClassHolder::Renumber(TObjectClassList& list) {
  // Built apart because the old entries are still being read from `list`.
  TObjectClassList renumbered;
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TObjectClass* c = At(list.At(i));
    if (c && c->NewIndex >= 0) renumbered.Add(c->NewIndex, false);
  }
  list.Assign(&renumbered);
  if (renumbered.IsEmpty()) list.Clear();
}

bool TObjectClassHolder::SaveBin(TBaseIO* stream) const {
  if (!IOWriteInt(stream, Count()) || !IOWriteInt(stream, static_cast<int32_t>(LastTranslId)))
    return false;
  for (const auto& c : items_)
    if (!IOWriteUtf8(stream, c->Name.GetUtf8()) || !IOWriteInt(stream, c->ClassId) ||
        !IOWriteInt(stream, static_cast<int32_t>(c->TranslId)))
      return false;
  return true;
}

bool TObjectClassHolder::WriteText(TBaseIO* stream, bool markedOnly, int32_t indent) const {
  if (items_.empty() || (markedOnly && !AnyMarked())) return true;
  const int32_t inner = IndentDeeper(indent);
  const int32_t lines = IndentDeeper(inner);
  if (!IOWriteIndentedLine(stream, Kw_classes, indent) ||
      !IOWriteIndentedLine(stream, Kw_begin, inner))
    return false;
  if (LastTranslId != 0 &&
      !IOWriteIndentedLine(stream, std::string(Kw_transid) + " " + std::to_string(LastTranslId),
                           lines))
    return false;
  // The id written is the position, even when unmarked classes are left out: with only the first
  // and third marked, the ids are 0 and 2. Class lists that use positions therefore still match.
  for (int32_t i = 0; i < Count(); ++i) {
    const TObjectClass& c = *items_[static_cast<size_t>(i)];
    if (markedOnly && !c.Marked) continue;
    TDualString name = c.Name;  // the stored form may be UTF-16 only
    std::string line = std::string(Kw_class) + " " + Kw_id + " " + std::to_string(i) + " " +
                       Kw_name + " " + EscapeTextValue(name.GetUtf8(), true);
    if (c.TranslId != 0) line += std::string(" ") + Kw_transid + " " + std::to_string(c.TranslId);
    if (!IOWriteIndentedLine(stream, line, lines)) return false;
  }
  return IOWriteIndentedLine(stream, Kw_end, inner) && IOWriteLineBreak(stream);
}

void TObjectClassHolder::Reserve(int32_t count) {
  // A negative count is taken as 0; cast to size_t it would become a huge request.
  items_.reserve(static_cast<size_t>(std::max(count, 0)));
}

// The holder is created on the first call, and every caller shares the same one.
TObjectClassHolder& SchemeClasses() {
  static TObjectClassHolder holder;
  return holder;
}

int32_t TSchemeProgramServices::SchemeClassCount() { return SchemeClasses().Count(); }
