#include "foundation/dual_string.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/small_object_pool.h"
#include "foundation/utf_codec.h"

namespace {

QString MapAsciiCase(const QString& src, char16_t from, char16_t to) {
  QString out = src;
  char16_t* d = reinterpret_cast<char16_t*>(out.data());
  for (qsizetype i = 0; i < out.size(); ++i) {
    if (d[i] >= from && d[i] <= from + 25) d[i] = static_cast<char16_t>(d[i] - from + to);
  }
  return out;
}

}  // namespace

// One distinct text: its master form as set, and the other form converted
// on first demand (made under the table's lock, published by `Derived`).
// Entries come from the small-object pool: no heap header per text.
struct TDualString::TEntry {
  static void* operator new(std::size_t bytes) { return TakeSmallObject(bytes); }
  static void operator delete(void* piece, std::size_t bytes) noexcept {
    GiveSmallObject(piece, bytes);
  }
  std::atomic<int32_t> Holders{1};
  bool UnicodeMaster = false;
  std::atomic<bool> Derived{false};
  std::string Utf8;
  QString Unicode;

  const std::string& GetUtf8() {
    if (UnicodeMaster && !Derived.load(std::memory_order_acquire)) Derive();
    return Utf8;
  }
  const QString& GetUnicode() {
    if (!UnicodeMaster && !Derived.load(std::memory_order_acquire)) Derive();
    return Unicode;
  }
  void Derive();
};

namespace {

size_t DualStringHash(bool unicodeMaster, std::string_view utf8, std::u16string_view units) {
  return unicodeMaster ? std::hash<std::u16string_view>()(units) * 31 + 1
                       : std::hash<std::string_view>()(utf8);
}

std::u16string_view DualStringUnits(const QString& text) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()),
                             size_t(text.size()));
}

// The shared copies, found by master form: an open-addressed table of
// entry pointers beside the low 32 bits of their hashes (linear probing, at
// most seven eighths full), in two arrays side by side (12 bytes a slot,
// where one array of pairs would pad each to 16): 14 to 27 bytes per text
// rather than a node per text. A probe compares the stored hash first, so a
// search reads an entry only where the hash matches: in a table of a few
// hundred thousand texts (the names of a large scheme) the entries lie far
// apart in memory, and a look-up that read every entry of its probe run
// would cost a cache miss a probe. Growth and removal take the homes from
// the stored hashes too. Made once and never destroyed: holders may go
// while the program ends.
class TDualStringTable {
 public:
  using TEntry = TDualString::TEntry;
  std::mutex Mutex;

  static size_t HashOf(bool unicodeMaster, std::string_view utf8, std::u16string_view units) {
    return DualStringHash(unicodeMaster, utf8, units);
  }
  TEntry* Find(bool unicodeMaster, std::string_view utf8, std::u16string_view units,
               size_t hash) const {
    if (entries_.empty()) return nullptr;
    const size_t mask = entries_.size() - 1;
    const auto stored = uint32_t(hash);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      TEntry* entry = entries_[i];
      if (!entry) return nullptr;
      if (hashes_[i] != stored) continue;
      if (entry->UnicodeMaster != unicodeMaster) continue;
      if (unicodeMaster ? DualStringUnits(entry->Unicode) == units
                        : std::string_view(entry->Utf8) == utf8)
        return entry;
    }
  }
  void Insert(TEntry* entry, size_t hash) {
    if ((count_ + 1) * 8 > entries_.size() * 7) Grow();
    Place(entry, uint32_t(hash));
    ++count_;
  }
  void Erase(TEntry* entry) {
    const size_t mask = entries_.size() - 1;
    size_t i = uint32_t(HashOf(entry->UnicodeMaster, entry->Utf8, DualStringUnits(entry->Unicode))) & mask;
    while (entries_[i] != entry) i = (i + 1) & mask;
    // Backward shift: later entries of the run move into the gap when their
    // home lies at or before it, so that no search stops early.
    for (size_t next = (i + 1) & mask; entries_[next]; next = (next + 1) & mask) {
      const size_t home = hashes_[next] & mask;
      if (((next - home) & mask) >= ((next - i) & mask)) {
        entries_[i] = entries_[next];
        hashes_[i] = hashes_[next];
        i = next;
      }
    }
    entries_[i] = nullptr;
    hashes_[i] = 0;
    --count_;
  }
  size_t Count() const { return count_; }

 private:
  void Place(TEntry* entry, uint32_t hash) {
    const size_t mask = entries_.size() - 1;
    size_t i = hash & mask;
    while (entries_[i]) i = (i + 1) & mask;
    entries_[i] = entry;
    hashes_[i] = hash;
  }
  void Grow() {
    std::vector<TEntry*> oldEntries = std::move(entries_);
    std::vector<uint32_t> oldHashes = std::move(hashes_);
    const size_t size = oldEntries.empty() ? 64 : oldEntries.size() * 2;
    entries_.assign(size, nullptr);
    hashes_.assign(size, 0);
    for (size_t i = 0; i < oldEntries.size(); ++i)
      if (oldEntries[i]) Place(oldEntries[i], oldHashes[i]);
  }

  // A power of two in size; hashes_[i] holds the low bits of the hash of
  // entries_[i] (its home in any size up to 2^32).
  std::vector<TEntry*> entries_;
  std::vector<uint32_t> hashes_;
  size_t count_ = 0;
};

