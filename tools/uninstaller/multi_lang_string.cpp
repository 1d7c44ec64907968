/*
 * Keeps texts with a default and variants per language, and looks such texts up by key. Lookups
 * fall back to the default text, which is why SetText and Assign leave out variants equal to it;
 * AddItem and Read store what they get without that test. Write and Read go through the same
 * fields in the same order, so a change to one needs the matching change in the other.
 */
#include "tools/uninstaller/multi_lang_string.h"

#include "tools/uninstaller/general_read.h"
#include "tools/uninstaller/general_write.h"

namespace uninstaller {

// The result points into the vector, so adding or erasing an item can leave it dangling.
TMultiLangItem* TMultiLangString::FindItem(const QString& language, int32_t* index) {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Language == language) {
      if (index) *index = static_cast<int32_t>(i);
      return &items_[i];
    }
  }
  if (index) *index = -1;
  return nullptr;
}

TMultiLangItem& TMultiLangString::AddItem() {
  items_.emplace_back();
  return items_.back();
}

void TMultiLangString::Clear() {
  defaultText_.clear();
  items_.clear();
}

QString TMultiLangString::Text(const QString& language) const {
  if (language.isEmpty() || language == u"*") return defaultText_;
  for (const TMultiLangItem& item : items_)
    if (item.Language == language) return item.Text;
  return defaultText_;
}

QString TMultiLangString::TextFor(const QString& language, const QString& alternative) const {
  if (!alternative.isEmpty() && language == u"*") return Text(alternative);
  return Text(language);
}

void TMultiLangString::SetText(const QString& language, const QString& text) {
  if (language.isEmpty()) {
    defaultText_ = text;
    return;
  }
  int32_t index = -1;
  TMultiLangItem* item = FindItem(language, &index);
  // Tested before an item is made: with the default "A", setting "de" to "A" drops the "de" item,
  // and Text("de") then gives "A" by falling back. If the default later becomes "B", "de" follows
  // it.
  if (text == defaultText_) {
    if (item) items_.erase(items_.begin() + index);
    return;
  }
  if (!item) {
    item = &AddItem();
    item->Language = language;
  }
  item->Text = text;
}

void TMultiLangString::Assign(const TMultiLangString* source) {
  // Must come before Clear, which would otherwise empty the very object to be copied.
  if (source == this) return;
  Clear();
  if (!source) return;
  defaultText_ = source->defaultText_;
  for (const TMultiLangItem& item : source->items_)
    if (item.Text != defaultText_) items_.push_back(item);
}

bool TMultiLangString::Write(TGeneralWrite& writer) const {
  if (!writer.WriteString(defaultText_)) return false;
  if (!writer.WriteCheckedU32(static_cast<uint32_t>(items_.size()))) return false;
  for (const TMultiLangItem& item : items_)
    if (!writer.WriteString(item.Language) || !writer.WriteString(item.Text)) return false;
  return true;
}

bool TMultiLangString::Read(TGeneralRead& reader) {
  Clear();
  uint32_t count = 0;
  if (!reader.ReadString(defaultText_) || !reader.ReadCheckedU32(count)) return false;
  // Every item takes at least its two empty strings (16 bytes): a count the
  // record cannot hold fails before anything is made for it.
  if (!reader.CanHold(static_cast<uint64_t>(count) * 16)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    // The reference holds for this round only, since the next AddItem may move the items.
    TMultiLangItem& item = AddItem();
    if (!reader.ReadString(item.Language) || !reader.ReadString(item.Text)) return false;
  }
  return true;
}

TMultiLangStringsItem* TMultiLangStrings::FindItem(const QString& key, int32_t* index) {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->Key == key) {
      if (index) *index = static_cast<int32_t>(i);
      return items_[i].get();
    }
  }
  if (index) *index = -1;
  return nullptr;
}

TMultiLangString* TMultiLangStrings::Find(const QString& key) {
  TMultiLangStringsItem* item = FindItem(key);
  return item ? &item->Value : nullptr;
}

const TMultiLangString* TMultiLangStrings::Find(const QString& key) const {
  return const_cast<TMultiLangStrings*>(this)->Find(key);
}

QString TMultiLangStrings::Text(const QString& key, const QString& language,
                                const QString& alternative, bool* found) const {
  const TMultiLangString* value = Find(key);
  if (found) *found = value != nullptr;
  return value ? value->TextFor(language, alternative) : QString();
}

TMultiLangString& TMultiLangStrings::FindOrAdd(const QString& key) {
  if (TMultiLangString* value = Find(key)) return *value;
  // Each item has its own allocation, so references handed out earlier stay valid when the vector
  // grows.
  items_.push_back(std::make_unique<TMultiLangStringsItem>());
  items_.back()->Key = key;
  return items_.back()->Value;
}

}  // namespace uninstaller
