/*
 * Holds the translation records in memory: an object owns a list of parameters, each with a kind,
 * a name and an integer or UTF-8 text, and a separate table maps parameter names to kinds and
 * types. The UTF-8 text is the master copy. Its UTF-16 form and the results of list substitution
 * are derived on demand and kept, so whatever changes the text or the type must also drop them.
 */
#include "foundation/interface_records.h"

#include <QStringList>

#include <charconv>
#include <cstring>

#include "foundation/text_helpers.h"
#include "foundation/utf_codec.h"

namespace {

std::string DecimalText(int64_t value) {
  // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
  // of room.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

// Without trailing blanks and control characters.
QString TrimRight(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1).unicode() <= 0x20) --n;
  return s.left(n);
}

// Lines ended by CR LF, LF or CR; a last line without an end counts.
QStringList SplitLines(const QString& s) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = s.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lines << s.mid(start, i - start);
      // CR LF is one line end; without the extra step "a\r\nb" would give an empty line between a
      // and b.
      if (c == QLatin1Char('\r') && i + 1 < n && s.at(i + 1) == QLatin1Char('\n')) ++i;
      start = i + 1;
    }
  }
  if (start < n) lines << s.mid(start);
  return lines;
}

// The record behind each key of the parameter table. It is copied in and out with memcpy, so it
// must stay trivially copyable.
struct TParamDeclaration {
  int32_t Kind;
  int32_t Type;
};

}  // namespace

// ---- TInterfaceObjectParam ----

TInterfaceObjectParam::~TInterfaceObjectParam() { Reset(); }

void TInterfaceObjectParam::SetName(const char* name) {
  if (!name) {
    ownName_.clear();
    name_ = nullptr;
  } else {
    ownName_ = name;
    // This points into ownName_, which may keep a short name inside the object itself, so a
    // parameter must stay at its address; AddParam therefore allocates each one separately.
    name_ = ownName_.c_str();
  }
  ownsName_ = true;
}

void TInterfaceObjectParam::SetBorrowedName(const char* name) {
  ownName_.clear();
  name_ = name;
  ownsName_ = false;
}

void TInterfaceObjectParam::DropCaches() {
  wide_.clear();
  wideValid_ = false;
  DropListResults();
}

void TInterfaceObjectParam::DropListResults() {
  listText_.reset();
  listWide_.clear();
}

void TInterfaceObjectParam::SetType(uint8_t type) {
  type_ = type;
  DropCaches();
}

std::string TInterfaceObjectParam::ValueText() const {
  if (type_ == 'S') return text_ ? *text_ : std::string();
  return DecimalText(Value);
}

void TInterfaceObjectParam::SetInt(int32_t value) {
  text_.reset();
  DropCaches();
  type_ = 'I';
  Value = value;
}

void TInterfaceObjectParam::SetText(const char* text) {
  DropCaches();
  type_ = 'S';
  // The copy is complete before the old text goes, so the argument may point into that text.
  if (text) text_ = std::string(text);
  else text_.reset();
}

void TInterfaceObjectParam::AppendText(const char* text) {
  if (type_ != 'S') return;
  DropListResults();
  if (!text_) {
    SetText(text);
    return;
  }
  // Appending null or nothing leaves the text as it was, so the wide form stays valid.
  if (text && *text) {
    text_->append(text);
    wide_.clear();
    wideValid_ = false;
  }
}

void TInterfaceObjectParam::Reset() {
  SetName(nullptr);
  text_.reset();
  DropCaches();
  type_ = 'S';
  Kind = -1;
  Value = 0;
}

const char16_t* TInterfaceObjectParam::WideText() {
  if (!text_ || text_->empty()) return u"";
  if (!wideValid_) {
    wide_ = Utf8StrToUnicode(*text_);
    wideValid_ = true;
  }
  return UStrChars(wide_);
}

// Gives a parameter that is not a text a decimal text for WideText to return, while its type and
// the value written to a file stay the same. A text already present is kept, so a later direct
// change of Value does not show; SetInt clears the text.
void TInterfaceObjectParam::MakeIntText() {
  if (text_ || type_ == 'S') return;
  text_ = DecimalText(Value);
  wide_.clear();
  wideValid_ = false;
}

// A missing text differs from an empty one, and types other than 'I' and 'S' never compare equal,
// even with themselves.
bool TInterfaceObjectParam::SameValue(const TInterfaceObjectParam& other) const {
  if (type_ != other.type_) return false;
  if (type_ == 'I') return Value == other.Value;
  if (type_ == 'S') {
    if (!text_ || !other.text_) return !text_ && !other.text_;
    return *text_ == *other.text_;
  }
  return false;
}

// An empty text is stored as a missing one here, whereas SetText keeps an empty text as such.
void TInterfaceObjectParam::TakeText(std::optional<std::string> text) {
  DropCaches();
  if (text && text->empty()) text.reset();
  text_ = std::move(text);
}

