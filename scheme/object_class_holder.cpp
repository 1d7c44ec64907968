#include "scheme/object_class_holder.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "scheme/scheme_program_services.h"

namespace {

// Non-numbers read as 0.
int32_t ClassHolderSigned(std::string_view text) {
  int32_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

uint32_t ClassHolderUnsigned(std::string_view text) {
  uint32_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

}  // namespace

TObjectClass* TObjectClassHolder::At(int32_t index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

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
  return lowest > 0 ? lowest - 1 : highest + 1;
}

TObjectClass* TObjectClassHolder::AddClass(int32_t* index, bool withNewId) {
  auto item = std::make_unique<TObjectClass>();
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

bool TObjectClassHolder::ImportClasses(TObjectClassHolder* source, bool markedOnly) {
  if (!source) return false;
  bool created = false;
  for (auto& from : source->items_) {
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

void TObjectClassHolder::CountUses(const TObjectClassList& list) {
  for (int32_t i = 0; i < list.Count(); ++i)
    if (TObjectClass* c = At(list.At(i))) ++c->UseCount;
}

void TObjectClassHolder::MarkUsed(const TObjectClassList& list) {
  for (int32_t i = 0; i < list.Count(); ++i)
    if (TObjectClass* c = At(list.At(i))) c->Marked = true;
}

void TObjectClassHolder::Renumber(TObjectClassList& list) {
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

bool TObjectClassHolder::LoadBin(TBaseIO* stream) {
  items_.clear();
  int32_t count = 0;
  int32_t last = 0;
  if (!IOReadInt(stream, count) || count < 0 || !IOReadInt(stream, last)) return false;
  LastTranslId = static_cast<uint32_t>(last);
  // The count is not trusted for the reservation: a damaged one must not
  // claim memory the stream cannot fill.
  items_.reserve(static_cast<size_t>(std::min(count, 1024)));
  for (int32_t i = 0; i < count; ++i) {
    std::string name;
    int32_t id = 0;
    int32_t transl = 0;
    if (!IOReadUtf8(stream, name) || !IOReadInt(stream, id) || !IOReadInt(stream, transl))
      return false;
    TObjectClass* c = AddClass(nullptr, false);
    c->Name.SetUtf8(name);
    c->ClassId = id;
    c->TranslId = static_cast<uint32_t>(transl);
  }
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

bool TObjectClassHolder::ReadText(TTextFileStack& reader) {
  items_.clear();
  LastTranslId = 0;
  // Without a stored last translation id the classes' own give it, also
  // when the text ends before the section does: what was read is written
  // with it and must read back the same.
  auto settleLastTranslId = [this] {
    if (LastTranslId == 0)
      for (const auto& c : items_) LastTranslId = std::max(LastTranslId, c->TranslId);
  };
  for (;;) {
    if (!reader.NextLine(true)) {
      settleLastTranslId();
      return false;
    }
    const char* cursor = reader.LineChars();
    const std::string first = AsciiLower(reader.ReadValueView(cursor));
    if (first == Kw_begin || first == Kw_classes) continue;
    if (first == Kw_end) break;
    if (first == Kw_transid) {
      LastTranslId = ClassHolderUnsigned(reader.ReadValueView(cursor));
      continue;
    }
    if (first != Kw_class) {
      reader.ErrorF("BadWordInClasses", u"Неизвестное слово в описании классов: \"%NAME\"",
                    "%NAME", first.c_str());
      SkipTextBlock(reader, false);
      break;
    }
    TObjectClass* c = AddClass(nullptr, true);
    for (;;) {
      const std::string word = AsciiLower(reader.ReadValueView(cursor));
      if (word == Kw_id) {
        c->NewIndex = ClassHolderSigned(reader.ReadValueView(cursor));
      } else if (word == Kw_name) {
        c->Name.SetUtf8(UnescapeTextValue(std::string(reader.ReadValueView(cursor))));
      } else if (word == Kw_transid) {
        c->TranslId = ClassHolderUnsigned(reader.ReadValueView(cursor));
      } else {
        break;
      }
    }
  }
  settleLastTranslId();
  return true;
}

TObjectClassHolder& SchemeClasses() {
  static TObjectClassHolder holder;
  return holder;
}

int32_t TSchemeProgramServices::SchemeClassCount() { return SchemeClasses().Count(); }
