/*
 * Keeps an ordered set of named line styles and writes it in binary or as text. The holder owns
 * its items through unique pointers, so an item's address survives additions and moves, but not
 * deletion, Clear or Assign. Searches run from the front and answer -1 when nothing matches. Ids
 * are separate from positions: adding a style leaves its id at 0, and NewId hands out numbers
 * without storing them in an item. Saving a set calls the item's own writer for each style in
 * order.
 */
#include "connections/line_styles.h"

#include <charconv>
#include <exception>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/file_io.h"
#include "foundation/message_services.h"
#include "foundation/program_folders.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "variables/struct_holder.h"
#include "variables/type_letters.h"

namespace {

// A negative indentation is passed down unchanged instead of growing towards 0.
int32_t NextStyleIndent(int32_t indentation) { return indentation >= 0 ? indentation + 1 : indentation; }

// Turns the default rule into keywords, testing the general cases before the exact type. "MD"
// gives " default conn matrix" plus the keyword for D, and "M{" gives " matrix struct type" and
// the escaped name. For buses the type is not written.
std::string StyleDefaultWords(const TLineStyleItem& item) {
  if (item.DefaultUse != 1) return {};
  if (item.DefaultTarget == 2) return " default bus";
  std::string text = " default conn";
  const std::string& t = item.TypeLetters;
  if (t.empty()) return text + " all types";
  if (t == "{" && item.StructName.empty()) return text + " all struct";
  if (t == "M") return text + " all matrix";
  size_t i = 0;
  while (i < t.size() && t[i] == 'M') {
    text += " matrix";
    ++i;
  }
  // A lone "M" was handled above, so this is reached by two or more M with no element type after
  // them.
  if (i >= t.size()) return text + " ????";
  if (t[i] == '{') return text + " struct type " + EscapeTextValue(item.StructName, true);
  return text + " " + TypeKeyword(t[i]);
}

}  // namespace

std::string ConnStylesErrorPrefix() {
  return MessageServices()->Text("LoadErrors", "ErrorPrefix_ConnStyles", 2, u"Стили связей и шин");
}

// --- One style ---

bool TLineStyleItem::SaveBin(TBaseIO* io) const {
  // The order of these calls is the record layout, as no field carries a tag; a reader has to
  // follow it exactly. The chain stops at the first failed write.
  return IOWriteUtf8(io, Name) && Style.Save(io) && IOWriteByte(io, DefaultUse) &&
         IOWriteByte(io, DefaultTarget) && IOWriteUtf8(io, TypeLetters) &&
         IOWriteUtf8(io, StructName) && IOWriteDWord(io, Id) && IOWriteByte(io, Linked);
}

std::string TLineStyleItem::TextLine(bool withId) const {
  std::string text = "style";
  if (!Name.empty()) text += " name " + EscapeTextValue(Name, true);
  text += " " + Style.ToText();
  if (withId && Id != 0) text += " transid " + std::to_string(Id);
  text += StyleDefaultWords(*this);
  // The link flag is written for default styles alone; a style that is no default loses it in
  // text.
  if (DefaultUse == 1 && Linked == 1) text += " linkstyle";
  return text;
}

bool TLineStyleItem::SaveText(TBaseIO* io, int32_t indentation, bool withId) const {
  return IOWriteIndentedLine(io, TextLine(withId), indentation);
}

// --- The set ---

TLineStyleItem* TLineStyleHolder::Item(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

void TLineStyleHolder::Assign(const TLineStyleHolder& other) {
  // Clearing first would empty the source if a set were assigned to itself.
  if (&other == this) return;
  Clear();
  LastId = other.LastId;
  for (const auto& item : other.items_) {
    // Copies field by field, ids included, so a field added to TLineStyleItem must be added here
    // too. Pointers to this set's former items are invalid afterwards.
    auto copy = std::make_unique<TLineStyleItem>();
    copy->Name = item->Name;
    copy->Style.Assign(item->Style);
    copy->DefaultUse = item->DefaultUse;
    copy->DefaultTarget = item->DefaultTarget;
    copy->TypeLetters = item->TypeLetters;
    copy->StructName = item->StructName;
    copy->Id = item->Id;
    copy->Linked = item->Linked;
    items_.push_back(std::move(copy));
  }
}

int32_t TLineStyleHolder::AddStyle(const std::string& name, const TConnectionStyle* style) {
  auto item = std::make_unique<TLineStyleItem>();
  item->Name = name;
  // A null style leaves the appearance as TConnectionStyle constructs it.
  if (style) item->Style.Assign(*style);
  items_.push_back(std::move(item));
  return Count() - 1;
}

void TLineStyleHolder::DeleteAt(int32_t index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
}

void TLineStyleHolder::Move(int32_t from, int32_t to) {
  if (from < 0 || from >= Count() || to < 0 || from == to) return;
  if (to >= Count()) to = Count() - 1;
  std::unique_ptr<TLineStyleItem> item = std::move(items_[static_cast<size_t>(from)]);
  items_.erase(items_.begin() + from);
  // `to` is the final position, counted after the removal: moving 0 to 2 in A B C D gives B C A D.
  items_.insert(items_.begin() + to, std::move(item));
}

int32_t TLineStyleHolder::IndexOfName(const std::string& name) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)]->Name == name) return i;
  return -1;
}

