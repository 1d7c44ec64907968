#pragma once
// The program's pool of bitmaps and PNG images: pictures of many blocks and
// subsystem wallpapers that hold equal images share one counted handler.
// The pool also gives the save ids of the "bitmaps" section of text files:
// a save clears the ids and lets the saved tree mark what it uses
// (MarkSharedUse), which numbers the used handlers from 0; a load reads the
// section into handlers that are found by those ids in the id sets the load
// owns (TBitmapIdSets: one set per file being read, nested files push their
// own). The section's text is read and written by
// scheme_files/bitmaps_section_form.h.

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
class TBitmapIdSets;

class TSharedBmpHandler : public TPooledHandler {
 public:
  TSharedBmpHandler() = default;
  ~TSharedBmpHandler() override;  // leaves the id sets that name it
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
  friend class TBitmapIdSets;
  std::string compareData_;
  bool compareBuilt_ = false;
  // The id sets of loads in progress that name this handler.
  std::vector<TBitmapIdSets*> namedIn_;
};

// The save ids of the "bitmaps" sections of the files one load reads: a
// stack of sets, the bottom one for the load's own file and one more
// pushed for each file it pulls in, so that a nested file's ids name only
// its own images. The load owns it and hands it to its readers; a handler
// that is deleted while the load runs leaves it.
class TBitmapIdSets {
 public:
  TBitmapIdSets();  // the bottom set open
  ~TBitmapIdSets();
  TBitmapIdSets(const TBitmapIdSets&) = delete;
  TBitmapIdSets& operator=(const TBitmapIdSets&) = delete;

  void PushIdSet();
  void PopIdSet();  // never the bottom set
  // The handler the top set gives the id; null when none.
  TSharedBmpHandler* FindInIdSet(int32_t id) const;
  void AddToIdSet(int32_t id, TSharedBmpHandler* handler);

 private:
  friend class TSharedBmpHandler;
  struct TIdEntry {
    int32_t Id;
    TSharedBmpHandler* Handler;
  };
  void Forget(TSharedBmpHandler* handler);
  void Unname(TSharedBmpHandler* handler);

  std::vector<std::vector<TIdEntry>> sets_;  // back() is the top
};

// The id set's push for the time of one nested file; does nothing
// without id sets.
class TBitmapIdSetPush {
 public:
  explicit TBitmapIdSetPush(TBitmapIdSets* sets) : sets_(sets) {
    if (sets_) sets_->PushIdSet();
  }
  ~TBitmapIdSetPush() {
    if (sets_) sets_->PopIdSet();
  }
  TBitmapIdSetPush(const TBitmapIdSetPush&) = delete;
  TBitmapIdSetPush& operator=(const TBitmapIdSetPush&) = delete;

 private:
  TBitmapIdSets* sets_;
};

class TBitmapPool : public TPooledHandlerList {
 public:
  TBitmapPool() = default;
  ~TBitmapPool() override;  // Clear

  // The pooled equal handler (its count raised, `handler` deleted) or the
  // new one linked at the end with count 1.
  TSharedBmpHandler* AddShared(TSharedBmpHandler* handler);
  // With id sets (may be null), their top set only; else the handlers by
  // Id. The found handler's count is raised.
  TSharedBmpHandler* FindById(int32_t id, const TBitmapIdSets* idSets = nullptr);

  void ClearIds();
  void ClearWriteCounts();
  bool HasIds() const;

  // Deletes every handler.
  void Clear();
  TSharedBmpHandler* First() const { return static_cast<TSharedBmpHandler*>(FirstHandler()); }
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
  void SetById(int32_t id, const TBitmapIdSets* idSets = nullptr);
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
  // Without id sets: the handler takes the id, found later by the pool's
  // ids.
  void SetBitmap(const TBitmapPicture& bitmap, int32_t id) override;
  void SetPng(const QImage& png, int32_t id) override;
  bool BindById(int32_t id) override;
  // The same within a load: the id also goes into the top set of
  // `idSets` (when it names no handler yet), and the binding looks there.
  void SetBitmap(const TBitmapPicture& bitmap, int32_t id, TBitmapIdSets* idSets);
  void SetPng(const QImage& png, int32_t id, TBitmapIdSets* idSets);
  bool BindById(int32_t id, const TBitmapIdSets* idSets);

 private:
  void NameInIdSets(int32_t id, TBitmapIdSets* idSets);

  TSharedBmpHandler* handler_ = nullptr;
};

// Points a load's parameters (their BitmapIds) at a set of id sets for the
// lifetime of the object and puts the previous one back however it ends.
class TBitmapIdSetsInUse {
 public:
  TBitmapIdSetsInUse(TBitmapIdSets*& slot, TBitmapIdSets* sets) : slot_(slot), before_(slot) {
    slot_ = sets;
  }
  ~TBitmapIdSetsInUse() { slot_ = before_; }
  TBitmapIdSetsInUse(const TBitmapIdSetsInUse&) = delete;
  TBitmapIdSetsInUse& operator=(const TBitmapIdSetsInUse&) = delete;

 private:
  TBitmapIdSets*& slot_;
  TBitmapIdSets* before_;
};

// A reference of the pool seen by a binary stream of one load: its records'
// ids go through the load's id sets (may be null: the pool's ids).
class TLoadSharedPictureRef : public TSharedPictureRef {
 public:
  TLoadSharedPictureRef(TSharedBmpInstance& picture, TBitmapIdSets* idSets)
      : picture_(picture), idSets_(idSets) {}
  const TBitmapPicture* Bitmap() const override { return picture_.Bitmap(); }
  const QImage* Png() const override { return picture_.Png(); }
  int32_t PoolId() const override { return picture_.PoolId(); }
  int32_t WriteCount() const override { return picture_.WriteCount(); }
  void SetWriteCount(int32_t count) override { picture_.SetWriteCount(count); }
  void SetNone() override { picture_.SetNone(); }
  void SetBitmap(const TBitmapPicture& bitmap, int32_t id) override {
    picture_.SetBitmap(bitmap, id, idSets_);
  }
  void SetPng(const QImage& png, int32_t id) override { picture_.SetPng(png, id, idSets_); }
  bool BindById(int32_t id) override { return picture_.BindById(id, idSets_); }

 private:
  TSharedBmpInstance& picture_;
  TBitmapIdSets* idSets_;
};
