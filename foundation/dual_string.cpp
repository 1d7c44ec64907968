#include "foundation/dual_string.h"

#include <memory>
#include <string>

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

TDualString::TDualString(const TDualString& other)
    : utf8_(other.utf8_),
      unicode_(other.unicode_ ? std::make_unique<QString>(*other.unicode_) : nullptr) {}

TDualString& TDualString::operator=(const TDualString& other) {
  if (&other == this) return *this;
  utf8_ = other.utf8_;
  if (!other.unicode_)
    unicode_.reset();
  else if (unicode_)
    *unicode_ = *other.unicode_;
  else
    unicode_ = std::make_unique<QString>(*other.unicode_);
  return *this;
}

const QString& TDualString::RawUnicode() const {
  static const QString kNoText;
  return unicode_ ? *unicode_ : kNoText;
}

void TDualString::EnsureUnicode() {
  if (!unicode_ && !utf8_.empty()) unicode_ = std::make_unique<QString>(Utf8StrToUnicode(utf8_));
}

void TDualString::EnsureUtf8() {
  if (unicode_ && utf8_.empty()) utf8_ = UnicodeStrToUtf8(*unicode_);
}

const char* TDualString::Utf8Chars() {
  EnsureUtf8();
  return utf8_.c_str();
}

const char16_t* TDualString::WideChars() {
  EnsureUnicode();
  static const char16_t kEmpty[1] = {0};
  return !unicode_ || unicode_->isEmpty() ? kEmpty : UStrChars(*unicode_);
}

const char16_t* TDualString::StoredWideChars() const {
  static const char16_t kEmpty[1] = {0};
  return !unicode_ || unicode_->isEmpty() ? kEmpty : UStrChars(*unicode_);
}

std::string TDualString::GetUtf8() const {
  if (unicode_ && utf8_.empty()) return UnicodeStrToUtf8(*unicode_);
  return utf8_;
}

QString TDualString::GetUnicode() const {
  if (!unicode_ && !utf8_.empty()) return Utf8StrToUnicode(utf8_);
  return RawUnicode();
}

std::string TDualString::GetUtf8() {
  EnsureUtf8();
  return utf8_;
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
  *utf8 = utf8_.c_str();
  *wide = UStrChars(RawUnicode());
}

void TDualString::SetUtf8(const std::string& s) {
  utf8_ = s;
  unicode_.reset();
}

void TDualString::SetUnicode(const QString& s) {
  utf8_.clear();
  if (s.isEmpty())
    unicode_.reset();
  else if (unicode_)
    *unicode_ = s;
  else
    unicode_ = std::make_unique<QString>(s);
}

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
  return RawUnicode() == other.RawUnicode();
}

bool TDualString::EqualsUtf8(const std::string& s) {
  EnsureUtf8();
  return utf8_ == s;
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

int32_t TDualStringList::FindDualStringUtf8(const std::string& s) {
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
static_assert(sizeof(TDualString) <= 40, "a dual string grew");