TDualStringTable& DualStringTable() {
  static auto* table = new TDualStringTable;
  return *table;
}

const std::string& DualStringNoUtf8() {
  static const std::string* empty = new std::string;
  return *empty;
}

const char16_t kDualStringNoUnits[1] = {0};

}  // namespace

void TDualString::TEntry::Derive() {
  TDualStringTable& table = DualStringTable();
  std::lock_guard<std::mutex> lock(table.Mutex);
  if (Derived.load(std::memory_order_relaxed)) return;
  if (UnicodeMaster)
    Utf8 = UnicodeStrToUtf8(Unicode);
  else
    Unicode = Utf8StrToUnicode(Utf8);
  Derived.store(true, std::memory_order_release);
}

TDualString::TEntry* TDualString::Intern(const std::string& text) {
  if (text.empty()) return nullptr;
  TDualStringTable& table = DualStringTable();
  std::lock_guard<std::mutex> lock(table.Mutex);
  const size_t hash = TDualStringTable::HashOf(false, text, {});
  if (TEntry* found = table.Find(false, text, {}, hash)) {
    found->Holders.fetch_add(1, std::memory_order_relaxed);
    return found;
  }
  auto* entry = new TEntry;
  entry->Utf8 = text;
  table.Insert(entry, hash);
  return entry;
}

TDualString::TEntry* TDualString::Intern(const QString& text) {
  if (text.isEmpty()) return nullptr;
  TDualStringTable& table = DualStringTable();
  std::lock_guard<std::mutex> lock(table.Mutex);
  const size_t hash = TDualStringTable::HashOf(true, {}, DualStringUnits(text));
  if (TEntry* found = table.Find(true, {}, DualStringUnits(text), hash)) {
    found->Holders.fetch_add(1, std::memory_order_relaxed);
    return found;
  }
  auto* entry = new TEntry;
  entry->UnicodeMaster = true;
  // A copy of its own: the units the table hashes never change.
  entry->Unicode = QString(text.constData(), text.size());
  table.Insert(entry, hash);
  return entry;
}

void TDualString::Take(TEntry* entry, uintptr_t forms) {
  TDualString old;
  old.bits_ = bits_;  // let go when it leaves the scope, after the new copy is held
  bits_ = entry ? (reinterpret_cast<uintptr_t>(entry) | forms) : 0;
}

