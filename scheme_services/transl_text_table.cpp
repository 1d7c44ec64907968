/*
 * Keeps rows that hold one text in several languages, together with the owners that use it, and
 * finds them through sorted indexes by source text, by owner and by full content. Collecting
 * enters texts and moves an owner to another row when its text has changed; translating asks the
 * owner's row first and then any row with the same text. The rows own their owners, while the
 * indexes hold plain pointers to both, so the indexes must be dropped before rows go away. They
 * are rebuilt on the next Collect or Translate that finds one it needs marked invalid.
 */
#include "scheme_services/transl_text_table.h"

#include <algorithm>
#include <map>

#include "foundation/long_uid.h"

namespace {

// Text returns a reference, so the answer for a language a row does not have needs a string that
// outlives the call.
const std::string kEmptyTranslText;

int CompareTranslBytes(const std::string& a, const std::string& b) {
  const int c = a.compare(b);  // char_traits<char> compares as unsigned bytes
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Binary search in a sorted index: the position of an entry equal to the
// key, or -1 with `insertAt` set to where the key belongs.
template <class TEntry, class TCompare>
int32_t FindInTranslIndex(const std::vector<TEntry*>& index, TCompare compareKeyTo,
                          size_t* insertAt) {
  // The key lies in the half-open range from low to high. With entries b, d, f and key e, d moves
  // low to 2, f moves high to 2, and the search ends with -1 and an insert position of 2. On a hit
  // `insertAt` is not written.
  size_t low = 0;
  size_t high = index.size();
  while (low < high) {
    const size_t mid = low + (high - low) / 2;
    const int c = compareKeyTo(index[mid]);
    if (c == 0) return static_cast<int32_t>(mid);
    if (c < 0)
      high = mid;
    else
      low = mid + 1;
  }
  if (insertAt) *insertAt = low;
  return -1;
}

// Inserts unless an equal entry is there (the first one inserted wins).
template <class TEntry, class TCompare>
void InsertInTranslIndex(std::vector<TEntry*>& index, TEntry* entry, TCompare compareKeyTo) {
  // The comparison must be the one the index was sorted with, or later searches miss entries.
  size_t at = 0;
  if (FindInTranslIndex(index, compareKeyTo, &at) >= 0) return;
  index.insert(index.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

// The text decides first and the kind second, so the same text can stand in the index once for
// each kind.
int CompareSourceKey(const std::string& text, int32_t kind, const TTranslTextItem& entry,
                     int32_t source) {
  const int c = CompareTranslBytes(text, entry.Text(source));
  if (c != 0) return c;
  return kind - entry.Kind;
}

bool IsTranslHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Expects a character that passed IsTranslHexDigit; it does no check of its own.
int TranslHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

}  // namespace

// --- Owners ---

std::string TTranslTextOwner::Encode() const {
  // Writes the id as upper-case hex pairs, the type in lower-case hex and the description, with
  // 'q' between the fields and 'w' at the end. Id "A", type -26 and description "a.q" give
  // "41qj1aqaj2Ej71w".
  static const char kUpper[] = "0123456789ABCDEF";
  static const char kLower[] = "0123456789abcdef";
  std::string out;
  for (unsigned char byte : Id) {
    out += kUpper[byte >> 4];
    out += kUpper[byte & 15];
  }
  out += 'q';
  if (Type < 0) out += 'j';
  // Negating in unsigned arithmetic also works for the lowest int32_t, whose positive value does
  // not fit the signed type.
  uint32_t magnitude = Type < 0 ? 0u - static_cast<uint32_t>(Type) : static_cast<uint32_t>(Type);
  std::string digits;
  // The loop runs at least once, so a type of 0 is written as "0" and not as an empty field.
  do {
    digits.insert(digits.begin(), kLower[magnitude & 15]);
    magnitude >>= 4;
  } while (magnitude != 0);
  out += digits;
  out += 'q';
  for (unsigned char byte : Description) {
    // The letters j, q and w steer the decoder, so inside a description they are escaped like
    // punctuation; 'q' becomes "j71".
    const bool plain = ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
                        (byte >= 'A' && byte <= 'Z')) &&
                       byte != 'j' && byte != 'q' && byte != 'w';
    if (plain) {
      out += static_cast<char>(byte);
    } else {
      out += 'j';
      out += kUpper[byte >> 4];
      out += kUpper[byte & 15];
    }
  }
  out += 'w';
  return out;
}

namespace {

// After a field of an owner: the end of the text or a 'w' ends the owner
// (1), a 'q' leads to its next field (0), anything else is malformed (-1).
int TranslOwnerFieldEnd(const std::string& text, size_t& pos) {
  if (pos >= text.size()) return 1;
  if (text[pos] == 'w') {
    ++pos;
    return 1;
  }
  if (text[pos] != 'q') return -1;
  ++pos;
  return 0;
}

}  // namespace

// Reads one owner from `pos` and moves `pos` behind it, so repeated calls can read a run of
// owners. At the end of the text it returns true with an empty owner, so a caller's loop has to
// test the position itself.
bool TTranslTextOwner::Decode(const std::string& text, size_t& pos) {
  Id.clear();
  Type = 0;
  Description.clear();
  const size_t n = text.size();
  if (pos >= n) return true;
  size_t digits = 0;
  while (pos + digits < n && IsTranslHexDigit(text[pos + digits])) ++digits;
  // An odd number of digits is not consumed; the field end check then meets a digit and reports
  // the text as malformed.
  if (digits > 0 && digits % 2 == 0) {
    for (size_t i = 0; i < digits; i += 2)
      Id += static_cast<char>(TranslHexValue(text[pos + i]) * 16 + TranslHexValue(text[pos + i + 1]));
    pos += digits;
  }
  // An owner may stop after its id or its type; the fields not reached keep the cleared values
  // from above.
  if (const int end = TranslOwnerFieldEnd(text, pos); end != 0) return end > 0;
  bool negative = false;
  if (pos < n && text[pos] == 'j') {
    negative = true;
    ++pos;
  }
  // Unsigned, so that too many digits wrap round and keep the low 32 bits instead of overflowing a
  // signed value.
  uint32_t magnitude = 0;
  while (pos < n && IsTranslHexDigit(text[pos]))
    magnitude = magnitude * 16 + static_cast<uint32_t>(TranslHexValue(text[pos++]));
  Type = negative ? static_cast<int32_t>(0u - magnitude) : static_cast<int32_t>(magnitude);
  if (const int end = TranslOwnerFieldEnd(text, pos); end != 0) return end > 0;
  while (pos < n && text[pos] != 'q' && text[pos] != 'w') {
    if (text[pos] == 'j') {
      ++pos;
      int value = 0;
      int taken = 0;
      // Takes at most two digits and accepts fewer: "j2E" gives the byte 46, a dot.
      while (taken < 2 && pos < n && IsTranslHexDigit(text[pos])) {
        value = value * 16 + TranslHexValue(text[pos++]);
        ++taken;
      }
      Description += static_cast<char>(value);
    } else {
      Description += text[pos++];
    }
  }
  if (pos < n) ++pos;  // the closing q or w
  return true;
}

// Used and Item are not part of the order, so changing them leaves an owner's place in the index
// valid. Changing one of the three compared fields does not.
int CompareTranslOwners(const TTranslTextOwner& a, const TTranslTextOwner& b) {
  int c = CompareTranslBytes(a.Id, b.Id);
  if (c != 0) return c;
  if (a.Type != b.Type) return a.Type < b.Type ? -1 : 1;
  return CompareTranslBytes(a.Description, b.Description);
}

// --- Rows ---

const std::string& TTranslTextItem::Text(int32_t language) const {
  // A row may hold fewer texts than the table has languages; the missing ones read as empty.
  if (language < 0 || static_cast<size_t>(language) >= Texts.size()) return kEmptyTranslText;
  return Texts[static_cast<size_t>(language)];
}

void TTranslTextItem::SetText(int32_t language, const std::string& text) {
  if (language < 0) return;
  if (Texts.size() <= static_cast<size_t>(language)) Texts.resize(static_cast<size_t>(language) + 1);
  Texts[static_cast<size_t>(language)] = text;
}

void TTranslTextItem::AddOwner(std::unique_ptr<TTranslTextOwner> owner) {
  // Collect gets from an owner to its row through this back pointer, so it has to be set wherever
  // an owner changes rows.
  owner->Item = this;
  Owners.insert(Owners.begin(), std::move(owner));
}

void TTranslTextItem::AppendOwner(std::unique_ptr<TTranslTextOwner> owner) {
  owner->Item = this;
  Owners.push_back(std::move(owner));
}

// Looks for the owner by address and hands its ownership to the caller; null if it is not in this
// row. The pointer is moved out before the erase, which would otherwise destroy the owner.
std::unique_ptr<TTranslTextOwner> TTranslTextItem::RemoveOwner(TTranslTextOwner* owner) {
  for (auto it = Owners.begin(); it != Owners.end(); ++it) {
    if (it->get() != owner) continue;
    std::unique_ptr<TTranslTextOwner> taken = std::move(*it);
    Owners.erase(it);
    taken->Item = nullptr;
    return taken;
  }
  return nullptr;
}

TTranslTextOwner* TTranslTextItem::AddNewOwner() {
  AddOwner(std::make_unique<TTranslTextOwner>());
  return Owners.front().get();
}

void TTranslTextItem::TakeOwners(TTranslTextItem& other) {
  if (&other == this) return;
  // Only the pointers move, not the owner objects, so entries of the owner index stay valid.
  for (auto& owner : other.Owners) owner->Item = this;
  Owners.insert(Owners.begin(), std::make_move_iterator(other.Owners.begin()),
                std::make_move_iterator(other.Owners.end()));
  other.ClearOwners();
}

// Takes over kind and texts only. The row loses its own owners and gets none from the other, since
// an owner belongs to one row.
void TTranslTextItem::CopyTexts(const TTranslTextItem& other) {
  ClearOwners();
  Kind = other.Kind;
  Texts = other.Texts;
}

int CompareTranslRowsFull(const TTranslTextItem& a, const TTranslTextItem& b) {
  const size_t count = std::max(a.Texts.size(), b.Texts.size());
  for (size_t i = 0; i < count; ++i) {
    const int c = CompareTranslBytes(a.Text(static_cast<int32_t>(i)), b.Text(static_cast<int32_t>(i)));
    if (c != 0) return c;
    // Tested inside the loop, so the kind ranks right after the first language's text and ahead of
    // the other languages. Missing texts count as empty: {"Valve"} and {"Valve", ""} of one kind
    // are equal.
    if (a.Kind != b.Kind) return a.Kind < b.Kind ? -1 : 1;
  }
  return 0;
}

// --- The table ---

TTranslTextTable::TTranslTextTable() = default;
TTranslTextTable::~TTranslTextTable() = default;

void TTranslTextTable::InvalidateIndexes() {
  sourceIndex_.clear();
  ownerIndex_.clear();
  fullIndex_.clear();
  sourceValid_ = ownerValid_ = fullValid_ = false;
}

// Among rows with equal source text and kind, the one indexed first is the one FindBySource
// returns, so the order of the calls matters.
void TTranslTextTable::IndexSource(TTranslTextItem* item) {
  const int32_t source = SourceLanguage;
  InsertInTranslIndex(sourceIndex_, item, [&](const TTranslTextItem* entry) {
    return CompareSourceKey(item->Text(source), item->Kind, *entry, source);
  });
}

void TTranslTextTable::IndexFull(TTranslTextItem* item) {
  InsertInTranslIndex(fullIndex_, item,
                      [&](const TTranslTextItem* entry) { return CompareTranslRowsFull(*item, *entry); });
}

void TTranslTextTable::IndexOwner(TTranslTextOwner* owner) {
  InsertInTranslIndex(ownerIndex_, owner, [&](const TTranslTextOwner* entry) {
    return CompareTranslOwners(*owner, *entry);
  });
}

// Searches the index as it stands; Collect and Translate make sure it is built before they call
// this.
TTranslTextItem* TTranslTextTable::FindBySource(const std::string& text, int32_t kind) const {
  const int32_t source = SourceLanguage;
  const int32_t at = FindInTranslIndex(
      sourceIndex_,
      [&](const TTranslTextItem* entry) { return CompareSourceKey(text, kind, *entry, source); },
      nullptr);
  return at < 0 ? nullptr : sourceIndex_[static_cast<size_t>(at)];
}

TTranslTextOwner* TTranslTextTable::FindOwner(const std::string& id, int32_t type,
                                              const std::string& description) const {
  TTranslTextOwner key;
  key.Id = id;
  key.Type = type;
  key.Description = description;
  const int32_t at = FindInTranslIndex(
      ownerIndex_, [&](const TTranslTextOwner* entry) { return CompareTranslOwners(key, *entry); },
      nullptr);
  return at < 0 ? nullptr : ownerIndex_[static_cast<size_t>(at)];
}

// Indexes the rows in table order, so the earliest row with a given text and kind is the one
// found.
void TTranslTextTable::RebuildForCollect() {
  InvalidateIndexes();
  for (auto& row : rows_) {
    IndexSource(row.get());
    IndexFull(row.get());
    for (auto& owner : row->Owners) IndexOwner(owner.get());
  }
  sourceValid_ = ownerValid_ = fullValid_ = true;
}

// Rows with a translation go into the source-text index first, so that a
// text held by several rows finds a translated one; untranslated rows still
// follow, so that the row of an empty translation can be reported.
void TTranslTextTable::RebuildForTranslate() {
  // This also marks the full index invalid, and it is not rebuilt here, so a later Collect builds
  // all three again in its own order.
  InvalidateIndexes();
  for (auto& row : rows_)
    if (!row->Text(TargetLanguage).empty()) IndexSource(row.get());
  for (auto& row : rows_) {
    if (row->Text(TargetLanguage).empty()) IndexSource(row.get());
    for (auto& owner : row->Owners) IndexOwner(owner.get());
  }
  sourceValid_ = ownerValid_ = true;
}

// The new row is not indexed yet: its text and kind are sort keys and must be set first. The
// returned pointer stays valid while the table grows, because the rows are held by pointer.
TTranslTextItem* TTranslTextTable::AddItem() {
  auto item = std::make_unique<TTranslTextItem>();
  item->Texts.reserve(Languages.size());
  rows_.push_back(std::move(item));
  return rows_.back().get();
}

TTranslTextItem* TTranslTextTable::AppendItem(std::unique_ptr<TTranslTextItem> item) {
  item->Texts.reserve(Languages.size());
  rows_.push_back(std::move(item));
  return rows_.back().get();
}

void TTranslTextTable::ClearItems() {
  // Goes first, as the indexes point at the rows about to be destroyed.
  InvalidateIndexes();
  rows_.clear();
}

void TTranslTextTable::CountItems(int32_t* rows, int32_t* owners) const {
  int32_t ownerCount = 0;
  for (const auto& row : rows_) ownerCount += static_cast<int32_t>(row->Owners.size());
  if (rows) *rows = RowCount();
  if (owners) *owners = ownerCount;
}

// Numbers from 1 without gaps and returns the last number given. With rows used, unused, used and
// `usedOnly` set, the first gets 1, the third gets 2 and the second keeps its old number.
int32_t TTranslTextTable::NumberRows(bool usedOnly) {
  int32_t number = 0;
  for (auto& row : rows_)
    if (!usedOnly || row->Used) row->RowNumber = ++number;
  return number;
}

// Keeps the first of several equal rows and gives it the owners of the later ones. The emptied
// rows stay in the table; with `usedOnly` they lose their Used mark, so NumberRows(true) passes
// over them.
void TTranslTextTable::MergeDuplicateRows(bool usedOnly) {
  std::vector<TTranslTextItem*> seen;
  for (auto& row : rows_) {
    if (usedOnly && !row->Used) continue;
    TTranslTextItem* item = row.get();
    size_t at = 0;
    const int32_t found = FindInTranslIndex(
        seen, [&](const TTranslTextItem* entry) { return CompareTranslRowsFull(*item, *entry); },
        &at);
    if (found < 0) {
      seen.insert(seen.begin() + static_cast<std::ptrdiff_t>(at), item);
      continue;
    }
    seen[static_cast<size_t>(found)]->TakeOwners(*item);
    if (usedOnly) item->Used = false;
  }
  fullValid_ = false;
}

void TTranslTextTable::ReorderLanguages(const std::vector<std::string>& order) {
  // Each step swaps the wanted language into place. Languages ru, en, de with the order de, ru
  // become de, en, ru and then de, ru, en. A name the table does not have is skipped.
  for (size_t i = 0; i < order.size() && i < Languages.size(); ++i) {
    const auto it = std::find(Languages.begin(), Languages.end(), order[i]);
    if (it == Languages.end()) continue;
    const size_t j = static_cast<size_t>(it - Languages.begin());
    if (j == i) continue;
    std::swap(Languages[i], Languages[j]);
    const size_t needed = std::max(i, j) + 1;
    for (auto& row : rows_) {
      // Short rows are grown first so that both positions exist for the swap.
      if (row->Texts.size() < needed) row->Texts.resize(needed);
      std::swap(row->Texts[i], row->Texts[j]);
    }
  }
  // SourceLanguage is a position, and another text may now stand there, so the old sort order no
  // longer holds.
  InvalidateIndexes();
}

void TTranslTextTable::Collect(int32_t kind, const std::string& text, const std::string* ownerId,
                               int32_t ownerType, const std::string& ownerDescription) {
  // Any kind other than 0 counts as 1, which lets Translate reach the other kind as 1 - kind.
  kind = kind != 0 ? 1 : 0;
  if (!sourceValid_ || !ownerValid_ || !fullValid_) RebuildForCollect();
  // The row is indexed only after its text and kind are set, because both decide its place.
  auto newRow = [&]() {
    TTranslTextItem* row = AddItem();
    row->Kind = kind;
    row->SetText(SourceLanguage, text);
    row->Used = true;
    IndexSource(row);
    IndexFull(row);
    return row;
  };
  if (!ownerId) {
    TTranslTextItem* row = FindBySource(text, kind);
    if (row)
      row->Used = true;
    else
      newRow();
    return;
  }
  TTranslTextOwner* owner = FindOwner(*ownerId, ownerType, ownerDescription);
  if (!owner) {
    // An owner not seen before joins the row that already has its text and kind; a new row is made
    // only if there is none.
    TTranslTextItem* row = FindBySource(text, kind);
    if (!row) row = newRow();
    row->Used = true;
    auto made = std::make_unique<TTranslTextOwner>();
    made->Id = *ownerId;
    made->Type = ownerType;
    made->Description = ownerDescription;
    made->Used = true;
    // Taken before the move, which leaves `made` empty while the index still needs the address.
    TTranslTextOwner* raw = made.get();
    row->AddOwner(std::move(made));
    IndexOwner(raw);
    return;
  }
  owner->Used = true;
  TTranslTextItem* row = owner->Item;
  if (row && row->Text(SourceLanguage) == text && row->Kind == kind) {
    row->Used = true;
    return;
  }
  // The object's text changed since the table was made: the owner moves to
  // a row that keeps the old row's translations under the new text.
  std::unique_ptr<TTranslTextOwner> moved =
      row ? row->RemoveOwner(owner) : std::unique_ptr<TTranslTextOwner>();
  // If an owner of the row "Pump" / "Pumpe" now has the text "Pump 2", the copy reads "Pump 2" /
  // "Pumpe". The old row stays for its other owners.
  auto copy = std::make_unique<TTranslTextItem>();
  if (row) copy->CopyTexts(*row);
  copy->SetText(SourceLanguage, text);
  copy->Kind = kind;
  TTranslTextItem* target = nullptr;
  // Compares all languages, not just the source text: a row with the same source but other
  // translations must not take the owner, or the old translations would be lost to it.
  const int32_t equal = FindInTranslIndex(
      fullIndex_, [&](const TTranslTextItem* entry) { return CompareTranslRowsFull(*copy, *entry); },
      nullptr);
  if (equal >= 0) {
    target = fullIndex_[static_cast<size_t>(equal)];
  } else {
    target = AppendItem(std::move(copy));
    IndexSource(target);
    IndexFull(target);
  }
  // The owner index needs no update, since neither the owner's address nor its key has changed.
  if (moved) target->AddOwner(std::move(moved));
  target->Used = true;
}

// Tries the owner's row, then a row of the same text and kind, then one of the other kind, and
// takes the first with a translation that is not empty. The result points into a row, so it must
// be copied before the table changes.
const std::string* TTranslTextTable::Translate(int32_t kind, const std::string& text,
                                               const std::string* ownerId, int32_t ownerType,
                                               const std::string& ownerDescription,
                                               int32_t* rowId) {
  int32_t row = -1;
  kind = kind != 0 ? 1 : 0;
  if (!sourceValid_ || !ownerValid_) RebuildForTranslate();
  const std::string* result = nullptr;
  if (ownerId) {
    TTranslTextOwner* owner = FindOwner(*ownerId, ownerType, ownerDescription);
    if (owner && owner->Item) {
      const std::string& target = owner->Item->Text(TargetLanguage);
      // The owner's untranslated row is remembered, but the search by text goes on; if that fails
      // too, this is the row reported.
      if (!target.empty()) result = &target;
      else row = owner->Item->RowId;
    }
  }
  int32_t remembered = -1;
  if (!result) {
    if (TTranslTextItem* found = FindBySource(text, kind)) {
      const std::string& target = found->Text(TargetLanguage);
      if (!target.empty()) result = &target;
      else remembered = found->RowId;
    }
  }
  if (!result) {
    TTranslTextItem* other = FindBySource(text, 1 - kind);
    if (other && !other->Text(TargetLanguage).empty()) {
      result = &other->Text(TargetLanguage);
    } else if (row == -1) {
      // An untranslated row of the text's own kind is reported before one of
      // the other kind; no row at all is -2.
      if (remembered != -1) row = remembered;
      else row = other ? other->RowId : -2;
    }
  }
  // A translation found by text overrides the row noted for the owner, so -1 goes with every
  // success.
  if (result) row = -1;
  if (rowId) *rowId = row;
  return result;
}

const std::string* TTranslTextTable::ProcessText(bool collect, int32_t kind,
                                                 const std::string& text,
                                                 const std::string* ownerId, int32_t ownerType,
                                                 const std::string& ownerDescription,
                                                 int32_t* rowId) {
  if (collect) {
    // Collecting never yields a translation, so the caller gets null and -1, which does not mean a
    // missing text.
    if (rowId) *rowId = -1;
    Collect(kind, text, ownerId, ownerType, ownerDescription);
    return nullptr;
  }
  return Translate(kind, text, ownerId, ownerType, ownerDescription, rowId);
}

namespace {
// The owner a scheme object names: its long unique id, or for a list of
// named things (no id) its key as a fixed name; none when both are empty.
bool TranslOwnerOf(const TLongUID* owner, const std::string& ownerData, std::string& id,
                   std::string& description) {
  // An owner object without characters counts as no id. The owner data then becomes the id itself
  // and the description stays empty, so both passes must be given the same data to meet again.
  if (owner && owner->Chars && owner->Chars[0] != 0) {
    id = owner->Chars;
    description = ownerData;
    return true;
  }
  if (ownerData.empty()) return false;
  id = ownerData;
  description.clear();
  return true;
}
}  // namespace

// `kind` here is the owner's type; the kind of the row comes from `multiLine` alone.
void TTranslTextTable::CollectText(bool multiLine, const std::string& text, const TLongUID* owner,
                                   int32_t kind, const std::string& ownerData) {
  std::string id, description;
  const bool hasOwner = TranslOwnerOf(owner, ownerData, id, description);
  Collect(multiLine ? 1 : 0, text, hasOwner ? &id : nullptr, kind, description);
}

bool TTranslTextTable::TranslateText(bool multiLine, const std::string& text,
                                     const TLongUID* owner, int32_t kind,
                                     const std::string& ownerData, std::string& translation,
                                     int32_t& row) {
  std::string id, description;
  const bool hasOwner = TranslOwnerOf(owner, ownerData, id, description);
  const std::string* found =
      Translate(multiLine ? 1 : 0, text, hasOwner ? &id : nullptr, kind, description, &row);
  // Without a translation the caller's string stays as it was; `row` is set in both cases.
  if (!found) return false;
  translation = *found;
  return true;
}

void TTranslTextTable::NotifyChanged() {
  // The handler is optional. Collect does not call this, so whoever changes the table has to
  // announce it.
  if (OnChanged) OnChanged();
}
