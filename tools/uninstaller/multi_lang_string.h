#pragma once
// A text with variants per language: a default text and (language, text)
// pairs, as package and shortcut records carry titles and captions; and a
// list of such texts under keys. Languages and keys are compared exactly.
//
// Stored form: the default text (string), the item count as a checked
// value, then per item its language and its text (strings).

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace uninstaller {

class TGeneralRead;
class TGeneralWrite;

struct TMultiLangItem {
  QString Language;
  QString Text;
};

class TMultiLangString {
 public:
  TMultiLangString() = default;
  TMultiLangString(const TMultiLangString& other) { Assign(&other); }
  TMultiLangString& operator=(const TMultiLangString& other) {
    if (this != &other) Assign(&other);
    return *this;
  }

  // The item of the language and its index; null and -1 when none.
  TMultiLangItem* FindItem(const QString& language, int32_t* index = nullptr);
  // Appends an item with empty language and text.
  TMultiLangItem& AddItem();
  void Clear();
  // An empty language or "*" gives the default text, as does a language
  // without an item.
  QString Text(const QString& language) const;
  // "*" selects the alternative language when that is not empty.
  QString TextFor(const QString& language, const QString& alternative) const;
  // An empty language sets the default text; a text equal to the default
  // text removes the language's item.
  void SetText(const QString& language, const QString& text);
  // Copies the default text and the items that differ from it; null only
  // clears.
  void Assign(const TMultiLangString* source);
  bool Write(TGeneralWrite& writer) const;
  // Replaces the content; after a failure the items read so far stay.
  bool Read(TGeneralRead& reader);

  const QString& DefaultText() const { return defaultText_; }
  const std::vector<TMultiLangItem>& Items() const { return items_; }

 private:
  std::vector<TMultiLangItem> items_;
  QString defaultText_;
};

struct TMultiLangStringsItem {
  QString Key;
  TMultiLangString Value;
};

class TMultiLangStrings {
 public:
  void Clear() { items_.clear(); }
  TMultiLangStringsItem* FindItem(const QString& key, int32_t* index = nullptr);
  TMultiLangString* Find(const QString& key);
  const TMultiLangString* Find(const QString& key) const;
  // The key's text for the language (TextFor); empty for a missing key.
  QString Text(const QString& key, const QString& language, const QString& alternative,
               bool* found = nullptr) const;
  // The key's string, made when missing.
  TMultiLangString& FindOrAdd(const QString& key);
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }

 private:
  std::vector<std::unique_ptr<TMultiLangStringsItem>> items_;
};

}  // namespace uninstaller