void TDualString::Release() {
  TEntry* entry = Entry();
  bits_ = 0;
  if (!entry) return;
  // Dropped and found only under the table's lock, so that a copy is never
  // found while its last holder lets it go.
  TDualStringTable& table = DualStringTable();
  std::lock_guard<std::mutex> lock(table.Mutex);
  if (entry->Holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  table.Erase(entry);
  delete entry;
}

TDualString::TDualString(const TDualString& other) : bits_(other.bits_) {
  if (TEntry* entry = Entry()) entry->Holders.fetch_add(1, std::memory_order_relaxed);
}

TDualString& TDualString::operator=(const TDualString& other) {
  if (&other == this) return *this;
  if (TEntry* entry = other.Entry()) entry->Holders.fetch_add(1, std::memory_order_relaxed);
  Take(other.Entry(), other.Forms());
  return *this;
}

TDualString& TDualString::operator=(TDualString&& other) noexcept {
  if (&other == this) return *this;
  Release();
  bits_ = other.bits_;
  other.bits_ = 0;
  return *this;
}

int32_t TDualString::State() const {
  TEntry* entry = Entry();
  if (!entry) return StateEmpty;
  int32_t state = (Forms() & kUnicodeMade) ? StateUnicode : StateEmpty;
  // A form converted from the master may be empty: the state ignores it.
  if ((Forms() & kUtf8Made) && !entry->GetUtf8().empty()) state |= StateUtf8;
  return state;
}

const std::string& TDualString::RawUtf8() const {
  TEntry* entry = Entry();
  return entry && (Forms() & kUtf8Made) ? entry->GetUtf8() : DualStringNoUtf8();
}

const QString& TDualString::RawUnicode() const {
  static const QString kNoText;
  TEntry* entry = Entry();
  return entry && (Forms() & kUnicodeMade) ? entry->GetUnicode() : kNoText;
}

void TDualString::EnsureUnicode() {
  if (bits_) bits_ |= kUnicodeMade;
}

void TDualString::EnsureUtf8() {
  if (bits_) bits_ |= kUtf8Made;
}

const char* TDualString::Utf8Chars() {
  EnsureUtf8();
  return RawUtf8().c_str();
}

const char16_t* TDualString::WideChars() {
  EnsureUnicode();
  return StoredWideChars();
}

const char16_t* TDualString::StoredWideChars() const {
  const QString& text = RawUnicode();
  return text.isEmpty() ? kDualStringNoUnits : UStrChars(text);
}

std::string TDualString::GetUtf8() const {
  TEntry* entry = Entry();
  return entry ? entry->GetUtf8() : std::string();
}

QString TDualString::GetUnicode() const {
  TEntry* entry = Entry();
  return entry ? entry->GetUnicode() : QString();
}

std::string TDualString::GetUtf8() {
  EnsureUtf8();
  return RawUtf8();
}

QString TDualString::GetUnicode() {
  EnsureUnicode();
  return RawUnicode();
}

void TDualString::GetBothChars(const char** utf8, const char16_t** wide) {
  if (IsEmpty()) {
    *utf8 = nullptr;
    *wide = nullptr;
    return;
  }
  EnsureUtf8();
  EnsureUnicode();
  *utf8 = RawUtf8().c_str();
  *wide = UStrChars(RawUnicode());
}

void TDualString::SetUtf8(const std::string& s) { Take(Intern(s), kUtf8Made); }

void TDualString::SetUnicode(const QString& s) { Take(Intern(s), kUnicodeMade); }

void TDualString::SetUtf8Chars(const char* s) { SetUtf8(s ? std::string(s) : std::string()); }

void TDualString::SetWideChars(const char16_t* s) {
  // The units are copied as they are: QString::fromUtf16 would drop a leading
  // U+FEFF and byte-swap a text that starts with U+FFFE.
  SetUnicode(s ? QString(reinterpret_cast<const QChar*>(s),
                         static_cast<qsizetype>(std::char_traits<char16_t>::length(s)))
               : QString());
}

bool TDualString::Equals(TDualString& other) {
  EnsureUnicode();
  other.EnsureUnicode();
  return Entry() == other.Entry() || RawUnicode() == other.RawUnicode();
}

bool TDualString::EqualsUtf8(const std::string& s) {
  EnsureUtf8();
  return RawUtf8() == s;
}

bool TDualString::EqualsUnicode(const QString& s) {
  EnsureUnicode();
  return RawUnicode() == s;
}

bool TDualString::SameFileName(TDualString& other) {
  EnsureUnicode();
  other.EnsureUnicode();
  return RawUnicode().compare(other.RawUnicode(), Qt::CaseInsensitive) == 0;
}

TDualString DualStrLowerCase(TDualString& s) {
  TDualString r;
  r.SetUnicode(MapAsciiCase(s.GetUnicode(), u'A', u'a'));
  return r;
}

TDualString DualStrUpperCase(TDualString& s) {
  TDualString r;
  r.SetUnicode(MapAsciiCase(s.GetUnicode(), u'a', u'A'));
  return r;
}

TDualStringList::~TDualStringList() { ClearDualStringList(); }

void TDualStringList::ClearDualStringList() {
  for (int32_t i = 0; i < List.Count; ++i) delete static_cast<TDualString*>(List.Items[i]);
  List.Clear();
}

TDualString* TDualStringList::AddDualString() {
  auto s = std::make_unique<TDualString>();
  List.Add(s.get());
  return s.release();
}

int32_t TDualStringList::FindDualStringUtf8(const std::string& s) const {
  for (int32_t i = 0; i < List.Count; ++i) {
    auto* item = static_cast<TDualString*>(List.Items[i]);
    if (item && item->EqualsUtf8(s)) return i;
  }
  return -1;
}

void TDualStringList::DeleteDualStringAt(int32_t index) {
  if (index < 0 || index >= List.Count) return;
  delete static_cast<TDualString*>(List.Items[index]);
  List.Delete(index);
}

void TDualStringList::CopyDualStringList(const TDualStringList& source) {
  if (&source == this) return;
  ClearDualStringList();
  List.EnsureCapacity(source.List.Count);
  for (int32_t i = 0; i < source.List.Count; ++i) {
    auto* item = static_cast<TDualString*>(source.List.Items[i]);
    auto copy = item ? std::make_unique<TDualString>(*item) : std::make_unique<TDualString>();
    List.Add(copy.get());
    copy.release();
  }
}

void TDualStringList::EnsureDualStringCount(int32_t n) {
  if (List.Count >= n) return;
  List.EnsureCapacity(n);
  while (List.Count < n) AddDualString();
}

// Every block, variable and model reference holds several of these.
static_assert(sizeof(TDualString) == sizeof(void*), "a dual string grew");

int64_t DualStringTextCount() {
  TDualStringTable& table = DualStringTable();
  std::lock_guard<std::mutex> lock(table.Mutex);
  return int64_t(table.Count());
}
