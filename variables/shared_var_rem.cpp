#include "variables/shared_var_rem.h"

#include "foundation/utf_codec.h"

TSharedStrPool::TEntry* TSharedStrPool::Acquire(const std::string& utf8) {
  auto it = entries_.find(utf8);
  if (it == entries_.end()) {
    auto entry = std::make_unique<TEntry>();
    entry->Utf8 = utf8;
    entry->Wide = Utf8ToUStr(utf8);
    it = entries_.emplace(utf8, std::move(entry)).first;
  }
  ++it->second->Uses;
  return it->second.get();
}

void TSharedStrPool::Release(TEntry* entry) {
  if (!entry) return;
  if (--entry->Uses > 0) return;
  entries_.erase(entry->Utf8);
}

int32_t TSharedStrPool::UseCount(const std::string& utf8) const {
  auto it = entries_.find(utf8);
  return it == entries_.end() ? 0 : it->second->Uses;
}

TSharedStrPool& VarRemarkPool() {
  // Never destroyed: remarks of objects that outlive static destruction stay valid.
  static TSharedStrPool* pool = new TSharedStrPool();
  return *pool;
}

namespace {
const std::string kEmptyUtf8;
const QString kEmptyWide;
}  // namespace

TSharedVarRem::~TSharedVarRem() { Release(); }

TSharedVarRem::TSharedVarRem(const TSharedVarRem& other) {
  if (other.entry_) {
    pool_ = other.pool_;
    entry_ = pool_->Acquire(other.entry_->Utf8);
  }
}

TSharedVarRem& TSharedVarRem::operator=(const TSharedVarRem& other) {
  if (this != &other) SetUtf8(other.Utf8());
  return *this;
}

TSharedStrPool& TSharedVarRem::Pool() const { return VarRemarkPool(); }

void TSharedVarRem::SetUtf8(const std::string& utf8) {
  if (entry_ && entry_->Utf8 == utf8) return;
  // Acquire before releasing, so that a text taken from this very entry survives.
  TSharedStrPool* pool = utf8.empty() ? nullptr : &Pool();
  TSharedStrPool::TEntry* next = pool ? pool->Acquire(utf8) : nullptr;
  Release();
  entry_ = next;
  pool_ = pool;
}

void TSharedVarRem::SetUnicode(const QString& text) { SetUtf8(UStrToUtf8(text)); }

void TSharedVarRem::Release() {
  if (!entry_) return;
  TSharedStrPool::TEntry* old = entry_;
  TSharedStrPool* pool = pool_;
  entry_ = nullptr;
  pool_ = nullptr;
  pool->Release(old);
}

const std::string& TSharedVarRem::Utf8() const { return entry_ ? entry_->Utf8 : kEmptyUtf8; }
const QString& TSharedVarRem::Unicode() const { return entry_ ? entry_->Wide : kEmptyWide; }
const char* TSharedVarRem::Utf8Chars() const { return Utf8().c_str(); }
const char16_t* TSharedVarRem::WideChars() const { return UStrChars(Unicode()); }