TConnectionStyle* TLineStyleHolder::FindAppearanceByName(const std::string& name) const {
  const int32_t i = IndexOfName(name);
  return i < 0 ? nullptr : &items_[static_cast<size_t>(i)]->Style;
}

int32_t TLineStyleHolder::IndexOfId(uint32_t id) const {
  if (id == 0) return -1;
  for (int32_t i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)]->Id == id) return i;
  return -1;
}

int32_t TLineStyleHolder::IndexOfAppearance(const TConnectionStyle* style, bool ignoreScale) const {
  if (!style) return -1;
  for (int32_t i = 0; i < Count(); ++i) {
    const TConnectionStyle& s = items_[static_cast<size_t>(i)]->Style;
    // With `ignoreScale` SameAs decides alone; otherwise the pens' ScaleWidth must be equal as
    // well.
    if (s.SameAs(*style) && (ignoreScale || s.Pen.ScaleWidth == style->Pen.ScaleWidth)) return i;
  }
  return -1;
}

void TLineStyleHolder::ListNames(QStringList& names) const {
  for (const auto& item : items_) names.append(QString::fromUtf8(item->Name));
}

uint32_t TLineStyleHolder::NewId() {
  // Counting goes on from the last id given, so the id of a deleted style is not reused straight
  // away. With LastId 4 and ids 5 and 6 taken the answer is 7, which becomes LastId. The counter
  // skips 0 on wrapping, since 0 means no id.
  uint32_t candidate = LastId + 1;
  if (candidate == 0) candidate = 1;
  for (int32_t tries = 0; tries < 10000; ++tries) {
    if (IndexOfId(candidate) < 0) {
      LastId = candidate;
      return candidate;
    }
    ++candidate;
    if (candidate == 0) candidate = 1;
  }
  ++LastId;
  if (LastId == 0) LastId = 1;
  return LastId;
}

void TLineStyleHolder::AddMissing(const TLineStyleHolder& other) {
  // Added styles get id 0 and no default rule. Each addition counts in the next search, so of
  // equal names in `other` the first is taken.
  for (const auto& item : other.items_)
    if (IndexOfName(item->Name) < 0) AddStyle(item->Name, &item->Style);
}

bool TLineStyleHolder::SaveBin(TBaseIO* io) const {
  if (!IOWriteInt(io, Count()) || !IOWriteDWord(io, LastId)) return false;
  for (const auto& item : items_)
    if (!item->SaveBin(io)) return false;
  return true;
}

bool TLineStyleHolder::SaveText(TBaseIO* io, int32_t indentation, bool withIds) const {
  // At indentation 0, "styles" stands at level 0, "begin" and "end" at 1 and the lines between
  // them at 2.
  const int32_t inner = NextStyleIndent(indentation);
  const int32_t lines = NextStyleIndent(inner);
  if (!IOWriteIndentedLine(io, "styles", indentation) || !IOWriteIndentedLine(io, "begin", inner))
    return false;
  if (LastId != 0 && !IOWriteIndentedLine(io, "transid " + std::to_string(LastId), lines))
    return false;
  for (const auto& item : items_) {
    // An exception in one style is reported and marked, and the remaining styles are left out, but
    // the block is still closed with "end". A plain write failure returns at once.
    try {
      if (!item->SaveText(io, lines, withIds)) return false;
    } catch (const std::exception&) {
      ConnSaveExceptionMsg(0, -12);
      IOWriteErrorMark(io);
      break;
    }
  }
  return IOWriteIndentedLine(io, "end", inner);
}

TLineStyleHolder& SchemeLineStyles() {
  // Constructed at the first call and shared by all callers.
  static TLineStyleHolder styles;
  return styles;
}

QString DefaultLineStylesFile() { return CurrentLanguageFilePath(QStringLiteral("Styles.dat")); }

bool SaveStylesFile(const TLineStyleHolder& styles, const QString& path) {
  if (path.isEmpty()) return false;
  bool ok = false;
  try {
    TFileIO file(path, TFileIO::ModeCreate);
    ok = file.IsOpen() && styles.SaveText(&file, 0, false);
    ok = file.Commit() && ok;
  } catch (const std::exception&) {
    // Needed because Commit may throw after SaveText has already set `ok` to true. The message
    // below appears once the file object is gone.
    ok = false;
  }
  if (!ok) FileWriteErrorMsg(path);
  return ok;
}

void TLineStyleHolder::AddLoaded(std::unique_ptr<TLineStyleItem> item) {
  // Takes ownership without checking name or id. The pointer must not be null, as the searches and
  // writers dereference each item.
  items_.push_back(std::move(item));
}
