#include "scheme/bitmap_pool.h"

#include <QFileInfo>

#include <algorithm>
#include <new>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/hex_data.h"
#include "foundation/local_mem_io.h"
#include "foundation/path_macros.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "foundation/image_decoding.h"
#include "foundation/utf_codec.h"
#include "platform/native_file_names.h"

namespace {

// The picture's binary form into `out`; false when it wrote nothing or
// failed.
bool SerialisePoolPicture(const TSharedBmpHandler& h, std::string& out) {
  auto write = [&h](TBaseIO* io) {
    return h.Bitmap ? WriteBitmapToStream(io, *h.Bitmap) : WritePngToStream(io, *h.Png);
  };
  TEmptyIO counter;
  if (!write(&counter) || counter.GetPosition() <= 0) return false;
  const int32_t size = counter.GetPosition();
  out.assign(static_cast<size_t>(size) + 1, '\0');
  out[0] = h.Bitmap ? 1 : 2;
  TLocalMemIO io;
  io.Attach(out.data() + 1, size);
  if (!write(&io) || io.GetPosition() != size) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace

bool TSharedBmpHandler::BuildCompareData() {
  if (compareBuilt_) return !compareData_.empty();
  compareBuilt_ = true;
  if (!Bitmap && !Png) return false;
  return SerialisePoolPicture(*this, compareData_);
}

void TSharedBmpHandler::DropCompareData() {
  compareData_.clear();
  compareData_.shrink_to_fit();
  compareBuilt_ = false;
}

bool TSharedBmpHandler::SameAs(TSharedBmpHandler& other) {
  if (Bitmap.has_value() != other.Bitmap.has_value() || Png.has_value() != other.Png.has_value())
    return false;
  if (!Bitmap && !Png) return true;
  // A value whose bytes could not be made is equal to nothing: two pictures
  // that both failed are not known to be the same.
  if (!BuildCompareData() || !other.BuildCompareData()) return false;
  return compareData_ == other.compareData_;
}

TBitmapPool::~TBitmapPool() { Clear(); }

TSharedBmpHandler* TBitmapPool::AddShared(TSharedBmpHandler* handler) {
  for (TSharedBmpHandler* h = First(); h != nullptr; h = h->Next()) {
    const bool same = h->SameAs(*handler);
    h->DropCompareData();
    if (same) {
      ++h->RefCount;
      handler->DropCompareData();
      delete handler;
      return h;
    }
  }
  handler->DropCompareData();
  Append(handler);
  handler->RefCount = 1;
  return handler;
}

void TBitmapPool::HandlerUnlinked(TPooledHandler* handler) {
  for (auto& set : idSets_)
    for (auto it = set.begin(); it != set.end();)
      it = it->Handler == handler ? set.erase(it) : it + 1;
}

TSharedBmpHandler* TBitmapPool::FindById(int32_t id) {
  TSharedBmpHandler* found = nullptr;
  if (!idSets_.empty()) {
    found = FindInIdSet(id);
  } else {
    for (TSharedBmpHandler* h = First(); h != nullptr && found == nullptr; h = h->Next())
      if (h->Id == id) found = h;
  }
  if (found) ++found->RefCount;
  return found;
}

void TBitmapPool::ClearIds() {
  for (TSharedBmpHandler* h = First(); h != nullptr; h = h->Next()) h->Id = -1;
}

void TBitmapPool::ClearWriteCounts() {
  for (TSharedBmpHandler* h = First(); h != nullptr; h = h->Next()) h->WriteCount = 0;
}

bool TBitmapPool::HasIds() const {
  for (TSharedBmpHandler* h = First(); h != nullptr; h = h->Next())
    if (h->Id >= 0) return true;
  return false;
}

void TBitmapPool::BeginIdSets() {
  idSets_.clear();
  idSets_.emplace_back();
}

void TBitmapPool::EndIdSets() { idSets_.clear(); }

void TBitmapPool::PushIdSet() {
  if (!idSets_.empty()) idSets_.emplace_back();
}

void TBitmapPool::PopIdSet() {
  if (!idSets_.empty()) idSets_.pop_back();
}

TSharedBmpHandler* TBitmapPool::FindInIdSet(int32_t id) const {
  if (idSets_.empty()) return nullptr;
  for (const TIdEntry& e : idSets_.back())
    if (e.Id == id) return e.Handler;
  return nullptr;
}

void TBitmapPool::AddToIdSet(int32_t id, TSharedBmpHandler* handler) {
  if (!idSets_.empty()) idSets_.back().push_back({id, handler});
}

void TBitmapPool::Clear() {
  idSets_.clear();
  DeleteAll();
}

TBitmapPool& BitmapPool() {
  // Never destroyed: pictures of objects that outlive static destruction
  // keep valid handlers.
  static TBitmapPool* pool = new TBitmapPool();
  return *pool;
}

TSharedBmpInstance::~TSharedBmpInstance() { Release(); }

TSharedBmpInstance::TSharedBmpInstance(const TSharedBmpInstance& other) { AssignFrom(other); }

TSharedBmpInstance& TSharedBmpInstance::operator=(const TSharedBmpInstance& other) {
  if (this != &other) AssignFrom(other);
  return *this;
}

const TBitmapPicture* TSharedBmpInstance::Bitmap() const {
  return handler_ && handler_->Bitmap ? &*handler_->Bitmap : nullptr;
}

const QImage* TSharedBmpInstance::Png() const {
  return handler_ && handler_->Png ? &*handler_->Png : nullptr;
}

const QImage* TSharedBmpInstance::Image() const {
  if (const TBitmapPicture* b = Bitmap()) return &b->Image;
  return Png();
}

void TSharedBmpInstance::Release() {
  TSharedBmpHandler* h = handler_;
  handler_ = nullptr;
  if (h == nullptr) return;
  if (h->RefCount > 1) --h->RefCount;
  else delete h;
}

void TSharedBmpInstance::SetBitmap(const TBitmapPicture* bitmap) {
  Release();
  if (bitmap == nullptr) return;
  auto* h = new (std::nothrow) TSharedBmpHandler;
  if (h == nullptr) return;
  h->Bitmap = *bitmap;
  handler_ = BitmapPool().AddShared(h);
}

void TSharedBmpInstance::SetPng(const QImage* png) {
  Release();
  if (png == nullptr) return;
  auto* h = new (std::nothrow) TSharedBmpHandler;
  if (h == nullptr) return;
  h->Png = *png;
  handler_ = BitmapPool().AddShared(h);
}

void TSharedBmpInstance::SetById(int32_t id) {
  Release();
  handler_ = BitmapPool().FindById(id);
}

void TSharedBmpInstance::AssignFrom(const TSharedBmpInstance& other) {
  if (other.handler_ == handler_) return;
  Release();
  handler_ = other.handler_;
  if (handler_) ++handler_->RefCount;
}

void TSharedBmpInstance::MarkSharedUse(int32_t& counter) {
  if (handler_ && handler_->Id < 0) handler_->Id = counter++;
}

void TSharedBmpInstance::SetBitmap(const TBitmapPicture& bitmap, int32_t id) {
  SetBitmap(&bitmap);
  if (!handler_) return;
  handler_->Id = id;
  // Later references by id in the same file find it (the id set of the
  // file being read, when one is open).
  if (BitmapPool().FindInIdSet(id) == nullptr) BitmapPool().AddToIdSet(id, handler_);
}

void TSharedBmpInstance::SetPng(const QImage& png, int32_t id) {
  SetPng(&png);
  if (!handler_) return;
  handler_->Id = id;
  if (BitmapPool().FindInIdSet(id) == nullptr) BitmapPool().AddToIdSet(id, handler_);
}

bool TSharedBmpInstance::BindById(int32_t id) {
  TSharedBmpHandler* h = BitmapPool().FindById(id);
  if (h == nullptr) return false;
  Release();
  handler_ = h;
  return true;
}

TBitmapIdScope::TBitmapIdScope() : nested_(BitmapPool().HasIdSets()) {
  if (nested_) {
    BitmapPool().PushIdSet();
  } else {
    BitmapPool().ClearIds();
    BitmapPool().BeginIdSets();
  }
}

TBitmapIdScope::~TBitmapIdScope() {
  if (nested_) BitmapPool().PopIdSet();
  else BitmapPool().EndIdSets();
}