// The callers must have checked that text_ is set. The list is split into lines, PutIndexedLines
// works on them with text_, and they are joined with CR LF without a trailing end: lines a and b
// left unchanged give "a\r\nb".
const char16_t* TInterfaceObjectParam::Substitute(const QString& list) {
  QStringList lines = SplitLines(TrimRight(list));
  PutIndexedLines(*text_, lines, false);
  QString joined;
  for (const QString& line : lines) joined += line + QStringLiteral("\r\n");
  listWide_ = TrimRight(joined);
  listText_ = UnicodeStrToUtf8(listWide_);
  return UStrChars(listWide_);
}

const char* TInterfaceObjectParam::SubstituteList(const char* list) {
  DropListResults();
  if (type_ != 'S' || !text_ || !list) return nullptr;
  Substitute(Utf8BufToUnicode(list));
  // The pointer lasts only until the list results are dropped, by the next substitution or change
  // of the value.
  return listText_->empty() ? nullptr : listText_->c_str();
}

const char16_t* TInterfaceObjectParam::SubstituteListW(const char16_t* list) {
  DropListResults();
  if (type_ != 'S' || !text_ || !list) return nullptr;
  return Substitute(UStrFromChars(list));
}

// ---- TInterfaceObject ----

TInterfaceObject::~TInterfaceObject() { DeleteParams(); }

TInterfaceObjectParam* TInterfaceObject::Param(int32_t index) const {
  return index >= 0 && index < ParamCount() ? Params[index].get() : nullptr;
}

TInterfaceObjectParam* TInterfaceObject::AddParam() {
  Params.push_back(std::make_unique<TInterfaceObjectParam>());
  return Params.back().get();
}

void TInterfaceObject::DeleteParams() {
  for (auto& p : Params) p->Reset();
  Params.clear();
}

TInterfaceObjectParam* TInterfaceObject::FindParamByName(const char* name) const {
  if (!name) return nullptr;
  for (const auto& p : Params) {
    // ReadValue names a parameter only when a table declares its kind, so the name can be null and
    // strcmp must not see it.
    if (p->Name() && std::strcmp(p->Name(), name) == 0) return p.get();
  }
  return nullptr;
}

TInterfaceObjectParam* TInterfaceObject::FindParamByKind(int32_t kind) const {
  // -1 asks for the first parameter, whatever its kind.
  if (kind == -1) return Params.empty() ? nullptr : Params.front().get();
  for (const auto& p : Params) {
    if (p->Kind == kind) return p.get();
  }
  return nullptr;
}

TInterfaceObjectParam* TInterfaceObject::SetIntByName(const char* name, int32_t value,
                                                      bool existingOnly) {
  if (!name) return nullptr;
  TInterfaceObjectParam* p = FindParamByName(name);
  if (!p) {
    if (existingOnly) return nullptr;
    p = AddParam();
    p->SetName(name);
  }
  p->SetInt(value);
  return p;
}

TInterfaceObjectParam* TInterfaceObject::SetTextByName(const char* name, const char* text,
                                                       bool existingOnly) {
  if (!name) return nullptr;
  TInterfaceObjectParam* p = FindParamByName(name);
  if (!p) {
    if (existingOnly) return nullptr;
    p = AddParam();
    p->SetName(name);
  }
  p->SetText(text);
  return p;
}

TInterfaceObjectParam* TInterfaceObject::AppendTextByName(const char* name, const char* text,
                                                          bool existingOnly) {
  if (!name) return nullptr;
  TInterfaceObjectParam* p = FindParamByName(name);
  if (p) {
    // An existing parameter that is not a text is returned unchanged, because AppendText ignores
    // it.
    p->AppendText(text);
    return p;
  }
  if (existingOnly) return nullptr;
  p = AddParam();
  p->SetName(name);
  p->SetText(text);
  return p;
}

// ---- TInterfaceParamTable ----

TInterfaceParamTable::TInterfaceParamTable() { OwnsKeys = true; }

TInterfaceParamTable::~TInterfaceParamTable() = default;

int32_t TInterfaceParamTable::ItemDataSize() const {
  return static_cast<int32_t>(sizeof(TParamDeclaration));
}

bool TInterfaceParamTable::Declare(const char* name, int32_t kind, int32_t type) {
  bool added = false;
  const int32_t i = Add(name, &added);
  // The first declaration of a name stays; a repeated one changes nothing.
  if (!added) return false;
  const TParamDeclaration d{kind, type};
  std::memcpy(ItemRecord(i), &d, sizeof d);
  return true;
}

bool TInterfaceParamTable::Lookup(const char* name, int32_t* kind, int32_t* type) const {
  if (!name) return false;
  const int32_t i = Find(name);
  if (i < 0) return false;
  TParamDeclaration d;
  std::memcpy(&d, ItemRecord(i), sizeof d);
  if (kind) *kind = d.Kind;
  if (type) *type = d.Type;
  return true;
}

// Searches in table order, so among names that share a kind the first one is returned. A miss sets
// the outputs to null and 0, while Lookup leaves them untouched.
bool TInterfaceParamTable::FindByKind(int32_t kind, const char** name, int32_t* type) const {
  for (int32_t i = 0; i < Count; ++i) {
    TParamDeclaration d;
    std::memcpy(&d, ItemRecord(i), sizeof d);
    if (d.Kind == kind) {
      if (name) *name = KeyAt(i);
      if (type) *type = d.Type;
      return true;
    }
  }
  if (name) *name = nullptr;
  if (type) *type = 0;
  return false;
}
