/*
 * Lets pictures with equal serialised bytes share one counted handler, which instances and the id
 * sets of a load refer to. An instance wraps a new picture in a handler and hands it to AddShared,
 * which links it or deletes it in favour of an equal one, so only the returned pointer may be used
 * afterwards. The pool's look-ups and assignment between instances raise the count; Release lowers
 * it and deletes the handler with the last reference. Id sets hold uncounted pointers, so a
 * handler and the sets naming it keep track of each other and whichever goes first is removed from
 * the other.
 */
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
  // The first pass only measures, because the second writes into a buffer of exactly that size. A
  // picture of 100 bytes gives a string of 101: the leading byte holds the kind.
  TEmptyIO counter;
  if (!write(&counter) || counter.GetPosition() <= 0) return false;
  const int32_t size = counter.GetPosition();
  out.assign(static_cast<size_t>(size) + 1, '\0');
  out[0] = h.Bitmap ? 1 : 2;
  TLocalMemIO io;
  io.Attach(out.data() + 1, size);
  // A second pass of another length counts as a failure, so partial bytes are never compared.
  if (!write(&io) || io.GetPosition() != size) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace

bool TSharedBmpHandler::BuildCompareData() {
  // A failed attempt is remembered as well: built but empty means failure, and it is not tried
  // again until DropCompareData.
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
  // Both sides have the same kinds here, so testing one is enough; two handlers without a picture
  // are equal.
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
    // Dropped after each comparison, so the walk does not pile up a serialised copy of every
    // pooled picture. The new handler keeps its bytes until the walk ends, as they are compared
    // again and again.
    h->DropCompareData();
    if (same) {
      ++h->RefCount;
      handler->DropCompareData();
      // The Id and WriteCount of the deleted handler are not carried over to the pooled one.
      delete handler;
      return h;
    }
  }
  handler->DropCompareData();
  Append(handler);
  handler->RefCount = 1;
  return handler;
}

TSharedBmpHandler* TBitmapPool::FindById(int32_t id, const TBitmapIdSets* idSets) {
  TSharedBmpHandler* found = nullptr;
  if (idSets) {
    found = idSets->FindInIdSet(id);
  } else {
    for (TSharedBmpHandler* h = First(); h != nullptr && found == nullptr; h = h->Next())
      if (h->Id == id) found = h;
  }
  // This reference belongs to the caller: SetById and BindById store the pointer without counting
  // again.
  if (found) ++found->RefCount;
  return found;
}

void TBitmapPool::ClearIds() {
  // A negative id means none, which is what lets MarkSharedUse number the handler afresh.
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

void TBitmapPool::Clear() { DeleteAll(); }

TSharedBmpHandler::~TSharedBmpHandler() {
  // An id set must not keep a handler that is gone.
  for (TBitmapIdSets* sets : namedIn_) sets->Forget(this);
}

// There is at least one set from here on, since PopIdSet keeps the last, so sets_.back() is valid
// without a check.
TBitmapIdSets::TBitmapIdSets() { sets_.emplace_back(); }

TBitmapIdSets::~TBitmapIdSets() {
  // The handlers live on, but must not call Forget on a destroyed object later.
  for (auto& set : sets_)
    for (const TIdEntry& e : set) Unname(e.Handler);
}

void TBitmapIdSets::PushIdSet() { sets_.emplace_back(); }

void TBitmapIdSets::PopIdSet() {
  if (sets_.size() < 2) return;
  for (const TIdEntry& e : sets_.back()) Unname(e.Handler);
  sets_.pop_back();
}

TSharedBmpHandler* TBitmapIdSets::FindInIdSet(int32_t id) const {
  for (const TIdEntry& e : sets_.back())
    if (e.Id == id) return e.Handler;
  return nullptr;
}

void TBitmapIdSets::AddToIdSet(int32_t id, TSharedBmpHandler* handler) {
  sets_.back().push_back({id, handler});
  // One back reference per entry, so that Unname can take them off one by one.
  handler->namedIn_.push_back(this);
}

// Leaves namedIn_ alone, because the handler's destructor is iterating over it during this call.
// For a handler listed twice, the second call finds nothing to erase.
void TBitmapIdSets::Forget(TSharedBmpHandler* handler) {
  for (auto& set : sets_)
    for (auto it = set.begin(); it != set.end();)
      it = it->Handler == handler ? set.erase(it) : it + 1;
}

// One entry fewer names the handler (a handler named twice is listed
// twice).
void TBitmapIdSets::Unname(TSharedBmpHandler* handler) {
  auto& named = handler->namedIn_;
  auto it = std::find(named.begin(), named.end(), this);
  if (it != named.end()) named.erase(it);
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
  // Cleared first, so the instance never points at a deleted handler.
  handler_ = nullptr;
  if (h == nullptr) return;
  if (h->RefCount > 1) --h->RefCount;
  else delete h;
}

void TSharedBmpInstance::SetBitmap(const TBitmapPicture* bitmap) {
  Release();
  // A null picture or a failed allocation of the handler leaves the instance empty.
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

void TSharedBmpInstance::SetById(int32_t id, const TBitmapIdSets* idSets) {
  // The old picture is given up even when the id is not found, whereas BindById keeps it in that
  // case.
  Release();
  handler_ = BitmapPool().FindById(id, idSets);
}

void TSharedBmpInstance::AssignFrom(const TSharedBmpInstance& other) {
  // Needed for more than speed: with a count of 1, assigning an instance to itself would delete
  // the handler in Release before it is taken over.
  if (other.handler_ == handler_) return;
  Release();
  handler_ = other.handler_;
  if (handler_) ++handler_->RefCount;
}

void TSharedBmpInstance::MarkSharedUse(int32_t& counter) {
  // Starting from 0, two instances of one handler and a third of another: the first gives id 0,
  // the second changes nothing, the third gives id 1, and the counter ends at 2.
  if (handler_ && handler_->Id < 0) handler_->Id = counter++;
}

void TSharedBmpInstance::SetBitmap(const TBitmapPicture& bitmap, int32_t id) {
  SetBitmap(bitmap, id, nullptr);
}

void TSharedBmpInstance::SetPng(const QImage& png, int32_t id) { SetPng(png, id, nullptr); }

bool TSharedBmpInstance::BindById(int32_t id) { return BindById(id, nullptr); }

void TSharedBmpInstance::SetBitmap(const TBitmapPicture& bitmap, int32_t id,
                                   TBitmapIdSets* idSets) {
  SetBitmap(&bitmap);
  NameInIdSets(id, idSets);
}

void TSharedBmpInstance::SetPng(const QImage& png, int32_t id, TBitmapIdSets* idSets) {
  SetPng(&png);
  NameInIdSets(id, idSets);
}

void TSharedBmpInstance::NameInIdSets(int32_t id, TBitmapIdSets* idSets) {
  if (!handler_) return;
  // The handler may be an already pooled one, whose id is then replaced. Equal pictures read with
  // ids 3 and 7 share a handler whose Id ends as 7, while the id set finds it under both numbers.
  handler_->Id = id;
  // Later references by id in the same file find it.
  if (idSets && idSets->FindInIdSet(id) == nullptr) idSets->AddToIdSet(id, handler_);
}

bool TSharedBmpInstance::BindById(int32_t id, const TBitmapIdSets* idSets) {
  // Looked up before Release: if the id names the handler already held, its count goes from 1 to 2
  // and back to 1 instead of the handler being deleted.
  TSharedBmpHandler* h = BitmapPool().FindById(id, idSets);
  if (h == nullptr) return false;
  Release();
  handler_ = h;
  return true;
}
