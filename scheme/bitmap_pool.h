#pragma once
// The program's pool of bitmaps and PNG images: pictures of many blocks and
// subsystem wallpapers that hold equal images share one counted handler.
// The pool also gives the save ids of the "bitmaps" section of text files:
// a save clears the ids and lets the saved tree mark what it uses
// (MarkSharedUse), which numbers the used handlers from 0; a load reads the
// section into handlers that are found by those ids, one id set per file
// being read (nested files push their own). The section's text is read and
// written by scheme_files/bitmaps_section_form.h.

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/picture_streams.h"
#include "foundation/shared_pictures.h"
#include "scheme/pooled_handler_list.h"

class TBaseIO;
class TTextFileStack;
class TBitmapPool;

class TSharedBmpHandler : public TPooledHandler {
 public:
  TSharedBmpHandler* Next() const { return static_cast<TSharedBmpHandler*>(NextHandler()); }

  // Equal by kind (a bitmap never equals a PNG) and by serialised bytes; a
  // value whose bytes cannot be made equals nothing.
  bool SameAs(TSharedBmpHandler& other);
  // The comparison form: 1 and the bitmap block, or 2 and the PNG image;
  // false when it could not be made.
  bool BuildCompareData();
  void DropCompareData();

  int32_t Id = -1;
  int32_t WriteCount = 0;
  std::optional<TBitmapPicture> Bitmap;
  std::optional<QImage> Png;

 private:
  std::string compareData_;
  bool compareBuilt_ = false;
};

class TBitmapPool : public TPooledHandlerList {
 public:
  TBitmapPool() = default;
  ~TBitmapPool() override;  // Clear

  // The pooled equal handler (its count raised, `handler` deleted) or the
  // new one linked at the end with count 1.
  TSharedBmpHandler* AddShared(TSharedBmpHandler* handler);
  // With id sets, the top set only; else the handlers by Id. The found
  // handler's count is raised.
  TSharedBmpHandler* FindById(int32_t id);

  void ClearIds();
  void ClearWriteCounts();
  bool HasIds() const;

  void BeginIdSets();
  void EndIdSets();
  void PushIdSet();  // only while a stack exists
  void PopIdSet();
  TSharedBmpHandler* FindInIdSet(int32_t id) const;
  void AddToIdSet(int32_t id, TSharedBmpHandler* handler);
  bool HasIdSets() const { return !idSets_.empty(); }

  // Deletes every handler and drops the id sets.
  void Clear();
  TSharedBmpHandler* First() const { return static_cast<TSharedBmpHandler*>(FirstHandler()); }

 protected:
  // An id set must not keep a handler that is gone.
  void HandlerUnlinked(TPooledHandler* handler) override;

 private:
  struct TIdEntry {
    int32_t Id;
    TSharedBmpHandler* Handler;
  };
  std::vector<std::vector<TIdEntry>> idSets_;  // back() is the top
};

// The program-wide pool (lives to the end of the program).
TBitmapPool& BitmapPool();

// A counted reference into the bitmap pool.
class TSharedBmpInstance : public TSharedPictureRef {
 public:
  TSharedBmpInstance() = default;
  ~TSharedBmpInstance() override;
  TSharedBmpInstance(const TSharedBmpInstance& other);
  TSharedBmpInstance& operator=(const TSharedBmpInstance& other);

  // The pooled images; null when none.
  const TBitmapPicture* Bitmap() const override;
  const QImage* Png() const override;
  // The bitmap's image, else the PNG, else null.
  const QImage* Image() const;
  void SetBitmap(const TBitmapPicture* bitmap);
  void SetPng(const QImage* png);
  // Binds to the handler of the id (see TBitmapPool::FindById); empty when
  // there is none.
  void SetById(int32_t id);
  void AssignFrom(const TSharedBmpInstance& other);
  void Release();
  bool IsEmpty() const { return handler_ == nullptr; }
  TSharedBmpHandler* Handler() const { return handler_; }
  // Gives the handler the next save id when it has none.
  void MarkSharedUse(int32_t& counter);

  // The binary stream's view (shared_pictures.h).
  int32_t PoolId() const override { return handler_ ? handler_->Id : -1; }
  int32_t WriteCount() const override { return handler_ ? handler_->WriteCount : 0; }
  void SetWriteCount(int32_t count) override {
    if (handler_) handler_->WriteCount = count;
  }
  void SetNone() override { Release(); }
  void SetBitmap(const TBitmapPicture& bitmap, int32_t id) override;
  void SetPng(const QImage& png, int32_t id) override;
  bool BindById(int32_t id) override;

 private:
  TSharedBmpHandler* handler_ = nullptr;
};

// Scope of one file being read: the pool's ids cleared and an id stack
// begun (or, inside another load, a set of its own pushed), undone at the
// end.
class TBitmapIdScope {
 public:
  TBitmapIdScope();
  ~TBitmapIdScope();
  TBitmapIdScope(const TBitmapIdScope&) = delete;
  TBitmapIdScope& operator=(const TBitmapIdScope&) = delete;

 private:
  bool nested_;
};
